/*
 * Creates the main window's widgets and ties each to its named control and its handlers. Each
 * factory method builds the Qt widget, registers it with the ControlBinder under its name, and
 * connects its user signal to Handlers::run with a handler name made from the control name plus
 * "Click" or "Change", or given by the caller. Text-change handlers are skipped while the binder
 * is applying model state to the widgets, so only user edits run them. Speed buttons set their
 * group's down states in the ControlModel, and forwardClicks lets a second widget press a button
 * through an event filter.
 */
#include "widget_factory.h"

#include "control_binder.h"
#include "handlers.h"

#include "controls/spin_float_edit.h"
#include "planner/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace duxo::ui {

namespace {

// For example "speedbuttonSYSTEM" gives the handler name "speedbuttonSYSTEMClick".
QString clickHandler(const QString& name)
{
    return name + QStringLiteral("Click");
}

// Calls `action` for a mouse event of one type on the watched widget and lets the event go on.
class MouseWatcher : public QObject {
public:
    // Parenting to the watched object ties the watcher's lifetime to it, so the filter is deleted
    // together with the widget.
    MouseWatcher(QObject* watched, QEvent::Type type, std::function<void()> action)
        : QObject(watched)
        , m_type(type)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The cast assumes m_type is a mouse event type, as MouseButtonRelease is in
        // forwardClicks; other buttons than the left one are ignored.
        if (event->type() == m_type && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_action();
        // Returning false passes the event on, so the watched widget still handles it as usual.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

WidgetFactory::WidgetFactory(ControlBinder& binder, Handlers& handlers)
    : m_binder(binder)
    , m_handlers(handlers)
{
}

QToolButton* WidgetFactory::commandButton(const QString& name, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // With NoFocus a click does not take keyboard focus away from the widget that has it.
    button->setFocusPolicy(Qt::NoFocus);
    m_binder.bind(button, name);
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(button, &QToolButton::clicked, button, [this, name] { m_handlers.run(clickHandler(name)); });
    return button;
}

QToolButton* WidgetFactory::speedButton(const QString& name, const QIcon& icon, const QStringList& group,
                                        QWidget* parent, const QString& handler)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    m_binder.bind(button, name);
    // An empty handler falls back to "<name>Click"; a given one lets a button run a handler of
    // another name.
    const QString run = handler.isEmpty() ? clickHandler(name) : handler;
    QObject::connect(button, &QToolButton::clicked, button, [this, name, group, run] {
        planner::ControlModel& model = m_binder.model();
        // Every other member of the group is put up and this one down in the model, even when it
        // was down already, so a second click on the same button runs its handler again.
        for (const QString& other : group)
            if (other != name)
                model.setDown(other, false);
        model.setDown(name, true);
        // The click may have toggled the button on its own; the control decides.
        for (const QString& member : group)
            m_binder.refresh(member);
        // The handler runs only after the widgets show the new states, so it sees the group
        // already switched.
        m_handlers.run(run);
    });
    return button;
}

QPushButton* WidgetFactory::pushButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    m_binder.bind(button, name);
    QObject::connect(button, &QPushButton::clicked, button, [this, name] { m_handlers.run(clickHandler(name)); });
    return button;
}

QCheckBox* WidgetFactory::checkBox(const QString& name, QWidget* parent, bool visibleCaption)
{
    auto* box = new QCheckBox(parent);
    box->setCursor(Qt::PointingHandCursor);
    // Without a visible caption the binder puts the caption into the accessible name instead of
    // the box's text.
    m_binder.bind(box, name, visibleCaption ? ControlBinder::Caption::Text : ControlBinder::Caption::AccessibleName);
    QObject::connect(box, &QCheckBox::clicked, box, [this, name] { m_handlers.run(clickHandler(name)); });
    return box;
}

QLabel* WidgetFactory::label(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    m_binder.bind(label, name);
    return label;
}

QComboBox* WidgetFactory::comboBox(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Editable with NoInsert: typed text is never added to the list as a new entry.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    m_binder.bind(combo, name);
    return combo;
}

QLineEdit* WidgetFactory::lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    m_binder.bind(edit, name);
    // textChanged also fires when the binder writes the model's text into the field; applying()
    // filters those writes out, so the handler runs only for user edits.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, name] {
        if (!m_binder.applying())
            m_handlers.run(name + QStringLiteral("Change"));
    });
    return edit;
}

controls::QSpinFloatEdit* WidgetFactory::spinEdit(const QString& name, const QString& handler, QWidget* parent)
{
    auto* edit = new controls::QSpinFloatEdit(parent);
    edit->setCursor(Qt::PointingHandCursor);
    m_binder.bind(edit, name);
    // The spin edit is connected through QLineEdit's textChanged signal; writes made while the
    // binder applies state are skipped as in lineEdit.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, handler] {
        if (!m_binder.applying())
            m_handlers.run(handler);
    });
    return edit;
}

QWidget* WidgetFactory::panel(const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    m_binder.bind(panel, name);
    return panel;
}

void WidgetFactory::forwardClicks(QWidget* from, QAbstractButton* to)
{
    // Fires on release of the left button; `to` is held as a raw pointer, so it has to outlive
    // `from`.
    new MouseWatcher(from, QEvent::MouseButtonRelease, [to] {
        if (to->isEnabled())
            to->click();
    });
}

} // namespace duxo::ui
