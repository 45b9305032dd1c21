/*
 * Constructors for flat text, screen text and screen sprite nodes, each passing its fixed kind to
 * Node.
 */
#include "textnodes.h"

namespace duxo::engine {

FlatTextNode::FlatTextNode(const QString& name)
    : Node(NodeKind::FlatText, name)
{
}

HudTextNode::HudTextNode(const QString& name)
    : Node(NodeKind::HudText, name)
{
}

HudSpriteNode::HudSpriteNode(const QString& name)
    : Node(NodeKind::HudSprite, name)
{
}

} // namespace duxo::engine
