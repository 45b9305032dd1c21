#pragma once

#include "node.h"

#include <QPointF>
#include <QString>
#include <QVector4D>
#include <Qt>

namespace duxo::engine {

// How a text is drawn: font, size in pixels of the font's character height, colour, and
// where the text stands relative to its anchor.
struct TextStyle {
    QString fontFamily; // empty: the renderer's default font
    int pixelSize = 12;
    QVector4D colour{1.0f, 1.0f, 1.0f, 1.0f};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// A text lying in the local xy plane, reading along x; one pixel of the font is one local
// unit, so the node's scale sets its size in the scene.
class FlatTextNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::FlatText;
    explicit FlatTextNode(const QString& name = {});

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style) { m_style = style; }

private:
    QString m_text;
    TextStyle m_style;
};

// A text drawn over the frame at a pixel position (origin top-left).
class HudTextNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::HudText;
    explicit HudTextNode(const QString& name = {});

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style) { m_style = style; }
    QPointF pixelPosition() const { return m_pixelPosition; }
    void setPixelPosition(const QPointF& position) { m_pixelPosition = position; }

private:
    QString m_text;
    TextStyle m_style;
    QPointF m_pixelPosition;
};

// A textured rectangle drawn over the frame, centred on a pixel position (origin top-left),
// with the node's material.
class HudSpriteNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::HudSprite;
    explicit HudSpriteNode(const QString& name = {});

    QPointF pixelPosition() const { return m_pixelPosition; }
    void setPixelPosition(const QPointF& position) { m_pixelPosition = position; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }

private:
    QPointF m_pixelPosition;
    float m_width = 16.0f;
    float m_height = 16.0f;
};

} // namespace duxo::engine
