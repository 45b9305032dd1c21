#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace duxo::planner {

class ControlModel;
class Planner;

// A user-visible text in both languages.
struct TextPair {
    QString de;
    QString en;
};

// The text of the planner's language: German for "D", English otherwise.
QString text(const Planner& p, const TextPair& pair);

enum class TextRole { Caption, Hint };

// A translated caption or hint of a control of the main window (menu items count as controls, their
// text is their caption). `de` is empty where the German control has no such text.
struct ControlText {
    QString control;
    TextRole role;
    QString de;
    QString en;
};

// The suggestion list of a combo box; the German lists use a decimal comma, the English ones a point.
struct ListText {
    QString control;
    QStringList de;
    QStringList en;
};

// Every translated caption, hint and menu text of the main window, in the order the language switch sets
// them: captions and hints of the controls, then the menu items, then the button hints.
const std::vector<ControlText>& controlTexts();
// Every translated list of the main window.
const std::vector<ListText>& listTexts();

// The name the main window's own caption is kept under in the control model.
inline const QString kMainWindow = QStringLiteral("Form1");
// The same for the print preview window.
inline const QString kPreviewWindow = QStringLiteral("formPREVIEW");

// A row of the printed title page: the label before the current setting stored under `field` in the
// plan header ("FRONT", "GRIFF", ...).
struct PrintedSetting {
    QString field;
    TextPair label;
};
// The colour and fitting rows of the printed title page, top to bottom.
const std::vector<PrintedSetting>& printedSettings();

namespace texts {
inline const TextPair captionFORM1{QStringLiteral("DUXO Küchenplaner 17b"), QStringLiteral("DUXO Kitchen Planner 17b")};
// The English window caption shows the default plan name after the program's name.
inline const QString captionPlanSuffix = QStringLiteral("  >>  PLAN1.HMZ");
inline const TextPair saveAtClose{QStringLiteral("Planung speichern?"), QStringLiteral("save planning?")};
inline const TextPair saveAtNewPlan{QStringLiteral("Planung speichern?"), QStringLiteral("Save planning?")};
inline const TextPair programLoading{QStringLiteral("Programm wird geladen..."), QStringLiteral("program loading...")};
inline const TextPair extraDeep{QStringLiteral("Übertiefe!"), QStringLiteral("extra deep!")};
inline const TextPair noLongerAvailable{QStringLiteral(" nicht mehr verfügbar!"), QStringLiteral(" no longer available!")};
inline const TextPair noObjectSelected{QStringLiteral("kein Objekt selektiert"), QStringLiteral("no object selected")};
inline const TextPair articlesOutsideRoom{
    QStringLiteral("Achtung! Es befinden sich nun Artikel außerhalb des Raumes.\r"
                   "Es kann sein, daß diese nun nicht mehr sichtbar sind."),
    QStringLiteral("Warning! There are objects outside the room.\rMay be they are no longer visible.")};
inline const TextPair noDaylightWithoutWindow{QStringLiteral("Kein Tageslicht ohne Fenster!"),
                                              QStringLiteral("No daylight without window!")};
inline const TextPair fullscreenSaved{QStringLiteral("Vollbild erfolgreich gespeichert"), QStringLiteral("Fullscreen saved")};
// A measure typed into a field that is not a number; %1 is the text.
inline const TextPair notANumber{QStringLiteral("„%1“ ist keine gültige Zahl."),
                                 QStringLiteral("\"%1\" is not a valid number.")};
// A size typed into the properties panel that the article cannot take: %1 the size's name (one of the
// three below), %2 the largest size allowed in cm.
inline const TextPair sizeOutOfRange{
    QStringLiteral("Die %1 muss größer als 0 cm und höchstens %2 cm sein; 0 steht für die Herstellermaße."),
    QStringLiteral("The %1 must be more than 0 cm and at most %2 cm; 0 stands for the factory dimensions.")};
inline const TextPair sizeWidth{QStringLiteral("Breite"), QStringLiteral("width")};
inline const TextPair sizeDepth{QStringLiteral("Tiefe"), QStringLiteral("depth")};
inline const TextPair sizeHeight{QStringLiteral("Höhe"), QStringLiteral("height")};
// The print preview window as designed in German, and its English caption.
inline const TextPair previewCaption{QStringLiteral("DUXO Küchenplaner Druckvorschau"),
                                     QStringLiteral("DUXO Kitchen Planner Printer Preview")};
// Between the handle's text and its number on the printed title page, in both languages.
inline const QString printedHandleNumber = QStringLiteral(" No. ");
// A line of the printed article list: %1 its number, %2 the article number, %3 the article's text,
// %4 the catalogue note followed by ", " (empty without a note), %5 width, %6 depth, %7 height in cm.
inline const TextPair printedArticleLine{
    QStringLiteral("%1: %2 %3, %4 (Breite %5cm,   Tiefe  %6cm,   Höhe   %7cm)"),
    QStringLiteral("%1: %2 %3, %4 (width %5cm,   depth %6cm,   height %7cm)")};
} // namespace texts

// The texts of the window as designed, in German: the captions and hints of the table, the German
// lists, the room panel's range labels, suggestion lists and initial measures, and the caption of the
// print preview window.
void initialTexts(ControlModel& controls);

// Switches captions, hints, menu texts, lists, the window caption and the two global texts to English
// when SPRACHE is "E"; does nothing for "D". Runs once, at start-up.
void SPRACHWECHSEL(Planner& p);

} // namespace duxo::planner
