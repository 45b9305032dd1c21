#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;

namespace duxo::planner {
class ControlModel;
}

namespace duxo::ui {

// Keeps widgets in step with the controls of the planner's control model, by name: every change of a
// control (caption, hint, text, checked, down, enabled, visible, list values) is shown by the widget
// bound to it, and what the user types, ticks or presses is written back into the control. The
// logic never reads a widget.
class ControlBinder : public QObject {
    Q_OBJECT
public:
    // Where a control's caption goes. A check box whose visible caption is the label beside it keeps
    // its own caption as its accessible name.
    enum class Caption { Text, AccessibleName, WindowTitle };

    explicit ControlBinder(planner::ControlModel& model, QObject* parent = nullptr);

    // Binds `widget` to the control `name` (which also becomes its object name) and shows the control's
    // state at once.
    void bind(QWidget* widget, const QString& name, Caption caption = Caption::Text);
    void bind(QAction* action, const QString& name);

    QWidget* widget(const QString& name) const;
    QAction* action(const QString& name) const;

    // Shows the control's state again, for a widget that may have changed on its own (a tool button
    // toggled by a click).
    void refresh(const QString& name);

    planner::ControlModel& model() const { return m_model; }
    // True while a control is being shown in its widget: the widget's change signals then come from
    // the logic, not from the user.
    bool applying() const { return m_applying > 0; }

private:
    struct Binding {
        QPointer<QWidget> widget;
        QPointer<QAction> action;
        Caption caption = Caption::Text;
    };

    void apply(const QString& name);
    void applyToWidget(QWidget& widget, Caption caption, const QString& name);
    void applyToAction(QAction& action, const QString& name);
    void listenToUser(QWidget* widget, const QString& name);

    planner::ControlModel& m_model;
    QHash<QString, Binding> m_bindings;
    // Set while the model is shown in a widget, so that the widget's change signals are not taken
    // for user input.
    int m_applying = 0;
};

} // namespace duxo::ui
