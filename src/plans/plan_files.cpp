#include "plan_files.h"

#include "dismissals.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"
#include "plans/pair_stamp.h"
#include "plans/plan_values.h"
#include "plans/position_list.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/long_job.h"
#include "planner/messages.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"
#include "scene/material_library.h"
#include "scene/room.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <limits>
#include <utility>
#include <vector>

namespace duxo::plans {

using catalogue::PlainTable;
using planner::Planner;
using planner::TextPair;

namespace {

const QString kVersion = QStringLiteral("17b");
const QString kDefaultName = QStringLiteral("PLAN1.HMZ");
const TextPair kOpenFilter{QStringLiteral("DUXO Küchenplanungen|*.HMZ;*.TJ3"),
                           QStringLiteral("DUXO kitchen plans|*.HMZ;*.TJ3")};
const TextPair kSaveFilter{QStringLiteral("DUXO Küchenplanungen |*.HMZ"), QStringLiteral("DUXO kitchen plans|*.HMZ")};
// The save dialog is a component of the window; its file name is kept in the control model.
const QString kSaveDialog = QStringLiteral("SaveDialog");

const TextPair kVersionWarning{
    QStringLiteral("Planungsformat nicht mehr gültig!\rEs kann sein, dass einige Artikel nicht mehr  \r"
                   "verfügbar sind bzw. falsch dargestellt werden.\r\rBitte neu abspeichern!             "),
    QStringLiteral("The format of this planning is no longer valid!\rMay be some articles are not available or "
                   "rather \rdisplayed incorrect.\r\rPlease resave it!")};
const TextPair kOpenTitle{QStringLiteral("Öffnen"), QStringLiteral("Open")};
const TextPair kSaveTitle{QStringLiteral("Speichern"), QStringLiteral("Save")};
const TextPair kPlanKept{QStringLiteral("Die Planung auf dem Bildschirm bleibt unverändert."),
                         QStringLiteral("The plan on screen stays as it was.")};

TextPair notAPlan(const QString& file, const QString& de, const QString& en)
{
    return aboutFile(file, QStringLiteral("Die Datei ist keine Planung: %1.").arg(de),
                     QStringLiteral("The file is not a plan: %1.").arg(en));
}

TextPair positionsTakenBy(const QString& file, const QString& positions, const QString& otherHeader)
{
    const QString list = QFileInfo(positions).fileName();
    const QString other = QFileInfo(otherHeader).fileName();
    return aboutFile(file,
                     QStringLiteral("Die Planung wurde nicht gespeichert: Die Positionsdatei „%1“ gehört zur Planung "
                                    "„%2“ daneben. Bitte einen anderen Namen wählen.")
                         .arg(list, other),
                     QStringLiteral("The plan was not saved: the position file \"%1\" belongs to the plan \"%2\" "
                                    "beside it. Please choose another name.")
                         .arg(list, other));
}

void setCaption(Planner& p, const QString& fileName)
{
    p.controls.setCaption(planner::kMainWindow, p.captionFORM1 + QStringLiteral("  >>  ") + fileName);
}

// --- values as the files hold them ---------------------------------------------------------------

bool isIntegerValue(const QVariant& value)
{
    bool ok = false;
    const qlonglong i = value.toLongLong(&ok);
    return holdsInteger(value) && ok && i >= std::numeric_limits<qint32>::min()
           && i <= std::numeric_limits<qint32>::max();
}

bool isNumberValue(const QVariant& value)
{
    return isIntegerValue(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// A stored number; nothing for null and for a value that is no finite number.
std::optional<double> numberIn(const QVariant& value)
{
    if (value.isNull() || !isNumberValue(value))
        return std::nullopt;
    const double d = value.toDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The hinge side: an integer at first, the node's tag as text after an update; null reads as 0.
std::optional<int> hingeSideIn(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const int side = value.toString().trimmed().toInt(&ok);
        return ok ? std::optional<int>(side) : std::nullopt;
    }
    if (const std::optional<double> d = numberIn(value); d && *d == std::round(*d) && std::abs(*d) < 1e9)
        return int(*d);
    return std::nullopt;
}

const QVariant& cell(const QVariantList& row, int column)
{
    static const QVariant null;
    return column >= 0 && column < row.size() ? row[column] : null;
}

// --- conversion between working tables and recordsets --------------------------------------------

enum class ValueKind { None, Integer, Number, Text };

ValueKind kindOfColumn(const PlainTable& table, int column)
{
    ValueKind kind = ValueKind::None;
    for (const QVariantList& row : table.rows) {
        const QVariant& value = cell(row, column);
        if (value.isNull())
            continue;
        if (isIntegerValue(value))
            kind = std::max(kind, ValueKind::Integer);
        else if (isNumberValue(value))
            kind = std::max(kind, ValueKind::Number);
        else
            return ValueKind::Text;
    }
    return kind;
}

// Wide enough for the database's usual text field; the writer widens a column for a longer value.
constexpr quint32 kTextChars = 255;

Column recordsetColumn(const PlainTable& table, int column)
{
    const QString& name = table.columns[column].name;
    const QString declared = table.columns[column].declaredType.toUpper();
    const ValueKind kind = kindOfColumn(table, column);
    const Column text = textColumn(name, kTextChars);
    if (kind == ValueKind::Text || declared == u"TEXT")
        return text;
    if (declared == u"INTEGER")
        return numberColumn(name, kind == ValueKind::Number ? ColumnType::Double : ColumnType::Integer);
    if (declared == u"REAL")
        return numberColumn(name, ColumnType::Double);
    switch (kind) {
    case ValueKind::Integer:
        return numberColumn(name, ColumnType::Integer);
    case ValueKind::Number:
        return numberColumn(name, ColumnType::Double);
    case ValueKind::None:
    case ValueKind::Text:
        break;
    }
    return text;
}

QString declaredType(ColumnType type)
{
    switch (type) {
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        return QStringLiteral("TEXT");
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::Currency:
        return QStringLiteral("REAL");
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnType::Date:
    case ColumnType::Bytes:
        break;
    }
    return {};
}

// The value as the database keeps it: single floats as doubles, truth values as integers.
QVariant workingValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
        return double(value.toFloat());
    case QMetaType::Bool:
        return int(value.toBool());
    default:
        return value;
    }
}

// --- reading and checking a plan pair ------------------------------------------------------------

// The header fields opening reads, in the order of the header.
const std::array<const char*, 17> kHeaderTexts{"VERSION", "SORTIMENT", "FRONT", "FRONT2", "APL", "KORPUS",
                                               "SOCKEL", "REGAL", "NISCHE", "LH", "FLIESE", "DEKOFARBE",
                                               "GRIFF", "BODEN", "WAND", "WELE", "DECKE"};
const std::array<const char*, 3> kRoomMeasures{"RAUMBREITE", "RAUMTIEFE", "RAUMHOEHE"};
const std::array<const char*, 6> kSlotFields{"cam%1Y", "cam%1Z", "cubeRAUMFIX%1X", "cubeRAUMFIX%1Y",
                                             "cubeRAUMFIX%1Z", "cubeRAUMFIX%1TURN"};
const std::array<const char*, 2> kSunFields{"sphereSONNEX", "sphereSONNEZ"};
const std::array<const char*, 10> kPositionFields{"IDENT", "ARTNR", "X", "Y", "Z", "WINKEL", "ANSCHLAG",
                                                  "BREITE", "TIEFE", "HOEHE"};

// The stored views and the sun's position, in the order of the header.
QStringList viewFields()
{
    QStringList fields;
    for (int slot = 1; slot <= 3; ++slot) {
        for (const char* field : kSlotFields)
            fields << QString::fromLatin1(field).arg(slot);
    }
    for (const char* field : kSunFields)
        fields << QLatin1StringView(field);
    return fields;
}

// Names the first of `fields` the table lacks.
std::optional<TextPair> missingField(const QString& file, const PlainTable& table, const QStringList& fields)
{
    for (const QString& field : fields) {
        if (table.columnIndex(field) < 0)
            return notAPlan(file, QStringLiteral("das Feld %1 fehlt").arg(field),
                            QStringLiteral("the field %1 is missing").arg(field));
    }
    return std::nullopt;
}

template <std::size_t N>
QStringList names(const std::array<const char*, N>& fields)
{
    QStringList list;
    for (const char* field : fields)
        list << QLatin1StringView(field);
    return list;
}

std::optional<TextPair> checkHeader(const QString& file, const PlainTable& kopf)
{
    const QStringList measures = names(kRoomMeasures);
    const QStringList views = viewFields();
    if (std::optional<TextPair> missing = missingField(file, kopf, names(kHeaderTexts) + measures + views))
        return missing;
    if (kopf.rows.isEmpty())
        return notAPlan(file, QStringLiteral("sie hat keinen Planungskopf"), QStringLiteral("it has no plan header"));
    const QVariantList& header = kopf.rows.first();
    const auto value = [&](const QString& field) -> const QVariant& { return cell(header, kopf.columnIndex(field)); };
    const auto invalid = [&file](const QString& field) {
        return notAPlan(file, QStringLiteral("das Feld %1 hat keinen gültigen Wert").arg(field),
                        QStringLiteral("the field %1 holds no valid value").arg(field));
    };
    const QVariant& sortiment = value(QStringLiteral("SORTIMENT"));
    if (sortiment != QStringLiteral("A") && sortiment != QStringLiteral("S"))
        return invalid(QStringLiteral("SORTIMENT"));
    for (const QString& field : measures) {
        if (!numberIn(value(field)))
            return invalid(field);
    }
    // A stored view may be empty (it reads as 0), never garbage.
    for (const QString& field : views) {
        if (!value(field).isNull() && !numberIn(value(field)))
            return invalid(field);
    }
    return std::nullopt;
}

// --- rebuilding a plan ---------------------------------------------------------------------------

// The cover panel over the viewer ("arbeite/rendering...") for as long as a plan is rebuilt, its
// progress bar following the articles (a large plan takes a while); it goes again however the opening
// ends.
class CoverPanel {
public:
    explicit CoverPanel(Planner& p)
        : m_p(p)
    {
        planner::run(m_p.routines.ABDECK);
        progress(p, 0);
    }
    ~CoverPanel() { planner::run(m_p.routines.AUFDECK); }
    CoverPanel(const CoverPanel&) = delete;
    CoverPanel& operator=(const CoverPanel&) = delete;

    // A progress bar keeps its position as its control's text. Painted only while the cover is up (an
    // undo rebuilds without it) and when the position moves.
    static void progress(Planner& p, int percent)
    {
        const QString position = QString::number(percent);
        if (!p.controls.isVisible(QStringLiteral("panelABDECK")) || p.controls.text(kCoverProgress) == position)
            return;
        p.controls.setText(kCoverProgress, position);
        p.ui.repaint();
    }

private:
    static inline const QString kCoverProgress = QStringLiteral("progressbarABDECK");
    Planner& m_p;
};

// The planning tool button down, as a click puts it; the tool buttons are one radio group.
void pressPlanningButton(Planner& p)
{
    for (const char* button : {"speedbutton3D", "speedbuttonVOLLBILD", "speedbuttonDRUCKEN"})
        p.controls.setDown(QLatin1StringView(button), false);
    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
}

void enterPlanningView(Planner& p)
{
    pressPlanningButton(p);
    planner::run(p.routines.speedbuttonPLANENClick);
}

// Yes saves and goes on only when the plan was saved; No goes on; Cancel keeps the plan.
bool mayDropPlan(Planner& p)
{
    if (!p.modified)
        return true;
    switch (p.ui.question(planner::text(p, planner::texts::saveAtNewPlan), true)) {
    case planner::Answer::Yes:
        return SpeichernClick(p);
    case planner::Answer::No:
        return true;
    case planner::Answer::Cancel:
        break;
    }
    return false;
}

void removeArticles(Planner& p)
{
    p.Counter = 1000;
    planner::run(p.routines.SCHATTENAUS);
    scene::DEMARKIEREN(p);
    p.nodes.freeformARTIKEL->deleteChildren();
    p.nodes.freeformSELFILUM->deleteChildren();
}

void restoreRoomAndSettings(Planner& p, const PlainTable& kopf)
{
    const QVariantList& header = kopf.rows.first();
    const auto field = [&](const QString& name) { return cell(header, kopf.columnIndex(name)); };
    const auto number = [&](const QString& name) { return numberIn(field(name)).value_or(0.0); };

    const QLocale numbers = planner::numberLocale(p.german());
    for (const auto& [edit, measure] : {std::pair{"editRAUMBREITE", "RAUMBREITE"}, std::pair{"editRAUMTIEFE", "RAUMTIEFE"},
                                        std::pair{"editRAUMHOEHE", "RAUMHOEHE"}}) {
        const float value = float(number(QLatin1StringView(measure)));
        p.controls.setText(QLatin1StringView(edit), planner::exactText(value, numbers));
    }
    scene::GENERIERERAUM(p);

    p.aktSORTIMENT = field(QStringLiteral("SORTIMENT")).toString();
    for (const char* setting : kHeaderTexts) {
        const QLatin1StringView name(setting);
        if (p.settings.byField(name))
            p.settings.assign(name, field(name).toString());
    }

    for (int i = 0; i < int(p.camSlots.size()); ++i) {
        planner::CameraSlot& slot = p.camSlots[std::size_t(i)];
        std::array<float*, 6> values{&slot.camY,   &slot.camZ,   &slot.pivotX,
                                     &slot.pivotY, &slot.pivotZ, &slot.pivotTurn};
        for (std::size_t v = 0; v < values.size(); ++v)
            *values[v] = float(number(QString::fromLatin1(kSlotFields[v]).arg(i + 1)));
    }
    const QVector3D sun = p.nodes.sphereSONNE->position();
    p.nodes.sphereSONNE->setPosition({float(number(QStringLiteral("sphereSONNEX"))), sun.y(),
                                      float(number(QStringLiteral("sphereSONNEZ")))});
}

// One position record as the rebuild reads it.
struct StoredArticle {
    QString ident;
    QString artnr;
    QVector3D plan;
    float winkel = 0.0f;
    float pitch = 0.0f;
    int hingeSide = 0;
    std::optional<double> breite;
    std::optional<double> tiefe;
    std::optional<double> hoehe;
};

// Where the fields the rebuild reads are in the position list.
struct PositionColumns {
    explicit PositionColumns(const PlainTable& pos)
        : ident(pos.columnIndex(QStringLiteral("IDENT")))
        , artnr(pos.columnIndex(QStringLiteral("ARTNR")))
        , placement{pos.columnIndex(QStringLiteral("X")), pos.columnIndex(QStringLiteral("Y")),
                    pos.columnIndex(QStringLiteral("Z")), pos.columnIndex(QStringLiteral("WINKEL"))}
        , pitch(pos.columnIndex(QStringLiteral("PITCHANGLE")))
        , anschlag(pos.columnIndex(QStringLiteral("ANSCHLAG")))
        , breite(pos.columnIndex(QStringLiteral("BREITE")))
        , tiefe(pos.columnIndex(QStringLiteral("TIEFE")))
        , hoehe(pos.columnIndex(QStringLiteral("HOEHE")))
    {
    }
    int ident;
    int artnr;
    std::array<int, 4> placement; // X, Y, Z, WINKEL
    int pitch;                    // a list without tilts may lack it
    int anschlag;
    int breite;
    int tiefe;
    int hoehe;
};

// Nothing for a record that cannot be rebuilt (a placement that is not a number, as in a record that
// was never updated, or a hinge side that is not a number).
std::optional<StoredArticle> storedArticle(const PositionColumns& at, const QVariantList& row)
{
    std::array<float, 4> placement{};
    for (std::size_t i = 0; i < placement.size(); ++i) {
        const std::optional<double> value = numberIn(cell(row, at.placement[i]));
        if (!value || !std::isfinite(float(*value)) || (i < 3 && !placeable(*value)))
            return std::nullopt;
        placement[i] = float(*value);
    }
    const std::optional<int> side = hingeSideIn(cell(row, at.anschlag));
    if (!side)
        return std::nullopt;
    StoredArticle a;
    a.ident = cell(row, at.ident).toString();
    a.artnr = cell(row, at.artnr).toString();
    a.plan = {placement[0], placement[1], placement[2]};
    a.winkel = placement[3];
    a.pitch = float(numberIn(cell(row, at.pitch)).value_or(0.0));
    a.hingeSide = *side;
    a.breite = numberIn(cell(row, at.breite));
    a.tiefe = numberIn(cell(row, at.tiefe));
    a.hoehe = numberIn(cell(row, at.hoehe));
    return a;
}

// Stored size over catalogue size; 1 where either is no usable size.
float scaleFactor(const std::optional<double>& stored, float catalogue)
{
    if (!stored || *stored <= 0.0 || !(catalogue > 0.0f))
        return 1.0f;
    const float factor = float(*stored / double(catalogue));
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

// A mark in a mesh object's name and the texture scale (u, v) it takes from the article's scale.
struct TextureMark {
    const char* mark;
    std::function<QVector2D(const QVector3D& factors)> scale;
};

const std::array<TextureMark, 3> kWorktopAndPlinthMarks{{
    {"F_TUVH", [](const QVector3D& f) { return QVector2D(1.0f, f.x()); }},
    {"F_TULR", [](const QVector3D& f) { return QVector2D(1.0f, f.y()); }},
    {"F_TUOU", [](const QVector3D& f) { return QVector2D(f.y(), f.x()); }},
}};
const std::array<TextureMark, 3> kBoxMarks{{
    {"VH", [](const QVector3D& f) { return QVector2D(f.x(), f.z()); }},
    {"LR", [](const QVector3D& f) { return QVector2D(f.y(), f.z()); }},
    {"OU", [](const QVector3D& f) { return QVector2D(f.x(), f.y()); }},
}};

// Scales the texture coordinates of the part's mesh objects so that a stretched part keeps its grain;
// the last mark an object's name contains decides. An object without a mark keeps its coordinates.
void compensateTexture(engine::MeshNode& part, const std::array<TextureMark, 3>& marks, const QVector3D& factors)
{
    engine::MeshData& mesh = part.editMesh();
    for (engine::MeshObject& object : mesh) {
        std::optional<QVector2D> scale;
        for (const TextureMark& mark : marks) {
            if (object.name.contains(QLatin1StringView(mark.mark)))
                scale = mark.scale(factors);
        }
        if (!scale)
            continue;
        for (QVector2D& t : object.texCoords)
            t *= *scale;
    }
}

void compensateTextures(engine::Node& article, const QVector3D& factors)
{
    for (const auto& child : article.children()) {
        auto* part = child->as<engine::MeshNode>();
        if (!part)
            continue;
        const QString& name = part->name();
        if (name.contains(u"A_") || name.contains(u"S_"))
            compensateTexture(*part, kWorktopAndPlinthMarks, factors);
        if (name.contains(u"WELEBOX") || name.contains(u"FLIESENBOX") || name.contains(u"NISCHENBOX"))
            compensateTexture(*part, kBoxMarks, factors);
    }
}

// A stored name a restored article can bear: a node name of an article that no restored article has.
bool canBear(const QString& ident, const QSet<QString>& taken)
{
    return ident.contains(u"ARTIKEL") && engine::Node::isValidName(ident) && !taken.contains(ident);
}

// Gives an article whose stored name could not be used a new one above every restored sequence
// number, and writes it into its position record (row `row` of the loaded list) so both stay linked.
void renameUnnamed(Planner& p, engine::Node& article, int row, const QString& storedIdent)
{
    const QString name = QStringLiteral("ARTIKEL_%1_%2").arg(scene::articleNumber(article.name())).arg(++p.Counter);
    article.setName(name);
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (pos.moveTo(row) && pos.text(QStringLiteral("IDENT")) == storedIdent && pos.edit()) {
        pos.setField(QStringLiteral("IDENT"), name);
        pos.post();
    }
}

// A record without a usable size takes the catalogue size the article is shown at, so the article list
// and the properties panel show what is on screen.
void storeCatalogueSizes(Planner& p, int row, const StoredArticle& a)
{
    if (a.breite && a.tiefe && a.hoehe)
        return;
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.moveTo(row) || pos.text(QStringLiteral("IDENT")) != a.ident || !pos.edit())
        return;
    const std::array<std::tuple<const char*, const std::optional<double>&, float>, 3> sizes{
        {{"BREITE", a.breite, p.aktBREITE}, {"TIEFE", a.tiefe, p.aktTIEFE}, {"HOEHE", a.hoehe, p.aktHOEHE}}};
    for (const auto& [field, stored, catalogueSize] : sizes) {
        if (!stored)
            pos.setField(QLatin1StringView(field), double(catalogueSize));
    }
    pos.post();
}

// Rebuilds the articles of the rows `wanted` picks (every row without it).
void restoreArticles(Planner& p, const PlainTable& pos, const std::function<bool(int row)>& wanted = {})
{
    const PositionColumns columns(pos);
    QSet<QString> taken;
    std::vector<std::pair<engine::Node*, int>> unnamed;
    for (int row = 0; row < pos.rows.size(); ++row) {
        if (wanted && !wanted(row))
            continue;
        CoverPanel::progress(p, 10 + 80 * row / int(pos.rows.size()));
        const std::optional<StoredArticle> a = storedArticle(columns, pos.rows[row]);
        if (!a) {
            // The record stays in the list; its name and number stay its own, so that no article
            // placed later takes them and writes into it.
            const QString ident = cell(pos.rows[row], columns.ident).toString();
            taken.insert(ident);
            p.Counter = std::max(p.Counter, scene::sequenceNumber(ident).value_or(p.Counter));
            continue;
        }
        engine::MeshNode* article = scene::LADEARTIKEL(p, a->artnr, a->plan.x(), a->plan.y(), a->plan.z(),
                                                       a->winkel, false);
        if (!article)
            continue;
        // Article loading stands every article upright; the tilt comes from the record.
        if (std::isfinite(a->pitch))
            article->setPitchAngle(a->pitch);
        // The panel's reference sizes, taken while the article is as the catalogue makes it.
        p.oldbreite = scene::REALBREITE(*article);
        p.oldtiefe = scene::REALTIEFE(*article);
        p.oldhoehe = scene::REALHOEHE(p, *article);
        storeCatalogueSizes(p, row, *a);
        if (canBear(a->ident, taken)) {
            article->setName(a->ident);
            taken.insert(a->ident);
        } else {
            unnamed.emplace_back(article, row);
        }
        // Only a door the catalogue hangs on side 1 can be turned to side 2; one the catalogue hangs on
        // side 2 comes back as it was stored.
        if (a->hingeSide == 2 && article->tag() == 1)
            planner::run(p.routines.ANSCHLAGWECHSEL);
        const QVector3D factors(scaleFactor(a->breite, p.aktBREITE), scaleFactor(a->tiefe, p.aktTIEFE),
                                scaleFactor(a->hoehe, p.aktHOEHE));
        article->setScale(factors);
        compensateTextures(*article, factors);
    }
    scene::restoreCounter(p);
    for (const auto& [article, row] : unnamed)
        renameUnnamed(p, *article, row, cell(pos.rows[row], columns.ident).toString());
}

void restoreFrontCores(Planner& p)
{
    catalogue::Dataset& front = p.data->queryFRONT;
    // A front the catalogue no longer has keeps the core in use, never that of the record the lookup
    // happens to stand on (the other colour's).
    const std::pair<const QString*, const char*> cores[] = {{&p.settings.aktFRONT, "FRONTCORE"},
                                                            {&p.settings.aktFRONT2, "FRONTCORE2"}};
    for (const auto& [artnr, core] : cores) {
        if (front.locate(QStringLiteral("ARTNR"), *artnr))
            p.settings.assign(QLatin1StringView(core), front.text(QStringLiteral("CORE")));
    }
}

void restoreView(Planner& p)
{
    enterPlanningView(p);
    scene::Kameraszurcksetzen1Click(p);
    const planner::CameraSlot& view = p.camSlots[0];
    if (engine::CameraNode* camera = p.nodes.cam3D)
        camera->setPosition({camera->position().x(), view.camY, view.camZ});
    if (engine::BoxNode* pivot = p.nodes.cubeRAUMFIX) {
        pivot->setPosition({view.pivotX, view.pivotY, view.pivotZ});
        pivot->setTurnAngle(view.pivotTurn);
    }
    scene::CAMAUFEINBOXEN(p);
}

bool hasPlanSuffix(const QString& name)
{
    return name.endsWith(QStringLiteral(".HMZ"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".TJ3"), Qt::CaseInsensitive);
}

// The folder plans were last opened from or saved to; the user's documents folder before that.
QString planFolder(const Planner& p)
{
    const QFileInfo last(p.controls.text(kSaveDialog));
    if (last.isAbsolute())
        return last.absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString saveSuggestion(const Planner& p)
{
    QString name = p.controls.text(kSaveDialog);
    if (name.isEmpty())
        name = kDefaultName;
    return QFileInfo(name).isAbsolute() ? name : QDir(planFolder(p)).filePath(name);
}

// Another plan header beside `header` that has `positions` as its position file, as "KUECHE.TJ3" has
// "KUECHE.POS"; empty when the position file is the header's alone.
QString otherHeaderOf(const QString& header, const QString& positions)
{
    const QFileInfo list(positions);
    const QString base = list.fileName().chopped(3);
    const QDir folder = list.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString candidate = folder.filePath(name);
        if (name.size() == base.size() + 3 && name.startsWith(base) && hasPlanSuffix(name)
            && positionFileName(candidate) == positions && QFileInfo(candidate) != QFileInfo(header))
            return candidate;
    }
    return {};
}

} // namespace

QString planFileName(const QString& name)
{
    return hasPlanSuffix(name) ? name : name + QStringLiteral(".HMZ");
}

Table toRecordset(const PlainTable& table)
{
    Table recordset;
    for (int column = 0; column < table.columns.size(); ++column)
        recordset.columns.append(recordsetColumn(table, column));
    recordset.rows.reserve(table.rows.size());
    for (const QVariantList& values : table.rows) {
        Row row;
        for (int column = 0; column < table.columns.size(); ++column)
            row.values.append(cell(values, column));
        recordset.rows.append(std::move(row));
    }
    return recordset;
}

PlainTable toPlainTable(Table recordset)
{
    PlainTable table;
    for (const Column& column : std::as_const(recordset.columns))
        table.columns.append({column.name, declaredType(column.type)});
    table.rows.reserve(recordset.rows.size());
    for (Row& row : recordset.rows) {
        if (row.state == RowState::Deleted)
            continue;
        QVariantList values = std::move(row.values);
        for (QVariant& value : values)
            value = workingValue(value);
        table.rows.append(std::move(values));
    }
    return table;
}

std::variant<PlanTables, TextPair> readPlanFiles(const QString& headerFile)
{
    std::variant<PairRead, TextPair> pair = readPair(headerFile);
    if (const TextPair* error = std::get_if<TextPair>(&pair))
        return *error;
    PairRead& read = std::get<PairRead>(pair);
    PlanTables plan{toPlainTable(std::move(read.header)), toPlainTable(std::move(read.positions)), read.notice};
    if (std::optional<TextPair> error = checkHeader(headerFile, plan.kopf))
        return *error;
    if (std::optional<TextPair> error = missingField(positionFileName(headerFile), plan.pos, names(kPositionFields)))
        return *error;
    if (std::optional<TextPair> error = tooManyPositions(positionFileName(headerFile), plan.pos))
        return *error;
    return plan;
}

std::optional<TextPair> writePlanFiles(const QString& headerFile, const PlainTable& kopf, const PlainTable& pos,
                                       const SaveCheckpoint& checkpoint)
{
    return writePair(headerFile, toRecordset(kopf), toRecordset(pos), checkpoint);
}

bool neu2Click(Planner& p)
{
    if (!mayDropPlan(p))
        return false;
    setCaption(p, kDefaultName);
    rememberPair(p, {});
    removeArticles(p);
    p.missingArticles.clear();
    p.dismissedFindings.clear();
    p.data->tablePOS.emptyTable();
    enterPlanningView(p);
    // The plan was saved or let go: the empty one asks nothing until it changes.
    p.modified = false;
    planner::run(p.routines.planReplaced);
    return true;
}

std::optional<TextPair> rebuildPlan(Planner& p, const PlanTables& plan)
{
    // Both loads are all or nothing, and the position list, which holds the plan on screen, comes last.
    const std::array<std::pair<catalogue::TableDataset*, const PlainTable*>, 2> loads{
        {{&p.data->tableKOPF, &plan.kopf}, {&p.data->tablePOS, &plan.pos}}};
    for (const auto& [table, rows] : loads) {
        if (!table->load(*rows))
            return TextPair{table->lastError().de, table->lastError().en};
    }
    removeArticles(p);
    pressPlanningButton(p);
    restoreRoomAndSettings(p, plan.kopf);
    restoreArticles(p, plan.pos);
    restoreFrontCores(p);
    scene::LADETEXTUREN(p);
    planner::run(p.routines.FRONTWECHSEL);
    planner::run(p.routines.GRIFFWECHSEL, p.settings.aktGRIFF);
    return std::nullopt;
}

void rebuildArticles(Planner& p, const PlainTable& pos, const QSet<int>& rows)
{
    restoreArticles(p, pos, [&rows](int row) { return rows.contains(row); });
}

void applyHeader(Planner& p, const PlainTable& kopf)
{
    restoreRoomAndSettings(p, kopf);
    restoreFrontCores(p);
    scene::LADETEXTUREN(p);
}

void oeffnenClick(Planner& p)
{
    QString name = p.ui.openFileName(planner::text(p, kOpenTitle), planner::text(p, kOpenFilter), planFolder(p));
    if (name.isEmpty())
        return;
    // A name typed without its suffix, as saving accepts it, means the plan saved under it.
    if (!QFileInfo::exists(name))
        name = planFileName(name);
    openPlan(p, name);
}

void openPlan(Planner& p, const QString& name)
{
    const planner::LongJob job(p);
    if (job.refused())
        return;
    CoverPanel cover(p);
    const auto fail = [&p](const TextPair& error) {
        p.ui.message(planner::text(p, error) + u'\r' + planner::text(p, kPlanKept));
    };

    // Everything that can be wrong with the files shows before anything changes.
    std::variant<PlanTables, TextPair> read = readPlanFiles(name);
    if (const TextPair* error = std::get_if<TextPair>(&read))
        return fail(*error);
    PlanTables& plan = std::get<PlanTables>(read);
    if (plan.notice)
        p.ui.message(planner::text(p, *plan.notice));
    const std::optional<TextPair> repaired = repairPlanValues(name, plan.kopf, plan.pos);
    if (!mayDropPlan(p))
        return;
    // What the catalogue no longer has, in one message when the plan is open. Another plan reports its
    // own anew; a rebuild of the same plan (undo, redo) says nothing more.
    std::optional<planner::MessageBatch> batch(std::in_place, p);
    const QSet<QString> missing = std::exchange(p.missingArticles, {});
    if (const std::optional<TextPair> error = rebuildPlan(p, plan)) {
        p.missingArticles = missing;
        batch.reset();
        return fail(*error);
    }

    setCaption(p, name);
    rememberPair(p, name);
    p.dismissedFindings = readDismissals(name);
    p.newPlan = false;
    p.controls.setText(kSaveDialog, name);
    if (plan.kopf.rows.first().value(plan.kopf.columnIndex(QStringLiteral("VERSION"))) != kVersion)
        p.ui.message(planner::text(p, kVersionWarning));
    if (repaired)
        p.ui.message(planner::text(p, *repaired));

    restoreView(p);
    scene::DEMARKIEREN(p);
    p.controls.setVisible(QStringLiteral("viewer3D"), true);
    p.ui.render();
    scene::checkCollisionSet3(p);
    scene::HIDEUH(p);
    planner::run(p.routines.LADESORTIMENT, p.aktSORTIMENT);
    // The plan on screen was saved or let go; the one opened in its place has no changes yet.
    p.modified = false;
    planner::run(p.routines.planReplaced);
}

bool SpeichernClick(Planner& p)
{
    QString name;
    for (;;) {
        const QString chosen =
            p.ui.saveFileName(planner::text(p, kSaveTitle), planner::text(p, kSaveFilter), saveSuggestion(p));
        if (chosen.isEmpty())
            return false;
        name = planFileName(chosen);
        const SaveOver answer = askBeforeSavingOver(p, name);
        if (answer == SaveOver::Cancel)
            return false;
        if (answer == SaveOver::Write)
            break;
    }
    p.controls.setText(kSaveDialog, name);
    if (!GENERIEREKOPF(p))
        return false;
    if (const QString other = otherHeaderOf(name, positionFileName(name)); !other.isEmpty()) {
        p.ui.message(planner::text(p, positionsTakenBy(name, positionFileName(name), other)));
        return false;
    }
    if (const std::optional<TextPair> error = writePlanFiles(name, p.data->tableKOPF.dump(), p.data->tablePOS.dump())) {
        p.ui.message(planner::text(p, *error));
        return false;
    }
    setCaption(p, name);
    rememberPair(p, name);
    p.modified = false;
    // The plan itself is saved; a side file that cannot be written only loses the dismissals.
    if (const std::optional<TextPair> error = writeDismissals(name, p.dismissedFindings))
        p.ui.message(planner::text(p, *error));
    return true;
}

} // namespace duxo::plans
