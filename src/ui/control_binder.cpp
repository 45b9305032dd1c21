/*
 * Ties widgets and actions to named planner controls. bind records the pairing, hooks the widget's
 * user signals and shows the control at once; the model's listener then calls apply for every
 * changed name. apply copies the control into the widget or action while m_applying is raised, and
 * the user-signal handlers write back only while it is zero, so what the logic shows is not
 * written back as input.
 */
#include "control_binder.h"

#include "planner/controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace duxo::ui {

namespace {

// Speed buttons show `down`, check boxes and radio buttons `checked`.
bool showsDown(const QAbstractButton& button)
{
    // Tool buttons are the speed buttons; any other checkable button follows the checked flag.
    return qobject_cast<const QToolButton*>(&button) != nullptr;
}

// Rebuilds the items only when they differ from the control's list, with signals blocked so the
// rebuild is not taken for user input, and puts the old text back afterwards.
void showItems(QComboBox& combo, const planner::Control& control)
{
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    if (shown == control.items)
        return;
    const QSignalBlocker blocker(combo);
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(control.items);
    // No current item after the rebuild, so the kept text is not replaced by the first item.
    combo.setCurrentIndex(-1);
    combo.setEditText(text);
}

} // namespace

ControlBinder::ControlBinder(planner::ControlModel& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    // Each change the model reports is shown at once; apply ignores names with no binding.
    m_model.addListener([this](const QString& name) { apply(name); });
}

void ControlBinder::bind(QWidget* widget, const QString& name, Caption caption)
{
    widget->setObjectName(name);
    // A later bind of the same name replaces this entry.
    m_bindings[name] = Binding{widget, nullptr, caption};
    listenToUser(widget, name);
    apply(name);
}

void ControlBinder::bind(QAction* action, const QString& name)
{
    action->setObjectName(name);
    m_bindings[name] = Binding{nullptr, action, Caption::Text};
    apply(name);
}

QWidget* ControlBinder::widget(const QString& name) const
{
    const auto it = m_bindings.constFind(name);
    // The QPointer gives null once the widget is destroyed.
    return it == m_bindings.cend() ? nullptr : it->widget.data();
}

QAction* ControlBinder::action(const QString& name) const
{
    const auto it = m_bindings.constFind(name);
    return it == m_bindings.cend() ? nullptr : it->action.data();
}

void ControlBinder::refresh(const QString& name)
{
    apply(name);
}

void ControlBinder::apply(const QString& name)
{
    const auto it = m_bindings.constFind(name);
    if (it == m_bindings.cend())
        return;
    // A copy, so the binding in use does not depend on the hash entry while the widget is updated.
    const Binding binding = *it;
    // A counter rather than a flag, so a nested apply leaves the guard raised until the outermost
    // one ends.
    ++m_applying;
    if (binding.widget)
        applyToWidget(*binding.widget, binding.caption, name);
    if (binding.action)
        applyToAction(*binding.action, name);
    --m_applying;
}

void ControlBinder::applyToWidget(QWidget& widget, Caption caption, const QString& name)
{
    const planner::Control& c = m_model[name];
    switch (caption) {
    case Caption::WindowTitle:
        widget.setWindowTitle(c.caption);
        break;
    case Caption::AccessibleName:
        widget.setAccessibleName(c.caption);
        break;
    case Caption::Text:
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            button->setText(c.caption);
        else if (auto* label = qobject_cast<QLabel*>(&widget))
            label->setText(c.caption);
        else if (auto* group = qobject_cast<QGroupBox*>(&widget))
            group->setTitle(c.caption);
        break;
    }
    widget.setToolTip(c.hint);

    // Speed buttons show the down flag, other checkable buttons the checked flag.
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && button->isCheckable())
        button->setChecked(showsDown(*button) ? c.down : c.checked);
    // Only an editable combo takes the control's text; a fixed one only gets its items.
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        showItems(*combo, c);
        if (combo->isEditable() && combo->currentText() != c.text)
            combo->setEditText(c.text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget); edit && edit->text() != c.text) {
        edit->setText(c.text);
    } else if (auto* bar = qobject_cast<QProgressBar*>(&widget)) {
        // A progress bar keeps its position as the control's text.
        bar->setValue(c.text.toInt());
    }

    // The few controls the logic places itself carry a size; the layouts place all others.
    if (c.width > 0 || c.height > 0)
        widget.setGeometry(c.left, c.top, c.width, c.height);
    widget.setEnabled(c.enabled);
    // A top-level window keeps its own visibility; only child widgets follow the visible flag.
    if (!widget.isWindow())
        widget.setVisible(c.visible);
}

void ControlBinder::applyToAction(QAction& action, const QString& name)
{
    const planner::Control& c = m_model[name];
    action.setText(c.caption);
    action.setToolTip(c.hint);
    action.setEnabled(c.enabled);
    action.setVisible(c.visible);
    if (action.isCheckable())
        action.setChecked(c.checked);
}

// Only buttons, combo boxes and line edits report input; other bound widgets only show their
// control.
void ControlBinder::listenToUser(QWidget* widget, const QString& name)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::toggled, this, [this, button, name](bool on) {
            if (m_applying)
                return;
            if (showsDown(*button))
                m_model.setDown(name, on);
            else
                m_model.setChecked(name, on);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const auto write = [this, name](const QString& text) {
            if (!m_applying)
                m_model.setText(name, text);
        };
        // An editable combo reports typing via editTextChanged, a fixed one the text of the chosen
        // item.
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, write);
        else
            connect(combo, &QComboBox::currentTextChanged, this, write);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            if (!m_applying)
                m_model.setText(name, text);
        });
    }
}

} // namespace duxo::ui
