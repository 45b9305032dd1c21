/*
 * Builds the two help texts of the help menu, for the mouse and for the keyboard, each in German
 * or English as one flag chooses. Both functions hand a fixed list of lines to the local helper,
 * which joins them into a single string, so nothing is kept between calls and every call builds
 * the text anew.
 */
#include "help_texts.h"

#include <QStringList>

namespace duxo::ui {

namespace {

// Joins the lines with a carriage return between neighbours and none after the last, so an empty
// entry becomes a blank line and two in a row leave the wider gap between sections. For {"a", "",
// "b"} the result is "a\r\rb"; a trailing empty entry adds one closing break.
QString lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    // The literals are read as UTF-8 bytes, which keeps the umlauts of the German lines intact.
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    // The separator goes only between entries, so a list of n entries yields n − 1 breaks.
    return list.join(u'\r');
}

} // namespace

QString mouseHelp(bool german)
{
    // True gives the German text; false gives English, and there is no third language.
    if (german)
        return lines({"Im Planungs-Modus:",
                      "",
                      "- bei gedrückter linker/rechter Maustaste: Objekte bewegen",
                      "- drehen der Radtaste (Mausrad): ein- und auszoomen",
                      "- bei gedrückter Radtaste: Planungs-Ausschnitt verschieben",
                      "",
                      "",
                      "Im 3D-Modus:",
                      "",
                      "- bei gedrückter linker Maustaste: Küche drehen",
                      "- bei gedrückter rechter Maustaste: vorwärts, rückwärts und seitwärts bewegen ",
                      "- bei gedrückter Radtaste: nach oben, unten und seitwärts bewegen",
                      "- drehen der Radtaste (Mausrad): Zoom "});
    // The English text keeps the German layout: a heading, a blank entry, the items, then two
    // blank entries before the 3D section.
    return lines({"Planning mode:",
                  "",
                  "- left/right mouse button down: move objects",
                  "- turning the mouse wheel: zoom in and out",
                  "- mouse wheel down: move planning section",
                  "",
                  "",
                  "3D mode:",
                  "",
                  "- left mouse button down: rotate kitchen",
                  "- right mouse button down: move forewards, backwards and sidewards ",
                  "- mouse wheel down: move up, down and sidewards ",
                  "- turning the mouse wheel: zoom "});
}

QString keyboardHelp(bool german)
{
    // The list ends with an empty entry, which is what leaves this text with a final carriage
    // return.
    if (german)
        return lines({"Allgemein:",
                      "",
                      "Taste [H]: Objekt ausblenden",
                      "Taste [U]: alle Objekte wieder einblenden",
                      "Taste [R]: Objekt gegen den Uhrzeigersinn drehen",
                      "Taste [T]: Objekt im Uhrzeigersinn drehen",
                      "Taste [Entf]: Objekt löschen",
                      "Pfeiltasten: Objekt um den eingestellten Versatz bewegen",
                      "Taste [Tab]: zum nächsten Bereich (Katalog, Artikelsuche, Artikelauswahl, Planung)",
                      "Taste [Eingabe] oder [Menü] auf einem Artikelbild: Artikel in die Mitte der Planung setzen",
                      "Tasten [Strg+Z]: Rückgängig",
                      "Tasten [Strg+Y], [Strg+Umschalt+Z]: Wiederholen",
                      "Taste [F7]: Kunstlicht berechnen",
                      "Taste [F8]: bewölkt berechnen",
                      "Taste [F9]: Sonnenlicht berechnen",
                      "Taste [F11]: Kameras zurücksetzen",
                      "Taste [Strg+Umschalt+P]: Planungsprüfung ein-/ausblenden",
                      "",
                      "",
                      "Im Planungs-Modus:",
                      "",
                      "Taste [W]: Rotation bei Wandberühtung an-/abschalten",
                      "Taste [E]: alle Objekte wieder einblenden",
                      "Taste [O]: Oberschränke aus-/einblenden",
                      "Taste [F6]: Bemaßung ein-/ausblenden",
                      "Taste [F12]: Sonne zum verschieben einblenden",
                      "",
                      "",
                      "Im 3D-Modus: ",
                      "",
                      "Taste [F5]: passendes Umfeld zur Front",
                      "Taste [1,2,3]: zwischen Kamera 1, 2 und 3 wechseln",
                      ""});
    // Line for line the same order of keys and blank entries as the German list, so both texts
    // have the same shape.
    return lines({"common:",
                  "",
                  "key [H]: hide object",
                  "key [U]: unhide all objects",
                  "key [R]: rotate object counter clock wise",
                  "key [T]: rotate object clock wise",
                  "key [Del]: delete object",
                  "arrow keys: move object by the step set",
                  "key [Tab]: to the next area (catalogue, article search, article pictures, plan)",
                  "key [Return] or [Menu] on an article picture: place the article in the middle of the plan",
                  "keys [Ctrl+Z]: undo",
                  "keys [Ctrl+Y], [Ctrl+Shift+Z]: redo",
                  "key [F7]: calculate spotlights",
                  "key [F8]: calculate cloudy",
                  "key [F9]: calculate sunny",
                  "key [F11]: reset cams",
                  "key [Ctrl+Shift+P]: show/hide planning check",
                  "",
                  "",
                  "planning mode",
                  "",
                  "key [W]: wall contact rotation on/off",
                  "key [E]: unhide all objects",
                  "key [O]: hide/show wall units",
                  "key [F6]: dimensions on/off",
                  "key [F12]: show sun for moving",
                  "",
                  "",
                  "3D mode: ",
                  "",
                  "key [F5]: fit environment according to front",
                  "key [1,2,3]: change between cam1, 2 and 3",
                  ""});
}

} // namespace duxo::ui
