#include "pages.h"

#include "drawing_pages.h"
#include "check_page.h"

#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "views/plan_dimensions.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace duxo::printing {

namespace {

const Box kHeaderFrame{1000, 1000, 28700, 2500};
const Box kLogoBox{1000, 1000, 4000, 2500};
const QPoint kCaptionAt{5000, 1400};
const QPoint kDateAt{25200, 1400};
const Box kPictureBox{1000, 3000, 28700, 20000};
constexpr int kLabelLeft = 1000;
constexpr int kValueLeft = 4500;
constexpr int kSettingsTop = 3000;
constexpr int kSettingLineHeight = 500;

const QString kArtnr = QStringLiteral("ARTNR");

// The logo's picture; none when the catalogue lacks it (the texture query would otherwise stay on
// another texture).
QImage logo(planner::Planner& p)
{
    if (!p.JPGImage || !p.data->queryTEXTURE.locate(QStringLiteral("IDENT"), QStringLiteral("DUXOLOGOSOLO")))
        return {};
    return p.JPGImage->picture();
}

Page header(planner::Planner& p, const QDate& today)
{
    Page page;
    page.frame(kHeaderFrame);
    page.picture(kLogoBox, logo(p));
    const planner::Control* window = p.controls.find(planner::kMainWindow);
    page.text(kCaptionAt, kHeaderFontSize, window ? window->caption : QString());
    // The chosen language's short date, whatever the machine's locale: a longer one runs past the frame.
    page.text(kDateAt, kHeaderFontSize, planner::numberLocale(p.german()).toString(today, QLocale::ShortFormat));
    return page;
}

// The catalogue fields of the article's text and note in the planner's language.
QString textField(const planner::Planner& p)
{
    return p.german() ? QStringLiteral("T1") : QStringLiteral("T1E");
}

QString noteField(const planner::Planner& p)
{
    return p.german() ? QStringLiteral("PHINWEIS") : QStringLiteral("PHINWEISE");
}

// The all-articles query on the record of `artnr`, or false when the catalogue has none: the caller
// then prints empty texts instead of those of the record the query stayed on.
bool locateArticle(planner::Planner& p, const QString& artnr)
{
    return p.data->queryALLEARTIKEL.locate(kArtnr, artnr);
}

QString articleText(planner::Planner& p, const QString& artnr)
{
    if (!locateArticle(p, artnr))
        return {};
    return p.data->queryALLEARTIKEL.text(textField(p));
}

void addSettings(planner::Planner& p, Page& page)
{
    int y = kSettingsTop;
    for (const planner::PrintedSetting& row : planner::printedSettings()) {
        const QString setting = *p.settings.byField(row.field);
        QString value = articleText(p, setting);
        if (row.field == u"GRIFF")
            value += planner::texts::printedHandleNumber + setting;
        page.text({kLabelLeft, y}, kBodyFontSize, planner::text(p, row.label));
        page.text({kValueLeft, y}, kBodyFontSize, value);
        y += kSettingLineHeight;
    }
}

// The list lines of the positions whose catalogue record is an article, numbered in table order. A
// position missing from the catalogue is listed without texts: it is part of the plan all the same.
QStringList articleLines(planner::Planner& p)
{
    const catalogue::Dataset& record = p.data->queryALLEARTIKEL;
    catalogue::TableDataset& pos = p.data->tablePOS;
    const QLocale numbers = planner::numberLocale(p.german());
    QStringList lines;
    for (pos.first(); !pos.eof(); pos.next()) {
        QString text;
        QString note;
        if (locateArticle(p, pos.text(kArtnr))) {
            if (record.text(QStringLiteral("TYP")) != u"ARTIKEL")
                continue;
            text = record.text(textField(p));
            note = record.text(noteField(p));
        }
        if (!note.isEmpty())
            note += QStringLiteral(", ");
        const auto size = [&](const char* field) {
            return planner::sizeText(pos.field(QLatin1StringView(field)), numbers);
        };
        lines << planner::text(p, planner::texts::printedArticleLine)
                     .arg(QString::number(lines.size() + 1), pos.text(QStringLiteral("ARTNRNEU")), text, note,
                          size("BREITE"), size("TIEFE"), size("HOEHE"));
    }
    return lines;
}

} // namespace

std::vector<Page> GeneratePages(planner::Planner& p, const QDate& today)
{
    const Page top = header(p, today);
    std::vector<Page> pages;

    Page title = top;
    addSettings(p, title);
    const QStringList lines = articleLines(p);
    for (qsizetype first = 0; first == 0 || first < lines.size(); first += kListLinesPerPage) {
        Page page = first == 0 ? title : top;
        const qsizetype end = std::min(lines.size(), first + kListLinesPerPage);
        for (qsizetype i = first; i < end; ++i)
            page.text({kListLeft, kListTop + int(i - first) * kListLineHeight}, kBodyFontSize, lines[i]);
        pages.push_back(std::move(page));
    }

    views::PlanReader reader;
    const views::RoomPlan room = reader.read(p);
    Page plan = top;
    addScaledPlan(p, plan, p.imageAUFRISS, room);
    pages.push_back(std::move(plan));
    Page view3D = top;
    view3D.picture(kPictureBox, p.image3D);
    pages.push_back(std::move(view3D));

    std::vector<Page> walls = elevationPages(p, top, room);
    pages.insert(pages.end(), std::make_move_iterator(walls.begin()), std::make_move_iterator(walls.end()));
    if (!p.imageFOTO.isNull()) {
        Page page = top;
        page.picture(kPictureBox, p.imageFOTO);
        pages.push_back(std::move(page));
    }
    addCheckPages(p, top, pages);
    return pages;
}

} // namespace duxo::printing
