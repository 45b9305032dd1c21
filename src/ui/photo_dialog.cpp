/*
 * A dialog that renders a photo of the planned kitchen on a worker thread. It lets the user choose
 * the picture size, quality (a time budget or samples per pixel) and lighting. start copies the
 * scene under a LongJob, creates a photo::Tracer and starts m_worker. The worker's progress
 * callbacks and its final result reach the window thread through queued calls to showProgress and
 * showFinished, and showFinished joins the worker. The flags m_done and m_discard are written by
 * one thread and read by the other. Cancel and Esc keep the samples gathered so far, while Close
 * and destruction discard them. showPhotoDialog keeps at most one instance open.
 */
#include "photo_dialog.h"

#include "photo/photo_job.h"
#include "planner/long_job.h"
#include "planner/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace duxo::ui {

namespace {

// Offered first in the size box, in this order. chosenSize relies on a combo index below the
// array's length naming the same entry here.
const QSize kSizes[] = {{1280, 1024}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
// The preview label's minimum size; previews from the worker are scaled to twice this.
constexpr QSize kPreviewSize{640, 400};

// The tracer's workers yield to the window: the planner stays smooth while they use every processor.
void yieldToTheWindow()
{
#ifdef __linux__
    // On Linux, a thread id passed with PRIO_PROCESS sets the nice value of that thread alone (10
    // here), and the function runs on the worker. On other systems it does nothing.
    setpriority(PRIO_PROCESS, pid_t(gettid()), 10);
#endif
}

// A function-local static QPointer: it becomes null by itself once the dialog is deleted on close.
QPointer<PhotoDialog>& openDialog()
{
    static QPointer<PhotoDialog> dialog;
    return dialog;
}

} // namespace

// Returns the German text when the planner runs in German, otherwise the English one; both are
// UTF-8.
QString PhotoDialog::tr2(const char* de, const char* en) const
{
    return m_p.german() ? QString::fromUtf8(de) : QString::fromUtf8(en);
}

PhotoDialog::PhotoDialog(planner::Planner& p, QWidget* parent) : QDialog(parent), m_p(p)
{
    setObjectName(QStringLiteral("dialogFOTO"));
    setWindowTitle(tr2("Foto", "Photo"));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("comboFOTOGROESSE"));
    for (const QSize& size : kSizes)
        m_size->addItem(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()));
    // The "as the 3D view" entry exists only when both viewer sides reach photo::kMinSide. It sits
    // at the index just past kSizes, which chosenSize maps to the viewer's size.
    if (m_p.viewerWidth >= photo::kMinSide && m_p.viewerHeight >= photo::kMinSide)
        m_size->addItem(tr2("wie die 3D-Ansicht (%1 × %2)", "as the 3D view (%1 × %2)").arg(m_p.viewerWidth).arg(m_p.viewerHeight));
    form->addRow(tr2("Größe:", "Size:"), m_size);

    auto* quality = new QHBoxLayout;
    m_byTime = new QRadioButton(tr2("Zeit", "Time"), this);
    m_seconds = new QSpinBox(this);
    m_seconds->setRange(5, 3600);
    m_seconds->setValue(60);
    m_seconds->setSuffix(QStringLiteral(" s"));
    auto* bySamples = new QRadioButton(tr2("Abtastungen je Bildpunkt", "Samples per pixel"), this);
    m_samples = new QSpinBox(this);
    m_samples->setRange(1, 100000);
    m_samples->setValue(64);
    // Time is the default mode, so the samples box starts disabled to match.
    m_byTime->setChecked(true);
    m_samples->setEnabled(false);
    // Both radio buttons share this parent and are auto-exclusive, so m_byTime toggles on every
    // switch. One handler is enough to enable exactly one of the two spin boxes.
    connect(m_byTime, &QRadioButton::toggled, this, [this](bool time) {
        m_seconds->setEnabled(time);
        m_samples->setEnabled(!time);
    });
    quality->addWidget(m_byTime);
    quality->addWidget(m_seconds);
    quality->addSpacing(12);
    quality->addWidget(bySamples);
    quality->addWidget(m_samples);
    quality->addStretch(1);
    form->addRow(tr2("Qualität:", "Quality:"), quality);

    m_lighting = new QComboBox(this);
    m_lighting->addItem(tr2("Tageslicht (sonnig)", "Daylight (sunny)"), int(photo::Lighting::Daylight));
    m_lighting->addItem(tr2("bewölkt", "Cloudy"), int(photo::Lighting::Cloudy));
    m_lighting->addItem(tr2("Kunstlicht", "Artificial light"), int(photo::Lighting::Artificial));
    // Preselects the lighting that photo::presetLighting derives from the planner.
    m_lighting->setCurrentIndex(m_lighting->findData(int(photo::presetLighting(m_p))));
    form->addRow(tr2("Licht:", "Light:"), m_lighting);
    layout->addLayout(form);

    m_picture = new QLabel(this);
    m_picture->setMinimumSize(kPreviewSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("background: #202020; color: #c0c0c0;"));
    m_picture->setText(tr2("Das Foto erscheint hier und wird mit der Zeit feiner.",
                           "The photo appears here and refines over time."));
    layout->addWidget(m_picture, 1);

    m_progress = new QProgressBar(this);
    // A scale of 0 to 1000 gives the bar steps of a tenth of a percent.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    layout->addWidget(m_status);

    m_addToPrint = new QCheckBox(tr2("Als Seite in Ausdruck und PDF aufnehmen", "Add as a page to the print and PDF"), this);
    m_addToPrint->setEnabled(false);
    // While checked, the planner's imageFOTO holds the current photo; unchecking clears it.
    connect(m_addToPrint, &QCheckBox::toggled, this, [this](bool add) { m_p.imageFOTO = add ? m_photo : QImage(); });
    layout->addWidget(m_addToPrint);

    auto* buttons = new QHBoxLayout;
    m_render = new QPushButton(tr2("Foto erstellen", "Render photo"), this);
    m_cancel = new QPushButton(tr2("Abbrechen", "Cancel"), this);
    m_save = new QPushButton(tr2("Speichern…", "Save…"), this);
    m_close = new QPushButton(tr2("Schließen", "Close"), this);
    m_render->setDefault(true);
    buttons->addWidget(m_render);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_render, &QPushButton::clicked, this, &PhotoDialog::start);
    connect(m_cancel, &QPushButton::clicked, this, &PhotoDialog::stop);
    connect(m_save, &QPushButton::clicked, this, &PhotoDialog::saveClicked);
    connect(m_close, &QPushButton::clicked, this, [this] {
        discard();
        close();
    });
    setRunning(false);
    m_save->setEnabled(false);
}

// Discards any running render and joins the worker before the members it uses are destroyed.
PhotoDialog::~PhotoDialog()
{
    discard();
}

// Setting m_discard makes the worker skip developing the picture. The cancel call ends the render,
// and the join waits for the thread to return.
void PhotoDialog::discard()
{
    m_discard = true;
    if (m_tracer)
        m_tracer->cancel();
    joinWorker();
}

// Indices inside kSizes give that fixed size. Any other index (the viewer entry) gives the
// viewer's size, clamped to photo::kMaxWidth and photo::kMaxHeight.
QSize PhotoDialog::chosenSize() const
{
    const int index = m_size->currentIndex();
    if (index >= 0 && index < int(std::size(kSizes)))
        return kSizes[index];
    return {std::min(m_p.viewerWidth, photo::kMaxWidth), std::min(m_p.viewerHeight, photo::kMaxHeight)};
}

// Save and "add to print" become available only while idle and once a photo exists.
void PhotoDialog::setRunning(bool running)
{
    m_render->setEnabled(!running);
    m_cancel->setEnabled(running);
    m_size->setEnabled(!running);
    m_seconds->setEnabled(!running && m_byTime->isChecked());
    m_samples->setEnabled(!running && !m_byTime->isChecked());
    m_byTime->setEnabled(!running);
    m_lighting->setEnabled(!running);
    m_save->setEnabled(!running && !m_photo.isNull());
    m_addToPrint->setEnabled(!running && !m_photo.isNull());
}

void PhotoDialog::start()
{
    if (running())
        return;
    // A previous worker that has finished must be joined before m_worker is assigned again:
    // assigning to a joinable std::thread calls std::terminate.
    joinWorker();
    const auto lighting = photo::Lighting(m_lighting->currentData().toInt());
    photo::KitchenScene kitchen;
    {
        // The scene is copied on the window's thread, between the planner's own long jobs.
        const planner::LongJob job(m_p);
        // If the planner refuses the long job, nothing starts and the dialog stays idle.
        if (job.refused())
            return;
        kitchen = photo::kitchenScene(m_p, lighting);
    }
    if (kitchen.note)
        m_p.ui.message(planner::text(m_p, *kitchen.note));
    // The tracer takes over the scene. If it reports an error, it is dropped and no worker is
    // started.
    m_tracer = std::make_unique<photo::Tracer>(std::move(kitchen.scene));
    if (!m_tracer->error().isEmpty()) {
        m_p.ui.message(tr2("Das Foto kann nicht berechnet werden: %1", "The photo cannot be rendered: %1").arg(m_tracer->error()));
        m_tracer.reset();
        return;
    }
    photo::RenderSettings settings;
    const QSize size = chosenSize();
    settings.width = size.width();
    settings.height = size.height();
    settings.clampLuminance = photo::kClampLuminance;
    settings.background = true;
    if (m_byTime->isChecked()) {
        const double seconds = m_seconds->value();
        // Leaves headroom within the chosen time. For example, 60 s gives max(60 × 0.93 − 1, 30) =
        // 54.8 s, while 5 s gives max(3.65, 2.5) = 3.65 s.
        settings.seconds = std::max(seconds * 0.93 - 1.0, seconds * 0.5);
        settings.samples = 0;
    } else {
        settings.samples = m_samples->value();
    }
    // Unchecking fires the toggled handler only if the box was checked, which clears imageFOTO so
    // that an older photo does not stay in the print.
    m_addToPrint->setChecked(false);
    m_progress->setValue(0);
    m_status->setText(tr2("Das Foto wird berechnet…", "Rendering the photo…"));
    m_done = false;
    m_discard = false;
    setRunning(true);
    // A raw pointer for the worker: m_tracer keeps owning the tracer and is replaced only in
    // start, after joinWorker.
    photo::Tracer* tracer = m_tracer.get();
    m_worker = std::thread([this, tracer, settings] {
        yieldToTheWindow();
        // Runs on the worker thread. The preview is made and scaled there, then handed to the
        // window thread by a queued call with the dialog as context.
        tracer->render(settings, [this, tracer](const photo::RenderProgress& progress) {
            const QImage preview = photo::previewPhoto(*tracer).scaled(kPreviewSize * 2, Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation);
            QMetaObject::invokeMethod(this, [this, progress, preview] { showProgress(progress, preview); },
                                      Qt::QueuedConnection);
        });
        // What the passes gathered is developed even when cancelled: Esc keeps the picture so far.
        const QImage photo = tracer->samples() > 0 && !m_discard ? photo::developPhoto(*tracer) : QImage();
        const int samples = tracer->samples();
        const bool cancelled = tracer->cancelled();
        // Set before posting the result, so progress calls still queued behind it are ignored by
        // showProgress.
        m_done = true;
        QMetaObject::invokeMethod(this, [this, photo, samples, cancelled] { showFinished(photo, samples, cancelled); },
                                  Qt::QueuedConnection);
    });
}

// A null image leaves the previous picture in place; others are scaled to the label's current
// size.
void PhotoDialog::showPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    m_picture->setPixmap(QPixmap::fromImage(picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PhotoDialog::showProgress(const photo::RenderProgress& progress, const QImage& preview)
{
    if (m_done)
        return;
    showPicture(preview);
    // The bar shows the elapsed share of the estimated total; for example, 15 s elapsed and 45 s
    // remaining give 250 of 1000.
    const double total = progress.elapsed + progress.remaining;
    m_progress->setValue(total > 0.0 ? int(std::lround(1000.0 * progress.elapsed / total)) : 0);
    if (progress.samples >= progress.target)
        m_status->setText(tr2("%1 Abtastungen je Bildpunkt: das Bild wird entwickelt…",
                              "%1 samples per pixel: developing the picture…").arg(progress.samples));
    else
        m_status->setText(tr2("%1 von %2 Abtastungen je Bildpunkt · noch etwa %3 s",
                              "%1 of %2 samples per pixel · about %3 s left")
                              .arg(progress.samples)
                              .arg(progress.target)
                              .arg(std::lround(progress.remaining)));
}

// The worker has already posted this call, so the join only waits for it to return. m_photo is
// replaced even by a null image.
void PhotoDialog::showFinished(const QImage& photo, int samples, bool cancelled)
{
    joinWorker();
    m_photo = photo;
    showPicture(photo);
    // After a cancel, the bar stays where the last progress left it.
    m_progress->setValue(cancelled ? m_progress->value() : 1000);
    if (photo.isNull())
        m_status->setText(tr2("Abgebrochen, bevor ein Bild entstand.", "Cancelled before a picture was made."));
    else if (cancelled)
        m_status->setText(tr2("Abgebrochen: das Foto mit %1 Abtastungen je Bildpunkt bleibt.",
                              "Cancelled: the photo with %1 samples per pixel is kept.").arg(samples));
    else
        m_status->setText(tr2("Fertig: %1 Abtastungen je Bildpunkt.", "Done: %1 samples per pixel.").arg(samples));
    setRunning(false);
}

void PhotoDialog::stop()
{
    if (!running())
        return;
    // The worker still develops the samples gathered so far. The cancel button stays disabled
    // until showFinished calls setRunning(false).
    m_tracer->cancel();
    m_cancel->setEnabled(false);
    m_status->setText(tr2("Angehalten: das Bild bis hierher wird entwickelt…", "Stopped: developing the picture so far…"));
}

void PhotoDialog::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void PhotoDialog::reject()
{
    // Esc stops a running photo and keeps it; only a second Esc closes the dialog.
    if (running()) {
        stop();
        return;
    }
    // The join happens before closing, so a finished worker is never left joinable.
    joinWorker();
    QDialog::reject();
}

bool PhotoDialog::saveTo(const QString& file)
{
    // savePhoto returns an error as a text pair in both languages, which planner::text turns into
    // the planner's language.
    if (const std::optional<planner::TextPair> error = photo::savePhoto(m_photo, file)) {
        m_p.ui.message(planner::text(m_p, *error));
        return false;
    }
    return true;
}

void PhotoDialog::saveClicked()
{
    if (m_photo.isNull())
        return;
    const QString jpeg = tr2("JPEG-Bilder (*.jpg *.jpeg)", "JPEG pictures (*.jpg *.jpeg)");
    const QString png = tr2("PNG-Bilder (*.png)", "PNG pictures (*.png)");
    // Falls back to the documents folder when the system has no pictures folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, tr2("Foto speichern", "Save photo"), folder, jpeg + QStringLiteral(";;") + png);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added below, before the question whether to replace: the question is about the file written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(QStringLiteral("Kueche.jpg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The suffix follows the chosen filter: PNG when the PNG filter is selected, JPEG otherwise.
    // The overwrite question below is asked about this final name.
    const QString file = photo::withPhotoSuffix(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter() == png);
    if (QFileInfo::exists(file)
        && QMessageBox::question(this, windowTitle(),
                                 tr2("„%1“ gibt es schon. Ersetzen?", "\"%1\" already exists. Replace it?")
                                     .arg(QDir::toNativeSeparators(file)))
               != QMessageBox::Yes)
        return;
    if (saveTo(file))
        m_status->setText(tr2("Gespeichert: %1", "Saved: %1").arg(QDir::toNativeSeparators(file)));
}

void showPhotoDialog(planner::Planner& p, QWidget* window)
{
    QPointer<PhotoDialog>& dialog = openDialog();
    if (!dialog) {
        // Parented to the main window and deleted on close, which runs the destructor's discard.
        // Later calls reuse the open dialog and only raise it.
        dialog = new PhotoDialog(p, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace duxo::ui
