#include "plans/plan_pair.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"
#include "plans/safe_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace duxo::plans {

using planner::TextPair;

namespace {

// A plan of a thousand articles takes some hundred kilobytes; a table file far beyond that is no plan.
constexpr qint64 kMaxTableFileBytes = 16 * 1024 * 1024;

const QString kStampField = QString::fromLatin1(kPositionStampField);

TextPair cannotRead(const QString& file, const QString& reason)
{
    return aboutFile(file, QStringLiteral("Die Datei kann nicht gelesen werden (%1).").arg(reason),
                     QStringLiteral("The file cannot be read (%1).").arg(reason));
}

TextPair tooLarge(const QString& file, qint64 size)
{
    const auto mb = [](qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 1); };
    return aboutFile(file,
                     QStringLiteral("Die Datei ist mit %1 MB zu groß für eine Planung (höchstens %2 MB).")
                         .arg(mb(size), mb(kMaxTableFileBytes)),
                     QStringLiteral("At %1 MB the file is too large for a plan (at most %2 MB).")
                         .arg(mb(size), mb(kMaxTableFileBytes)));
}

TextPair noPositionFile(const QString& file)
{
    return aboutFile(file, QStringLiteral("Unter diesem Namen kann keine Planung liegen, denn die Positionsdatei "
                                          "(.POS) hätte keinen eigenen Namen daneben."),
                     QStringLiteral("No plan can have this name, for its position file (.POS) would have no name "
                                    "of its own beside it."));
}

TextPair foreignPositions(const QString& header, const QString& positions)
{
    const QString name = QFileInfo(positions).fileName();
    return aboutFile(header,
                     QStringLiteral("Die Positionsdatei „%1“ gehört nicht zu diesem Planungskopf (sie wurde ersetzt "
                                    "oder stammt aus einer anderen Planung).")
                         .arg(name),
                     QStringLiteral("The position file \"%1\" does not belong to this plan header (it was replaced "
                                    "or comes from another plan).")
                         .arg(name));
}

const TextPair kInterruptedTookNew{
    QStringLiteral("Das letzte Speichern dieser Planung wurde unterbrochen. Die neu gespeicherte Planung war "
                   "vollständig auf dem Datenträger und wird geöffnet."),
    QStringLiteral("The last save of this plan was interrupted. The newly saved plan was complete on the disk and "
                   "is opened.")};
const TextPair kInterruptedTookOld{
    QStringLiteral("Das letzte Speichern dieser Planung wurde unterbrochen. Geöffnet wird die Planung, wie sie "
                   "vorher gespeichert war."),
    QStringLiteral("The last save of this plan was interrupted. The plan is opened as it was saved before.")};

struct Failure {
    QString file;
    int code = 0;
};

// Named after the file the user chose: the files a save writes on the way are none of the user's business.
TextPair notSaved(const QString& headerFile, const Failure& failure, bool previousKept)
{
    const TextPair reason = failureReason(failure.code);
    QString de = QStringLiteral("Die Planung wurde nicht gespeichert (%1).").arg(reason.de);
    QString en = QStringLiteral("The plan was not saved (%1).").arg(reason.en);
    if (previousKept) {
        de += QStringLiteral(" Die bisherigen Dateien bleiben erhalten.");
        en += QStringLiteral(" The previous files are kept.");
    }
    return aboutFile(headerFile, de, en);
}

// --- durable file operations ---------------------------------------------------------------------

using Result = std::optional<Failure>;

Result failed(const QString& file)
{
    return Failure{file, errno};
}

// Writes every byte and syncs them to the disk; a short write, a failed sync or close is a failure.
Result writeDurably(const QString& file, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(file);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const Failure failure{file, n < 0 ? errno : EIO};
            ::close(fd);
            return failure;
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        const Failure failure{file, errno};
        ::close(fd);
        return failure;
    }
    if (::close(fd) != 0)
        return failed(file);
    return std::nullopt;
}

// Makes the folder's entries (names created, renamed, removed) durable.
Result syncFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(folder);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const Failure failure{folder, errno};
    ::close(fd);
    return synced ? Result() : failure;
}

// Renames atomically, replacing `to`; durable only once the folder is synced.
Result rename(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return failed(to);
    return std::nullopt;
}

Result move(const QString& from, const QString& to)
{
    if (Result failure = rename(from, to))
        return failure;
    return syncFolder(to);
}

bool exists(const QString& file)
{
    return QFileInfo::exists(file);
}

void removeIfThere(const QString& file)
{
    if (exists(file))
        QFile::remove(file);
}

// --- the stamp that links a header to its position file ------------------------------------------

QString stampOf(const QByteArray& positionBytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(positionBytes, QCryptographicHash::Sha256).toHex());
}

void setStamp(Table& header, const QString& stamp)
{
    int column = header.columnIndex(kStampField);
    if (column < 0) {
        header.columns.append(textColumn(kStampField, quint32(stamp.size())));
        column = int(header.columns.size()) - 1;
        for (Row& row : header.rows)
            row.values.resize(header.columns.size());
    }
    for (Row& row : header.rows)
        row.values[column] = stamp;
}

// The stamp of the header's first row, taken out of the table; empty for a header saved without one.
QString takeStamp(Table& header)
{
    const int column = header.columnIndex(kStampField);
    if (column < 0)
        return {};
    const QString stamp = header.rows.isEmpty() ? QString() : header.rows.first().values.value(column).toString();
    header.columns.removeAt(column);
    for (Row& row : header.rows) {
        if (column < row.values.size())
            row.values.removeAt(column);
        if (column < row.originals.size())
            row.originals.removeAt(column);
    }
    return stamp;
}

// --- reading -------------------------------------------------------------------------------------

std::variant<QByteArray, TextPair> readBounded(const QString& file)
{
    QFile in;
    if (std::optional<TextPair> refused = openRegularFile(in, file))
        return *refused;
    if (in.size() > kMaxTableFileBytes)
        return tooLarge(file, in.size());
    // Read in pieces: asking for the most a file may hold would take that much memory for every file.
    QByteArray bytes;
    bytes.reserve(in.size() + 1);
    while (bytes.size() <= kMaxTableFileBytes) {
        const QByteArray piece = in.read(std::min<qint64>(1024 * 1024, kMaxTableFileBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (in.error() != QFileDevice::NoError)
        return cannotRead(file, in.errorString());
    if (bytes.size() > kMaxTableFileBytes)
        return tooLarge(file, bytes.size());
    return bytes;
}

std::variant<Table, TextPair> parse(const QString& file, const QByteArray& bytes)
{
    AdtgReadResult read = readAdtg(bytes);
    if (!read.ok())
        return aboutFile(file, read.error->german, read.error->english);
    return std::move(read.table);
}

// A header file and a position file that may make up a plan, and whether they are the plan of a save
// that got further than the pair in place.
struct Candidate {
    QString header;
    QString positions;
    bool isNew;
};

// What can be opened at a pair's name, and why not when nothing can.
struct Resolution {
    std::optional<Candidate> taken;
    PairRead read;
    TextPair error;
};

// Reads a candidate; a header saved with a stamp takes only the position file whose bytes match it. A
// header without one (saved before stamps) takes its own position file or, in its place, the backup.
std::variant<PairRead, TextPair> readCandidate(const PairFiles& files, const Candidate& c)
{
    std::variant<QByteArray, TextPair> headerBytes = readBounded(c.header);
    if (auto* error = std::get_if<TextPair>(&headerBytes))
        return *error;
    std::variant<Table, TextPair> header = parse(c.header, std::get<QByteArray>(headerBytes));
    if (auto* error = std::get_if<TextPair>(&header))
        return *error;
    std::variant<QByteArray, TextPair> positionBytes = readBounded(c.positions);
    if (auto* error = std::get_if<TextPair>(&positionBytes))
        return *error;
    PairRead read;
    read.header = std::move(std::get<Table>(header));
    const QString stamp = takeStamp(read.header);
    const bool belongs = stamp.isEmpty() ? c.header == files.header
                                         : stamp == stampOf(std::get<QByteArray>(positionBytes));
    if (!belongs)
        return foreignPositions(c.header, c.positions);
    std::variant<Table, TextPair> positions = parse(c.positions, std::get<QByteArray>(positionBytes));
    if (auto* error = std::get_if<TextPair>(&positions))
        return *error;
    read.positions = std::move(std::get<Table>(positions));
    return read;
}

bool hasLeftovers(const PairFiles& files)
{
    return exists(files.newHeader) || exists(files.newPositions) || exists(files.oldPositions);
}

// The newest complete plan on disk: a new header with the position file already in place or still
// beside it, then the pair itself, then the old header with the kept old position file.
Resolution resolve(const PairFiles& files)
{
    const bool newPlaced = exists(files.oldPositions);
    const std::array<Candidate, 4> candidates{{{files.newHeader, files.positions, true},
                                               {files.newHeader, files.newPositions, true},
                                               {files.header, files.positions, newPlaced},
                                               {files.header, files.oldPositions, false}}};
    Resolution r;
    std::optional<TextPair> pairError;
    for (const Candidate& c : candidates) {
        // The pair itself is always tried, so that its error is the one told when nothing opens.
        const bool isPair = c.header == files.header && c.positions == files.positions;
        if (!isPair && (!exists(c.header) || !exists(c.positions)))
            continue;
        std::variant<PairRead, TextPair> read = readCandidate(files, c);
        if (auto* error = std::get_if<TextPair>(&read)) {
            if (isPair)
                pairError = *error;
            continue;
        }
        r.taken = c;
        r.read = std::move(std::get<PairRead>(read));
        return r;
    }
    r.error = *pairError;
    return r;
}

// Puts the files in order after an interrupted save, in an order that a crash in between leaves
// resolving to the same plan: first what could compete with the plan taken, then the renames.
void settle(const PairFiles& files, const Candidate& taken)
{
    if (taken.header == files.newHeader) {
        if (taken.positions != files.positions && move(taken.positions, files.positions))
            return;
        if (move(files.newHeader, files.header))
            return;
        removeIfThere(files.newPositions);
        removeIfThere(files.oldPositions);
    } else {
        removeIfThere(files.newHeader);
        removeIfThere(files.newPositions);
        if (taken.positions == files.oldPositions && move(files.oldPositions, files.positions))
            return;
        removeIfThere(files.oldPositions);
    }
    syncFolder(files.header);
}

} // namespace

QString positionFileName(const QString& headerFile)
{
    const QString fileName = QFileInfo(headerFile).fileName();
    if (fileName.size() < 3 || fileName.endsWith(QStringLiteral("POS"), Qt::CaseInsensitive))
        return {};
    return headerFile.chopped(3) + QStringLiteral("POS");
}

PairFiles::PairFiles(const QString& headerFile)
    : header(headerFile)
    , positions(positionFileName(headerFile))
    , newHeader(headerFile + QStringLiteral(".new"))
    , newPositions(positions + QStringLiteral(".new"))
    , oldPositions(positions + QStringLiteral(".bak"))
{
}

TextPair aboutFile(const QString& file, const QString& de, const QString& en)
{
    return {QStringLiteral("„%1“: %2").arg(QDir::toNativeSeparators(file), de),
            QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(file), en)};
}

std::variant<Table, TextPair> readRecordsetFile(const QString& file)
{
    std::variant<QByteArray, TextPair> bytes = readBounded(file);
    if (auto* error = std::get_if<TextPair>(&bytes))
        return *error;
    return parse(file, std::get<QByteArray>(bytes));
}

std::variant<PairRead, TextPair> readPair(const QString& headerFile)
{
    const PairFiles files(headerFile);
    if (files.positions.isEmpty())
        return noPositionFile(headerFile);
    const bool interrupted = hasLeftovers(files);
    Resolution r = resolve(files);
    if (!r.taken)
        return r.error;
    if (interrupted) {
        r.read.notice = aboutFile(headerFile, (r.taken->isNew ? kInterruptedTookNew : kInterruptedTookOld).de,
                                  (r.taken->isNew ? kInterruptedTookNew : kInterruptedTookOld).en);
        settle(files, *r.taken);
    }
    return std::move(r.read);
}

// A save replaces the pair H, P (header, position file) in the steps of SaveStep. What is on disk when
// it stops (a crash, a power cut) before each step, and what opening makes of it:
//   WritePositions    the old pair as it was (or none).
//   WriteHeader       the old pair; P.new may be incomplete. Opening takes the old pair and removes P.new.
//   SyncFolder        the old pair; H.new and P.new complete but their names perhaps not yet durable.
//                     Opening takes the new plan from H.new + P.new if both are there, else the old pair.
//   KeepOldPositions  the old pair and the complete new one under .new. Opening takes the new one.
//   PlacePositions    H old, P.bak old, no P, H.new and P.new. Opening takes the new plan (H.new + P.new);
//                     were they unreadable, H + P.bak, the old plan.
//   PlaceHeader       H old, P new, P.bak old, H.new. Opening takes H.new + P, the new plan.
//   DropOldPositions  the new pair in place, P.bak left over. Opening takes the pair and removes P.bak.
// After the last step only the new pair is there. Every file is synced before it is renamed and the
// folder after every rename, so the disk never holds the steps in another order. A failing step (no
// crash) is undone at once: the .new files go, a moved position file comes back, the old pair stays.
std::optional<TextPair> writePair(const QString& headerFile, Table header, const Table& positions,
                                  const SaveCheckpoint& checkpoint)
{
    const PairFiles files(headerFile);
    if (files.positions.isEmpty())
        return noPositionFile(headerFile);
    // Leftovers of an interrupted save are settled first, so that this save starts from one pair.
    if (hasLeftovers(files)) {
        const Resolution r = resolve(files);
        if (r.taken) {
            settle(files, *r.taken);
        } else {
            removeIfThere(files.newHeader);
            removeIfThere(files.newPositions);
        }
    }

    const QByteArray positionBytes = writeAdtg(positions);
    setStamp(header, stampOf(positionBytes));
    const QByteArray headerBytes = writeAdtg(header);
    const bool hadPositions = exists(files.positions);

    // What has happened so far, for undoing a failed step.
    bool oldPositionsKept = false;
    bool headerPlaced = false;
    const auto renamed = [&files](const QString& from, const QString& to, bool& done) {
        if (Result failure = rename(from, to))
            return failure;
        done = true;
        return syncFolder(files.header);
    };
    bool positionsPlaced = false;
    const std::array<std::pair<SaveStep, std::function<Result()>>, 7> steps{{
        {SaveStep::WritePositions, [&] { return writeDurably(files.newPositions, positionBytes); }},
        {SaveStep::WriteHeader, [&] { return writeDurably(files.newHeader, headerBytes); }},
        {SaveStep::SyncFolder, [&] { return syncFolder(files.header); }},
        {SaveStep::KeepOldPositions,
         [&] { return hadPositions ? renamed(files.positions, files.oldPositions, oldPositionsKept) : Result(); }},
        {SaveStep::PlacePositions, [&] { return renamed(files.newPositions, files.positions, positionsPlaced); }},
        {SaveStep::PlaceHeader, [&] { return renamed(files.newHeader, files.header, headerPlaced); }},
        {SaveStep::DropOldPositions, [&] {
             // The new pair is in place; a backup that cannot go is settled by the next save or opening.
             if (oldPositionsKept && QFile::remove(files.oldPositions))
                 syncFolder(files.header);
             return Result();
         }},
    }};
    for (const auto& [step, run] : steps) {
        if (checkpoint && !checkpoint(step))
            return TextPair{QStringLiteral("unterbrochen"), QStringLiteral("interrupted")};
        if (const Result failure = run()) {
            // Only a folder that could not be synced after the header was placed leaves the new pair.
            if (!headerPlaced) {
                removeIfThere(files.newHeader);
                removeIfThere(files.newPositions);
                if (oldPositionsKept)
                    move(files.oldPositions, files.positions);
                else if (positionsPlaced)
                    removeIfThere(files.positions);
            }
            return notSaved(headerFile, *failure, !headerPlaced);
        }
    }
    return std::nullopt;
}

} // namespace duxo::plans
