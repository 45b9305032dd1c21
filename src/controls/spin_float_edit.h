#pragma once

#include <QLineEdit>

#include <functional>

class QMenu;

namespace duxo::controls {

class SpinButtons;

// A one-line number field with an up/down arrow pair at its right edge, holding a single-precision
// value shown with one decimal in the widget's locale ("%7.1f", so "   12,8" in German).
//
// The text is the value: value() parses it each time, setValue() clamps and reformats it. Every
// change of the text, typed or set by code, is reported through QLineEdit::textChanged, which is
// the change notification the properties panel applies; writing the text it already shows
// reports nothing.
class QSpinFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    using BeepFunction = std::function<void()>;

    explicit QSpinFloatEdit(QWidget* parent = nullptr);

    // The text read as a number in the widget's locale (its decimal separator, or the other mark where
    // that cannot separate thousands); MinValue when it is none.
    float value() const;
    // Clamps with checkValue(), then shows the number formatted.
    void setValue(float newValue);
    // The clamped value; no clamping at all while MinValue equals MaxValue (the default 0, 0).
    float checkValue(float newValue) const;

    float increment() const { return m_increment; }
    void setIncrement(float increment) { m_increment = increment; }
    float minValue() const { return m_minValue; }
    void setMinValue(float minValue) { m_minValue = minValue; }
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float maxValue) { m_maxValue = maxValue; }

    // Off: the value changes only through the arrows; no typing, deleting, pasting or cutting.
    bool editorEnabled() const { return m_editorEnabled; }
    void setEditorEnabled(bool enabled) { m_editorEnabled = enabled; }

    // On (the default): entering the field selects its whole text, unless a left click on the
    // field itself brought the focus.
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }

    // Whether a typed character may reach the text: the decimal separator, signs, digits and
    // control characters other than carriage return.
    bool isValidChar(QChar key) const;

    // Sounded for refused keys and for arrows on a read-only field; the system beep by default.
    void setBeep(BeepFunction beep) { m_beep = std::move(beep); }

    // The arrow pair, a child of the field.
    SpinButtons* button() const { return m_button; }

public slots:
    void upClick();
    void downClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void step(float delta);
    void placeButtons();
    int minimumFieldHeight() const;
    bool refusesKey(const QKeyEvent& event) const;
    // The context menu while only the arrows may change the text: copying and selecting.
    QMenu* createViewOnlyMenu();

    SpinButtons* m_button;
    float m_increment = 0.5f;
    float m_minValue = 0.0f;
    float m_maxValue = 0.0f;
    bool m_editorEnabled = true;
    bool m_autoSelect = true;
    BeepFunction m_beep;
};

} // namespace duxo::controls
