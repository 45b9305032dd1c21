#include "fitting.h"

#include "engine/meshnode.h"

#include <QVector2D>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <span>

namespace duxo::scene {

using engine::MeshData;
using engine::MeshObject;

namespace {

// The nominal size every fitted part is modelled at.
constexpr float kModel = 100.0f;

// To the nearest integer, halves to the even neighbour (the default floating-point rounding mode).
bool roundsToOneOf(float value, std::initializer_list<int> targets)
{
    const float rounded = std::nearbyint(value);
    for (const int target : targets) {
        if (rounded == float(target))
            return true;
    }
    return false;
}

// Which vertices of a model lie in its far half: they are moved by the size difference. The height
// test is z > 50 for every kind.
struct StretchTests {
    bool (*width)(float x);
    bool (*depth)(float y);
};

StretchTests stretchTests(PartKind kind)
{
    switch (kind) {
    case PartKind::Carcase:
        return {[](float x) { return x > 57.0f || roundsToOneOf(x, {44}); },
                [](float y) { return y < -57.0f || roundsToOneOf(y, {-44}); }};
    case PartKind::Worktop:
        return {[](float x) { return x > 61.0f || roundsToOneOf(x, {40, 41, 42}); },
                [](float y) { return y < -60.0f; }};
    case PartKind::Plinth:
        return {[](float x) { return x > 50.0f; }, [](float y) { return y < -50.0f; }};
    case PartKind::Front:
    case PartKind::Box:
        break;
    }
    return {[](float x) { return x > 50.0f; }, [](float y) { return y < -57.0f; }};
}

// One texture rule: objects of a part of `kind` whose name contains `mark` get their texture
// coordinates scaled by `factors`. `extent` is the object's own size after stretching.
struct TextureRule {
    PartKind kind;
    const char* mark;
    QVector2D (*factors)(const PartSize& s, const QVector3D& extent);
};
using TextureRules = std::span<const TextureRule>;

QVector2D frontAlongGrain(const PartSize& s, const QVector3D&)
{
    return {cap(s.width), s.height / kModel};
}

QVector2D frontAcrossGrain(const PartSize& s, const QVector3D&)
{
    return {s.height / kModel, cap(s.width)};
}

// The rules of loading, in the order an object matching several rows of its kind is scaled by them.
const TextureRule kLoadingRules[] = {
    {PartKind::Front, "F_TU", frontAlongGrain},
    {PartKind::Front, "F_TQ", frontAcrossGrain},
    {PartKind::Front, "F_TR",
     [](const PartSize& s, const QVector3D& e) { return QVector2D(1.0f, s.width < 101.0f ? e.x() / kModel : 1.0f); }},
    {PartKind::Front, "F_TO", [](const PartSize& s, const QVector3D&) { return QVector2D(1.0f, s.height / kModel); }},
    {PartKind::Carcase, "F_TULR",
     [](const PartSize& s, const QVector3D&) { return QVector2D(cap(s.depth), s.height / kModel); }},
    {PartKind::Carcase, "F_TUVH",
     [](const PartSize& s, const QVector3D&) { return QVector2D(cap(s.width), s.height / kModel); }},
    {PartKind::Carcase, "F_TUOU",
     [](const PartSize& s, const QVector3D&) { return QVector2D(cap(s.depth), s.width / kModel); }},
    {PartKind::Worktop, "F_TUOU",
     [](const PartSize& s, const QVector3D&) { return QVector2D(cap(s.depth), s.width / kModel); }},
    {PartKind::Worktop, "F_TUVH",
     [](const PartSize& s, const QVector3D&) { return QVector2D(s.height / kModel, s.width / kModel); }},
    {PartKind::Worktop, "F_TULR",
     [](const PartSize& s, const QVector3D&) { return QVector2D(s.height / kModel, cap(s.depth)); }},
    {PartKind::Plinth, "F_TUVH", [](const PartSize& s, const QVector3D&) { return QVector2D(1.0f, s.width / kModel); }},
};

// The front pass measures "F_TR" and "F_TO" objects by their own width and height with a little
// allowance for the edges, each capped like the size it divides, so a tall or wide panel of a narrow
// front stretches one texture like a wide front does.
const TextureRule kFrontPassRules[] = {
    {PartKind::Front, "F_TU", frontAlongGrain},
    {PartKind::Front, "F_TQ", frontAcrossGrain},
    {PartKind::Front, "F_TR", [](const PartSize&, const QVector3D& e) { return QVector2D(1.0f, cap(e.x() + 0.4f)); }},
    {PartKind::Front, "F_TO", [](const PartSize&, const QVector3D& e) { return QVector2D(1.0f, cap(e.z() + 0.4f)); }},
};

void scaleTexCoords(MeshObject& object, const QVector2D& factors)
{
    for (QVector2D& t : object.texCoords)
        t *= factors;
}

void shiftTexCoords(MeshObject& object, const QVector2D& offset)
{
    for (QVector2D& t : object.texCoords)
        t += offset;
}

void stretchVertices(MeshObject& object, const StretchTests& tests, const PartSize& s)
{
    for (QVector3D& v : object.vertices) {
        if (tests.width(v.x()))
            v.setX(v.x() + (s.width - kModel));
        if (v.z() > 50.0f)
            v.setZ(v.z() + (s.height - kModel));
        if (tests.depth(v.y()))
            v.setY(v.y() - (s.depth - kModel));
    }
}

void scaleTexture(MeshObject& object, PartKind kind, const PartSize& s, TextureRules rules)
{
    for (const TextureRule& rule : rules) {
        if (rule.kind == kind && object.name.contains(QLatin1StringView(rule.mark)))
            scaleTexCoords(object, rule.factors(s, engine::extentsOf(object).size()));
    }
}

// Neighbouring fronts show different parts of their texture: a narrow front moves it sideways by at
// most the part of a 90 cm texture it does not show, every front moves it upwards.
void offsetFrontTextures(MeshData& mesh, const PartSize& s, const UniformRandom& random)
{
    for (MeshObject& object : mesh) {
        const double r1 = random();
        const double r2 = random();
        const float u = s.width < 91.0f ? float(r1) * (90.0f - s.width) / kModel : 0.0f;
        if (object.name.contains(u"F_T"))
            shiftTexCoords(object, {u, float(r2)});
    }
}

void offsetCarcaseTextures(MeshData& mesh, const UniformRandom& random)
{
    for (MeshObject& object : mesh) {
        if (!object.name.contains(u"F_TU"))
            continue;
        for (QVector2D& t : object.texCoords)
            t.setY(t.y() + float(random()));
    }
}

void stretchPart(MeshData& mesh, PartKind kind, const PartSize& s, const UniformRandom& random,
                 TextureRules rules = kLoadingRules)
{
    const StretchTests tests = stretchTests(kind);
    for (MeshObject& object : mesh) {
        // Measuring objects are stretched with the rest so that the part's extents include them.
        if (object.name.contains(u"_TUMASS"))
            object.visible = false;
        if (object.name.contains(u"_T"))
            stretchVertices(object, tests, s);
        scaleTexture(object, kind, s, rules);
    }
    if (kind == PartKind::Worktop) {
        for (MeshObject& object : mesh) {
            if (object.name.startsWith(u"ALLER")) {
                for (QVector3D& v : object.vertices)
                    v.setX(v.x() + (s.width - kModel));
            }
        }
    }
    if (kind == PartKind::Front)
        offsetFrontTextures(mesh, s, random);
    else if (kind == PartKind::Carcase)
        offsetCarcaseTextures(mesh, random);
}

// A box is a 100 cm cube sized by the node's scale; each face repeats its texture once per metre.
// A face named by none of the marks keeps its coordinates.
void scaleBox(engine::MeshNode& part, const PartSize& s)
{
    part.setScale({s.width / kModel, s.depth / kModel, s.height / kModel});
    for (MeshObject& object : part.editMesh()) {
        std::optional<QVector2D> factors;
        if (object.name.contains(u"VH"))
            factors = QVector2D(s.width / kModel, s.height / kModel);
        if (object.name.contains(u"LR"))
            factors = QVector2D(s.depth / kModel, s.height / kModel);
        if (object.name.contains(u"OU"))
            factors = QVector2D(s.width / kModel, s.depth / kModel);
        if (factors)
            scaleTexCoords(object, *factors);
    }
}

} // namespace

UniformRandom systemRandom()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

const UniformRandom& runRandom()
{
    static const UniformRandom random = systemRandom();
    return random;
}

const std::array<HandleSlot, 7>& handleSlots()
{
    static const std::array<HandleSlot, 7> table{{
        {QStringLiteral("GRIFFLADE"), QString(), true},
        {QStringLiteral("GRIFFULINKS"), QStringLiteral("ULINKS"), false},
        {QStringLiteral("GRIFFURECHTS"), QStringLiteral("URECHTS"), false},
        {QStringLiteral("GRIFFOLINKS"), QStringLiteral("OLINKS"), false},
        {QStringLiteral("GRIFFORECHTS"), QStringLiteral("ORECHTS"), false},
        {QStringLiteral("GRIFFUSENKRECHT"), QStringLiteral("USENKRECHT"), false},
        {QStringLiteral("GRIFFOSENKRECHT"), QStringLiteral("OSENKRECHT"), false},
    }};
    return table;
}

std::vector<PartKind> partKinds(const QString& name)
{
    std::vector<PartKind> kinds;
    if (name.startsWith(u"F_TU"))
        kinds.push_back(PartKind::Front);
    if (name.startsWith(u"K_"))
        kinds.push_back(PartKind::Carcase);
    if (name.startsWith(u"A_"))
        kinds.push_back(PartKind::Worktop);
    if (name.startsWith(u"S_"))
        kinds.push_back(PartKind::Plinth);
    if (name.contains(u"WELEBOX") || name.contains(u"FLIESENBOX") || name.contains(u"NISCHENBOX"))
        kinds.push_back(PartKind::Box);
    return kinds;
}

float cap(float size)
{
    return size < 101.0f ? size / kModel : 1.0f;
}

void fitAs(engine::MeshNode& part, PartKind kind, const PartSize& size, const UniformRandom& random)
{
    if (kind == PartKind::Box)
        scaleBox(part, size);
    else
        stretchPart(part.editMesh(), kind, size, random);
}

void fitPart(engine::MeshNode& part, const PartSize& size, const UniformRandom& random)
{
    for (const PartKind kind : partKinds(part.name()))
        fitAs(part, kind, size, random);
}

void refitFront(engine::MeshNode& front, const PartSize& size, const UniformRandom& random)
{
    stretchPart(front.editMesh(), PartKind::Front, size, random, kFrontPassRules);
}

} // namespace duxo::scene
