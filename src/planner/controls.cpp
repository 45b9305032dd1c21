/*
 * Keeps the named control values in a hash and tells registered listeners about changes. Readers
 * look a name up without creating it and fall back to the values of a default Control; setters go
 * through operator[], so they create the entry, and call changed only when the field really
 * differs.
 */
#include "controls.h"

namespace duxo::planner {

const Control* ControlModel::find(const QString& name) const
{
    auto it = m_controls.constFind(name);
    // The pointer refers into the hash and may be invalidated by the next insertion, for example a
    // setter on a new name.
    return it == m_controls.cend() ? nullptr : &*it;
}

void ControlModel::changed(const QString& name)
{
    for (const Listener& listener : m_listeners)
        listener(name);
}

QString ControlModel::text(const QString& name) const
{
    const Control* c = find(name);
    return c ? c->text : QString();
}

bool ControlModel::isChecked(const QString& name) const
{
    const Control* c = find(name);
    return c && c->checked;
}

bool ControlModel::isDown(const QString& name) const
{
    const Control* c = find(name);
    return c && c->down;
}

bool ControlModel::isEnabled(const QString& name) const
{
    const Control* c = find(name);
    // An unknown name reads as enabled and visible, as the other readers give empty text and
    // unchecked, which matches a default-constructed Control.
    return !c || c->enabled;
}

bool ControlModel::isVisible(const QString& name) const
{
    const Control* c = find(name);
    return !c || c->visible;
}

template <typename T>
static void write(ControlModel& model, const QString& name, T Control::*field, const T& value)
{
    Control& c = model[name];
    // Equal values notify nobody. A setter on an unknown name still adds the entry:
    // setEnabled("x", true) stores a default control under "x" and fires no listener.
    if (c.*field == value)
        return;
    c.*field = value;
    model.changed(name);
}

void ControlModel::setText(const QString& name, const QString& text) { write(*this, name, &Control::text, text); }
void ControlModel::setChecked(const QString& name, bool checked) { write(*this, name, &Control::checked, checked); }
void ControlModel::setDown(const QString& name, bool down) { write(*this, name, &Control::down, down); }
void ControlModel::setEnabled(const QString& name, bool enabled) { write(*this, name, &Control::enabled, enabled); }
void ControlModel::setVisible(const QString& name, bool visible) { write(*this, name, &Control::visible, visible); }
void ControlModel::setCaption(const QString& name, const QString& caption) { write(*this, name, &Control::caption, caption); }
void ControlModel::setHint(const QString& name, const QString& hint) { write(*this, name, &Control::hint, hint); }
void ControlModel::setItems(const QString& name, const QStringList& items) { write(*this, name, &Control::items, items); }

} // namespace duxo::planner
