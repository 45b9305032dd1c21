#include "qt_ui_port.h"

#include "main_window.h"

#include "planner/state.h"
#include "planner/texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace duxo::ui {

namespace {

} // namespace

QString QtUiPort::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString QtUiPort::dialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2)
        return filter;
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtUiPort::defaultSuffix(const QString& filter)
{
    const QString pattern = filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    const QString suffix = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
    return suffix.contains(u'*') ? QString() : suffix;
}

QString QtUiPort::boxTitle(const planner::Planner* p)
{
    return p ? planner::text(*p, planner::texts::captionFORM1) : QGuiApplication::applicationDisplayName();
}

QString QtUiPort::title() const
{
    return boxTitle(m_window ? &m_window->planner() : nullptr);
}

void QtUiPort::setWindow(MainWindow* window)
{
    m_window = window;
}

void QtUiPort::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), displayText(text), QMessageBox::Ok, m_window);
    box.exec();
}

planner::Answer QtUiPort::question(const QString& text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, title(), displayText(text), buttons, m_window);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return planner::Answer::Yes;
    case QMessageBox::No:
        return planner::Answer::No;
    default:
        // Closing the box without an answer counts as No where there is no Cancel.
        return withCancel ? planner::Answer::Cancel : planner::Answer::No;
    }
}

QString QtUiPort::openFileName(const QString& dialogTitle, const QString& filter, const QString& folder)
{
    // A name typed without suffix takes the type's, as saving gives it, before the dialog checks that
    // the file exists.
    QFileDialog dialog(m_window, dialogTitle, folder, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUiPort::saveFileName(const QString& dialogTitle, const QString& filter, const QString& suggestion)
{
    // The dialog adds the type's suffix to a bare name before it asks whether to overwrite, so the
    // question is about the file that will be written.
    QFileDialog dialog(m_window, dialogTitle, suggestion, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    dialog.selectFile(suggestion);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtUiPort::render()
{
    if (m_window)
        m_window->renderViewer();
}

void QtUiPort::beep(int, int)
{
    // The platform offers one beep; its pitch and length are the system's.
    QApplication::beep();
}

void QtUiPort::processEvents()
{
    QCoreApplication::processEvents();
}

void QtUiPort::progress(int percent)
{
    if (m_progress)
        m_progress(percent);
}

void QtUiPort::repaint()
{
    if (m_window)
        m_window->repaint();
}

void QtUiPort::repaintControl(const QString& control)
{
    if (m_window)
        m_window->repaintControl(control);
}

void QtUiPort::setFullscreen(bool on)
{
    if (m_window)
        m_window->setFullscreen(on);
}

QImage QtUiPort::grabScreen()
{
    // Window 0 is the whole desktop, every monitor from its top left corner.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

QImage QtUiPort::snapshot()
{
    return m_window ? m_window->snapshotViewer() : QImage();
}

void QtUiPort::focus(const QString& control)
{
    if (m_window)
        m_window->focusControl(control);
}

void QtUiPort::showPrintPreview()
{
    if (m_window)
        m_window->showPrintPreview();
}

} // namespace duxo::ui
