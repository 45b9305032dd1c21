#include "roletable.h"

#include <QRegularExpression>

namespace duxo::tools {

namespace {

// Tried in order, the first row whose category pattern and number pattern both match decides. The
// number is matched without the TRAVENO prefix ("T", "TV"), so a range unit's variant letter ends it.
struct Row {
    const char* kat;
    const char* number;
    const char* role;
};

const Row kRows[] = {
    // Appliance units: the variant letter names the appliance.
    {"^UH\\d", "B$", "oven"},
    {"^UH\\d", "G$", "dishwasher"},
    {"^UH\\d", "K$", "hob"},
    {"^S\\d", "EB$", "oven"},
    {"^S\\d", "EK$", "fridge"},
    {"^SPE?\\d", "", "sink"},
    {"^UE\\d", "", "corner"},
    {"^(UB|HB|SB|RV)\\d", "", "filler"},
    {"^(U|WU|RT)\\d", "", "base"},
    {"^(H|HE|WH|A|VITRINE)\\d|^WV", "", "wall"},
    {"^(S|SE|WS)\\d", "", "tall"},
    // Room items and the free articles, by their article numbers.
    {"", "^xxF", "window"},
    {"", "^xxT", "door"},
    {"", "^(SPL|SPLECK)", "sink"},
    {"", "^(DH|LAD)", "hood"},
    {"", "^yyCERAN", "hob"},
    {"", "^yyAPL", "worktop"},
    {"", "^(yyPR|yyS\\d|zzP)", "filler"},
    {"", "^KSOL", "fridge"},
    {"", "^UCAS", "base"},
    {"", "^(HCAS|VCAS|RBS|NAG)", "wall"},
    {"", "^DEKO", "decoration"},
};

} // namespace

QString articleRole(const ArticleRecord& article)
{
    const bool traveno = article.kat.contains(QLatin1String("_TRAV"));
    QString number = article.artnr;
    if (traveno)
        number.remove(QRegularExpression(QStringLiteral("^TV?")));
    for (const Row& row : kRows) {
        if (!article.kat.contains(QRegularExpression(QString::fromLatin1(row.kat))))
            continue;
        if (!number.contains(QRegularExpression(QString::fromLatin1(row.number))))
            continue;
        return QString::fromLatin1(row.role);
    }
    return {};
}

} // namespace duxo::tools
