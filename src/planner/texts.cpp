/*
 * Holds the two-language tables of the main window's captions, hints, menu texts and combo lists,
 * together with the routines that write them into a ControlModel. initialTexts writes the German
 * side of each table, plus the room panel's fixed ranges, lists and measures. SPRACHWECHSEL later
 * overwrites the captions, hints and lists with the English side when the planner's SPRACHE is
 * "E". The tables are built once on first use and handed out by reference, so both passes walk the
 * same entries in the same order. text picks a TextPair's wording through the planner's tr.
 */
#include "texts.h"

#include "controls.h"
#include "state.h"

namespace duxo::planner {

namespace {

using R = TextRole;

// Flattens one row per control into a single table. Row order is kept, so the table runs through
// the design controls, then the menu items, then the button hints.
std::vector<ControlText> buildControlTexts()
{
    // "caption, hint" rows become two entries; QString() where the German design has no text.
    const auto both = [](const char* control, const char* captionDe, const char* hintDe, const char* captionEn,
                         const char* hintEn) {
        return std::vector<ControlText>{
            {QString::fromUtf8(control), R::Caption, QString::fromUtf8(captionDe), QString::fromUtf8(captionEn)},
            {QString::fromUtf8(control), R::Hint, QString::fromUtf8(hintDe), QString::fromUtf8(hintEn)}};
    };
    // one() makes a single entry of the given role. It serves controls that have only a caption or
    // only a hint, and menu items, whose text is their caption.
    const auto one = [](const char* control, R role, const char* de, const char* en) {
        return std::vector<ControlText>{
            {QString::fromUtf8(control), role, QString::fromUtf8(de), QString::fromUtf8(en)}};
    };
    // Each control and role pair appears once across all rows; the table test counts 117 distinct
    // keys, and every en is non-empty.
    const std::vector<std::vector<ControlText>> rows{
        both("buttonABBRECHEN", "Abbrechen", "", "cancel", "cancel"),
        both("buttonGENERIERERAUM", "Generiere Raum", "", "generate room", "generate room"),
        both("buttonHERSTELLERMASSE", "Hersteller-Maße", "", "factory dimensions", "factory dimensions"),
        both("cbAPL", "Arbeitsplatte", "", "worktop", "worktop"),
        both("cbSOCKEL", "Sockel", "", "plinth", "plinth"),
        one("panelABDECK", R::Caption, "arbeite/rendering...", "working/rendering..."),
        both("optionHIDEOBERSCHRAENKE", "", "Damit wird die Sicht frei für Unterschränke", "hide wall units",
             "better view to base units"),
        both("optionOBJEKTFANG", "", "Objekte rasten gegenseitig ein", "object snap", "snap objects together"),
        both("optionWANDROT", "", "Objekte richten sich bei Wandberührung aus", "wall contact rotation",
             "rotate object automatically by wall contact"),
        both("optionWANDSNAP", "", "Objekte rasten an der Außenwand ein", "wall snap", "snap objects to outer walls"),
        one("edit3DMOVE", R::Hint, "Seitenversatz eingeben", "assign side offset"),
        one("edit3dupdown", R::Hint, "Höhenversatz eingeben", "assign height offset"),
        one("editMOVE", R::Hint, "Versatz eingeben", "edit offset"),
        one("editRAUMBREITE", R::Hint, "Versatz eingeben", "enter width in cm"),
        one("editRAUMHOEHE", R::Hint, "Versatz eingeben", "enter height in cm"),
        one("editRAUMTIEFE", R::Hint, "Versatz eingeben", "enter depth in cm"),
        one("editROTATE", R::Hint, "Drehwinkel eingeben", "edit rotation angle"),
        one("editMATCHCODE", R::Hint, "Suche nach ArtNr oder Beschreibung", "seek artno or description"),
        both("editlabelAPLHINTEN", "hinten", "", "rear", "worktop overhang rear"),
        both("editlabelAPLLINKS", "links", "", "left", "worktop overhang left"),
        both("editlabelAPLRECHTS", "rechts", "", "right", "worktop overhang right"),
        both("editlabelSOCKELHINTEN", "hinten", "", "rear", "plinth overhang rear"),
        both("editlabelSOCKELLINKS", "links", "", "left", "plinth overhang left"),
        both("editlabelSOCKELRECHTS", "rechts", "", "right", "plinth overhang right"),
        both("labelAPLUEBERSTAND", "Arbeitsplatten-Überstand", "", "worktop overhang", "worktop overhang"),
        both("labelBREITE", "Breite", "", "width", "width"),
        both("labeleditBREITE", "Breite", "", "width", "width"),
        both("labeleditHOEHE", "Höhe", "", "height", "height"),
        both("labeleditTIEFE", "Tiefe", "", "depth", "depth"),
        both("labelHOEHE", "Höhe", "", "height", "height"),
        both("labelMATCHCODE", "Artikelsuche", "", "seek article", "Enter keyword"),
        both("labelOBERSCHRAENKEAUSBLENDEN", "Oberschränke ausblenden", "Damit wird die Sicht frei für Unterschränke",
             "hide wall units", "better view to base units"),
        both("labelHIDEARTNR", "Artikelnummern ausblenden", "Bessere Sicht auf die Planungsobjekte",
             "hide article numbers", "better view to planning objects"),
        both("optionBEMASSUNG", "Bemaßung", "Maßketten an den Wänden und zu frei stehenden Artikeln [F6]", "Dimensions",
             "dimension chains along the walls and to free-standing articles [F6]"),
        both("labelBEMASSUNG", "Bemaßung", "Maßketten an den Wänden und zu frei stehenden Artikeln [F6]", "Dimensions",
             "dimension chains along the walls and to free-standing articles [F6]"),
        both("labelOBJEKTFANG", "Objektfang", "Objekte rasten gegenseitig ein", "object snap", "snap objects together"),
        both("labelPITCHANGLE", "Kippwinkel", "", "pitch angle", "pitch angle"),
        both("labelROTATIONBEIWANDBERUEHRUNG", "Rotation bei Wandberührung", "Objekte richten sich bei Wandberührung aus",
             "wall contact rotation", "rotate object automatically by wall contact"),
        both("labelSOCKELUEBERSTAND", "Sockel-Überstand", "", "plinth overhang", "plinth overhang"),
        one("labelTIEFE", R::Caption, "Tiefe", "depth"),
        both("labelWANDFANG", "Wandfang", "Objekte rasten gegenseitig ein", "wall snap", "snap objects to outer walls"),

        one("Beenden1", R::Caption, "Beenden", "Exit"),
        one("Bearbeiten1", R::Caption, "&Bearbeiten", "&Edit"),
        one("Hilfe1", R::Caption, "&Hilfe", "&Help"),
        one("Kameraszurcksetzen1", R::Caption, "Kameras zurücksetzen", "Reset cams"),
        one("MausKommandos1", R::Caption, "Maus-Kommandos", "Mouse commands"),
        one("neu2", R::Caption, "Neu", "New"),
        one("oeffnen", R::Caption, "Öffnen", "Open"),
        one("OfflineHilfe1", R::Caption, "Hilfedokument", "Help document"),
        one("Optionen1", R::Caption, "&Optionen", "&Options"),
        one("optionOBJEKTEIGENSCHAFTEN", R::Caption, "Objekteigenschaften ein-/ausblenden", "Show/hide object properties"),
        one("PassendeUmfeldfarbenzurFront1", R::Caption, "Passendes Umfeld zur Front", "Change environment according to front"),
        one("Planung1", R::Caption, "&Planung", "&Planning"),
        one("Speichern", R::Caption, "Speichern", "Save"),
        one("PDFExport1", R::Caption, "Als PDF speichern…", "Export as PDF…"),
        one("Artikelliste1", R::Caption, "Artikelliste exportieren…", "Export article list…"),
        one("Modell3D1", R::Caption, "3D-Modell exportieren…", "Export 3D model…"),
        one("Foto1", R::Caption, "Foto…", "Photo…"),
        one("DXFExport1", R::Caption, "Als DXF exportieren…", "Export as DXF…"),
        one("Bemassung1", R::Caption, "Bemaßung", "Dimensions"),
        one("TastaturKommandos1", R::Caption, "Tastatur-Kommandos", "Keyboard commands"),
        one("Planungspruefung1", R::Caption, "Planungsprüfung ein-/ausblenden", "Show/hide planning check"),
        one("speedbuttonPRUEFUNG", R::Hint, "Planungsprüfung [Strg+Umschalt+P]", "planning check [Ctrl+Shift+P]"),

        one("button25back", R::Hint, "Objekt nach hinten bewegen", "move object back"),
        one("button25LINKS", R::Hint, "Objekt nach links bewegen", "move object left"),
        one("button25RECHTS", R::Hint, "Objekt nach rechts bewegen", "move object right"),
        one("button25vor", R::Hint, "Objekt nach vorne bewegen", "move object forth"),
        one("button3Ddown", R::Hint, "Objekt nach unten bewegen", "move object down"),
        one("button3DLINKS", R::Hint, "Objekt nach links bewegen", "move object left"),
        one("button3DRECHTS", R::Hint, "Objekt nach rechts bewegen", "move object right"),
        one("button3Dup", R::Hint, "Objekt nach oben bewegen", "move object up"),
        one("buttonANSCHLAG", R::Hint, "Anschlag wechseln", "change hinge"),
        one("buttonDREHLINKS", R::Hint, "Objekt links herum drehen", "rotate object ccw"),
        one("buttonDREHRECHTS", R::Hint, "Objekt rechts herum drehen", "rotate object cw"),
        one("buttonFRONT1", R::Hint, "Haupt-Frontfarbe zuweisen", "assign main front color"),
        one("buttonFRONT2", R::Hint, "Einstreu-Frontfarbe zuweisen", "assign front color 2"),
        one("buttonPAPIERKORB", R::Hint, "Objekt löschen", "delete object"),
        one("speedbuttonPLANEN", R::Hint, "Planungsmodus [F2]", "planning mode [F2]"),
        one("speedbutton3D", R::Hint, "3D-Modus und Farbwahl [F3]", "3D-Mode and colors [F3]"),
        one("speedbuttonKUNSTLICHT", R::Hint, "Kunstlicht [F7]", "spotlights [F7]"),
        one("speedbuttonBEWOELKT", R::Hint, "bewölkt [F8]", "cloudy [F8]"),
        one("speedbuttonSONNIG", R::Hint, "sonnig [F9]", "sunny [F9]"),
        one("speedbuttonDRUCKEN", R::Hint, "Planung ausdrucken", "print"),
        one("speedbuttonSYSTEM", R::Hint, "System-Einstellungen ändern", "system properties"),
        one("speedbuttonVOLLBILD", R::Hint, "Vollbildmodus", "fullscreen mode"),
        one("speedbuttonFOTO", R::Hint, "Foto: ein fotorealistisches Bild dieser Ansicht", "Photo: a photorealistic picture of this view"),
    };
    // Concatenates the rows in order; nothing is sorted or deduplicated here.
    std::vector<ControlText> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

// Counts up from `from` while the value is not past `to`, so `to` appears only when it is hit
// exactly. steps(180, 495, 15) gives 180, 195, ..., 495 (22 items), and from > to gives an empty
// list.
QStringList steps(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

// Writes one entry's text through the setter that matches its role. The value is passed in
// separately so that the same entry serves both the German and the English pass.
void apply(ControlModel& controls, const ControlText& t, const QString& value)
{
    if (t.role == TextRole::Caption)
        controls.setCaption(t.control, value);
    else
        controls.setHint(t.control, value);
}

} // namespace

// Passes the German wording first and the English second to Planner::tr, which makes the choice
// from the planner's language.
QString text(const Planner& p, const TextPair& pair)
{
    return p.tr(pair.de, pair.en);
}

const std::vector<ControlText>& controlTexts()
{
    // Built on the first call and kept for the program's life. The language guarantees that this
    // first build runs once, even when several threads call together; callers get a reference to
    // the one table.
    static const std::vector<ControlText> table = buildControlTexts();
    return table;
}

const std::vector<ListText>& listTexts()
{
    // The same values, written with each language's decimal mark: "22,5" in German, "22.5" in
    // English.
    static const std::vector<ListText> table{
        {QStringLiteral("editROTATE"), {"90", "45", "22,5"}, {"90", "45", "22.5"}},
        {QStringLiteral("editMOVE"), {"15", "2,5", "0,5"}, {"15", "2.5", "0.5"}},
        {QStringLiteral("edit3dupdown"), {"13", "6,5", "2,5", "0,5"}, {"13", "6.5", "2.5", "0.5"}},
        {QStringLiteral("edit3DMOVE"), {"15", "2,5", "0,5"}, {"15", "2.5", "0.5"}},
    };
    return table;
}

const std::vector<PrintedSetting>& printedSettings()
{
    // Rows are listed in the order they are printed on the title page. field names the plan header
    // entry whose value follows the label.
    static const std::vector<PrintedSetting> table{
        {QStringLiteral("FRONT"), {QStringLiteral("Front: "), QStringLiteral("Front: ")}},
        {QStringLiteral("GRIFF"), {QStringLiteral("Griff: "), QStringLiteral("Handle: ")}},
        {QStringLiteral("APL"), {QStringLiteral("Arbeitsplatte: "), QStringLiteral("Worktop: ")}},
        {QStringLiteral("KORPUS"), {QStringLiteral("Korpus/Regale: "), QStringLiteral("Carcase/Shelves: ")}},
        {QStringLiteral("SOCKEL"), {QStringLiteral("Sockel: "), QStringLiteral("Plinth: ")}},
        {QStringLiteral("REGAL"), {QStringLiteral("Abdeck- und Regalböden: "), QStringLiteral("Top/modular panels: ")}},
        {QStringLiteral("NISCHE"), {QStringLiteral("Rückwände: "), QStringLiteral("Back panels: ")}},
    };
    return table;
}

void initialTexts(ControlModel& controls)
{
    // Design texts first, then the combo lists; all of them come from the German side of the
    // tables.
    for (const ControlText& t : controlTexts())
        apply(controls, t, t.de);
    for (const ListText& list : listTexts())
        controls.setItems(list.control, list.de);

    // The room panel: the typed measures are free, the lists only suggest. A side runs in steps of
    // 15 cm with the 500 of the default room between them.
    controls.setCaption(QStringLiteral("Label7"), QStringLiteral("(180-900cm)"));
    // Label8 carries the same side range as Label7. Label14 carries the range of the height list
    // set below.
    controls.setCaption(QStringLiteral("Label8"), QStringLiteral("(180-900cm)"));
    controls.setCaption(QStringLiteral("Label14"), QStringLiteral("(210-350cm)"));
    // 500 does not lie on the 15 cm grid that starts at 180 (495 is followed by 510), so it is
    // inserted by hand. That gives 22 + 1 + 27 = 50 items, with 500 at index 22.
    const QStringList sides = steps(180, 495, 15) + QStringList{QStringLiteral("500")} + steps(510, 900, 15);
    controls.setItems(QStringLiteral("editRAUMBREITE"), sides);
    controls.setItems(QStringLiteral("editRAUMTIEFE"), sides);
    // Heights run in 5 cm steps from 210 to 350, which gives 29 items.
    controls.setItems(QStringLiteral("editRAUMHOEHE"), steps(210, 350, 5));
    // The current measures are set after the lists, and each one is a value the list holds: 500 x
    // 500 x 250 cm.
    controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("500"));
    controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("500"));
    controls.setText(QStringLiteral("editRAUMHOEHE"), QStringLiteral("250"));
    // The preview window keeps its caption in the same model, under kPreviewWindow.
    controls.setCaption(kPreviewWindow, texts::previewCaption.de);
}

void SPRACHWECHSEL(Planner& p)
{
    // Any value other than exactly "E" leaves every text as initialTexts set it. The German-run
    // test checks this by seeing no model changes at all.
    if (p.SPRACHE != u"E")
        return;
    // captionFORM1 must be set before the main window caption, because that caption is built from
    // it.
    p.captionFORM1 = texts::captionFORM1.en;
    p.stringPLANUNGSPEICHERN = texts::saveAtClose.en;
    // The main window caption gets the default plan name appended. A German run never reaches this
    // line, so the German caption stays as it was.
    p.controls.setCaption(kMainWindow, p.captionFORM1 + texts::captionPlanSuffix);
    // Walks the same table as initialTexts, so each entry's German text, empty ones included, is
    // replaced once by its English text.
    for (const ControlText& t : controlTexts())
        apply(p.controls, t, t.en);
    // Only the suggestion lists are replaced; a box's current text stays as it was. The room
    // panel's range labels and lists are not in these tables, so they stay as initialTexts set
    // them.
    for (const ListText& list : listTexts())
        p.controls.setItems(list.control, list.en);
}

} // namespace duxo::planner
