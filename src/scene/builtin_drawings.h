#pragma once

#include <QImage>

#include <span>

// How the built-in pictures (builtin_pictures.h) are drawn. The build draws them once and embeds them,
// so that no start-up spends its time on them; the planner itself never calls these.
namespace duxo::scene::builtin {

struct Drawing {
    const char* name; // the picture's file in the resources, ":/builtin/<name>"
    QImage (*draw)();
};

std::span<const Drawing> drawings();

// An embedded picture as the build stores it: a header of four 32-bit words (width, height,
// QImage::Format, bytes per line) and the picture's lines.
QByteArray encodeRaw(const QImage& image);
// The picture over `bytes`, without a copy where the lines are aligned as QImage needs them; null when
// the bytes are no such picture. `bytes` must outlive the picture and every copy of it.
QImage decodeRaw(const uchar* bytes, qsizetype size);

} // namespace duxo::scene::builtin
