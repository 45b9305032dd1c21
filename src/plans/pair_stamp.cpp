/*
 * Detects whether a plan pair on disk has changed since this planner opened or saved it. pairStamp
 * joins stat data for the header and its position file with a SHA-256 of the header's bytes.
 * rememberPair stores that stamp and the file name in the planner. Before a save,
 * askBeforeSavingOver compares a fresh stamp with the stored one and asks what to do when they
 * differ.
 */
#include "plans/pair_stamp.h"

#include "plans/plan_pair.h"
#include "plans/safe_files.h"

#include "planner/state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace duxo::plans {

namespace {

QString fileStamp(const QString& file)
{
    struct stat status {};
    // A file that stat cannot reach stamps as "-", so a file that stays missing still compares
    // equal.
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return QStringLiteral("-");
    // Size, inode, modification time to the nanosecond, and device: a rewrite that changes any of
    // these changes the stamp.
    return QStringLiteral("%1:%2:%3.%4:%5")
        .arg(status.st_size)
        .arg(status.st_ino)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec)
        .arg(status.st_dev);
}

} // namespace

QString pairStamp(const QString& headerFile)
{
    QFile header;
    if (openRegularFile(header, headerFile))
        return {};
    // Hashed as it is read, never held whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&header);
    const QString positions = positionFileName(headerFile);
    // A plan whose position file has no name takes "-" in the middle part.
    return QStringLiteral("%1 %2 %3")
        .arg(fileStamp(headerFile), positions.isEmpty() ? QStringLiteral("-") : fileStamp(positions),
             QString::fromLatin1(hash.result().toHex()));
}

void rememberPair(planner::Planner& p, const QString& headerFile)
{
    p.pairFile = headerFile;
    p.pairStamp = headerFile.isEmpty() ? QString() : pairStamp(headerFile);
}

SaveOver askBeforeSavingOver(planner::Planner& p, const QString& headerFile)
{
    // Only a save over the very pair remembered is checked; with no stamp or another file, the
    // save writes at once.
    if (p.pairStamp.isEmpty() || !sameFile(p.pairFile, headerFile))
        return SaveOver::Write;
    const QString now = pairStamp(headerFile);
    // A header that has vanished or cannot be read gives an empty stamp and is written without
    // asking.
    if (now.isEmpty() || now == p.pairStamp)
        return SaveOver::Write;
    const QString shown = QDir::toNativeSeparators(headerFile);
    const QString question =
        p.tr(QStringLiteral("Die Planung „%1“ wurde geändert, seit dieser Planer sie geöffnet oder gespeichert hat "
                            "(vielleicht von einem zweiten Planer). Speichern ersetzt diese Änderungen.\r\r"
                            "Ja: überschreiben\rNein: unter einem anderen Namen speichern\rAbbrechen: nicht speichern")
                 .arg(shown),
             QStringLiteral("The plan \"%1\" has changed since this planner opened or saved it (perhaps in a second "
                            "planner). Saving replaces those changes.\r\r"
                            "Yes: overwrite it\rNo: save under another name\rCancel: do not save")
                 .arg(shown));
    switch (p.ui.question(question, true)) {
    case planner::Answer::Yes:
        return SaveOver::Write;
    case planner::Answer::No:
        return SaveOver::ChooseAnother;
    case planner::Answer::Cancel:
        break;
    }
    // Cancel leaves the plan unsaved.
    return SaveOver::Cancel;
}

} // namespace duxo::plans
