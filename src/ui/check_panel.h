#pragma once

#include "checks/checker.h"

#include <QDockWidget>
#include <QIcon>

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

class MainWindow;

// The planning check beside the planning view: the findings of the plan, updated after every completed
// action; a click on one selects its articles and marks its place in the planning view (the swept
// ground of a door clash also in the 3D view). "Ignore" dismisses a finding for this plan; the
// dismissals are saved beside the plan files.
class CheckPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit CheckPanel(MainWindow& window);
    ~CheckPanel() override;

    // Runs the check again and shows its findings, keeping the chosen one where it is still found.
    void refresh();
    // Shows or hides the panel (menu, tool button, key).
    void toggle();
    // Selects the finding of that row as a click on it does.
    void choose(int row);
    void dismissChosen();
    void restoreDismissed();

    const std::vector<checks::Finding>& shown() const { return m_shown; }
    const checks::Plan& plan() const { return m_plan; }
    QListWidget* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitRows();
    void showMarks(const checks::Finding* finding);
    void retranslate();

    MainWindow& m_window;
    planner::Planner& m_p;
    std::unique_ptr<checks::Checker> m_checker;
    checks::Plan m_plan;
    std::vector<checks::Finding> m_shown;
    int m_dismissedCount = 0;
    QString m_chosenKey;
    QLabel* m_summary = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ignore = nullptr;
    QPushButton* m_restore = nullptr;
};

// The icon of the planning check's tool button: a clipboard with a tick.
QIcon checkIcon();

// Puts the planning check beside the viewer and installs its commands: the menu item
// "Planungspruefung1" (Ctrl+Shift+P) and the tool button "speedbuttonPRUEFUNG" toggle it.
CheckPanel* installCheckPanel(MainWindow& window);

} // namespace duxo::ui
