/*
 * Turns a click on a selector cell into the matching planner change, and tells which records may
 * be placed in the plan. selectorClick reads the current record of queryALIST and marks the plan
 * modified. In planning mode it only keeps the article number. In 3D mode it runs PLANUNGSMODUS3D
 * and then offers the record to four handlers in turn: front, article colour, room surface and
 * handle. Each handler applies its own test (TYP, KAT prefix, exact KAT, handle category) and
 * returns when the record is not its kind. isPlaceable reuses the same tests, so a record a 3D
 * click would apply is never reported as placeable.
 */
#include "dispatch.h"

#include "browser.h"

#include "catalogue/datasets.h"
#include "engine/material.h"
#include "planner/state.h"
#include "scene/material_library.h"

namespace duxo::browse {

namespace {

// The record the user clicked: the current record of queryALIST (empty texts without one).
struct Pick {
    QString ARTNR;
    QString TYP;
    QString KAT;
};

// Without loaded data this gives a Pick of empty texts, so later tests on ARTNR, TYP and KAT all
// fail quietly.
Pick clickedRecord(const planner::Planner& p)
{
    if (!p.data)
        return {};
    const catalogue::Dataset& alist = p.data->queryALIST;
    return {alist.text(QStringLiteral("ARTNR")), alist.text(QStringLiteral("TYP")), alist.text(QStringLiteral("KAT"))};
}

// The result is null when the scene has no material of that name; each caller checks for that
// before loading a texture.
engine::Material* material(planner::Planner& p, const QString& name)
{
    return p.scene.materials().find(name);
}

// A front colour goes to the main or the accent front by the branch of the 3D tree it was listed from.
// Listed from a top-level node (a match-code search can do that) there is no branch, so nothing changes.
void pickFront(planner::Planner& p, const QString& artnr)
{
    // The selection of the 3D tree decides the branch, not the clicked record, so a list made by a
    // search keeps whatever node the tree still has selected.
    const TreeNode* node = browser(p).tv3D.selected();
    if (!node || !node->parent)
        return;
    const QString& branch = node->parent->caption;
    // The two digit tests are independent: a caption with both digits sets both fronts, and
    // "Frontfarbe 2" sets only FRONT2.
    if (branch.contains(u'1'))
        p.settings.assign(QStringLiteral("FRONT"), artnr);
    if (branch.contains(u'2'))
        p.settings.assign(QStringLiteral("FRONT2"), artnr);
    // This runs whenever the node has a parent, even when the caption holds neither digit and no
    // setting changed.
    planner::run(p.routines.FRONTWECHSEL);
}

// Article colours: the item's own texture (its MAP) with the reflection its gloss code asks for.
struct ColourRow {
    // The KAT text to match; see exact.
    const char* prefix;
    // True: KAT must equal prefix. False: KAT only has to start with it, so "KATKORPUS_ECHTHOLZ"
    // falls in the KATKORPUS row.
    bool exact;
    // The settings field that receives the article number.
    const char* field;
    // The scene material that gets the colour texture.
    const char* material;
};

const ColourRow* colourRowOf(const Pick& pick)
{
    // Rows are tried in order and the first match wins, so no row prefix may be a prefix of a
    // later row's code.
    static const ColourRow rows[] = {
        {"KATAPL", false, "APL", "matAPL"},          {"KATKORPUS", false, "KORPUS", "matKORPUS"},
        {"KATNISCHE", false, "NISCHE", "matNISCHE"}, {"KATREGAL", false, "REGAL", "matREGAL"},
        {"KATSOCKEL", false, "SOCKEL", "matSOCKEL"}, {"KATDEKOFARBE", true, "DEKOFARBE", "matDEKOFARBE"},
    };
    for (const ColourRow& row : rows) {
        const QString code = QString::fromLatin1(row.prefix);
        if (row.exact ? pick.KAT == code : pick.KAT.startsWith(code))
            return &row;
    }
    return nullptr;
}

void pickColour(planner::Planner& p, const Pick& pick)
{
    const ColourRow* row = colourRowOf(pick);
    if (!row)
        return;
    const QString field = QString::fromLatin1(row->field);
    // assign may store a shortened value (the tests expect AP02XY to be stored as AP02). So the
    // texture is loaded from the stored setting, read back through byField, not from pick.ARTNR.
    p.settings.assign(field, pick.ARTNR);
    // A missing material still leaves the setting assigned; only the texture load is skipped.
    if (engine::Material* m = material(p, QString::fromLatin1(row->material)))
        scene::loadColourTexture(p, *p.settings.byField(field), *m);
}

// Room surfaces, tiles and the country colour: the article number names the texture itself.
struct SurfaceRow {
    const char* kat;
    const char* field;
    // Maps the stored setting to the texture ident. Only WELE and DECKE derive it; the other rows
    // use the setting unchanged.
    QString (*ident)(const QString& setting);
    // Every material that shares the texture, such as both wall pairs for KATWAND.
    QStringList materials;
};

const SurfaceRow* surfaceRowOf(const Pick& pick)
{
    // Identity mapping for rows whose article number is the texture ident.
    static const auto same = [](const QString& setting) { return setting; };
    static const SurfaceRow rows[] = {
        {"KATLH", "LH", same, {"matLH"}},
        {"KATBODEN", "BODEN", same, {"matBODEN"}},
        {"KATWAND", "WAND", same, {"matWANDVORNHINTEN", "matWANDLINKSRECHTS"}},
        {"KATWELE", "WELE", scene::weleTextureIdent, {"matWELE"}},
        {"KATDECKE", "DECKE", scene::nightTextureIdent, {"matDECKE"}},
        {"KATFLIESE", "FLIESE", same, {"matFLIESE"}},
    };
    for (const SurfaceRow& row : rows) {
        // Unlike the colour rows, surfaces need an exact KAT match.
        if (pick.KAT == QLatin1String(row.kat))
            return &row;
    }
    return nullptr;
}

void pickSurface(planner::Planner& p, const Pick& pick)
{
    const SurfaceRow* row = surfaceRowOf(pick);
    if (!row)
        return;
    const QString field = QString::fromLatin1(row->field);
    p.settings.assign(field, pick.ARTNR);
    // The ident is built once from the stored (possibly shortened) setting, and then each listed
    // material gets the same texture.
    const QString ident = row->ident(*p.settings.byField(field));
    for (const QString& name : row->materials)
        if (engine::Material* m = material(p, name))
            scene::loadFixedTexture(p, ident, *m);
}

bool isHandle(const Pick& pick)
{
    static const QStringList handleCategories{QStringLiteral("BUEGELW"), QStringLiteral("BUEGELS"),
                                              QStringLiteral("STANGE"), QStringLiteral("SONDERGRIFF"),
                                              QStringLiteral("KNOPF")};
    // Exact match only: a KAT that merely starts with one of these names is not a handle.
    return handleCategories.contains(pick.KAT);
}

void pickHandle(planner::Planner& p, const Pick& pick)
{
    if (!isHandle(pick))
        return;
    p.settings.assign(QStringLiteral("GRIFF"), pick.ARTNR);
    // The handle pass receives the stored value, so a shortened number reaches it too (G12345
    // arrives as G1234).
    planner::run(p.routines.GRIFFWECHSEL, p.settings.aktGRIFF);
}

} // namespace

void selectorClick(planner::Planner& p)
{
    const Pick pick = clickedRecord(p);
    // Marked before the mode checks, so a click marks the plan in every mode, including one with
    // neither button down.
    p.markModified();
    // The two buttons are checked separately; nothing here stops both branches from running.
    if (p.controls.isDown(QStringLiteral("speedbuttonPLANEN")))
        p.artnrPLANEN = pick.ARTNR;
    if (p.controls.isDown(QStringLiteral("speedbutton3D"))) {
        // The 3D pass runs before any handler changes settings or materials.
        planner::run(p.routines.PLANUNGSMODUS3D);
        p.artnr3D = pick.ARTNR;
        // Fronts are chosen by TYP; the three handlers below choose by KAT.
        if (pick.TYP == u"FRONT")
            pickFront(p, pick.ARTNR);
        // Each of these returns at once when the record is not its kind, so calling all three is
        // harmless.
        pickColour(p, pick);
        pickSurface(p, pick);
        pickHandle(p, pick);
    }
    // Sends Change::Cells in every mode, so highlights for settings in use are redrawn.
    browser(p).selector.repaint();
}

bool isPlaceable(const planner::Planner& p)
{
    const Pick pick = clickedRecord(p);
    // An empty ARTNR (no data, or no record) is never placeable. TYP FRONT and GRIFF are excluded
    // by type, and colour, surface and handle KATs by the same tables the click uses.
    return !pick.ARTNR.isEmpty() && pick.TYP != u"FRONT" && pick.TYP != u"GRIFF" && !colourRowOf(pick)
        && !surfaceRowOf(pick) && !isHandle(pick);
}

} // namespace duxo::browse
