/*
 * Keeps the dismissed planning-check findings in a text file named after the plan header, with the
 * header name's last three characters replaced by CHK. readDismissals accepts the file only when
 * its first line is the marker. writeDismissals writes the marker and then the findings, sorted,
 * one per line, or removes the file when none are left.
 */
#include "dismissals.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace duxo::plans {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("DUXO planning check 1");
// Far more than any plan dismisses: a larger file is not ours.
constexpr qint64 kMaxBytes = 1 << 20;

} // namespace

QString dismissalFileName(const QString& headerFile)
{
    // A name of three characters or fewer has no side file; otherwise the last three characters
    // are replaced whatever they are, so "PLAN1.HMZ" gives "PLAN1.CHK".
    if (headerFile.size() < 4)
        return {};
    return headerFile.chopped(3) + QStringLiteral("CHK");
}

QSet<QString> readDismissals(const QString& headerFile)
{
    QSet<QString> dismissed;
    QFile file(dismissalFileName(headerFile));
    // An empty name, a file over 1 MiB or one that will not open all read as nothing dismissed.
    if (file.fileName().isEmpty() || file.size() > kMaxBytes || !file.open(QIODevice::ReadOnly))
        return dismissed;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kFirstLine)
        return dismissed;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        // Only a trimmed line with exactly one tab counts as a finding.
        if (line.count(u'\t') == 1)
            dismissed.insert(line);
    }
    return dismissed;
}

std::optional<planner::TextPair> writeDismissals(const QString& headerFile, const QSet<QString>& dismissed)
{
    const QString name = dismissalFileName(headerFile);
    if (name.isEmpty())
        return std::nullopt;
    if (dismissed.isEmpty()) {
        if (!QFile::exists(name) || QFile::remove(name))
            return std::nullopt;
        return planner::TextPair{
            QStringLiteral("„%1“ kann nicht gelöscht werden.").arg(QDir::toNativeSeparators(name)),
            QStringLiteral("\"%1\" cannot be removed.").arg(QDir::toNativeSeparators(name))};
    }
    QStringList lines(dismissed.cbegin(), dismissed.cend());
    // Sorting writes the same set the same way, whatever its order.
    lines.sort();
    // QSaveFile replaces the file only at commit, so a failed write leaves the old one in place.
    QSaveFile file(name);
    QByteArray bytes = kFirstLine + '\n';
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return planner::TextPair{
        QStringLiteral("Die ausgeblendeten Prüfhinweise können nicht in „%1“ gespeichert werden: %2")
            .arg(QDir::toNativeSeparators(name), file.errorString()),
        QStringLiteral("The dismissed check findings cannot be saved to \"%1\": %2")
            .arg(QDir::toNativeSeparators(name), file.errorString())};
}

} // namespace duxo::plans
