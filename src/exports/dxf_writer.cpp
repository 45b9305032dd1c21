/*
 * Writes a room plan as a text DXF drawing in centimetres, with layer names in German or English.
 * planDxf first gathers one block per article number and lays out the dimension chains, then
 * reserves handles for the tables and fixed records so that each record can name its owner before
 * that owner is written. It then writes the sections in their fixed order (header, classes,
 * tables, blocks, entities, objects) and finally patches $HANDSEED with the first unused handle.
 * Writer holds the output and the handle counter; Entity adds the head that every entity starts
 * with. exportDxf reads the plan from the planner and replaces the file whole.
 */
#include "dxf_writer.h"

#include "planner/state.h"
#include "plans/safe_files.h"
#include "views/plan_dimensions.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace duxo::exports {

namespace {

using views::PlanKind;

// The layers, one per kind of thing drawn: name in both languages and the colour number CAD programs
// draw it in.
struct LayerDef {
    // German and English layer names; the flag passed to planDxf picks one.
    const char* de;
    const char* en;
    int colour;
};
// LayerCount sizes kLayers and counts the layers written, so the enum order must match the rows of
// kLayers.
enum Layer { Walls, BaseUnits, WallUnits, TallUnits, Appliances, Openings, Furniture, Dimensions, LayerCount };
constexpr LayerDef kLayers[LayerCount] = {
    {"WAENDE", "WALLS", 7},
    {"UNTERSCHRAENKE", "BASE_UNITS", 5},
    {"OBERSCHRAENKE", "WALL_UNITS", 3},
    {"HOCHSCHRAENKE", "TALL_UNITS", 6},
    {"GERAETE", "APPLIANCES", 1},
    {"FENSTER_TUEREN", "WINDOWS_DOORS", 4},
    {"EINRICHTUNG", "FURNITURE", 8},
    {"BEMASSUNG", "DIMENSIONS", 7},
};

// Windows and doors share one layer; loose items, and any kind not listed, go to Furniture.
Layer layerOf(PlanKind kind)
{
    switch (kind) {
    case PlanKind::Base: return BaseUnits;
    case PlanKind::Upper: return WallUnits;
    case PlanKind::Tall: return TallUnits;
    case PlanKind::Appliance: return Appliances;
    case PlanKind::Window:
    case PlanKind::Door: return Openings;
    case PlanKind::Loose: break;
    }
    return Furniture;
}

// The walls are drawn as a band this wide outside the room rectangle; the first dimension row
// starts beyond it.
constexpr double kWallThickness = 15.0;
constexpr double kTextHeight = 10.0;  // cm on the floor plan
constexpr double kNumberHeight = 6.0;

// Group codes and values, one per line each, as DXF files are written; handles counted up from 1.
class Writer {
public:
    QByteArray out;

    // Handles are the running counter in uppercase hex: 1 … 9, A, B, … 10, so every call yields a
    // new handle.
    QByteArray handle() { return QByteArray::number(m_next++, 16).toUpper(); }
    int nextHandle() const { return m_next; }

    void tag(int code, const QByteArray& value)
    {
        // The code is right-justified to three characters, code 5 becoming "  5"; the $HANDSEED
        // placeholder searched for at the end depends on this form.
        out += QByteArray::number(code).rightJustified(3, ' ');
        out += '\n';
        out += value;
        out += '\n';
    }
    void tag(int code, const char* value) { tag(code, QByteArray(value)); }
    void tag(int code, int value) { tag(code, QByteArray::number(value)); }
    void tag(int code, double value)
    {
        // Fixed decimals: a reader never has to guess an exponent, and 0.0001 cm is finer than any saw.
        QByteArray text = QByteArray::number(std::abs(value) < 5e-5 ? 0.0 : value, 'f', 4);
        // Trailing zeros go but one decimal stays: 12.5000 gives 12.5 and 3.0000 gives 3.0; values
        // under 5e-5 are written as 0.0 so that a tiny negative does not come out as -0.0.
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text += '0';
        tag(code, text);
    }
    // A 2D point: x under `code`, y under code + 10, z 0 under code + 20, e.g. 10, 20, 30.
    void point(int code, QPointF p)
    {
        tag(code, p.x());
        tag(code + 10, p.y());
        tag(code + 20, 0.0);
    }
    // Text in the file's code page: plain ASCII, anything else as the \U+ escape DXF readers know.
    static QByteArray text(const QString& s)
    {
        // Works on UTF-16 units: ü becomes \U+00FC, and a character beyond the basic plane comes
        // out as two escapes.
        QByteArray bytes;
        for (const QChar c : s) {
            if (c.unicode() >= 32 && c.unicode() < 127)
                bytes += char(c.unicode());
            else
                bytes += "\\U+" + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
        }
        return bytes;
    }

private:
    int m_next = 1;
};

// Binds the writer to an owner handle (code 330) and a layer name (code 8); begin takes a fresh
// handle for each entity.
struct Entity {
    Writer& w;
    QByteArray owner;
    QByteArray layer;

    void begin(const char* type, const char* subclass) const
    {
        w.tag(0, type);
        w.tag(5, w.handle());
        w.tag(330, owner);
        w.tag(100, "AcDbEntity");
        w.tag(8, layer);
        w.tag(100, subclass);
    }
    void line(QPointF a, QPointF b) const
    {
        begin("LINE", "AcDbLine");
        w.point(10, a);
        w.point(11, b);
    }
    // A closed polyline (flag 1) of constant width 0, its point count written before its points.
    void polyline(const std::vector<QPointF>& points) const
    {
        begin("LWPOLYLINE", "AcDbPolyline");
        w.tag(90, int(points.size()));
        w.tag(70, 1);
        w.tag(43, 0.0);
        for (const QPointF& p : points) {
            w.tag(10, p.x());
            w.tag(20, p.y());
        }
    }
    void rectangle(const QRectF& r) const
    {
        polyline({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    }
    // Text centred on `at`.
    void text(QPointF at, double height, const QString& s, double angle = 0.0) const
    {
        // Alignment 1 and 2 (centre, middle) with the second alignment point equal to the first
        // place the text's middle on `at`; the second subclass marker comes before the vertical
        // alignment code.
        begin("TEXT", "AcDbText");
        w.point(10, at);
        w.tag(40, height);
        w.tag(1, Writer::text(s));
        w.tag(50, angle);
        w.tag(72, 1);
        w.point(11, at);
        w.tag(100, "AcDbText");
        w.tag(73, 2);
    }
};

struct TableDef {
    const char* name;
    QByteArray handle;
};

// Plan (x across, z from the front wall) to the drawing: y up, the front wall at the top.
QTransform toDrawing(const views::RoomPlan& room)
{
    // Negates y and shifts it by the room depth: plan point (x, z) goes to (x, depth − z), so with
    // depth 300 the front wall z 0 lands at y 300, the top.
    return QTransform(1, 0, 0, -1, 0, room.depth);
}

// `record` is the block record's handle, filled in once handles are handed out.
struct BlockDef {
    QString name;
    QString shown; // the number the customer knows, written in the block
    QSizeF size;
    QByteArray record;
};

} // namespace

QByteArray planDxf(const views::RoomPlan& room, bool german)
{
    Writer w;
    const QTransform t = toDrawing(room);
    const auto layerName = [german](Layer l) { return QByteArray(german ? kLayers[l].de : kLayers[l].en); };

    // Article blocks: one per article number, drawn at the size of its first article.
    std::vector<BlockDef> blocks;
    // blockOf maps an article number to its block's index; the first item with a number sets the
    // block size, falling back to its footprint when the item has no size.
    QHash<QString, std::size_t> blockOf;
    for (const views::PlanItem& item : room.items) {
        if (blockOf.contains(item.artnr))
            continue;
        const QSizeF size = item.size.isEmpty() ? item.footprint.size() : item.size;
        blockOf.insert(item.artnr, blocks.size());
        blocks.push_back({item.artnr, item.number, size, {}});
    }

    // The dimension chains laid out in drawing units (cm).
    views::DimensionStyle style;
    style.firstRow = kWallThickness + 25.0;
    style.rowGap = 8.0;
    style.textHeight = kTextHeight * 1.4;
    style.textGap = 3.0;
    style.tick = 4.0;
    style.extensionOverrun = 4.0;
    // Label width estimated from the character count: five characters give 10 × 0.75 × 5 + 4 =
    // 41.5 cm.
    style.textWidth = [](const QString& s) { return kTextHeight * 0.75 * s.size() + 4.0; };
    // The items' footprints go to the dimension layout in drawing coordinates, the same frame as
    // the chains.
    std::vector<QRectF> footprints;
    for (const views::PlanItem& item : room.items)
        footprints.push_back(t.mapRect(item.footprint));
    const views::DimensionDrawing dims =
        views::layoutDimensions(views::planChains(room), t, style, QLocale::c(), footprints);

    // Handles of the tables and the fixed records first: every record names its owner.
    const TableDef tables[] = {{"VPORT", w.handle()}, {"LTYPE", w.handle()},  {"LAYER", w.handle()},
                               {"STYLE", w.handle()}, {"VIEW", w.handle()},   {"UCS", w.handle()},
                               {"APPID", w.handle()}, {"DIMSTYLE", w.handle()}, {"BLOCK_RECORD", w.handle()}};
    // Handles are given in this order before anything is written: the nine tables get 1 to 9,
    // model space A, paper space B, the text style C, then block records, dimension blocks and the
    // two dictionaries.
    const QByteArray modelSpace = w.handle();
    const QByteArray paperSpace = w.handle();
    const QByteArray textStyle = w.handle();
    for (BlockDef& b : blocks)
        b.record = w.handle();
    // One anonymous block per dimension label, named *D1, *D2 and so on in label order.
    std::vector<QByteArray> dimBlocks;
    for (std::size_t i = 0; i < dims.labels.size(); ++i)
        dimBlocks.push_back(w.handle());
    const QByteArray rootDictionary = w.handle();
    const QByteArray groupDictionary = w.handle();

    // Header.
    const QRectF extent = t.mapRect(QRectF(0, 0, room.width, room.depth))
                              .adjusted(-kWallThickness, -kWallThickness, kWallThickness, kWallThickness)
                              .united(dims.bounds());
    w.tag(0, "SECTION");
    w.tag(2, "HEADER");
    w.tag(9, "$ACADVER");
    w.tag(1, "AC1015");
    w.tag(9, "$DWGCODEPAGE");
    w.tag(3, "ANSI_1252");
    w.tag(9, "$INSBASE");
    w.point(10, QPointF());
    w.tag(9, "$EXTMIN");
    // mapRect returns a normalised rectangle, so topLeft is the minimum corner even though the
    // transform flips y.
    w.point(10, extent.topLeft());
    w.tag(9, "$EXTMAX");
    w.point(10, extent.bottomRight());
    w.tag(9, "$INSUNITS");
    w.tag(70, 5); // centimetres
    w.tag(9, "$MEASUREMENT");
    // Metric measurement, decimal length units, one decimal place.
    w.tag(70, 1);
    w.tag(9, "$LUNITS");
    w.tag(70, 2);
    w.tag(9, "$LUPREC");
    w.tag(70, 1);
    w.tag(9, "$DIMSTYLE");
    w.tag(2, "Standard");
    w.tag(9, "$TEXTSTYLE");
    w.tag(7, "Standard");
    w.tag(9, "$CLAYER");
    w.tag(8, "0");
    // The dimension settings again as drawing variables: some readers draw dimensions from these
    // rather than from the dimension style.
    const std::pair<const char*, double> dimensionSizes[] = {{"$DIMSCALE", 1.0}, {"$DIMTXT", kTextHeight},
                                                             {"$DIMASZ", 4.0},   {"$DIMTSZ", 4.0},
                                                             {"$DIMEXO", 2.0},   {"$DIMEXE", 4.0},
                                                             {"$DIMGAP", 2.0}};
    for (const auto& [name, value] : dimensionSizes) {
        w.tag(9, name);
        w.tag(40, value);
    }
    const std::pair<const char*, int> dimensionFlags[] = {{"$DIMTAD", 1}, {"$DIMZIN", 8}, {"$DIMDEC", 1}};
    for (const auto& [name, value] : dimensionFlags) {
        w.tag(9, name);
        w.tag(70, value);
    }
    // The output position lets the placeholder below be found again; the text searched for at the
    // end must equal the bytes these two tags write.
    const int handseedAt = int(w.out.size());
    w.tag(9, "$HANDSEED");
    w.tag(5, "00000000"); // replaced once every handle is given
    w.tag(0, "ENDSEC");

    w.tag(0, "SECTION");
    w.tag(2, "CLASSES");
    w.tag(0, "ENDSEC");

    // Tables.
    w.tag(0, "SECTION");
    w.tag(2, "TABLES");
    // Writes a table head with its record count, runs `records`, and closes the table; the
    // DIMSTYLE table needs an extra subclass marker.
    const auto table = [&w](const TableDef& def, int count, const auto& records) {
        w.tag(0, "TABLE");
        w.tag(2, def.name);
        w.tag(5, def.handle);
        w.tag(330, "0");
        w.tag(100, "AcDbSymbolTable");
        w.tag(70, count);
        if (QByteArray(def.name) == "DIMSTYLE")
            w.tag(100, "AcDbDimStyleTable");
        records();
        w.tag(0, "ENDTAB");
    };
    // Uses handle code 5, or another code passed in (105 for the dimension style); a preset handle
    // is used when given, otherwise a fresh one is taken.
    const auto record = [&w](const char* type, const QByteArray& owner, const char* subclass, const QByteArray& name,
                             int handleCode = 5, const QByteArray& handle = {}) {
        w.tag(0, type);
        w.tag(handleCode, handle.isEmpty() ? w.handle() : handle);
        w.tag(330, owner);
        w.tag(100, "AcDbSymbolTableRecord");
        w.tag(100, subclass);
        w.tag(2, name);
        w.tag(70, 0);
    };
    table(tables[0], 1, [&] {
        record("VPORT", tables[0].handle, "AcDbViewportTableRecord", "*Active");
        w.point(10, QPointF(0, 0));
        w.point(11, QPointF(1, 1));
        w.point(12, extent.center());
        // View height is the larger of the extent height and 0.7 × its width, plus 10 %: 500 wide
        // and 300 high gives max(300, 350) × 1.1 = 385, with aspect ratio 1.4 below.
        w.tag(40, std::max(extent.height(), extent.width() * 0.7) * 1.1);
        w.tag(41, 1.4);
    });
    table(tables[1], 3, [&] {
        for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
            record("LTYPE", tables[1].handle, "AcDbLinetypeTableRecord", name);
            w.tag(3, QByteArray(name) == "Continuous" ? "Solid line" : "");
            w.tag(72, 65);
            w.tag(73, 0);
            w.tag(40, 0.0);
        }
    });
    // Layer "0" plus the eight defined layers.
    table(tables[2], LayerCount + 1, [&] {
        record("LAYER", tables[2].handle, "AcDbLayerTableRecord", "0");
        w.tag(62, 7);
        w.tag(6, "Continuous");
        for (int l = 0; l < LayerCount; ++l) {
            record("LAYER", tables[2].handle, "AcDbLayerTableRecord", layerName(Layer(l)));
            w.tag(62, kLayers[l].colour);
            w.tag(6, "Continuous");
        }
    });
    table(tables[3], 1, [&] {
        record("STYLE", tables[3].handle, "AcDbTextStyleTableRecord", "Standard", 5, textStyle);
        w.tag(40, 0.0);
        w.tag(41, 1.0);
        w.tag(50, 0.0);
        w.tag(71, 0);
        w.tag(42, kTextHeight);
        w.tag(3, "txt");
        w.tag(4, "");
    });
    table(tables[4], 0, [] {});
    table(tables[5], 0, [] {});
    table(tables[6], 1, [&] { record("APPID", tables[6].handle, "AcDbRegAppTableRecord", "ACAD"); });
    table(tables[7], 1, [&] {
        record("DIMSTYLE", tables[7].handle, "AcDbDimStyleTableRecord", "Standard", 105);
        // Oblique ticks as architects draw them, texts above the line, one decimal, no trailing zeros.
        const std::pair<int, double> vars[] = {{40, 1.0}, {41, 4.0}, {42, 2.0}, {44, 4.0}, {140, kTextHeight},
                                               {142, 4.0}, {147, 2.0}};
        for (const auto& [code, value] : vars)
            w.tag(code, value);
        w.tag(77, 1);  // DIMTAD: above the line
        w.tag(78, 8);  // DIMZIN: no trailing zeros
        w.tag(271, 1); // DIMDEC
        w.tag(277, 2); // DIMLUNIT: decimal
        w.tag(340, textStyle);
    });
    // The count must match the records written: model space, paper space, one per article block
    // and one per dimension block.
    table(tables[8], int(2 + blocks.size() + dimBlocks.size()), [&] {
        record("BLOCK_RECORD", tables[8].handle, "AcDbBlockTableRecord", "*Model_Space", 5, modelSpace);
        record("BLOCK_RECORD", tables[8].handle, "AcDbBlockTableRecord", "*Paper_Space", 5, paperSpace);
        for (const BlockDef& b : blocks)
            record("BLOCK_RECORD", tables[8].handle, "AcDbBlockTableRecord", Writer::text(b.name), 5, b.record);
        for (std::size_t i = 0; i < dimBlocks.size(); ++i)
            record("BLOCK_RECORD", tables[8].handle, "AcDbBlockTableRecord", "*D" + QByteArray::number(i + 1), 5,
                   dimBlocks[i]);
    });
    w.tag(0, "ENDSEC");

    // Blocks.
    w.tag(0, "SECTION");
    w.tag(2, "BLOCKS");
    // BLOCK and ENDBLK each take a fresh handle and name the block record as their owner; flags 2
    // (has attribute definitions) and 1 (anonymous) are passed in by the callers.
    const auto block = [&w](const QByteArray& record, const QByteArray& name, int flags, const auto& content) {
        w.tag(0, "BLOCK");
        w.tag(5, w.handle());
        w.tag(330, record);
        w.tag(100, "AcDbEntity");
        w.tag(8, "0");
        w.tag(100, "AcDbBlockBegin");
        w.tag(2, name);
        w.tag(70, flags);
        w.point(10, QPointF());
        w.tag(3, name);
        w.tag(1, "");
        content();
        w.tag(0, "ENDBLK");
        w.tag(5, w.handle());
        w.tag(330, record);
        w.tag(100, "AcDbEntity");
        w.tag(8, "0");
        w.tag(100, "AcDbBlockEnd");
    };
    block(modelSpace, "*Model_Space", 0, [] {});
    block(paperSpace, "*Paper_Space", 0, [] {});
    const QByteArray numberTag = german ? "ARTIKELNUMMER" : "ARTICLE_NUMBER";
    for (const BlockDef& b : blocks) {
        // The body centred on the block's origin, its front toward -y as an article's front faces, with
        // its number written in it. The number is also an attribute, kept invisible so that it is not
        // written twice: the programs that show attributes and those that do not show the same.
        block(b.record, Writer::text(b.name), 2, [&] {
            const Entity e{w, b.record, "0"};
            // Block width is the item's x size and its height the plan depth, both halved to
            // centre the rectangle on the origin.
            const double hw = b.size.width() / 2.0, hd = b.size.height() / 2.0;
            e.rectangle(QRectF(QPointF(-hw, -hd), QPointF(hw, hd)));
            e.text(QPointF(), kNumberHeight, b.shown);
            e.begin("ATTDEF", "AcDbText");
            w.point(10, QPointF());
            w.tag(40, kNumberHeight);
            w.tag(1, Writer::text(b.name));
            w.tag(72, 1);
            w.point(11, QPointF());
            w.tag(100, "AcDbAttributeDefinition");
            w.tag(3, german ? "Artikelnummer" : "Article number");
            w.tag(2, numberTag);
            w.tag(70, 1); // invisible
            w.tag(74, 2);
        });
    }
    // Each dimension block holds the dimension line, extension lines, oblique ticks at both ends
    // and the measured text.
    for (std::size_t i = 0; i < dims.labels.size(); ++i) {
        const views::DimensionLabel& d = dims.labels[i];
        block(dimBlocks[i], "*D" + QByteArray::number(i + 1), 1, [&] {
            const Entity e{w, dimBlocks[i], "0"};
            const QLineF& line = d.dimension;
            e.line(line.p1(), line.p2());
            // Outward direction from the measured points to the dimension line; a gap of 0 means
            // the dimension lies on the measured line, and no extension lines are drawn.
            const QPointF out = line.p1() - d.measured.p1();
            const double gap = std::hypot(out.x(), out.y());
            const QPointF outward = gap > 0.0 ? out / gap : QPointF();
            const QPointF along = (line.p2() - line.p1()) / std::max(line.length(), 1e-9);
            // With along and outward at right angles their sum has length √2, so each tick runs at
            // 45° with half-length `tick`, 4 cm either side of the end point.
            const QPointF slant = (along + outward) * (style.tick / std::sqrt(2.0));
            for (const auto& [measured, onLine] : {std::pair{d.measured.p1(), line.p1()}, std::pair{d.measured.p2(), line.p2()}}) {
                // The extension line starts 2 cm out from the measured point, or less when the gap
                // is shorter, and runs extensionOverrun past the dimension line.
                if (gap > 0.0)
                    e.line(measured + outward * std::min(2.0, gap), onLine + outward * style.extensionOverrun);
                e.line(onLine - slant, onLine + slant);
            }
            e.text(d.box.center(), kTextHeight, d.text);
        });
    }
    w.tag(0, "ENDSEC");

    // Entities.
    w.tag(0, "SECTION");
    w.tag(2, "ENTITIES");
    // The room's inner edge, then the outer edge one wall thickness further out.
    const QRectF inner = t.mapRect(QRectF(0, 0, room.width, room.depth));
    Entity{w, modelSpace, layerName(Walls)}.rectangle(inner);
    Entity{w, modelSpace, layerName(Walls)}.rectangle(
        inner.adjusted(-kWallThickness, -kWallThickness, kWallThickness, kWallThickness));
    for (const views::PlanItem& item : room.items) {
        // Every article number was entered in blockOf by the first loop, so the lookup always
        // finds its block.
        const BlockDef& b = blocks[blockOf.value(item.artnr)];
        const QSizeF size = item.size.isEmpty() ? item.footprint.size() : item.size;
        const QByteArray layer = layerName(layerOf(item.kind));
        const Entity e{w, modelSpace, layer};
        const QByteArray insert = w.handle();
        w.tag(0, "INSERT");
        w.tag(5, insert);
        w.tag(330, modelSpace);
        w.tag(100, "AcDbEntity");
        w.tag(8, layer);
        w.tag(100, "AcDbBlockReference");
        // Attributes follow, ended by the SEQEND below.
        w.tag(66, 1);
        w.tag(2, Writer::text(b.name));
        const QPointF centre = t.map(item.footprint.center());
        w.point(10, centre);
        // The scale stretches the block to this item's size: an item 120 wide using a block 60
        // wide gets x scale 2; a zero block size gives 1.
        w.tag(41, b.size.width() > 0 ? size.width() / b.size.width() : 1.0);
        w.tag(42, b.size.height() > 0 ? size.height() / b.size.height() : 1.0);
        w.tag(43, 1.0);
        w.tag(50, item.angle);
        const Entity attribute{w, insert, layer};
        attribute.begin("ATTRIB", "AcDbText");
        w.point(10, centre);
        w.tag(40, kNumberHeight);
        w.tag(1, Writer::text(item.number));
        w.tag(50, item.angle);
        w.tag(72, 1);
        w.point(11, centre);
        w.tag(100, "AcDbAttribute");
        w.tag(2, numberTag);
        w.tag(70, 1);
        w.tag(74, 2);
        w.tag(0, "SEQEND");
        w.tag(5, w.handle());
        w.tag(330, insert);
        w.tag(100, "AcDbEntity");
        w.tag(8, layer);
        (void)e;
    }
    for (std::size_t i = 0; i < dims.labels.size(); ++i) {
        const views::DimensionLabel& d = dims.labels[i];
        const Entity e{w, modelSpace, layerName(Dimensions)};
        e.begin("DIMENSION", "AcDbDimension");
        w.tag(2, "*D" + QByteArray::number(i + 1));
        // Definition point on the dimension line's second end, text midpoint at the label box
        // centre; the rotation is 90° when the line runs more vertical than horizontal.
        w.point(10, d.dimension.p2());
        w.point(11, d.box.center());
        w.tag(70, 32); // a rotated linear dimension drawn by its own block
        w.tag(1, Writer::text(d.text));
        w.tag(3, "Standard");
        w.tag(100, "AcDbAlignedDimension");
        w.point(13, d.measured.p1());
        w.point(14, d.measured.p2());
        const bool vertical = std::abs(d.dimension.dx()) < std::abs(d.dimension.dy());
        w.tag(50, vertical ? 90.0 : 0.0);
        w.tag(100, "AcDbRotatedDimension");
    }
    w.tag(0, "ENDSEC");

    // Objects: the named object dictionary with its group dictionary.
    w.tag(0, "SECTION");
    w.tag(2, "OBJECTS");
    // The root dictionary has no owner ("0") and points to the group dictionary, which names it as
    // its owner.
    w.tag(0, "DICTIONARY");
    w.tag(5, rootDictionary);
    w.tag(330, "0");
    w.tag(100, "AcDbDictionary");
    w.tag(281, 1);
    w.tag(3, "ACAD_GROUP");
    w.tag(350, groupDictionary);
    w.tag(0, "DICTIONARY");
    w.tag(5, groupDictionary);
    w.tag(330, rootDictionary);
    w.tag(100, "AcDbDictionary");
    w.tag(281, 1);
    w.tag(0, "ENDSEC");
    w.tag(0, "EOF");

    // The seed is the first unused handle in eight hex digits; searching from handseedAt replaces
    // only the header's placeholder.
    const QByteArray seed = QByteArray::number(w.nextHandle(), 16).toUpper().rightJustified(8, '0');
    const QByteArray placeholder = "$HANDSEED\n  5\n00000000\n";
    w.out.replace(w.out.indexOf(placeholder, handseedAt), placeholder.size(), "$HANDSEED\n  5\n" + seed + '\n');
    return w.out;
}

std::optional<planner::TextPair> exportDxf(planner::Planner& p, const QString& file)
{
    // Reads the planner's plan and writes the drawing in its language; nothing when the file is on
    // disk, otherwise the two-language reason naming the file.
    views::PlanReader reader;
    const QByteArray dxf = planDxf(reader.read(p), p.german());
    if (std::optional<planner::TextPair> reason = plans::replaceFile(file, dxf))
        return plans::cannotWrite(file, *reason);
    return std::nullopt;
}

} // namespace duxo::exports
