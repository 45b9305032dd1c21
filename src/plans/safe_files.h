#pragma once

#include "planner/texts.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace duxo::plans {

// Why a file operation failed (an errno value), in both languages: no space, no permission, a
// read-only disk and the like in words a user understands.
planner::TextPair failureReason(int code);

// "„file“ kann nicht geschrieben werden: reason" / "\"file\" cannot be written: reason".
planner::TextPair cannotWrite(const QString& file, const planner::TextPair& reason);

// Opens `file` for reading when it is a regular file (symbolic links followed). A named pipe, a device,
// a socket or a folder is refused without waiting on it: reading one would block the program for good
// or never end. Nothing when `in` is open, otherwise why not in both languages, naming the file.
std::optional<planner::TextPair> openRegularFile(QFile& in, const QString& file);

// Replaces `file` by `bytes` whole or not at all: the bytes are written and synced under a temporary
// name beside it, then renamed over it and the folder synced. Every write, sync and rename is checked;
// on a failure the temporary file goes, an earlier `file` stays as it was, and the reason is returned
// (failureReason).
std::optional<planner::TextPair> replaceFile(const QString& file, const QByteArray& bytes);

// Whether the two names lead to the same file: the same file on disk when both exist (links and other
// spellings included), otherwise the same absolute path. Empty names lead nowhere.
bool sameFile(const QString& a, const QString& b);

} // namespace duxo::plans
