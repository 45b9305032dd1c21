#pragma once

#include "photo/kitchen_scene.h"
#include "photo/tracer.h"

#include <QDialog>
#include <QImage>

#include <atomic>
#include <memory>
#include <thread>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

// "Foto" / "Photo": a path-traced picture of the 3D view. The user picks size, quality (time or
// samples) and lighting; the picture refines in the dialog with a progress bar, the samples per pixel
// and the time left while the planner stays usable (the tracer works on its own copy of the scene, on
// every processor, at a lower priority than the window). Cancel or Esc stops it and keeps what is
// there; the result can be saved as JPEG or PNG and added as a page to the print and PDF.
class PhotoDialog : public QDialog {
    Q_OBJECT
public:
    PhotoDialog(planner::Planner& p, QWidget* parent);
    ~PhotoDialog() override;

    // Renders with the dialog's settings (the "Foto erstellen" / "Render photo" button).
    void start();
    bool running() const { return m_worker.joinable() && !m_done; }
    const QImage& photo() const { return m_photo; }
    // Writes the photo as JPEG or PNG by the suffix; the messages go to the planner's user interface.
    bool saveTo(const QString& file);

protected:
    void reject() override;

private:
    QString tr2(const char* de, const char* en) const;
    QSize chosenSize() const;
    void stop();
    // Stops without developing what is there: the dialog goes away.
    void discard();
    void joinWorker();
    void showProgress(const photo::RenderProgress& progress, const QImage& preview);
    void showFinished(const QImage& photo, int samples, bool cancelled);
    void setRunning(bool running);
    void saveClicked();
    void showPicture(const QImage& picture);

    planner::Planner& m_p;
    QComboBox* m_size = nullptr;
    QRadioButton* m_byTime = nullptr;
    QSpinBox* m_seconds = nullptr;
    QSpinBox* m_samples = nullptr;
    QComboBox* m_lighting = nullptr;
    QLabel* m_picture = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_addToPrint = nullptr;
    QPushButton* m_render = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;

    std::unique_ptr<photo::Tracer> m_tracer;
    std::thread m_worker;
    std::atomic<bool> m_done{true};
    std::atomic<bool> m_discard{false};
    QImage m_photo;
};

// Opens the photo dialog of the window (one at a time: a second call brings it to the front).
void showPhotoDialog(planner::Planner& p, QWidget* window);

} // namespace duxo::ui
