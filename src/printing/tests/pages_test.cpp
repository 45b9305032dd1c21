/*
 * Checks the pages GeneratePages lays out, in German and English, and how a picture is fitted into
 * a box. The Pages fixture puts a planner on the sample catalogue with a given language, system
 * locale and fixed setting codes, and it writes position records into the table or changes those
 * of placed articles. PagesInLanguage runs the same tests for each Language, whose fields hold the
 * expected date, title rows and article list. The helpers find items by kind or by exact point, so
 * each expectation pins where an item is drawn as well as what it shows.
 */
#include "printing/drawing_pages.h"
#include "printing/pages.h"

#include "interaction/tests/interaction_fixture.h"
#include "planner/texts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace duxo::printing {
namespace {

// Fixed, so the header date each Language expects does not depend on the day the tests run.
const QDate kToday(2024, 3, 7);
// The box of the picture pages, which pages.cpp keeps to itself; its centre (14850, 11500) is what
// the fitting test expects.
const Box kPictureBox{1000, 3000, 28700, 20000};

// The text item at exactly that point, or null.
const TextItem* textAt(const Page& page, QPoint at)
{
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->at == at)
            return text;
    return nullptr;
}

QString shown(const Page& page, QPoint at)
{
    const TextItem* text = textAt(page, at);
    // A marker distinct from an empty string, so a missing item fails differently from an item
    // with empty text.
    return text ? text->text : QStringLiteral("<nothing>");
}

// The article list of a page, top to bottom; fails the test where a line is off the list's grid.
QStringList listOf(const Page& page)
{
    QStringList lines;
    for (const PageItem& item : page.items) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text || text->at.x() != kListLeft)
            continue;
        // The nth line found must lie n line heights below kListTop: the third at 3000 + 2 × 350 =
        // 3700, so a gap or a swapped order fails.
        EXPECT_EQ(text->at.y(), kListTop + lines.size() * kListLineHeight) << text->text.toStdString();
        EXPECT_EQ(text->fontSize, kBodyFontSize);
        lines << text->text;
    }
    return lines;
}

std::vector<const PictureItem*> picturesOf(const Page& page)
{
    std::vector<const PictureItem*> pictures;
    for (const PageItem& item : page.items)
        if (const auto* picture = std::get_if<PictureItem>(&item))
            pictures.push_back(picture);
    return pictures;
}

QImage filled(Qt::GlobalColor colour)
{
    // QImage equality compares pixels, so a red and a blue picture tell the plan page from the 3D
    // page.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

struct Language {
    const char* sprache;
    QLocale locale;
    const char* date;
    // The seven rows of the title page: label and value.
    std::vector<std::pair<const char*, const char*>> rows;
    // The list of the plan of PrintedPlan.
    QStringList list;
};

// Lets googletest name a parameter by its language code instead of printing the pointer.
void PrintTo(const Language* language, std::ostream* out)
{
    *out << language->sprache;
}

// The list shows a measure with a decimal comma and no thousands separator, and it leaves out the
// window placed in that test.
const Language kGerman{
    "D",
    QLocale(QLocale::German, QLocale::Germany),
    "07.03.24",
    {{"Front: ", "weiß"},
     {"Griff: ", "Bügelgriff Edelstahl 128 No. G200"},
     {"Arbeitsplatte: ", "Granit schwarz"},
     {"Korpus/Regale: ", "weiß"},
     {"Sockel: ", "lichtgrau"},
     {"Abdeck- und Regalböden: ", "Eiche Dekor"},
     {"Rückwände: ", "Beton grau"}},
    {"1: U6065L Unterschrank,  (Breite 1234,5cm,   Tiefe  65cm,   Höhe   92cm)",
     "2: UE6110 Eck-Unterschrank, Blende 55 cm,  (Breite 110cm,   Tiefe  65cm,   Höhe   92cm)",
     "3: zzP16 Wange 16 mm,  (Breite 1,6cm,   Tiefe  60cm,   Höhe   92cm)",
     "4: CERAN60 Glaskeramik-Kochfeld,  (Breite 60cm,   Tiefe  52cm,   Höhe   1cm)"},
};

const Language kEnglish{
    "E",
    QLocale(QLocale::English, QLocale::UnitedStates),
    "3/7/24",
    {{"Front: ", "white"},
     {"Handle: ", "bow handle stainless steel 128 No. G200"},
     {"Worktop: ", "black granite"},
     {"Carcase/Shelves: ", "white"},
     {"Plinth: ", "light grey"},
     {"Top/modular panels: ", "oak decor"},
     {"Back panels: ", "concrete grey"}},
    {"1: U6065L Base unit,  (width 1234.5cm,   depth 65cm,   height 92cm)",
     "2: UE6110 Corner base unit, blind panel 55 cm,  (width 110cm,   depth 65cm,   height 92cm)",
     "3: zzP16 Side panel 16 mm,  (width 1.6cm,   depth 60cm,   height 92cm)",
     "4: CERAN60 Ceramic hob,  (width 60cm,   depth 52cm,   height 1cm)"},
};

// A planner on the sample catalogue with the catalogue's default colours and handle, in the language
// and with the number and date formats of the user's locale.
class Pages : public ::testing::Test {
protected:
    // The locale is set as the system's so that tests can show the pages ignore it; the seven
    // codes are what the title rows look up in the catalogue.
    explicit Pages(const Language& language = kGerman)
    {
        QLocale::setDefault(language.locale);
        s.p.SPRACHE = QString::fromLatin1(language.sprache);
        planner::CurrentSettings& c = s.p.settings;
        c.aktFRONT = "FME01";
        c.aktGRIFF = "G200";
        c.aktAPL = "AP02";
        c.aktKORPUS = "KO01";
        c.aktSOCKEL = "SO02";
        c.aktREGAL = "RE03";
        c.aktNISCHE = "NI08";
    }
    // Restores the C locale so that one test's locale does not reach the next.
    ~Pages() override { QLocale::setDefault(QLocale::c()); }

    // A position record written straight into the table, as an opened plan brings it.
    void addPosition(const QString& artnr, double breite = 60)
    {
        // Written without placing a node, so the record has no article in the scene; the tests
        // that use it expect no elevation pages.
        catalogue::TableDataset& pos = s.p.data->tablePOS;
        ASSERT_TRUE(pos.append());
        // The record count as suffix keeps the idents distinct when the same article number is
        // added again.
        pos.setField("IDENT", "ARTIKEL_" + artnr + "_" + QString::number(pos.count()));
        pos.setField("ARTNR", artnr);
        pos.setField("ARTNRNEU", artnr);
        pos.setField("BREITE", breite);
        pos.setField("TIEFE", 65.0);
        pos.setField("HOEHE", 92.0);
        ASSERT_TRUE(pos.post());
    }

    void setRecordField(const engine::Node& article, const char* field, const QVariant& value)
    {
        catalogue::TableDataset& pos = s.p.data->tablePOS;
        // The record of a placed article is the one whose IDENT is the node's name.
        ASSERT_TRUE(pos.locate("IDENT", article.name()));
        ASSERT_TRUE(pos.edit());
        pos.setField(field, value);
        ASSERT_TRUE(pos.post());
    }

    std::vector<Page> generate() { return GeneratePages(s.p, kToday); }

    interaction::test::Session s;
};

// Runs each TEST_P once per Language, passing it to the base fixture before the test body changes
// anything.
class PagesInLanguage : public Pages, public ::testing::WithParamInterface<const Language*> {
protected:
    PagesInLanguage()
        : Pages(*GetParam())
    {
    }
};

TEST_P(PagesInLanguage, EmptyPlanHasHeadersColourRowsNoListAndBothPictures)
{
    const Language& language = *GetParam();
    s.p.imageAUFRISS = filled(Qt::red);
    s.p.image3D = filled(Qt::blue);
    const QString caption = s.p.controls.find(planner::kMainWindow)->caption;
    ASSERT_FALSE(caption.isEmpty());

    const std::vector<Page> pages = generate();
    ASSERT_EQ(pages.size(), 4u) << "title, plan, 3D view, planning check";
    for (const Page& page : pages) {
        ASSERT_FALSE(page.items.empty());
        // The header comes first on every page, so its frame is the first item.
        ASSERT_TRUE(std::holds_alternative<FrameItem>(page.items.front()));
        EXPECT_EQ(std::get<FrameItem>(page.items.front()).frame, (Box{1000, 1000, 28700, 2500}));
        const std::vector<const PictureItem*> pictures = picturesOf(page);
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures.front()->box, (Box{1000, 1000, 4000, 2500}));
        EXPECT_FALSE(pictures.front()->picture.isNull()) << "the logo";
        for (const auto& [at, text] : {std::pair{QPoint(5000, 1400), caption},
                                       std::pair{QPoint(25200, 1400), QString::fromUtf8(language.date)}}) {
            const TextItem* item = textAt(page, at);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text, text);
            EXPECT_EQ(item->fontSize, 16);
        }
    }

    const Page& title = pages[0];
    for (int i = 0; i < 7; ++i) {
        // Each row lies 500 units below the previous one: the fourth (i = 3) at 4500.
        const int y = 3000 + 500 * i;
        EXPECT_EQ(shown(title, {1000, y}), QString::fromUtf8(language.rows[i].first));
        EXPECT_EQ(shown(title, {4500, y}), QString::fromUtf8(language.rows[i].second));
        EXPECT_EQ(textAt(title, {1000, y})->fontSize, 8);
        EXPECT_EQ(textAt(title, {4500, y})->fontSize, 8);
    }
    // Four header items (frame, logo, caption, date) plus a label and a value for each of the
    // seven rows: 4 + 14 = 18.
    EXPECT_EQ(title.items.size(), 2u + 2u + 14u) << "header, colour rows and no list";

    // The red picture carries no room place, so the plan page holds only the header and the
    // picture in the picture box, as the 3D page does.
    for (const auto& [page, picture] : {std::pair{&pages[1], &s.p.imageAUFRISS}, std::pair{&pages[2], &s.p.image3D}}) {
        const std::vector<const PictureItem*> pictures = picturesOf(*page);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[1]->box, kPictureBox);
        EXPECT_EQ(pictures[1]->picture, *picture);
        EXPECT_EQ(page->items.size(), 5u);
    }
}

TEST_P(PagesInLanguage, ListsThePlacedArticlesWithTheirMeasuresAndNotes)
{
    // The window and the measures of a resized cabinet: room elements take no number, a measure is
    // written in full without thousands separators.
    engine::Node& base = s.place("U6065L", 0, 0);
    s.place("xxF090", 200, 0);
    s.place("UE6110", 0, 200);
    s.place("zzP16", 300, 0);
    s.place("yyCERAN60", 400, 0, 92);
    setRecordField(base, "BREITE", 1234.5);

    const std::vector<Page> pages = generate();
    ASSERT_EQ(pages.size(), 6u) << "title, plan, 3D view, the elevations of the front and the left wall, the check";
    EXPECT_EQ(listOf(pages[0]), GetParam()->list);
    EXPECT_TRUE(listOf(pages[1]).isEmpty());
}

TEST_P(PagesInLanguage, DateIsTheLanguagesShortDateWhateverTheLocale)
{
    // With the C locale as the system's, the date must still follow SPRACHE.
    QLocale::setDefault(QLocale::c());
    const std::vector<Page> pages = generate();
    const TextItem* date = textAt(pages.front(), {25200, 1400});
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text, QString::fromUtf8(GetParam()->date));
}

// A size typed into the panel is kept in single precision: 62.3 comes back as 62.2999992..., and the
// customer's page must show what was typed.
TEST_P(PagesInLanguage, ASizeKeptInSinglePrecisionPrintsAsTyped)
{
    engine::Node& base = s.place("U6065L", 0, 0);
    setRecordField(base, "BREITE", double(62.3f));
    // The language's own decimal separator, not the system's: 62,3 in German, 62.3 in English.
    const QString width = GetParam()->locale.decimalPoint() == u',' ? QStringLiteral("62,3") : QStringLiteral("62.3");
    const QStringList list = listOf(generate().front());
    ASSERT_EQ(list.size(), 1);
    // The width comes directly before "cm,", so "62,3cm," matches only the exact text.
    EXPECT_TRUE(list.front().contains(QStringLiteral("%1cm,").arg(width))) << list.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PagesInLanguage, ::testing::Values(&kGerman, &kEnglish),
                         [](const auto& info) { return std::string(info.param->sprache); });

TEST_F(Pages, MissingCatalogueRecordsPrintEmptyTexts)
{
    // Each lookup that fails follows one that found a record with texts: none of them may show.
    s.p.settings.aktGRIFF = "G999";
    // Another missing code: the worktop row must be empty rather than show a previous row's text.
    s.p.settings.aktAPL = "XX99";
    s.place("UE6110", 0, 200);
    engine::Node& gone = s.place("U6065L", 0, 0);
    // Only ARTNR changes, so the list line keeps ARTNRNEU but finds no record; the corner unit
    // placed before it leaves the query on a record with texts.
    setRecordField(gone, "ARTNR", "NOPE");

    const Page title = generate().front();
    EXPECT_EQ(shown(title, {4500, 3000}), QString::fromUtf8("weiß"));
    EXPECT_EQ(shown(title, {4500, 3500}), " No. G999");
    // An empty text, not "<nothing>": the row is there with an empty value.
    EXPECT_EQ(shown(title, {4500, 4000}), "");
    EXPECT_EQ(shown(title, {4500, 4500}), QString::fromUtf8("weiß"));
    EXPECT_EQ(listOf(title),
              (QStringList{"1: UE6110 Eck-Unterschrank, Blende 55 cm,  (Breite 110cm,   Tiefe  65cm,   Höhe   92cm)",
                           "2: U6065L ,  (Breite 60cm,   Tiefe  65cm,   Höhe   92cm)"}));
}

// A size typed into the panel is kept in single precision; the page shows the shortest text that is that
// value (62.3 as typed, 62.25 not rounded away, 0.04 not as 0), in the chosen language whatever the
// system's number format; an empty size stays empty, as in the CSV list.
TEST_F(Pages, SizesArePrintedAsStoredInTheShortestText)
{
    // 62.3 in single precision, a value whose second decimal could be rounded away, one too small
    // for one decimal, and a whole number.
    for (const double breite : {double(62.3f), 62.25, 0.04, 60.0})
        addPosition("U6065L", breite);
    // A fifth record, whose width is cleared next; edit() works on it as the record appended last.
    addPosition("U6065L");
    catalogue::TableDataset& pos = s.p.data->tablePOS;
    ASSERT_TRUE(pos.edit());
    pos.setField("BREITE", QVariant());
    ASSERT_TRUE(pos.post());

    // An English system locale must not change the German page's decimal comma.
    QLocale::setDefault(QLocale(QLocale::English));
    const QStringList german = listOf(generate().front());
    ASSERT_EQ(german.size(), 5);
    // 60 loses its decimals, and an empty width leaves only the unit.
    const char* expected[] = {"(Breite 62,3cm,", "(Breite 62,25cm,", "(Breite 0,04cm,", "(Breite 60cm,", "(Breite cm,"};
    for (int line = 0; line < 5; ++line)
        EXPECT_TRUE(german[line].contains(QString::fromUtf8(expected[line]))) << german[line].toStdString();

    QLocale::setDefault(QLocale(QLocale::German));
    s.p.SPRACHE = "E";
    const QStringList english = listOf(generate().front());
    ASSERT_EQ(english.size(), 5);
    EXPECT_TRUE(english[1].contains("(width 62.25cm,")) << english[1].toStdString();
    EXPECT_TRUE(english[2].contains("(width 0.04cm,")) << english[2].toStdString();
}

TEST_F(Pages, LongListContinuesOnPagesWithTheHeader)
{
    // (20000 - 3000) / 350 = 48.57, cut to 48 lines a page.
    ASSERT_EQ(kListLinesPerPage, 48);
    struct Case {
        int positions;
        std::vector<int> linesPerListPage;
    };
    // One full page, one line over, and two full pages plus one line; the records add up across
    // cases, so each case appends only the difference.
    const Case cases[] = {{48, {48}}, {49, {48, 1}}, {97, {48, 48, 1}}};
    int placed = 0;
    for (const Case& c : cases) {
        for (; placed < c.positions; ++placed)
            addPosition("U6065L", placed + 1);
        const std::vector<Page> pages = generate();
        // Records without placed articles give no elevations: after the list come the plan, the 3D
        // view and the check.
        ASSERT_EQ(pages.size(), c.linesPerListPage.size() + 3) << c.positions;
        int number = 0;
        for (std::size_t i = 0; i < c.linesPerListPage.size(); ++i) {
            const QStringList lines = listOf(pages[i]);
            ASSERT_EQ(lines.size(), c.linesPerListPage[i]) << c.positions << " page " << i;
            for (const QString& line : lines) {
                ++number;
                EXPECT_TRUE(line.startsWith(QStringLiteral("%1: U6065L Unterschrank,  (Breite %1cm,").arg(number)))
                    << line.toStdString();
            }
            EXPECT_EQ(shown(pages[i], {5000, 1400}), s.p.controls.find(planner::kMainWindow)->caption);
            EXPECT_EQ(textAt(pages[i], {1000, 3000}) != nullptr, i == 0) << "colour rows on the title page only";
        }
        EXPECT_EQ(number, c.positions);
        // The first page after the list is the plan page, whose picture lies in the picture box.
        EXPECT_EQ(picturesOf(pages[pages.size() - 3]).back()->box, kPictureBox);
    }
}

// A picture that says where the room lies in it is printed at a stated scale with the chains around it.
TEST_F(Pages, PlanPageIsAtAStatedScaleWithItsMeasuresAndTheWallsElevationsFollow)
{
    s.place("U6065L", 0, 0);
    s.place("H6073L", 60, 0, 147);
    QImage plan = filled(Qt::red).scaled(800, 700);
    // Says where the room lies in the picture; the last two numbers match the 500 by 500 cut
    // checked below.
    plan.setText(kRoomPlaceKey, QStringLiteral("100 50 500 500"));
    s.p.imageAUFRISS = plan;
    const std::vector<Page> pages = generate();
    ASSERT_EQ(pages.size(), 6u) << "the corner unit stands along the front and the left wall; the check comes last";

    const Page& page = pages[1];
    const PictureItem* picture = picturesOf(page).back();
    EXPECT_EQ(picture->picture.size(), QSize(500, 500)) << "the room cut out of the picture";
    EXPECT_NEAR(picture->placed().width(), 500 * 20, 2) << "1:50: a centimetre is 0.2 mm";
    QStringList labels, texts;
    for (const PageItem& item : page.items) {
        if (const auto* label = std::get_if<LabelItem>(&item))
            labels << label->text;
        if (const auto* text = std::get_if<TextItem>(&item))
            texts << text->text;
    }
    // The scale is a plain text item, in German as the fixture's default language.
    EXPECT_TRUE(texts.contains(QStringLiteral("Maßstab 1:50"))) << texts.join(u'|').toStdString();
    // The front wall: the base unit and the rest, the wall unit's chain, the wall; the left wall the same.
    for (const char* measure : {"60", "440", "380", "500", "65", "435"})
        EXPECT_TRUE(labels.contains(QLatin1StringView(measure))) << measure;

    // Only the start of an elevation title is pinned; the scale number after it is not checked.
    for (const auto& [index, title] : {std::pair{3, "Wandansicht vorne"}, std::pair{4, "Wandansicht links"}}) {
        bool found = false;
        for (const PageItem& item : pages[std::size_t(index)].items)
            if (const auto* text = std::get_if<TextItem>(&item))
                found = found || text->text.startsWith(QString::fromUtf8(title) + QStringLiteral(" – Maßstab 1:"));
        EXPECT_TRUE(found) << title;
    }
}

// The planning check's page comes last: its findings with rule, positions and text, or that there are
// none; what the user dismissed is only counted.
TEST_F(Pages, PlanningCheckPageComesLast)
{
    // Texts from y 3000 down, below the header, whose texts lie at y 1400.
    const auto checkLines = [](const Page& page) {
        QStringList lines;
        for (const PageItem& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item); text && text->at.y() >= 3000)
                lines << text->text;
        }
        return lines;
    };
    EXPECT_EQ(checkLines(generate().back()), (QStringList{QString::fromUtf8("Planungsprüfung"), "Keine Hinweise."}));

    // Two 60 cm units at x 100 and 158 overlap by 2 cm.
    s.place("U6065L", 100, 0);
    s.place("U6065L", 158, 0);
    const QStringList lines = checkLines(generate().back());
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("1. [overlap] Pos. 1,2: ")) << lines[1].toStdString();
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 150) << "wrapped to the page";

    s.p.SPRACHE = "E";
    // A dismissed finding is keyed by its rule, a tab and the two articles' node names separated
    // by a comma.
    s.p.dismissedFindings.insert(QStringLiteral("overlap\t%1,%2").arg(s.p.nodes.freeformARTIKEL->child(0)->name(),
                                                                     s.p.nodes.freeformARTIKEL->child(1)->name()));
    const QStringList english = checkLines(generate().back());
    EXPECT_EQ(english.front(), "Planning check");
    EXPECT_TRUE(english.contains("Dismissed findings: 1")) << english.join(u'|').toStdString();
}

TEST(PictureFit, ShrinksToTheBoxKeepingProportionsNeverEnlargesAndCentres)
{
    // 96 pixels are an inch, 2540 page units.
    struct Case {
        QSize pixels;
        QSizeF placed;
    };
    // The box is 27700 by 17000 units. At 2540 units an inch, 2770 pixels would print 73292 units
    // wide, so that picture is scaled to 27700 and its 96 pixels to 960; the tall one is scaled
    // the same way to 960 by 17000.
    const Case cases[] = {
        {{96, 48}, {2540, 1270}},   // fits: printed at its own size
        {{2770, 96}, {27700, 960}}, // too wide
        {{96, 1700}, {960, 17000}}, // too tall
    };
    for (const Case& c : cases) {
        const QRectF placed = fitPicture(c.pixels, kPictureBox);
        EXPECT_NEAR(placed.width(), c.placed.width(), 0.5) << c.pixels.width();
        EXPECT_NEAR(placed.height(), c.placed.height(), 0.5) << c.pixels.width();
        // Centred in the box: (1000 + 28700) / 2 and (3000 + 20000) / 2.
        EXPECT_NEAR(placed.center().x(), 14850, 0.5);
        EXPECT_NEAR(placed.center().y(), 11500, 0.5);
    }
    EXPECT_TRUE(fitPicture({}, kPictureBox).isEmpty());
}

} // namespace
} // namespace duxo::printing
