/*
 * Tests the spin field in gtest, using one shown field per test whose beeps are counted instead of
 * sounded. Most tests run a table of cases and call reset() before each one, because the same
 * field carries state from case to case. The tests cover formatting and parsing in two locales,
 * key filtering under the editor switch, stepping by key and by arrow button, clamping on write
 * and on leaving, selection on entry, change signals, the clipboard and drag paths, the context
 * menu, and the field's geometry.
 */
#include "controls/spin_buttons.h"
#include "controls/spin_float_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace duxo::controls {
namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "controls_test";
    static char* argv[] = {name, nullptr};
    // Creates an application only when none exists, and at most once. The static argc and argv
    // outlive it, as QApplication requires.
    static QApplication* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    Q_UNUSED(application);
}

class SpinEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    SpinEdit()
    {
        edit.setLocale(kEnglish);
        // Replaces the system beep, so every refusal shows up in the count.
        edit.setBeep([this] { ++beeps; });
        // This size is the one the geometry test returns to before it measures the arrows.
        edit.resize(57, 40);
        edit.show();
    }

    // Starts a case from a known text, range and mode.
    void reset(const QString& text, float minValue = 0, float maxValue = 0)
    {
        edit.setReadOnly(false);
        edit.setEditorEnabled(true);
        edit.setMinValue(minValue);
        edit.setMaxValue(maxValue);
        edit.setText(text);
        // The count is cleared last, so each case counts only its own beeps.
        beeps = 0;
    }

    void focus(QEvent::Type type, Qt::FocusReason reason)
    {
        // Sent straight to the field rather than moving the real focus, so the handler sees
        // exactly the given reason.
        QFocusEvent event(type, reason);
        QApplication::sendEvent(&edit, &event);
    }

    QSpinFloatEdit edit;
    int beeps = 0;
};

TEST_F(SpinEdit, StartsAsPlainZero)
{
    // The constructor's text, "0", is not yet in the seven-character format.
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.value(), 0.0f);
    EXPECT_EQ(edit.increment(), 0.5f);
    EXPECT_TRUE(edit.editorEnabled());
}

TEST_F(SpinEdit, FormatsWithOneDecimalInSevenCharacters)
{
    struct Case {
        QLocale locale;
        float value;
        const char* text;
        float readBack;
    };
    // 12.34 is rounded on writing and reads back as 12.3. The last case overflows the
    // seven-character width to eight.
    const Case cases[] = {
        {kGerman, 12.3f, "   12,3", 12.3f},
        {kEnglish, 12.3f, "   12.3", 12.3f},
        {kGerman, 12.34f, "   12,3", 12.3f},
        {kEnglish, 0.0f, "    0.0", 0.0f},
        {kGerman, -1000.0f, "-1000,0", -1000.0f},
        {kEnglish, 123456.7f, "123456.7", 123456.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.setLocale(c.locale);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_FLOAT_EQ(edit.value(), c.readBack);
    }
}

TEST_F(SpinEdit, ReadsTheLocaleNumberFormatAndMinValueForAnythingElse)
{
    struct Case {
        QLocale locale;
        const char* text;
        float value;
    };
    // A minimum that is in range but distinct from every parsed result, so an unparsable text is
    // recognisable.
    const float notANumber = -3.0f;
    // In German "1.000" could be a thousands grouping, so it is not read. "1e39" lies beyond the
    // float range.
    const Case cases[] = {
        {kGerman, "  12,5", 12.5f},
        {kGerman, "12.5", 12.5f}, // the other mark, where it cannot separate thousands
        {kGerman, "1.000", notANumber},
        {kEnglish, "12.5 ", 12.5f},
        {kEnglish, "1,5", 1.5f},
        {kEnglish, "1,000", notANumber},
        {kEnglish, "+7", 7.0f},
        {kEnglish, "-0.5", -0.5f},
        {kEnglish, "1e3", 1000.0f}, // reading does not clamp
        {kEnglish, "abc", notANumber},
        {kEnglish, "", notANumber},
        {kEnglish, "-", notANumber},
        {kEnglish, "nan", notANumber},
        {kEnglish, "1e39", notANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.setLocale(c.locale);
        // A maximum of 50 shows that reading does not clamp ("1e3" gives 1000).
        reset(c.text, notANumber, 50.0f);
        EXPECT_EQ(edit.value(), c.value);
    }
}

TEST_F(SpinEdit, TypingKeepsOnlyValidCharactersAndBeepsForTheRest)
{
    struct Case {
        QLocale locale;
        bool editorEnabled;
        const char* typed;
        const char* text;
        int beeps;
    };
    // In German, "1.5,2" loses the '.' with one beep and leaves "15,2". "12a x" beeps for 'a', the
    // space and 'x'. With the editor off, all three characters beep.
    const Case cases[] = {
        {kGerman, true, "1.5,2", "15,2", 1},
        {kEnglish, true, "1,5.2", "15.2", 1},
        {kEnglish, true, "+-09", "+-09", 0},
        {kEnglish, true, "12a x", "12", 3},
        {kEnglish, false, "12.", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit.setLocale(c.locale);
        reset("");
        edit.setEditorEnabled(c.editorEnabled);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(SpinEdit, EditingKeysFollowTheEditorSwitch)
{
    struct Case {
        bool editorEnabled;
        Qt::Key key;
        const char* text;
        int beeps;
    };
    // With the cursor after "12", backspace removes '2' and leaves "1.5", while delete removes '.'
    // and leaves "125". Return always beeps, and the Left key still passes with the editor off.
    const Case cases[] = {
        {true, Qt::Key_Backspace, "1.5", 0},
        {true, Qt::Key_Delete, "125", 0},
        {true, Qt::Key_Return, "12.5", 1},
        {true, Qt::Key_Escape, "12.5", 0},
        {false, Qt::Key_Backspace, "12.5", 1},
        {false, Qt::Key_Delete, "12.5", 1},
        {false, Qt::Key_Return, "12.5", 1},
        {false, Qt::Key_Left, "12.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QTest::toString(c.key));
        reset("12.5");
        edit.setEditorEnabled(c.editorEnabled);
        edit.setCursorPosition(2);
        QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(SpinEdit, ArrowKeysAndButtonsStep)
{
    enum class Via { Key, Button };
    struct Case {
        const char* start;
        float minValue, maxValue, increment;
        bool readOnly, editorEnabled, up;
        const char* text;
        int beeps;
    };
    // 12.3 + 0.5 gives 12.8. Unbounded, 0 − 0.5 gives −0.5. "abc" reads as MinValue 0 and becomes
    // 0.5. 10.5 clamps to 10, and 0.2 − 0.5 = −0.3 clamps to 0. Read-only beeps and leaves the raw
    // text, while the editor switch does not stop stepping.
    const Case cases[] = {
        {"12.3", 0, 0, 0.5f, false, true, true, "   12.8", 0},
        {"0", 0, 0, 0.5f, false, true, false, "   -0.5", 0},
        {"abc", 0, 0, 0.5f, false, true, true, "    0.5", 0},
        {"1", 0, 0, 2.0f, false, true, false, "   -1.0", 0},
        {"10.0", 0, 10, 0.5f, false, true, true, "   10.0", 0},
        {"0.2", 0, 10, 0.5f, false, true, false, "    0.0", 0},
        {"12.3", 0, 0, 0.5f, true, true, true, "12.3", 1},
        {"12.3", 0, 0, 0.5f, false, false, true, "   12.8", 0},
    };
    // Keys and arrow buttons must give the same result for every case.
    for (const Via via : {Via::Key, Via::Button}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.start) + (via == Via::Key ? " key" : " button") + (c.up ? " up" : " down"));
            reset(c.start, c.minValue, c.maxValue);
            edit.setIncrement(c.increment);
            edit.setReadOnly(c.readOnly);
            edit.setEditorEnabled(c.editorEnabled);
            if (via == Via::Key)
                QTest::keyClick(&edit, c.up ? Qt::Key_Up : Qt::Key_Down);
            else
                QTest::mouseClick(c.up ? edit.button()->upButton() : edit.button()->downButton(), Qt::LeftButton);
            EXPECT_EQ(edit.text(), c.text);
            EXPECT_EQ(beeps, c.beeps);
        }
    }
}

TEST_F(SpinEdit, PressingAnArrowGivesTheFieldTheFocus)
{
    QWidget window;
    QLineEdit other(&window);
    QSpinFloatEdit field(&window);
    field.move(0, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    other.setFocus();
    ASSERT_TRUE(other.hasFocus());

    // The press alone moves the focus, because the arrows never take it. The release completes the
    // click and steps up from 0.
    QTest::mousePress(field.button()->upButton(), Qt::LeftButton);
    EXPECT_TRUE(field.hasFocus());
    QTest::mouseRelease(field.button()->upButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), "    0.5");
}

TEST_F(SpinEdit, WritingClampsOnlyWithDistinctBounds)
{
    struct Case {
        float minValue, maxValue, value;
        const char* text;
    };
    // Equal bounds of 5 and 5 mean no clamping, so 1 stays 1.
    const Case cases[] = {
        {0, 10, 12, "   10.0"},
        {0, 10, -5, "    0.0"},
        {0, 10, 7.5f, "    7.5"},
        {0, 0, -1000, "-1000.0"},
        {5, 5, 1, "    1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset("0", c.minValue, c.maxValue);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), c.text);
    }
}

TEST_F(SpinEdit, LeavingRewritesOnlyAValueOutsideTheBounds)
{
    struct Case {
        float minValue, maxValue;
        const char* start;
        Qt::FocusReason reason;
        const char* text;
    };
    // A mouse reason still counts as leaving. "5" is in range and stays unformatted, and "abc"
    // reads as 0, which is in range, so it is kept.
    const Case cases[] = {
        {0, 10, "15", Qt::TabFocusReason, "   10.0"},
        {0, 10, "-2", Qt::MouseFocusReason, "    0.0"},
        {0, 10, "5", Qt::TabFocusReason, "5"},
        {0, 0, "15", Qt::TabFocusReason, "15"},
        {0, 10, "abc", Qt::TabFocusReason, "abc"},
        // A context menu or another window taking the focus is no leaving.
        {0, 10, "15", Qt::PopupFocusReason, "15"},
        {0, 10, "15", Qt::ActiveWindowFocusReason, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        reset(c.start, c.minValue, c.maxValue);
        focus(QEvent::FocusOut, c.reason);
        EXPECT_EQ(edit.text(), c.text);
    }
}

TEST_F(SpinEdit, EnteringSelectsTheWholeText)
{
    struct Case {
        bool autoSelect;
        Qt::FocusReason reason;
        bool selected;
    };
    // A mouse reason with no left button down still selects.
    const Case cases[] = {
        {true, Qt::TabFocusReason, true},
        {true, Qt::OtherFocusReason, true},
        {true, Qt::MouseFocusReason, true}, // no left button is down
        {true, Qt::PopupFocusReason, false},
        {false, Qt::OtherFocusReason, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        reset("   12.5");
        // Clears any selection, so one seen afterwards can only come from the focus-in.
        edit.deselect();
        edit.setAutoSelect(c.autoSelect);
        focus(QEvent::FocusIn, c.reason);
        EXPECT_EQ(edit.selectedText() == edit.text(), c.selected);
    }
}

TEST_F(SpinEdit, ReportsEveryChangeOfTheText)
{
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    edit.setValue(3);
    EXPECT_EQ(changes.size(), 1);
    // Both calls write "    3.0", so the second one emits no signal.
    edit.setValue(3); // the same text
    EXPECT_EQ(changes.size(), 1);

    edit.clear();
    changes.clear();
    QTest::keyClicks(&edit, "12x");
    EXPECT_EQ(changes.size(), 2); // "1" and "12"; the refused x changes nothing
    EXPECT_EQ(changes.last().first().toString(), "12");

    // Up from "12" writes the formatted "   12.5".
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.last().first().toString(), "   12.5");

    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(SpinEdit, PastingAndCuttingNeedAnEditableField)
{
    struct Case {
        bool editorEnabled, readOnly, edits;
    };
    // Only a field that is editable and not read-only edits; the read-only case is blocked by
    // QLineEdit itself.
    const Case cases[] = {
        {true, false, true},
        {false, false, false},
        {true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editorEnabled << c.readOnly);
        reset("12.5");
        edit.setEditorEnabled(c.editorEnabled);
        edit.setReadOnly(c.readOnly);

        QApplication::clipboard()->setText("7");
        edit.setCursorPosition(0);
        // Pasting at position 0 puts the clipboard's "7" in front of the text.
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.edits ? "712.5" : "12.5");

        edit.setSelection(0, 2);
        const QString before = edit.text();
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.edits ? before.mid(2) : before);
        // A blocked cut leaves the clipboard holding the "7" set above.
        EXPECT_EQ(QApplication::clipboard()->text(), c.edits ? before.left(2) : "7");

        QMimeData dropped;
        dropped.setText("9");
        // A drag enter is accepted only where a drop could edit.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        EXPECT_EQ(enter.isAccepted(), c.edits);

        // Blocked paste, cut and drag are refused silently.
        EXPECT_EQ(beeps, 0);
    }
}

TEST_F(SpinEdit, ContextMenuOffersNoEditingWithTheEditorOff)
{
    // Entries of QLineEdit's standard menu, compared with their accelerator marks and without the
    // shortcut text after the tab.
    const QStringList editing{"Cu&t", "&Paste", "Delete"};
    for (const bool editorEnabled : {true, false}) {
        SCOPED_TRACE(editorEnabled);
        reset("12.5");
        edit.setEditorEnabled(editorEnabled);
        edit.selectAll();
        // A selection and clipboard text, so Cut, Paste and Delete would be enabled in the
        // standard menu.
        QApplication::clipboard()->setText("7");

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        // The popup is a child of the field and is still open, so the test finds it and deletes it
        // itself.
        QMenu* menu = edit.findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        QStringList offered;
        for (const QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator())
                offered << action->text().section(u'\t', 0, 0);
        for (const QString& entry : editing)
            EXPECT_EQ(offered.contains(entry), editorEnabled) << entry.toStdString();
        EXPECT_TRUE(offered.contains("&Copy"));
        delete menu;
    }
}

TEST_F(SpinEdit, KeepsItsMinimumHeightAndTheArrowsInside)
{
    const QFontMetrics own(edit.font());
    const QFontMetrics system(QApplication::font());
    // Recomputes minimumFieldHeight() with a thin border of 1.
    const int minimum = own.height() + std::min(system.height(), own.height()) / 4 + 4 + 2;

    // A height of 5 is raised to the minimum.
    edit.resize(57, 5);
    EXPECT_EQ(edit.height(), minimum);

    edit.resize(57, 40);
    const QRect arrows = edit.button()->geometry();
    // 35 is 40 − 5, from the framed branch of placeButtons(). 17 is the 15-pixel arrow width plus
    // 2.
    EXPECT_EQ(arrows.size(), QSize(15, 35));
    EXPECT_LE(arrows.right(), edit.width() - 1);
    EXPECT_GE(arrows.top(), 0);
    EXPECT_EQ(edit.textMargins().right(), 17);
    // The two halves of the arrow pair fill its whole height between them.
    EXPECT_EQ(edit.button()->upButton()->height() + edit.button()->downButton()->height(), 35);
}

} // namespace
} // namespace duxo::controls
