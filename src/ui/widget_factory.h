#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace duxo::controls {
class QSpinFloatEdit;
}

namespace duxo::ui {

class ControlBinder;
class Handlers;

// Makes the named controls of the main window: each widget is bound to its control and its user
// events run the handlers of the same name ("<name>Click", "<name>Change").
class WidgetFactory {
public:
    WidgetFactory(ControlBinder& binder, Handlers& handlers);

    // A flat command button with an icon and the hand cursor; a click runs "<name>Click".
    QToolButton* commandButton(const QString& name, const QIcon& icon, QWidget* parent);
    // A speed button of a radio group: a click puts it down and the others of `group` up, then runs
    // `handler` ("<name>Click" when empty). A click on the button that is down presses it again, so
    // its handler runs again.
    QToolButton* speedButton(const QString& name, const QIcon& icon, const QStringList& group, QWidget* parent,
                             const QString& handler = {});
    QPushButton* pushButton(const QString& name, QWidget* parent);
    // A check box; a click runs "<name>Click" after the control took the new state. Without a
    // visible caption its caption is kept as its accessible name (the label beside it shows it).
    QCheckBox* checkBox(const QString& name, QWidget* parent, bool visibleCaption = true);
    QLabel* label(const QString& name, QWidget* parent);
    // An editable drop-down list; typing or picking writes the control's text.
    QComboBox* comboBox(const QString& name, QWidget* parent);
    // A one-line text field; every change of its text runs "<name>Change".
    QLineEdit* lineEdit(const QString& name, QWidget* parent);
    // A float spin edit; a change of its value by the user runs `handler`.
    controls::QSpinFloatEdit* spinEdit(const QString& name, const QString& handler, QWidget* parent);
    // A panel bound to its control (visible, enabled).
    QWidget* panel(const QString& name, QWidget* parent);

    // A click on `from` (a label beside a check box) clicks `to`.
    void forwardClicks(QWidget* from, QAbstractButton* to);

    ControlBinder& binder() const { return m_binder; }
    Handlers& handlers() const { return m_handlers; }

private:
    ControlBinder& m_binder;
    Handlers& m_handlers;
};

} // namespace duxo::ui
