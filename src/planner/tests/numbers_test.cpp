#include "planner/numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace duxo::planner {
namespace {

const QLocale kGerman = numberLocale(true);
const QLocale kEnglish = numberLocale(false);

struct ReadCase {
    const char* typed;
    std::optional<double> german;
    std::optional<double> english;
};

// The German lists' own entries must read in an English run and the English ones in a German run; a
// text that may hold a thousands separator is refused in both rather than read as a thousand.
TEST(ReadNumber, TakesEitherDecimalMarkButNeverAThousandsSeparator)
{
    const ReadCase cases[] = {
        {"2,5", 2.5, 2.5},
        {"2.5", 2.5, 2.5},
        {" 22,5 ", 22.5, 22.5},
        {"0.5", 0.5, 0.5},
        {"-6,5", -6.5, -6.5},
        {"15", 15.0, 15.0},
        {"1.5000", 1.5, 1.5},
        {"0.500", 0.5, 0.5},     // a lone 0 heads no group of thousands
        {"1.000", std::nullopt, 1.0},
        {"1,000", 1.0, std::nullopt},
        {"-12.345", std::nullopt, -12.345},
        {"1.000,5", std::nullopt, std::nullopt},
        {"1,000.5", std::nullopt, std::nullopt},
        {"1.000.000", std::nullopt, std::nullopt},
        {"2,5.", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e39", std::nullopt, std::nullopt}, // beyond single precision
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(readNumber(QString::fromLatin1(c.typed), kGerman), c.german);
        EXPECT_EQ(readNumber(QString::fromLatin1(c.typed), kEnglish), c.english);
    }
}

TEST(SizeText, WritesTheStoredSingleValueShortestOrNothing)
{
    struct Case {
        QVariant value;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {double(62.3f), "62,3", "62.3"}, // typed as 62.3, kept in single precision
        {double(62.25f), "62,25", "62.25"},
        {0.04, "0,04", "0.04"},
        {60.0, "60", "60"},
        {59.96, "59,96", "59.96"},
        {-0.0, "0", "0"},
        {-12.25, "-12,25", "-12.25"},
        {123456.0, "123456", "123456"},
        {60, "60", "60"}, // an integer field
        {1e39, "1E+39", "1E+39"}, // beyond single precision: as stored
        {QVariant(), "", ""},
        {QStringLiteral("breit"), "", ""},
        {qQNaN(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(sizeText(c.value, kGerman), QString::fromLatin1(c.german));
        EXPECT_EQ(sizeText(c.value, kEnglish), QString::fromLatin1(c.english));
    }
}

TEST(ExactText, ReadsBackAsTheSameSingleValue)
{
    for (const float value : {412.3f, 500.0f, 0.1f, 1234.56f}) {
        SCOPED_TRACE(value);
        for (const QLocale& language : {kGerman, kEnglish}) {
            const QString text = exactText(value, language);
            EXPECT_FALSE(text.contains(language.groupSeparator())) << text.toStdString();
            EXPECT_EQ(float(readNumber(text, language).value_or(-1)), value) << text.toStdString();
        }
    }
    EXPECT_EQ(exactText(412.3f, kGerman), "412,3");
    EXPECT_EQ(exactText(500.0f, kEnglish), "500");
}

} // namespace
} // namespace duxo::planner
