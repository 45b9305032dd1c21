/*
 * A one-line number field whose text is its value. Each arrow click and each Up or Down key reads
 * the text through value(), adds the increment and writes it back through setValue(), which clamps
 * and reformats. The key, paste, cut, middle-click, drag and context-menu handlers enforce the
 * editor switch, and the beep function reports refused input. On entry the field selects its text,
 * and on leaving it rewrites a value that is out of bounds. Resize, font and style changes keep
 * the arrows inside the frame and keep the minimum height in step with the fonts.
 */
#include "spin_float_edit.h"

#include "spin_buttons.h"

#include "planner/numbers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

namespace duxo::controls {
namespace {

// The arrow pair's size. SpinButtons splits the 17 pixels into an upper and a lower half, and the
// text margin is this width plus 2, giving 17.
constexpr int kButtonWidth = 15;
constexpr int kButtonHeight = 17;
// The platform's thin border line: the sunken frame is two of them above and two below the text.
constexpr int kThinBorder = 1;

// Focus that comes back after a popup or from another window is not the user moving between
// controls, so it neither selects nor re-clamps.
bool movesBetweenControls(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

QSpinFloatEdit::QSpinFloatEdit(QWidget* parent)
    : QLineEdit(QStringLiteral("0"), parent)
    , m_button(new SpinButtons(this))
    , m_beep(&QApplication::beep)
{
    // Only the size is set here; placeButtons() gives the final geometry on every resize, font
    // change and style change.
    m_button->resize(kButtonWidth, kButtonHeight);
    // The text stops short of the arrows.
    setTextMargins(0, 0, kButtonWidth + 2, 0);
    // Computed from the current fonts; changeEvent() computes it again whenever the font or style
    // changes.
    setMinimumHeight(minimumFieldHeight());
    connect(m_button->upButton(), &QToolButton::clicked, this, &QSpinFloatEdit::upClick);
    connect(m_button->downButton(), &QToolButton::clicked, this, &QSpinFloatEdit::downClick);
}

float QSpinFloatEdit::value() const
{
    // Text that does not parse reads as MinValue, and a parsed value is not clamped: "1e3" reads
    // 1000 even with a maximum of 50.
    return float(planner::readNumber(text(), locale()).value_or(m_minValue));
}

void QSpinFloatEdit::setValue(float newValue)
{
    // The format always writes '.', which is then swapped for the locale's mark. For example,
    // 12.34 becomes "   12.3", and in German "   12,3". Seven is a minimum width, so 123456.7
    // shows all eight characters.
    QString shown = QString::asprintf("%7.1f", double(checkValue(newValue)));
    shown.replace(QLatin1Char('.'), locale().decimalPoint());
    setText(shown);
}

float QSpinFloatEdit::checkValue(float newValue) const
{
    if (m_maxValue == m_minValue)
        return newValue;
    if (newValue < m_minValue)
        return m_minValue;
    if (newValue > m_maxValue)
        return m_maxValue;
    return newValue;
}

bool QSpinFloatEdit::isValidChar(QChar key) const
{
    const char16_t code = key.unicode();
    // With the editor off, every printable character and backspace is refused; other control
    // characters still pass.
    if (!m_editorEnabled && (code >= 32 || code == 8))
        return false;
    // Carriage return is the one refused control character, so Return beeps whether or not the
    // editor is on.
    if (code < 32)
        return code != 13;
    // Only the locale's own mark passes, so typing ',' in English is refused even though value()
    // would read it.
    return QString(key) == locale().decimalPoint() || key == u'+' || key == u'-'
        || (key >= u'0' && key <= u'9');
}

void QSpinFloatEdit::upClick()
{
    step(m_increment);
}

void QSpinFloatEdit::downClick()
{
    step(-m_increment);
}

void QSpinFloatEdit::step(float delta)
{
    // Only read-only stops stepping; with the editor switched off, the arrows still change the
    // value.
    if (isReadOnly()) {
        m_beep();
        return;
    }
    // Unparsable text starts from MinValue, so with a minimum of 0 "abc" stepped up becomes "
    // 0.5".
    setValue(value() + delta);
}

bool QSpinFloatEdit::refusesKey(const QKeyEvent& event) const
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return !isValidChar(QChar(8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !isValidChar(QChar(13));
    case Qt::Key_Delete:
        // Types no character, but edits all the same.
        return !m_editorEnabled;
    default:
        break;
    }
    // Control combinations are shortcuts (select all, copy, undo), the control characters of the
    // platform's edit box.
    const bool shortcut = event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Keys that carry no text, such as the cursor keys, always reach QLineEdit. Only the first
    // character of the event's text is checked.
    return !shortcut && !event.text().isEmpty() && !isValidChar(event.text().front());
}

void QSpinFloatEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Handled before refusesKey(), so stepping works with the editor off.
        event->key() == Qt::Key_Up ? upClick() : downClick();
        event->accept();
        return;
    }
    // Swallowed without a beep, unlike refused keys.
    if (!m_editorEnabled && (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))) {
        event->accept();
        return;
    }
    if (refusesKey(*event)) {
        m_beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QMenu* QSpinFloatEdit::createViewOnlyMenu()
{
    // Texts from the platform's own edit menu, so they come in its language.
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(QCoreApplication::translate("QLineEdit", "&Copy"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelectedText());
    connect(copyAction, &QAction::triggered, this, &QLineEdit::copy);
    QAction* selectAllAction = menu->addAction(QCoreApplication::translate("QLineEdit", "Select All"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    // Enabled only while some of the text is still unselected.
    selectAllAction->setEnabled(!text().isEmpty() && selectedText() != text());
    connect(selectAllAction, &QAction::triggered, this, &QLineEdit::selectAll);
    return menu;
}

void QSpinFloatEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = m_editorEnabled ? createStandardContextMenu() : createViewOnlyMenu();
    // The menu is a child of the field and deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void QSpinFloatEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle click pastes the selection clipboard where the platform has one.
    if (!m_editorEnabled && event->button() == Qt::MiddleButton) {
        // Swallowed so that nothing is pasted while only the arrows may change the text.
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QSpinFloatEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // Dropped text would be pasted.
    if (!m_editorEnabled) {
        // Ignoring the enter means no drop event ever follows.
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void QSpinFloatEdit::focusInEvent(QFocusEvent* event)
{
    const bool leftClickOnField =
        event->reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (m_autoSelect && movesBetweenControls(*event) && !leftClickOnField)
        selectAll();
    QLineEdit::focusInEvent(event);
}

void QSpinFloatEdit::focusOutEvent(QFocusEvent* event)
{
    // The base handler runs first. Text inside the bounds is left as typed (for example "5" stays
    // unformatted), and unparsable text reads as MinValue, which is in range, so it stays as well.
    QLineEdit::focusOutEvent(event);
    if (!movesBetweenControls(*event))
        return;
    const float current = value();
    if (checkValue(current) != current)
        setValue(current);
}

int QSpinFloatEdit::minimumFieldHeight() const
{
    const int system = QFontMetrics(QApplication::font()).height();
    const int own = fontMetrics().height();
    // For example, with both fonts 16 pixels high: 16 + 16/4 + 4 + 2 = 26.
    return own + std::min(system, own) / 4 + 4 * kThinBorder + 2;
}

void QSpinFloatEdit::placeButtons()
{
    if (!hasFrame()) {
        // Without a frame, the arrows hug the right edge from y = 1 and are 3 pixels shorter than
        // the field.
        m_button->setGeometry(width() - kButtonWidth, 1, kButtonWidth, height() - 3);
        return;
    }
    // Measured from the client area inside the frame, so the arrows sit within it.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int inset = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // With a 57×40 field, the arrows are 15×35.
    m_button->setGeometry(inset + width() - kButtonWidth - 5, inset, kButtonWidth, height() - 5);
}

void QSpinFloatEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void QSpinFloatEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // The font metrics and the style's frame width both feed the height and the arrow geometry, so
    // both are computed again here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        setMinimumHeight(minimumFieldHeight());
        placeButtons();
    }
}

} // namespace duxo::controls
