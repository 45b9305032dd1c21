/*
 * Constructors of the light, projected-texture and shadow-volume nodes, each passing its own node
 * kind and name to Node.
 */
#include "lighting.h"

namespace duxo::engine {

LightNode::LightNode(const QString& name)
    : Node(NodeKind::Light, name)
{
}

ProjectedTexturesNode::ProjectedTexturesNode(const QString& name)
    : Node(NodeKind::ProjectedTextures, name)
{
}

ShadowVolumeNode::ShadowVolumeNode(const QString& name)
    : Node(NodeKind::ShadowVolume, name)
{
}

} // namespace duxo::engine
