#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace duxo::ui {

// The catalogue's pictures the splash window shows: the brand logo and the thumbnails of a few
// articles of each range, by THUMB ident. Whatever the catalogue lacks stays empty and is left out.
struct SplashArt {
    QImage logo;
    QHash<QString, QImage> thumbnails;
};

// Reads the splash's pictures from the catalogue HMZ.VCD in `directory`, without keeping it open.
SplashArt readSplashArt(const QString& directory);

// Where the splash picture puts its parts, so the window can place its controls over them.
namespace splash {
inline constexpr QSize kSize{677, 549};
inline constexpr QRect kRangeA{24, 150, 304, 282};  // the range with handles, left
inline constexpr QRect kRangeS{349, 150, 304, 282}; // the handle-less range, right
inline constexpr int kGreetingTop = 100;
inline constexpr int kRadioTop = 440;
inline constexpr int kBottomTop = 480; // language buttons, later the loading label and progress bar
} // namespace splash

// The splash picture: the brand, and the two ranges side by side, each as a small kitchen drawn from
// its own thumbnails with its German and English name and its two carcass heights.
QImage drawSplashPicture(const SplashArt& art);

} // namespace duxo::ui
