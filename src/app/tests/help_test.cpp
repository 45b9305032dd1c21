/*
 * Tests the help texts and help commands, the opening of the help document and the static helpers
 * of QtUiPort. Each HelpSession gives a Planner that talks to a ScriptedUi, and the tests compare
 * the messages it records. The document test works in a temporary current directory and passes its
 * own opener, so no viewer is started. Only the save-dialog test builds a QApplication and shows a
 * real dialog, which a zero-delay timer fills in and accepts.
 */
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "ui/help_commands.h"
#include "ui/help_texts.h"
#include "ui/qt_ui_port.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace duxo::ui {
namespace {

// ui is declared before p because p is built with a reference to it and members are built in
// declaration order.
struct HelpSession {
    explicit HelpSession(const char* sprache) { p.SPRACHE = QString::fromLatin1(sprache); }
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
};

TEST(HelpTexts, MouseHelpEndsWithoutALineBreakKeyboardHelpWithOne)
{
    for (bool german : {true, false}) {
        const QString mouse = mouseHelp(german);
        const QString keyboard = keyboardHelp(german);
        // Lines are separated by '\r', not '\n'. Thirteen pieces mean twelve breaks with text
        // after the last one, so the mouse help has no closing break.
        EXPECT_EQ(mouse.split(u'\r').size(), 13);
        EXPECT_FALSE(mouse.endsWith(u'\r'));
        EXPECT_EQ(keyboard.split(u'\r').size(), 33); // 32 lines and the empty rest after the last break
        EXPECT_TRUE(keyboard.contains(german ? QStringLiteral("[Strg+Z]") : QStringLiteral("[Ctrl+Z]")));
        EXPECT_TRUE(keyboard.contains(german ? QStringLiteral("Pfeiltasten") : QStringLiteral("arrow keys")));
        EXPECT_TRUE(keyboard.endsWith(u'\r'));
        EXPECT_FALSE(mouse.contains(u'\n'));
    }
    // Trailing blanks belong to the texts.
    EXPECT_TRUE(mouseHelp(true).endsWith(QStringLiteral("Zoom ")));
    EXPECT_TRUE(mouseHelp(false).contains(QStringLiteral("sidewards \r")));
    EXPECT_TRUE(keyboardHelp(true).contains(QStringLiteral("\rIm 3D-Modus: \r")));
}

// Each of the two commands shows exactly one message. Its language follows SPRACHE: "D" gives the
// German text and "E" the English one.
TEST(HelpCommands, ShowTheHelpOfTheLanguage)
{
    for (const char* sprache : {"D", "E"}) {
        HelpSession s(sprache);
        MausKommandos1Click(s.p);
        TastaturKommandos1Click(s.p);
        const bool german = QString::fromLatin1(sprache) == u"D";
        EXPECT_EQ(s.ui.messages, (QStringList{mouseHelp(german), keyboardHelp(german)})) << sprache;
    }
}

struct DocumentCase {
    const char* sprache;
    bool documentThere;
    bool viewerOpens;
    bool failureShown;
};

void PrintTo(const DocumentCase& c, std::ostream* out)
{
    *out << c.sprache << (c.documentThere ? " document there" : " no document")
         << (c.viewerOpens ? ", viewer opens" : ", no viewer");
}

class HelpDocument : public ::testing::TestWithParam<DocumentCase> {};

// The current directory is switched to an empty folder because kHelpDocument is looked up relative
// to it. It is restored before the checks. Cases: document present and viewer opens gives no
// message; document present but viewer fails, or no document at all, gives kHelpDocumentFailed,
// even for "E"; without a document the opener is never called.
TEST_P(HelpDocument, OpensTheDocumentOrSaysInGermanThatItCannot)
{
    const DocumentCase c = GetParam();
    QTemporaryDir folder;
    const QString kept = QDir::currentPath();
    QDir::setCurrent(folder.path());
    if (c.documentThere) {
        QFile file(kHelpDocument);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    HelpSession s(c.sprache);
    QList<QUrl> opened;
    OfflineHilfe1Click(s.p, [&](const QUrl& url) {
        opened << url;
        return c.viewerOpens;
    });
    QDir::setCurrent(kept);

    EXPECT_EQ(s.ui.messages, c.failureShown ? QStringList{kHelpDocumentFailed} : QStringList{});
    if (c.documentThere)
        EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(QDir(folder.path()).filePath(kHelpDocument))}));
    else
        EXPECT_TRUE(opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpDocument,
                         ::testing::Values(DocumentCase{"D", true, true, false}, DocumentCase{"E", true, false, true},
                                           DocumentCase{"E", false, true, true}));

TEST(QtUiPort, ShowsCarriageReturnsAsLineBreaksAndTranslatesFilters)
{
    // "\r\n" becomes a single '\n' and a lone '\r' becomes '\n' too, so "a\rb\r\nc\r" ends with
    // "\n".
    EXPECT_EQ(QtUiPort::displayText(QStringLiteral("a\rb\r\nc\r")), QStringLiteral("a\nb\nc\n"));
    // Each "description|patterns" pair becomes "description (patterns)", with ';' between patterns
    // turned into spaces. Pairs are joined by ";;". A filter without '|' passes unchanged.
    EXPECT_EQ(QtUiPort::dialogFilter(QStringLiteral("JPG-Bilder|*.JPG")), QStringLiteral("JPG-Bilder (*.JPG)"));
    EXPECT_EQ(QtUiPort::dialogFilter(QStringLiteral("Planungen|*.HMZ;*.TJ3|Alle|*.*")),
              QStringLiteral("Planungen (*.HMZ *.TJ3);;Alle (*.*)"));
    EXPECT_EQ(QtUiPort::dialogFilter(QStringLiteral("*.HMZ")), QStringLiteral("*.HMZ"));
    // The suffix comes from the first pattern's extension, e.g. "*.HMZ;*.TJ3" gives "HMZ". Bare
    // "*", "*.*" and a filter without '|' give no suffix.
    const std::pair<const char*, const char*> suffixes[] = {
        {"DUXO Küchenplanungen |*.HMZ", "HMZ"}, {"Planungen|*.HMZ;*.TJ3", "HMZ"}, {"JPG-Bilder (*.JPG)|*.JPG", "JPG"},
        {"Alle|*", ""}, {"Alle|*.*", ""}, {"*.HMZ", ""}};
    for (const auto& [filter, suffix] : suffixes)
        EXPECT_EQ(QtUiPort::defaultSuffix(QString::fromUtf8(filter)), QLatin1StringView(suffix)) << filter;
}

TEST(QtUiPort, TitlesItsBoxesInTheChosenLanguage)
{
    const HelpSession german("D");
    const HelpSession english("E");
    // The title follows the planner's language: "D" gives the German name, "E" the English one.
    EXPECT_EQ(QtUiPort::boxTitle(&german.p), QString::fromUtf8("DUXO Küchenplaner 17b"));
    EXPECT_EQ(QtUiPort::boxTitle(&english.p), QStringLiteral("DUXO Kitchen Planner 17b"));
}

// The real dialog: a name typed without extension comes back with the plan suffix.
TEST(QtUiPort, TheSaveDialogGivesANameWithoutExtensionTheFiltersExtension)
{
    int argc = 1;
    char name[] = "app_help_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QtUiPort port;
    bool typed = false;
    // saveFileName blocks until its dialog closes, so this timer, queued before the call, fires
    // inside the dialog's loop. There it finds the visible QFileDialog among the top-level
    // widgets.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->selectFile(dir.filePath(QStringLiteral("kitchen1")));
                static_cast<QDialog*>(dialog)->accept(); // as the Save button does
                typed = true;
            }
        }
    });
    const QString chosen = port.saveFileName(QStringLiteral("Speichern"), QStringLiteral("DUXO Küchenplanungen |*.HMZ"),
                                             dir.filePath(QStringLiteral("PLAN1.HMZ")));
    EXPECT_TRUE(typed);
    // "kitchen1" was typed without an extension and gets ".HMZ", the suffix that defaultSuffix
    // takes from "…|*.HMZ".
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("kitchen1.HMZ")));
}

} // namespace
} // namespace duxo::ui
