#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace duxo::planner {

// What the logic reads and writes of one control of the main window. The window binds its
// widgets to these by the control's name and forwards user input back; the logic never asks a
// widget.
struct Control {
    QString caption;
    QString hint;
    QString text;   // edit and combo text
    bool checked = false; // check boxes, radio buttons
    bool down = false;    // speed buttons
    bool enabled = true;
    bool visible = true;
    QStringList items;    // combo and list values
    int itemIndex = -1;
    // Place and size in its parent, pixels, for the few controls the logic lays out itself (the
    // wall-distance strips); the window's own layout places the others and leaves these 0.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The controls by name (`editRAUMBREITE`, `optionWANDSNAP`, `buttonFRONT1`, ...). Reading a name
// that was never written gives a default control, so the logic works before a window exists.
class ControlModel {
public:
    using Listener = std::function<void(const QString& name)>;

    Control& operator[](const QString& name) { return m_controls[name]; }
    const Control* find(const QString& name) const;
    bool contains(const QString& name) const { return m_controls.contains(name); }
    QStringList names() const { return m_controls.keys(); }

    // Convenience accessors for the common fields; the setters notify listeners.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    bool isChecked(const QString& name) const;
    void setChecked(const QString& name, bool checked);
    bool isDown(const QString& name) const;
    void setDown(const QString& name, bool down);
    bool isEnabled(const QString& name) const;
    void setEnabled(const QString& name, bool enabled);
    bool isVisible(const QString& name) const;
    void setVisible(const QString& name, bool visible);
    void setCaption(const QString& name, const QString& caption);
    void setHint(const QString& name, const QString& hint);
    void setItems(const QString& name, const QStringList& items);

    // Tells listeners that a control changed after a direct write through operator[].
    void changed(const QString& name);
    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    QHash<QString, Control> m_controls;
    std::vector<Listener> m_listeners;
};

} // namespace duxo::planner
