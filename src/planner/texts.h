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
} // namespace texts

// The texts of the window as designed, in German: the captions and hints of the table, the German
// lists, and the room panel's range labels, suggestion lists and initial measures.
void initialTexts(ControlModel& controls);

// Switches captions, hints, menu texts, lists, the window caption and the two global texts to English
// when SPRACHE is "E"; does nothing for "D". Runs once, at start-up.
void SPRACHWECHSEL(Planner& p);

} // namespace duxo::planner
