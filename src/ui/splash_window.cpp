/*
 * Builds the fixed-size start window from the splash picture, placing its controls at the
 * positions exported in splash, and hands the chosen language and range to the Launch callback.
 * Two radio buttons hold the chosen range, set directly or by a press on a card in the picture,
 * and a red frame follows whichever is checked. A language button click runs losgehts, which swaps
 * the buttons for a loading label and progress bar, calls the launch callback synchronously and
 * then closes the window.
 */
#include "splash_window.h"

#include "splash_picture.h"

#include "planner/texts.h"

#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace duxo::ui {

namespace {

const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: #323232; color: white; border: none; border-radius: 6px;"
    "  font-size: 14px; font-weight: bold; padding: 6px 18px; }"
    "QPushButton:hover { background: #b41e28; }"
    "QPushButton:pressed { background: #8c1720; }");

const QString kRadioStyle = QStringLiteral(
    "QRadioButton { background: transparent; }"
    "QRadioButton::indicator { width: 16px; height: 16px; border-radius: 10px; border: 2px solid #9a9a9a;"
    "  background: white; }"
    "QRadioButton::indicator:hover { border-color: #b41e28; }"
    "QRadioButton::indicator:checked { border: 2px solid #b41e28; background: qradialgradient(cx:0.5, cy:0.5,"
    "  radius:0.5, fx:0.5, fy:0.5, stop:0 #b41e28, stop:0.5 #b41e28, stop:0.56 white, stop:1 white); }");

// The splash picture; a press on one of the two ranges picks it, as its radio button would.
class RangePicture : public QLabel {
public:
    RangePicture(QWidget* parent, std::function<void(QPoint)> pressed)
        : QLabel(parent)
        , m_pressed(std::move(pressed))
    {
    }

protected:
    // The press is reported as a position in the label, which lies at the window's origin, so it
    // compares directly with the splash rectangles; it is not passed on to QLabel.
    void mousePressEvent(QMouseEvent* event) override { m_pressed(event->position().toPoint()); }

private:
    std::function<void(QPoint)> m_pressed;
};

// The flags on the language buttons.
QIcon flag(bool german)
{
    // The 36 × 24 pixmap has a 3 : 2 ratio and is shown on the buttons at 27 × 18, the same ratio.
    QPixmap pixmap(36, 24);
    QPainter p(&pixmap);
    if (german) {
        p.fillRect(0, 0, 36, 8, Qt::black);
        p.fillRect(0, 8, 36, 8, QColor(221, 0, 0));
        p.fillRect(0, 16, 36, 8, QColor(255, 206, 0));
    } else {
        // Wide white diagonals are drawn first and narrow red ones over them, then the white and
        // red cross covers their middle.
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(pixmap.rect(), QColor(1, 33, 105));
        p.setPen(QPen(Qt::white, 5));
        p.drawLine(0, 0, 36, 24);
        p.drawLine(36, 0, 0, 24);
        p.setPen(QPen(QColor(200, 16, 46), 2));
        p.drawLine(0, 0, 36, 24);
        p.drawLine(36, 0, 0, 24);
        p.fillRect(14, 0, 8, 24, Qt::white);
        p.fillRect(0, 8, 36, 8, Qt::white);
        p.fillRect(16, 0, 4, 24, QColor(200, 16, 46));
        p.fillRect(0, 10, 36, 4, QColor(200, 16, 46));
    }
    return QIcon(pixmap);
}

QLabel* greeting(QWidget* parent, const QString& text, int top, int pixelSize, bool bold, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    // Spans the picture's width less 24-pixel margins; the height is the font size plus 10 so the
    // line is not cut off.
    label->setGeometry(24, top, splash::kSize.width() - 48, pixelSize + 10);
    // Colour, size and weight are set through the stylesheet; the transparent background lets the
    // picture show beneath the text.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(colour.name())
                             .arg(pixelSize)
                             .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal")));
    return label;
}

QRadioButton* rangeRadio(QWidget* parent, const QString& name, const QRect& under)
{
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(name);
    radio->setStyleSheet(kRadioStyle);
    radio->setCursor(Qt::PointingHandCursor);
    // Centred under its card: x is the card's centre less 10, half of the 16-pixel indicator plus
    // its two 2-pixel borders.
    radio->setGeometry(under.center().x() - 10, splash::kRadioTop, 24, 24);
    return radio;
}

} // namespace

SplashWindow::SplashWindow(const SplashArt& art, Launch launch, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_launch(std::move(launch))
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("DUXO Küchenplaner 17b"));
    setFixedSize(splash::kSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(40, 40, 40));
    setPalette(white);

    // The lambda reads m_rbA and m_rbS, which are assigned further down; it runs only on a press,
    // after the constructor has finished. Created first, the picture lies beneath every later
    // child.
    auto* picture = new RangePicture(this, [this](QPoint at) {
        if (splash::kRangeA.contains(at))
            m_rbA->setChecked(true);
        else if (splash::kRangeS.contains(at))
            m_rbS->setChecked(true);
    });
    picture->setPixmap(QPixmap::fromImage(drawSplashPicture(art)));
    picture->setGeometry(QRect(QPoint(0, 0), splash::kSize));
    // The range chosen wears a frame in the brand's red.
    auto* chosen = new QFrame(this);
    // The frame lets presses through to the picture beneath it, so a press inside the frame still
    // picks a range.
    chosen->setAttribute(Qt::WA_TransparentForMouseEvents);
    chosen->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #b41e28; border-radius: 10px; background: transparent; }"));

    greeting(this, QStringLiteral("Willkommen beim DUXO Küchenplaner 17b !"), splash::kGreetingTop, 17, true,
             QColor(40, 40, 40))
        ->setObjectName(QStringLiteral("labelWILLKOMMEN"));
    greeting(this, QStringLiteral("Welcome to DUXO Kitchenplanner 17b!"), splash::kGreetingTop + 24, 13, false,
             QColor(120, 120, 120))
        ->setObjectName(QStringLiteral("labelWELCOME"));

    m_rbA = rangeRadio(this, QStringLiteral("rbA"), splash::kRangeA);
    m_rbS = rangeRadio(this, QStringLiteral("rbS"), splash::kRangeS);
    // Only rbA's toggled signal is connected: the two radios are auto-exclusive siblings, so any
    // change of choice toggles rbA as well.
    const auto frameChosen = [this, chosen] {
        chosen->setGeometry(m_rbA->isChecked() ? splash::kRangeA : splash::kRangeS);
    };
    connect(m_rbA, &QRadioButton::toggled, this, frameChosen);
    // Checking rbA after the connection fires toggled and so places the frame on the first range
    // at once.
    m_rbA->setChecked(true);

    const int middle = splash::kSize.width() / 2;
    m_deutsch = new QPushButton(flag(true), QStringLiteral("Deutsch"), this);
    m_english = new QPushButton(flag(false), QStringLiteral("English"), this);
    m_deutsch->setObjectName(QStringLiteral("buttonDEUTSCH"));
    m_english->setObjectName(QStringLiteral("buttonENGLISH"));
    for (QPushButton* button : {m_deutsch, m_english}) {
        button->setStyleSheet(kButtonStyle);
        button->setIconSize(QSize(27, 18));
        button->setCursor(Qt::PointingHandCursor);
    }
    m_deutsch->setGeometry(middle - 170, splash::kBottomTop + 6, 160, 42);
    m_english->setGeometry(middle + 10, splash::kBottomTop + 6, 160, 42);
    connect(m_deutsch, &QPushButton::clicked, this, &SplashWindow::buttonDEUTSCHClick);
    connect(m_english, &QPushButton::clicked, this, &SplashWindow::buttonENGLISHClick);

    // German is the default text; the English button replaces it before loading starts.
    m_loading = new QLabel(planner::texts::programLoading.de, this);
    m_loading->setObjectName(QStringLiteral("labelWIRDGELADEN"));
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setGeometry(0, splash::kBottomTop, splash::kSize.width(), 24);
    m_loading->setStyleSheet(QStringLiteral("color: #505050; font-size: 13px; background: transparent;"));
    // Label and bar share the bottom band with the language buttons and stay hidden until a
    // language is chosen.
    m_loading->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(10);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(middle - 200, splash::kBottomTop + 30, 400, 10);
    m_progress->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #e6e6e2; border: none; border-radius: 5px; }"
        "QProgressBar::chunk { background: #b41e28; border-radius: 5px; }"));
    m_progress->hide();

    // Centres the window on the primary screen's available area; without a screen it stays where
    // Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::setProgress(int percent)
{
    m_progress->setValue(percent);
    // repaint, unlike update, paints at once, so the bar shows its value even while the event loop
    // is kept busy.
    m_progress->repaint();
}

void SplashWindow::buttonDEUTSCHClick()
{
    m_sprache = QStringLiteral("D");
    losgehts();
}

void SplashWindow::buttonENGLISHClick()
{
    m_sprache = QStringLiteral("E");
    m_loading->setText(planner::texts::programLoading.en);
    losgehts();
}

void SplashWindow::losgehts()
{
    setCursor(Qt::WaitCursor);
    m_deutsch->hide();
    m_english->hide();
    m_loading->show();
    m_progress->show();
    // An immediate repaint shows the label, bar and wait cursor before m_launch runs, since the
    // launch happens synchronously inside this click.
    repaint();
    // The range letter comes from rbA: checked gives A, otherwise S.
    m_launch(m_sprache, m_rbA->isChecked() ? QStringLiteral("A") : QStringLiteral("S"));
    setProgress(30);
    m_loading->hide();
    m_progress->hide();
    unsetCursor();
    // Its work is done: left open it would stand behind the main window as a second window of the
    // program.
    close();
}

} // namespace duxo::ui
