#pragma once

#include <QHash>
#include <QPoint>
#include <QString>

#include <functional>

namespace duxo::ui {

// The event handlers of the main window by their names ("button25backClick", "updateFORM1",
// "speedbutton3DClick", ...). Each subsystem installs the handlers it owns; a control whose handler
// is not installed yet does nothing when used. After every handler the window redraws the viewer.
class Handlers {
public:
    void install(const QString& name, std::function<void()> handler);
    bool has(const QString& name) const { return m_handlers.contains(name); }
    // Runs the handler; false when none is installed.
    bool run(const QString& name) const;
    // Called after each handler that ran, with its name.
    void setAfterEach(std::function<void(const QString& name)> afterEach) { m_afterEach = std::move(afterEach); }

private:
    QHash<QString, std::function<void()>> m_handlers;
    std::function<void(const QString& name)> m_afterEach;
};

// Pointer and key events of the viewer and the window, in the viewer's pixels (origin top left),
// for the interaction logic to install. `buttons` are the buttons held during the event (with the
// one just pressed, without the one just released).
struct InputHooks {
    using Button = std::function<void(QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
                                      Qt::KeyboardModifiers modifiers)>;
    Button viewer3DMouseDown;
    std::function<void(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)> viewer3DMouseMove;
    Button viewer3DMouseUp;
    // delta in eighths of a degree (120 a notch), positive away from the user; `focusedControl` names
    // the control with the keyboard focus.
    std::function<void(int delta, const QString& focusedControl)> MouseWheel;
    // The window sees every key before its controls.
    std::function<void(int key, Qt::KeyboardModifiers modifiers, const QString& focusedControl)> FormKeyDown;
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> FormKeyUp;
};

} // namespace duxo::ui
