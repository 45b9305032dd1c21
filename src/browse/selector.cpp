/*
 * A read-only view over queryALIST for the thumbnail selector, plus the selector's mouse and
 * match-code events. Row count and current row map straight onto dataset positions, and moving the
 * current row notifies listeners with Change::Current. cell() briefly moves the dataset to the
 * painted row and puts it back through KeepRecord, so painting never moves the user's selection.
 * Thumbnails come from queryTHUMB through one JpgImage, made on first use and made again only when
 * the dataset object changes. The match-code search reopens queryALIST with a language-specific
 * query, then shows or hides the selector and reports Change::Rows.
 */
#include "selector.h"

#include "browser.h"

#include "catalogue/datasets.h"
#include "catalogue/queries.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"

namespace duxo::browse {

namespace {

const QString kSelector = QStringLiteral("selector");

// Null when there is no data or the list is not open, so rowCount gives 0, currentRow gives -1 and
// cell gives an empty cell.
catalogue::Dataset* selectorList(const planner::Planner& p)
{
    return p.data && p.data->queryALIST.isOpen() ? &p.data->queryALIST : nullptr;
}

// Puts a dataset back on the record it stood on, also when that was past the last one.
class KeepRecord {
public:
    explicit KeepRecord(catalogue::Dataset& dataset)
        : m_dataset(dataset)
        , m_row(dataset.position())
    {
    }
    ~KeepRecord()
    {
        // When the saved row cannot be reached, such as a position past the last record, the list
        // is moved to the last record and stepped once past it. That puts it back at end-of-file.
        if (!m_dataset.moveTo(m_row) && m_dataset.moveTo(m_dataset.count() - 1))
            m_dataset.next();
    }
    // The destructor repositions the dataset, so a copy would restore it a second time.
    KeepRecord(const KeepRecord&) = delete;
    KeepRecord& operator=(const KeepRecord&) = delete;

private:
    catalogue::Dataset& m_dataset;
    int m_row;
};

bool isSettingInUse(const planner::CurrentSettings& s, const QString& artnrneu)
{
    // Compares exact strings against these nine current settings; a match fills the cell with the
    // highlight colour.
    for (const QString* setting : {&s.aktFRONT, &s.aktAPL, &s.aktKORPUS, &s.aktREGAL, &s.aktNISCHE,
                                   &s.aktDEKOFARBE, &s.aktLH, &s.aktFLIESE, &s.aktGRIFF})
        if (artnrneu == *setting)
            return true;
    return false;
}

QString description(const planner::Planner& p, const catalogue::Dataset& record)
{
    const QString t1 = record.text(p.german() ? QStringLiteral("T1") : QStringLiteral("T1E"));
    const QString t2 = record.text(p.german() ? QStringLiteral("T2") : QStringLiteral("T2E"));
    // T2 is appended after a carriage return only when it is non-empty: "Zwei" and "zweite" give
    // "Zwei\rzweite", and "Eins" with no T2 stays "Eins".
    return t2.isEmpty() ? t1 : t1 + u'\r' + t2;
}

void matchCodeSearch(planner::Planner& p)
{
    if (!p.data)
        return;
    const QString text = p.controls.text(QStringLiteral("editMATCHCODE"));
    catalogue::Dataset& alist = p.data->queryALIST;
    // The query text is replaced only while the dataset is closed, then it is opened again.
    alist.close();
    alist.setQuery(p.german() ? catalogue::matchCodeQueryDE(text) : catalogue::matchCodeQueryEN(text));
    // A failed open is reported in the planner's language, and the visibility and row updates
    // still follow.
    if (!alist.open())
        p.ui.message(alist.lastError().text(p.SPRACHE));
    p.controls.setVisible(kSelector, !alist.isEmpty());
    // Rows, the current row and every cell may all differ now, so the view must rebuild.
    browser(p).selector.rowsChanged();
}

} // namespace

Selector::Selector(planner::Planner& p)
    : m_p(p)
{
}

int Selector::rowCount() const
{
    const catalogue::Dataset* alist = selectorList(m_p);
    return alist ? alist->count() : 0;
}

int Selector::currentRow() const
{
    const catalogue::Dataset* alist = selectorList(m_p);
    // At end-of-file no record is current, so no cell is drawn as selected.
    return alist && !alist->eof() ? alist->position() : -1;
}

void Selector::setCurrentRow(int row)
{
    catalogue::Dataset* alist = selectorList(m_p);
    // Notifies only on a real move. Choosing the row that is already current, or a row moveTo
    // refuses, sends nothing.
    if (alist && row != alist->position() && alist->moveTo(row))
        notify(Change::Current);
}

SelectorCell Selector::cell(int row) const
{
    catalogue::Dataset* alist = selectorList(m_p);
    if (!alist || row < 0 || row >= alist->count())
        return {};
    SelectorCell c;
    // Read before the dataset moves; after moveTo(row) every cell would look current.
    c.current = row == alist->position();
    // Declared before the move, so the old position comes back on every return below.
    const KeepRecord keep(*alist);
    alist->moveTo(row);

    c.ARTNRNEU = alist->text(QStringLiteral("ARTNRNEU"));
    c.inUse = isSettingInUse(m_p.settings, c.ARTNRNEU);
    // Stays false when there is no current article. Otherwise the article's ARTNRNEU from INFO is
    // compared with the cell's.
    if (const engine::Node* article = m_p.currentArticle())
        c.currentArticle = c.ARTNRNEU == scene::INFO(m_p, article, QStringLiteral("ARTNRNEU")).toString();
    c.thumbnail = thumbnail(alist->text(QStringLiteral("THUMBIDENT")));
    c.description = description(m_p, *alist);
    const QString kz = alist->text(QStringLiteral("KZ"));
    c.descriptionBelow = kz.contains(u'I');
    if (kz.contains(u'Ü'))
        c.extraDeep = planner::text(m_p, planner::texts::extraDeep);
    c.isNew = kz.contains(u'F');
    return c;
}

QImage Selector::thumbnail(const QString& ident) const
{
    if (!m_p.data)
        return {};
    catalogue::Dataset& thumbs = m_p.data->queryTHUMB;
    // The cached decoder belongs to a single dataset object; if data now holds a different
    // queryTHUMB, a fresh decoder (with its own count) replaces it.
    if (m_thumbnailSource != &thumbs) {
        m_thumbnails = std::make_unique<catalogue::JpgImage>(thumbs, QStringLiteral("THUMB"));
        m_thumbnailSource = &thumbs;
    }
    // Falls back to the "FRAGEZEICHEN" thumbnail; when even that is missing, the result is an
    // empty image.
    if (!thumbs.locate(QStringLiteral("IDENT"), ident)
        && !thumbs.locate(QStringLiteral("IDENT"), QStringLiteral("FRAGEZEICHEN")))
        return {};
    return m_thumbnails->picture();
}

int Selector::thumbnailDecodes() const
{
    // Zero until the first thumbnail request creates the decoder.
    return m_thumbnails ? m_thumbnails->decodeCount() : 0;
}

void Selector::rowsChanged()
{
    notify(Change::Rows);
}

void Selector::repaint()
{
    notify(Change::Cells);
}

void Selector::notify(Change change) const
{
    // Listeners are called in the order they were added.
    for (const Listener& listener : m_listeners)
        listener(change);
}

void selectorMouseDown(planner::Planner& p)
{
    p.dragstart = true;
    // Both flags are set; the release clears only dragstart.
    p.mausdown = true;
}

void selectorMouseUp(planner::Planner& p)
{
    p.dragstart = false;
    // The drag is over; a "not allowed" shown over the plan goes with it.
    p.screenCursor = planner::Cursor::Default;
}

void editMATCHCODEChange(planner::Planner& p)
{
    // Change and Enter run the same search, so focusing the field repeats the last search.
    matchCodeSearch(p);
}

void editMATCHCODEEnter(planner::Planner& p)
{
    matchCodeSearch(p);
}

} // namespace duxo::browse
