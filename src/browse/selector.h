#pragma once

#include "catalogue/jpg_image.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::browse {

// Where a cell draws what, in pixels of its 198 x 93 cell.
namespace cell {
inline constexpr int kWidth = 198;
inline constexpr int kHeight = 93;
inline constexpr int kVisibleCells = 7;
inline constexpr QPoint kArtnrAt{2, 2};
inline constexpr QPoint kThumbnailAt{2, 15};
inline constexpr QPoint kBadgeAt{2, 15};
inline constexpr QRect kLabel{73, 14, 120, 74}; // the description beside the thumbnail, word-wrapped
inline constexpr QPoint kDescriptionBelowAt{2, 80};
inline constexpr QPoint kExtraDeepAt{2, 78};
inline constexpr QRgb kBackground = 0xff515151;  // RGB (81, 81, 81)
inline constexpr QRgb kCurrentCell = 0xff747474; // RGB (116, 116, 116): the current record
inline constexpr QRgb kHighlight = 0xff808080;   // RGB (128, 128, 128): an item in use
inline constexpr QRgb kExtraDeepColour = 0xffffc8c8;
} // namespace cell

// Everything one selector cell shows for its record of queryALIST.
struct SelectorCell {
    QString ARTNRNEU;    // drawn at kArtnrAt
    QImage thumbnail;    // THUMB by THUMBIDENT, else "FRAGEZEICHEN"; empty when neither is there
    QString description; // T1, CR, T2 (English: T1E, T2E); T1 alone when T2 is empty
    bool descriptionBelow = false; // KZ has "I": the description at kDescriptionBelowAt, no label
    QString extraDeep;   // KZ has "Ü": "Übertiefe!" / "extra deep!" at kExtraDeepAt, else empty
    bool isNew = false;  // KZ has "F": the "NEW" badge over the thumbnail
    bool inUse = false;  // ARTNRNEU is one of the current colour and handle settings: fill kHighlight
    bool currentArticle = false; // ARTNRNEU is the current article's: fill kHighlight
    bool current = false; // the current record of queryALIST: the selected cell
};

// The thumbnail selector over queryALIST: one row per record, the current record is the selected
// cell. Thumbnails are decoded when a cell asks for them, each once.
class Selector {
public:
    enum class Change {
        Rows,    // queryALIST runs another statement: rows, current row and cells may all differ
        Current, // the current row moved
        Cells,   // what cells show changed (settings in use, the current article)
    };
    using Listener = std::function<void(Change change)>;

    explicit Selector(planner::Planner& p);

    int rowCount() const;
    int currentRow() const;
    // The user selects a cell: its record becomes the current one.
    void setCurrentRow(int row);
    // What the cell of `row` shows; the current record stays where it is. A row out of range gives an
    // empty cell.
    SelectorCell cell(int row) const;
    // The thumbnail with that THUMB ident, or the "FRAGEZEICHEN" one when there is none; empty when
    // neither is there or the picture cannot be decoded.
    QImage thumbnail(const QString& ident) const;
    // How many thumbnails were decoded so far.
    int thumbnailDecodes() const;

    // Tells the view that queryALIST ran another statement; every routine here that changes it calls
    // this, so must any other caller that opens queryALIST.
    void rowsChanged();
    // Tells the view to repaint the cells (the selector's repaint after a pick).
    void repaint();
    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    void notify(Change change) const;

    planner::Planner& m_p;
    // Decodes each THUMB record once; made for the catalogue's thumbnail query when first asked.
    mutable std::unique_ptr<catalogue::JpgImage> m_thumbnails;
    mutable const catalogue::Dataset* m_thumbnailSource = nullptr;
    std::vector<Listener> m_listeners;
};

// Selector events: a press on a cell arms dragging it into the view (`dragstart`, `mausdown`), the
// release disarms it. The window moves the current row to the pressed cell first. The click is
// selectorClick (dispatch.h).
void selectorMouseDown(planner::Planner& p);
void selectorMouseUp(planner::Planner& p);

// The match-code search of `editMATCHCODE`, run on every change of its text and when it receives the
// focus: lists the records whose texts contain the field's text (German: T1, ARTNR, ARTNRNEU, T2;
// English: T1E, ARTNRNEU, T2E), letters without case. The selector is hidden when nothing is found
// and shown otherwise. The trees' selection and `aktKATPLANEN` stay.
void editMATCHCODEChange(planner::Planner& p);
void editMATCHCODEEnter(planner::Planner& p);

} // namespace duxo::browse
