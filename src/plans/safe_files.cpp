/*
 * Wraps POSIX calls so plan files are read without blocking and replaced without being left
 * half-written, and turns each failure into a TextPair in both languages for the user.
 * openRegularFile opens without blocking, checks the opened descriptor with fstat and then hands
 * it to a QFile. replaceFile writes a uniquely named sibling, syncs it, renames it over the target
 * and syncs the folder. failureReason turns errno values into words for both paths, and cannotRead
 * and cannotWrite put the file's native path in front of them. sameFile compares device and inode,
 * and falls back to folder and name for files not yet created.
 */
#include "plans/safe_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace duxo::plans {

using planner::TextPair;

namespace {

// mode is the st_mode from fstat; any type not tested here gets the generic phrase.
TextPair kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return {QStringLiteral("eine benannte Pipe"), QStringLiteral("a named pipe")};
    if (S_ISDIR(mode))
        return {QStringLiteral("ein Ordner"), QStringLiteral("a folder")};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return {QStringLiteral("ein Gerät"), QStringLiteral("a device")};
    if (S_ISSOCK(mode))
        return {QStringLiteral("ein Socket"), QStringLiteral("a socket")};
    return {QStringLiteral("keine gewöhnliche Datei"), QStringLiteral("no ordinary file")};
}

// Puts the path, in native separators, before both texts, quoted the way each language quotes.
TextPair aboutFile(const QString& file, const QString& de, const QString& en)
{
    const QString shown = QDir::toNativeSeparators(file);
    return {QStringLiteral("„%1“: %2").arg(shown, de), QStringLiteral("\"%1\": %2").arg(shown, en)};
}

TextPair cannotRead(const QString& file, int code)
{
    const TextPair reason = failureReason(code);
    return aboutFile(file, QStringLiteral("Die Datei kann nicht gelesen werden (%1).").arg(reason.de),
                     QStringLiteral("The file cannot be read (%1).").arg(reason.en));
}

// Opens the folder that holds `file` and fsyncs it so that a rename into it survives a crash.
// False when the folder cannot be opened or synced, with errno left at the failure so the caller
// can pass it to failureReason.
bool syncFolderOf(const QString& file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // close may overwrite errno; saving and restoring it keeps the open or fsync failure for the
    // caller.
    const int code = errno;
    ::close(fd);
    errno = code;
    return synced;
}

// A name beside `file` that nothing else uses: hidden, and with this process and a counter in it.
QString temporaryNameFor(const QString& file)
{
    // Shared by every call and atomic, so two saves of one file in this process, even from
    // different threads, get different names. For example plan.dxo in process 812 gives
    // .plan.dxo.812-0.tmp, then .plan.dxo.812-1.tmp.
    static std::atomic<int> counter{0};
    const QFileInfo info(file);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3.tmp")
                                   .arg(info.fileName())
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(counter.fetch_add(1)));
}

} // namespace

// Common errno values get their own wording; any other code falls through to strerror's text,
// which is used unchanged for both languages.
TextPair failureReason(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return {QStringLiteral("kein Platz mehr auf dem Datenträger"), QStringLiteral("no space left on the disk")};
    case EACCES:
    case EPERM:
        return {QStringLiteral("keine Berechtigung"), QStringLiteral("no permission")};
    case EROFS:
        return {QStringLiteral("der Datenträger ist schreibgeschützt"), QStringLiteral("the disk is read-only")};
    case EFBIG:
        return {QStringLiteral("die Datei wäre zu groß"), QStringLiteral("the file would be too large")};
    case EIO:
        return {QStringLiteral("Ein-/Ausgabefehler des Datenträgers"), QStringLiteral("input/output error of the disk")};
    case ENOENT:
        return {QStringLiteral("Datei oder Ordner nicht gefunden"), QStringLiteral("no such file or folder")};
    case ENOTDIR:
        return {QStringLiteral("ein Teil des Pfades ist kein Ordner"), QStringLiteral("a part of the path is no folder")};
    case EISDIR:
        return {QStringLiteral("das ist ein Ordner"), QStringLiteral("that is a folder")};
    case ENAMETOOLONG:
        return {QStringLiteral("der Name ist zu lang"), QStringLiteral("the name is too long")};
    default:
        break;
    }
    // strerror returns text in the local 8-bit encoding, hence fromLocal8Bit.
    const QString text = QString::fromLocal8Bit(std::strerror(code));
    return {text, text};
}

TextPair cannotWrite(const QString& file, const TextPair& reason)
{
    const QString shown = QDir::toNativeSeparators(file);
    return {QStringLiteral("„%1“ kann nicht geschrieben werden: %2").arg(shown, reason.de),
            QStringLiteral("\"%1\" cannot be written: %2").arg(shown, reason.en)};
}

// The type is checked on the opened descriptor, not on the path, so the file cannot be swapped
// between the check and the open.
std::optional<TextPair> openRegularFile(QFile& in, const QString& file)
{
    // Without O_NONBLOCK opening a pipe waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotRead(file, errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int code = errno;
        ::close(fd);
        return cannotRead(file, code);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        const TextPair kind = kindOf(status.st_mode);
        return aboutFile(file,
                         QStringLiteral("Das ist %1, keine gewöhnliche Datei; sie wird nicht gelesen.").arg(kind.de),
                         QStringLiteral("This is %1, not an ordinary file; it is not read.").arg(kind.en));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    in.setFileName(file);
    // With AutoCloseHandle the QFile owns fd after a successful open; after a failed open it does
    // not, hence the explicit close.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return aboutFile(file, QStringLiteral("Die Datei kann nicht gelesen werden (%1).").arg(in.errorString()),
                         QStringLiteral("The file cannot be read (%1).").arg(in.errorString()));
    }
    return std::nullopt;
}

std::optional<TextPair> replaceFile(const QString& file, const QByteArray& bytes)
{
    const QString temporary = temporaryNameFor(file);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // O_EXCL makes the creation fail instead of reusing an existing file of that name.
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failureReason(errno);
    // Every failure after creation goes through here. It closes fd if it is still open and removes
    // the temporary file, so `file` is untouched until the rename.
    const auto failed = [&](int code, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporaryName.constData());
        return failureReason(code);
    };
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        // A write interrupted by a signal before it wrote anything is retried.
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-length write with bytes left would loop forever, so it is reported as EIO.
        if (n <= 0)
            return failed(n < 0 ? errno : EIO, true);
        // Short writes advance done, and the loop goes on until every byte is out.
        done += n;
    }
    // The data is synced before the rename, so the name never points at data not yet on disk.
    if (::fsync(fd) != 0)
        return failed(errno, true);
    // close can report a deferred write error. fd is gone either way, so failed must not close it
    // again.
    if (::close(fd) != 0)
        return failed(errno, false);
    if (::rename(temporaryName.constData(), QFile::encodeName(file).constData()) != 0)
        return failed(errno, false);
    // The folder sync makes the rename itself durable.
    if (!syncFolderOf(file))
        return failureReason(errno);
    return std::nullopt;
}

// Device and inode identify a file across hard links, symbolic links and different spellings of
// its path.
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    const bool firstThere = ::stat(QFile::encodeName(a).constData(), &first) == 0;
    const bool secondThere = ::stat(QFile::encodeName(b).constData(), &second) == 0;
    if (firstThere && secondThere)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // When one exists and the other does not, they cannot name the same file.
    if (firstThere != secondThere)
        return false;
    // Neither is there yet: the same name in the same folder, the folder found through its links.
    const QFileInfo left(a);
    const QFileInfo right(b);
    const QString leftFolder = QFileInfo(left.absolutePath()).canonicalFilePath();
    const QString rightFolder = QFileInfo(right.absolutePath()).canonicalFilePath();
    // A folder that cannot be resolved, for instance one that does not exist, gives an empty
    // canonicalFilePath. The cleaned absolute paths are compared then, with links unresolved.
    if (leftFolder.isEmpty() || rightFolder.isEmpty())
        return QDir::cleanPath(left.absoluteFilePath()) == QDir::cleanPath(right.absoluteFilePath());
    return leftFolder == rightFolder && left.fileName() == right.fileName();
}

} // namespace duxo::plans
