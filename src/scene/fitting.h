#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace duxo::engine {
class MeshNode;
}

namespace duxo::scene {

// Uniform pseudo-random numbers in [0, 1). Tests pass a fixed sequence.
using UniformRandom = std::function<double()>;

// A generator seeded once from the system's entropy source. The offsets it gives are not stored, so a
// reloaded plan shows its fronts with other offsets.
UniformRandom systemRandom();

// The size a part is fitted to: its parts-list record's BREITE, HOEHE, TIEFE in centimetres.
struct PartSize {
    float width = 100.0f;
    float height = 100.0f;
    float depth = 100.0f;
};

// The kinds of parts that are modelled once at 100 cm and fitted to their size.
enum class PartKind { Front, Carcase, Worktop, Plinth, Box };

// The kinds a part node's name is of, in the order their rules are applied: front ("F_TU" at the
// beginning), carcase ("K_"), worktop ("A_"), plinth ("S_"), box (contains "WELEBOX", "FLIESENBOX" or
// "NISCHENBOX"). Empty for a part that is not fitted.
std::vector<PartKind> partKinds(const QString& name);

// The texture factor of a size: a part up to 100 cm keeps the texture's density, a wider one stretches
// one texture over its whole size.
float cap(float size);

// Fits the mesh of a part node to its size by the kinds of its name: stretches the far half of the
// 100 cm model so that edges keep their shape, scales the texture coordinates so that the grain keeps
// its size, and gives fronts and carcases random texture offsets drawn from `random`. A box part is
// sized by the node's scale instead. Parts of no kind are left as they are.
void fitPart(engine::MeshNode& part, const PartSize& size, const UniformRandom& random);

// The rules of one kind alone, for passes that refit parts of a known kind.
void fitAs(engine::MeshNode& part, PartKind kind, const PartSize& size, const UniformRandom& random);

// The front pass's variant of the front rules, for a front mesh freshly reloaded from the catalogue
// and fitted to `size`, the size the front had: as loading fits a front, except that "F_TR" and
// "F_TO" objects have their texture scaled by their own width and height (each plus 0.4), capped
// like a size.
void refitFront(engine::MeshNode& front, const PartSize& size, const UniformRandom& random);

// One generator for the whole run, seeded once.
const UniformRandom& runRandom();

// A handle slot of an article: the mark in a handle part's name, what follows the handle number in
// the slot's mesh ident, and whether the slot's size code is the drawer code SH (the others take SV).
struct HandleSlot {
    QString name;
    QString meshSuffix;
    bool drawer;
};

// The slots in the order a handle part's name is tested against them.
const std::array<HandleSlot, 7>& handleSlots();

} // namespace duxo::scene
