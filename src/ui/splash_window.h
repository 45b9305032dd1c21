#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace duxo::ui {

struct SplashArt;

// The splash window: the user picks the language with one of the two buttons and the range with the
// radio buttons under the pictures; then the main window is built while the progress bar advances.
// The splash closes once the main window is up.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Builds and shows the main window for the language ("D" or "E") and the range ("A" or "S").
    using Launch = std::function<void(const QString& sprache, const QString& sortiment)>;

    SplashWindow(const SplashArt& art, Launch launch, QWidget* parent = nullptr);

    // The language chosen: "D" or "E", empty until a button was pressed.
    const QString& meineSPRACHE() const { return m_sprache; }
    // Start-up progress on the progress bar, 0..100, painted at once.
    void setProgress(int percent);

    void buttonDEUTSCHClick();
    void buttonENGLISHClick();

private:
    // Hands over to the main window.
    void losgehts();

    Launch m_launch;
    QString m_sprache;
    QPushButton* m_deutsch;
    QPushButton* m_english;
    QRadioButton* m_rbA;
    QRadioButton* m_rbS;
    QLabel* m_loading;
    QProgressBar* m_progress;
};

} // namespace duxo::ui
