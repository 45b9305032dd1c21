#include "article_loading.h"

#include "planner/numbers.h"

#include "article_ops.h"
#include "material_library.h"

#include "catalogue/blobs.h"
#include "catalogue/datasets.h"
#include "catalogue/queries.h"
#include "engine/nodes.h"
#include "planner/messages.h"
#include "planner/state.h"
#include "planner/texts.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace duxo::scene {

using engine::MeshNode;
using engine::Node;

namespace {

// The fields of an article's catalogue record that building it needs.
struct CatalogueArticle {
    QString artnr;
    QString artnrneu;
    QString map;
    QString shape;
    QString typ;
    QString kat;
    QString uhl;
    QString uhr;
    QString uhm;
    float breite = 0.0f;
    float hoehe = 0.0f;
    float tiefe = 0.0f;
    float abstandBoden = 0.0f;
    int anschlag = 0;
};

CatalogueArticle readArticle(const catalogue::Dataset& alist)
{
    CatalogueArticle a;
    a.artnr = alist.text(QStringLiteral("ARTNR"));
    a.artnrneu = alist.text(QStringLiteral("ARTNRNEU"));
    a.map = alist.text(QStringLiteral("MAP"));
    a.shape = alist.text(QStringLiteral("SHAPE"));
    a.typ = alist.text(QStringLiteral("TYP"));
    a.kat = alist.text(QStringLiteral("KAT"));
    a.uhl = alist.text(QStringLiteral("UHL"));
    a.uhr = alist.text(QStringLiteral("UHR"));
    a.uhm = alist.text(QStringLiteral("UHM"));
    a.breite = float(alist.number(QStringLiteral("BREITE")));
    a.hoehe = float(alist.number(QStringLiteral("HOEHE")));
    a.tiefe = float(alist.number(QStringLiteral("TIEFE")));
    a.abstandBoden = float(alist.number(QStringLiteral("ABSTANDBODEN")));
    a.anschlag = alist.integer(QStringLiteral("ANSCHLAG"));
    return a;
}

// One record of an article's parts list.
struct PartRecord {
    QString child;
    QString sh;
    QString sv;
    QString libMaterialName;
    QString eigenmat;
    PartSize size;
    QVector3D at; // X, Y, Z of the record: across, up, toward the front
    float rot = 0.0f;
    float turn = 0.0f;
};

PartRecord readPart(const catalogue::Dataset& plist)
{
    const auto number = [&plist](const char* field) { return float(plist.number(QLatin1StringView(field))); };
    PartRecord r;
    r.child = plist.text(QStringLiteral("CHILD"));
    r.sh = plist.text(QStringLiteral("SH"));
    r.sv = plist.text(QStringLiteral("SV"));
    r.libMaterialName = plist.text(QStringLiteral("LibMaterialName"));
    r.eigenmat = plist.text(QStringLiteral("EIGENMAT"));
    r.size = {number("BREITE"), number("HOEHE"), number("TIEFE")};
    r.at = {number("X"), number("Y"), number("Z")};
    r.rot = number("ROT");
    r.turn = number("TURN");
    return r;
}

std::vector<PartRecord> readPartsList(planner::Planner& p, const QString& number)
{
    catalogue::Dataset& plist = p.data->queryPLIST;
    plist.setQuery(catalogue::partsListQuery(number));
    if (!plist.open()) {
        p.ui.message(plist.lastError().text(p.SPRACHE));
        return {};
    }
    if (plist.isEmpty())
        planner::report(p, QStringLiteral("No PLIST-Entries for ") + number);
    std::vector<PartRecord> parts;
    for (plist.first(); !plist.eof(); plist.next())
        parts.push_back(readPart(plist));
    return parts;
}

// The picture of the texture `ident`; a missing one is reported with `missing` and shows the question
// mark.
QImage texture(planner::Planner& p, const QString& ident, const QString& missing)
{
    bool found = false;
    QImage picture = texturePicture(p, ident, &found);
    if (!found)
        planner::report(p, missing);
    return picture;
}

// A private copy of the article template material with that picture.
engine::Material templateWith(const planner::Planner& p, const QImage& picture)
{
    engine::Material m = p.nodes.freeformARTIKEL->material().own;
    m.texture.image = picture;
    return m;
}

// Children of an article whose box and cylinder axes must run like the container's: width along x,
// height along the vertical z, depth along y.
void orientLikeContainer(const planner::Planner& p, Node& node)
{
    node.setDirection(p.nodes.freeformARTIKEL->direction());
    node.setUp(p.nodes.freeformARTIKEL->up());
}

bool validArticleNumber(const QString& number)
{
    return !number.isEmpty()
        && std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.isLetter() || c.isDigit(); });
}

void addLabel(planner::Planner& p, MeshNode& article, const CatalogueArticle& a)
{
    if (a.typ != u"ARTIKEL")
        return;
    const engine::FlatTextNode& model = *p.nodes.glFlatText1;
    auto& label = article.addNew<engine::FlatTextNode>(QStringLiteral("neuARTIKELTEXT"));
    label.setStyle(model.style());
    label.setPickable(false);
    // Far above everything, so the planning camera always sees it.
    label.setPosition({3.0f, -a.tiefe + labelOffset(a.breite, a.kat, a.artnr, a.artnrneu), 8000.0f});
    label.setScale(model.scale());
    label.setText(a.artnrneu);
    label.setVisible(!p.controls.isChecked(QStringLiteral("optionHIDEARTNR")));
}

void addCollisionBox(planner::Planner& p, MeshNode& article, const CatalogueArticle& a)
{
    if (a.typ == u"EGERAET")
        return;
    auto& box = article.addNew<engine::BoxNode>(QStringLiteral("COLBOX"));
    orientLikeContainer(p, box);
    // Room elements collide with the size of their own symbol, a little enlarged; the others a little
    // smaller than their body, so that neighbours standing flush do not touch.
    if (article.name().contains(u"xx"))
        box.setSize(REALBREITE(article) + 5.0f, REALHOEHE(p, article) + 5.0f, REALTIEFE(article) + 5.0f);
    else
        box.setSize(a.breite - 0.3f, a.hoehe - 0.3f, a.tiefe - 0.3f);
    box.setPosition({a.breite / 2.0f, -a.tiefe / 2.0f, a.hoehe / 2.0f});
    box.setCollisionBehaviours(p.nodes.collision1->collisionBehaviours());
    box.setVisible(false);
}

void addFrontMiddleMarker(planner::Planner& p, MeshNode& article, const CatalogueArticle& a)
{
    auto& marker = article.addNew<engine::BoxNode>(QStringLiteral("UVM"));
    orientLikeContainer(p, marker);
    marker.setSize(1.0f, 1.0f, 1.0f);
    marker.setPosition({a.breite / 2.0f, -a.tiefe, 0.0f});
    marker.setVisible(false);
}

void addPole(planner::Planner& p, MeshNode& article, const QString& name, const QVector3D& at, bool visible)
{
    auto& pole = article.addNew<engine::CylinderNode>(name);
    orientLikeContainer(p, pole);
    pole.setRadius(2.0f);
    pole.setHeight(2000.0f);
    pole.setSlices(4);
    pole.setStacks(1);
    pole.material() = p.nodes.OBJEKTSNAP->material();
    pole.setCollisionBehaviours(p.nodes.collision2->collisionBehaviours());
    pole.setPosition(at);
    pole.setVisible(visible);
}

// The families whose articles also connect at their front edge.
const std::array<QString, 10> kFrontPoleFamilies{
    QStringLiteral("ARTIKEL_WELE"),    QStringLiteral("ARTIKEL_yyPR"),    QStringLiteral("ARTIKEL_yyAPL"),
    QStringLiteral("ARTIKEL_zzPPS89"), QStringLiteral("ARTIKEL_zzPS56S"), QStringLiteral("ARTIKEL_zzP16"),
    QStringLiteral("ARTIKEL_zzP26"),   QStringLiteral("ARTIKEL_zzPPA89"), QStringLiteral("ARTIKEL_yyBALKEN"),
    QStringLiteral("ARTIKEL_yyS")};

// A connection text that is not a number leaves a corner pole at its default position.
void addPoles(planner::Planner& p, MeshNode& article, const CatalogueArticle& a)
{
    const auto at = [](const QString& text, const QVector3D& fallback) {
        return text.isEmpty() ? fallback : connectionPoint(text).value_or(fallback);
    };
    addPole(p, article, QStringLiteral("ANSCHLUSSUHL"), at(a.uhl, {}), false);
    addPole(p, article, QStringLiteral("ANSCHLUSSUHR"), at(a.uhr, {a.breite, 0.0f, 0.0f}), false);
    // The middle pole has no place of its own to fall back on: one on top of the left pole would snap
    // neighbours twice, so an unreadable text leaves it out.
    if (const std::optional<QVector3D> middle = connectionPoint(a.uhm))
        addPole(p, article, QStringLiteral("ANSCHLUSSUHM"), *middle, false);
    const bool frontPoles = std::any_of(kFrontPoleFamilies.cbegin(), kFrontPoleFamilies.cend(),
                                        [&article](const QString& family) { return article.name().contains(family); });
    if (frontPoles) {
        addPole(p, article, QStringLiteral("ANSCHLUSSUVL"), {0.0f, -a.tiefe, 0.0f}, true);
        addPole(p, article, QStringLiteral("ANSCHLUSSUVR"), {a.breite, -a.tiefe, 0.0f}, true);
    }
}

// False when a mesh the part needs could not be loaded.
bool loadPartMesh(planner::Planner& p, MeshNode& part, const PartRecord& r)
{
    if (part.name().contains(u"GRIFF")) {
        // Later tests see the new name; a handle part of no slot gets no mesh.
        bool loaded = true;
        for (const HandleSlot& slot : handleSlots()) {
            if (!part.name().contains(slot.name))
                continue;
            loaded = loadMesh(p, part, p.settings.aktGRIFF + slot.meshSuffix) && loaded;
            part.setName(slot.name + u'_' + (slot.drawer ? r.sh : r.sv));
        }
        return loaded;
    }
    if (part.name().startsWith(u"F_TU")) {
        const QString variant = part.name() + p.settings.aktFRONTCORE;
        const bool hasVariant = p.data->queryMESH.locate(QStringLiteral("IDENT"), variant);
        return loadMesh(p, part, hasVariant ? variant : part.name());
    }
    return loadMesh(p, part, part.name());
}

// What stands where the catalogue has no mesh: a box of the size the mesh would have had, from the
// origin across, up and to the front as the catalogue models its meshes.
engine::MeshData placeholderBox(float width, float depth, float height)
{
    return {engine::boxObject(catalogue::kFRAGEZEICHEN, {0.0f, -depth, 0.0f}, {width, 0.0f, height})};
}

void setPartMaterial(planner::Planner& p, MeshNode& part, const PartRecord& r)
{
    engine::NodeMaterial& m = part.material();
    m.libMaterialName = r.libMaterialName;
    part.setTag(0);
    if (r.libMaterialName == u"matEIGEN" || r.libMaterialName == u"matEIGENILUM") {
        m.libMaterialName.clear();
        m.own = templateWith(p, texture(p, r.eigenmat, QStringLiteral("Texture ") + r.eigenmat + QStringLiteral(" not found!")));
        m.own.front.diffuse.setW(1.0f);
        if (r.libMaterialName == u"matEIGENILUM")
            m.own.front.emission = {1.0f, 1.0f, 1.0f, 1.0f};
    } else if (r.libMaterialName == u"matGRIFF") {
        // In the colour of the current handle: the handle query stands on it.
        const catalogue::Dataset& handle = p.data->queryGRIFF;
        const QString mat = handle.text(QStringLiteral("MAT"));
        if (!mat.contains(u"EIGEN")) {
            m.libMaterialName = mat;
            return;
        }
        const QString ident = handle.text(QStringLiteral("EIGENMAT"));
        m.libMaterialName.clear();
        m.own = templateWith(p, texture(p, ident, QStringLiteral("Texture ") + ident + QStringLiteral(" not found")));
        m.own.front.emission = {0.8f, 0.8f, 0.8f, 1.0f};
    }
}

bool castsShadow(const MeshNode& part)
{
    if (part.material().libMaterialName.contains(u"GLAS"))
        return false;
    for (const char16_t* mark : {u"AEI45", u"AEF34", u"TUER", u"DURCHGANG", u"FENSTER"}) {
        if (part.name().contains(QStringView(mark)))
            return false;
    }
    return true;
}

void addPart(planner::Planner& p, MeshNode& article, const PartRecord& r, const UniformRandom& random)
{
    auto part = std::make_unique<MeshNode>(r.child);
    if (loadPartMesh(p, *part, r)) {
        fitPart(*part, r.size, random);
        setPartMaterial(p, *part, r);
    } else {
        // Shown with the question mark, whatever the part's own material would have been.
        part->setMesh(placeholderBox(r.size.width, r.size.depth, r.size.height));
        engine::Material& m = part->material().own;
        m = templateWith(p, texturePicture(p, catalogue::kFRAGEZEICHEN));
        m.front.diffuse.setW(1.0f);
    }
    // The record's Y is the height and its Z the distance toward the front. A positive ROT turns the
    // part clockwise as seen from above, a positive TURN clockwise as seen from the front.
    part->setPosition({r.at.x(), -r.at.z(), r.at.y()});
    part->setRollAngle(-r.rot);
    part->setTurnAngle(r.turn);
    part->setCastsShadow(castsShadow(*part));
    article.addChild(std::move(part));
}

// Everything of the article but its placement, built outside the scene so that a refused record leaves
// nothing behind. Throws engine::NameError for a name that cannot be a node's.
std::unique_ptr<MeshNode> buildArticle(planner::Planner& p, const QString& number, const CatalogueArticle& a,
                                       const UniformRandom& random)
{
    if (!validArticleNumber(number))
        throw engine::NameError(number);
    auto article = std::make_unique<MeshNode>(QStringLiteral("ARTIKEL_%1_%2").arg(number).arg(p.Counter + 1));

    const QImage symbolPicture = texture(p, a.map, QStringLiteral("Shapemap ") + a.map + QStringLiteral(" not found!"));
    if (!loadMesh(p, *article, a.shape))
        article->setMesh(placeholderBox(a.breite, a.tiefe, a.hoehe));
    article->material().own = templateWith(p, symbolPicture);
    article->setTag(a.anschlag);

    addLabel(p, *article, a);
    addCollisionBox(p, *article, a);
    addFrontMiddleMarker(p, *article, a);
    addPoles(p, *article, a);
    for (const PartRecord& record : readPartsList(p, a.artnr))
        addPart(p, *article, record, random);
    return article;
}

} // namespace

bool loadMesh(planner::Planner& p, MeshNode& node, const QString& ident)
{
    std::shared_ptr<const engine::MeshData> mesh = catalogue::sharedMeshFromBlob(
        p.data->queryMESH, ident, QStringLiteral("3DS"),
        [&p](const QString& de, const QString& en) { planner::report(p, p.tr(de, en)); }, p.meshCache);
    if (!mesh)
        return false;
    node.setMesh(std::move(mesh));
    return true;
}

float labelOffset(float breite, const QString& kat, const QString& artnr, const QString& artnrneu)
{
    // Each matching row overrides the rows before it.
    float k = 0.0f;
    const auto row = [&k](bool applies, float offset) {
        if (applies)
            k = offset;
    };
    row(breite == 30.0f, 16.0f);
    row(breite <= 15.0f && breite >= 5.0f, -6.0f);
    row(breite <= 2.5f, -12.0f);
    row(kat.contains(u"SPUELE"), 7.0f);
    row(kat.contains(u"DH"), 16.0f);
    row(artnr.contains(u"PPS89"), 12.0f);
    row(artnr.contains(u"PS56S"), 12.0f);
    row(artnr.contains(u"BF135"), 15.0f);
    row(artnr.contains(u"UEB135"), 15.0f);
    row(artnrneu.contains(u"UEK"), 10.0f);
    row(artnrneu.contains(u"UE1"), 10.0f);
    row(artnrneu.contains(u"SPD90"), 10.0f);
    row(artnrneu.contains(u"UV30"), 28.0f);
    row(artnrneu.contains(u"UVA30"), 28.0f);
    row(artnrneu.contains(u"ORE30"), 14.0f);
    row(artnrneu.contains(u"OV30"), 11.0f);
    row(artnrneu.contains(u"ORAL"), 16.0f);
    row(artnrneu.contains(u"SRAL"), 16.0f);
    row(artnrneu.contains(u"1395"), 16.0f);
    row(artnrneu.contains(u"1265"), 16.0f);
    row(artnrneu.contains(u"1135"), 16.0f);
    row(artnrneu.startsWith(u"CERAN"), 47.0f);
    return k;
}

std::optional<QVector3D> connectionPoint(const QString& text)
{
    const QStringList parts = text.split(u';');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> x = planner::readNumber(parts[0], QLocale());
    const std::optional<double> y = planner::readNumber(parts[1], QLocale());
    if (!x || !y)
        return std::nullopt;
    return QVector3D(float(*x / 10.0), float(-*y / 10.0), 0.0f);
}

std::optional<int> sequenceNumber(const QString& nodeName)
{
    const qsizetype underscore = nodeName.lastIndexOf(u'_');
    if (underscore < 0)
        return std::nullopt;
    bool ok = false;
    const int number = QStringView(nodeName).mid(underscore + 1).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void restoreCounter(planner::Planner& p)
{
    for (const Node* container :
         std::initializer_list<const Node*>{p.nodes.freeformARTIKEL, p.nodes.freeformSELFILUM, p.nodes.freeformGROUP}) {
        for (const Node* article : articleNodes(*container))
            p.Counter = std::max(p.Counter, sequenceNumber(article->name()).value_or(p.Counter));
    }
}

MeshNode* LADEARTIKEL(planner::Planner& p, const QString& ARTNR, float posx, float posy, float posz, float rot,
                      bool neu, const UniformRandom& random)
{
    planner::MessageBatch batch(p);
    catalogue::Dataset& alist = p.data->queryALLEARTIKEL;
    QString number = ARTNR;
    if (!alist.locate(QStringLiteral("ARTNR"), ARTNR)) {
        // Said once per plan: copies of the placeholder and a plan opened again do not repeat it.
        if (!p.missingArticles.contains(ARTNR))
            planner::report(p, ARTNR + planner::text(p, planner::texts::noLongerAvailable));
        p.missingArticles.insert(ARTNR);
        number = catalogue::kFRAGEZEICHEN;
        alist.locate(QStringLiteral("ARTNRNEU"), catalogue::kFRAGEZEICHEN);
    }
    const CatalogueArticle a = readArticle(alist);

    std::unique_ptr<MeshNode> built;
    try {
        built = buildArticle(p, number, a, random ? random : runRandom());
    } catch (const engine::NameError& error) {
        planner::report(p, p.tr(QStringLiteral("Artikel %1 kann nicht geladen werden: „%2“ ist kein gültiger Name."),
                          QStringLiteral("Article %1 cannot be loaded: \"%2\" is not a valid name."))
                         .arg(number, error.name()));
        return nullptr;
    }

    // A new article stands at its catalogue height above the floor.
    built->setPosition({posx, -posy, neu ? a.abstandBoden : posz});
    built->setRollAngle(rot);
    built->setVisible(true);

    auto& article = static_cast<MeshNode&>(p.nodes.freeformARTIKEL->addChild(std::move(built)));
    p.aktARTIKEL = &article;
    p.aktBREITE = a.breite;
    p.aktHOEHE = a.hoehe;
    p.aktTIEFE = a.tiefe;
    ++p.Counter;
    p.markModified();
    p.controls.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), true);
    return &article;
}

} // namespace duxo::scene
