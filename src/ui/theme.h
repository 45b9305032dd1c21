#pragma once

#include <QColor>

class QApplication;
class QWidget;

namespace duxo::ui::theme {

// The planner's colours: the dark grey of the main window, the panels a step lighter, light text, and
// the accents of the catalogue trees.
inline const QColor kWindow{50, 50, 50};
inline const QColor kPanel{62, 62, 62};
inline const QColor kPanelBorder{80, 80, 80};
inline const QColor kText{235, 235, 235};
inline const QColor kMutedText{170, 170, 170};
inline const QColor kAccent{140, 200, 60};   // buttons that are down, focus
inline const QColor kTreeSelected{0, 255, 0}; // lime
inline const QColor kTreeEdition{135, 206, 235}; // sky blue
inline const QColor kIcon{225, 225, 225};
inline const QColor kIconAccent{150, 210, 70};

// The dark Fusion look of every window of the planner.
void apply(QApplication& app);

// A panel of the main window: lighter grey with a hairline border.
void stylePanel(QWidget& panel);

} // namespace duxo::ui::theme
