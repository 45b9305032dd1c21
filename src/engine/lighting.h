#pragma once

#include "node.h"

#include <QVector3D>
#include <QVector4D>

#include <vector>

namespace duxo::engine {

enum class LightStyle { Omni, Spot, Parallel };

// A light at the node's position. A spot shines along spotDirection (local frame) within
// spotCutOff degrees of it; a parallel light shines along spotDirection from infinitely far.
class LightNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Light;
    explicit LightNode(const QString& name = {});

    LightStyle style() const { return m_style; }
    void setStyle(LightStyle style) { m_style = style; }
    bool isShining() const { return m_shining; }
    void setShining(bool shining) { m_shining = shining; }
    QVector4D ambient() const { return m_ambient; }
    QVector4D diffuse() const { return m_diffuse; }
    QVector4D specular() const { return m_specular; }
    void setAmbient(const QVector4D& colour) { m_ambient = colour; }
    void setDiffuse(const QVector4D& colour) { m_diffuse = colour; }
    void setSpecular(const QVector4D& colour) { m_specular = colour; }
    QVector3D spotDirection() const { return m_spotDirection; }
    void setSpotDirection(const QVector3D& direction) { m_spotDirection = direction; }
    float spotCutOff() const { return m_spotCutOff; }
    void setSpotCutOff(float degrees) { m_spotCutOff = degrees; }

private:
    LightStyle m_style = LightStyle::Omni;
    bool m_shining = true;
    QVector4D m_ambient{0.0f, 0.0f, 0.0f, 1.0f};
    QVector4D m_diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    QVector4D m_specular{0.0f, 0.0f, 0.0f, 1.0f};
    QVector3D m_spotDirection{0.0f, 0.0f, -1.0f};
    float m_spotCutOff = 180.0f;
};

// A texture projected onto the subtree of a ProjectedTexturesNode from a node of the scene, which
// looks along its direction with its up vector; the texture and its blending are that node's
// material.
struct TextureEmitter {
    NodeRef node;
    float fieldOfView = 60.0f; // degrees, vertical
    float aspect = 1.0f;       // width / height of the projected picture
};

// Draws its children with the textures of its emitters projected onto them.
class ProjectedTexturesNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::ProjectedTextures;
    explicit ProjectedTexturesNode(const QString& name = {});

    std::vector<TextureEmitter>& emitters() { return m_emitters; }
    const std::vector<TextureEmitter>& emitters() const { return m_emitters; }

private:
    std::vector<TextureEmitter> m_emitters;
};

// Darkens what its lights cannot see behind the shadow casters (nodes whose castsShadow is set)
// within its subtree.
class ShadowVolumeNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::ShadowVolume;
    explicit ShadowVolumeNode(const QString& name = {});

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    std::vector<NodeRef>& lights() { return m_lights; }
    const std::vector<NodeRef>& lights() const { return m_lights; }
    QVector4D darkening() const { return m_darkening; }
    void setDarkening(const QVector4D& colour) { m_darkening = colour; }

private:
    bool m_active = false;
    std::vector<NodeRef> m_lights;
    QVector4D m_darkening{0.0f, 0.0f, 0.0f, 0.5f};
};

} // namespace duxo::engine
