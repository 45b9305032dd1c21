/*
 * Implements LIKE matching on case-folded UCS-4 code points: the pattern becomes literal,
 * one-character and any-run tokens, then one iterative pass matches them against the text, going
 * back only to the last any-run. containsPattern builds a pattern for searching text anywhere,
 * escaping with a backslash.
 */
#include "like.h"

#include <QList>

#include <vector>

namespace duxo::catalogue {

namespace {

struct Token {
    enum Kind { Literal, AnyOne, AnyRun } kind;
    char32_t ch = 0;
};

std::vector<char32_t> folded(const QString& text)
{
    std::vector<char32_t> out;
    out.reserve(size_t(text.size()));
    // Working on UCS-4 makes a character outside the basic plane count as one for '_'.
    for (const char32_t c : text.toUcs4())
        out.push_back(QChar::toCaseFolded(c));
    return out;
}

std::vector<Token> tokens(const QString& pattern, std::optional<QChar> escape)
{
    const std::vector<char32_t> chars = folded(pattern);
    // The escape character is folded like the pattern, so it is compared in the same form.
    const char32_t esc = escape ? QChar::toCaseFolded(char32_t(escape->unicode())) : 0;
    std::vector<Token> out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // An escape character with nothing after it falls through and is treated like any other
        // character.
        if (escape && c == esc && i + 1 < chars.size())
            out.push_back({Token::Literal, chars[++i]});
        else if (c == U'%')
            out.push_back({Token::AnyRun});
        else if (c == U'_')
            out.push_back({Token::AnyOne});
        else
            out.push_back({Token::Literal, c});
    }
    return out;
}

} // namespace

bool likeMatches(const QString& pattern, const QString& text, std::optional<QChar> escape)
{
    const std::vector<Token> pat = tokens(pattern, escape);
    const std::vector<char32_t> str = folded(text);

    // Greedy matching with one backtrack point: the last '%' seen. Linear in practice, never recursive.
    size_t p = 0, s = 0;
    size_t starP = SIZE_MAX, starS = 0;
    while (s < str.size()) {
        if (p < pat.size() && pat[p].kind == Token::AnyRun) {
            starP = p++;
            starS = s;
        } else if (p < pat.size()
                   && (pat[p].kind == Token::AnyOne || pat[p].ch == str[s])) {
            ++p;
            ++s;
        } else if (starP != SIZE_MAX) {
            // On a mismatch the last '%' swallows one more text character; "%ab" against "aab"
            // fails at the second 'a', retries from text position 1 and then matches.
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    // Trailing '%' tokens match the empty rest, so "ab%" matches "ab".
    while (p < pat.size() && pat[p].kind == Token::AnyRun)
        ++p;
    return p == pat.size();
}

QString containsPattern(const QString& text)
{
    // Example: 50%_ becomes %50\%\_%; it must be matched with '\' as the escape character.
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'%';
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}

} // namespace duxo::catalogue
