/*
 * Gives each catalogue article a planning role. The id table serves both directions of the text
 * form that a catalogue's ROLLE table stores. RoleBook::entry answers each article number once and
 * caches the answer: it checks once whether ROLLE exists, takes a listed role from it, and reads
 * size, texts and ARTNRNEU from ALIST. For articles ROLLE does not list, it falls back to
 * classify(), which decides by type, by the first matching word of the texts and planning-tree
 * captions, and by size and height above the floor. treePath reads the TREE table once into a map
 * from category code to the captions of its branch.
 */
#include "roles.h"

#include "catalogue/statement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace duxo::checks {

namespace {

// One entry per Role, used by both roleId and roleFromId.
constexpr std::array<std::pair<Role, const char*>, 16> kRoleIds{{
    {Role::Base, "base"},
    {Role::Wall, "wall"},
    {Role::Tall, "tall"},
    {Role::Corner, "corner"},
    {Role::Sink, "sink"},
    {Role::Hob, "hob"},
    {Role::Oven, "oven"},
    {Role::Dishwasher, "dishwasher"},
    {Role::Fridge, "fridge"},
    {Role::Hood, "hood"},
    {Role::Window, "window"},
    {Role::Door, "door"},
    {Role::Filler, "filler"},
    {Role::WorktopOnly, "worktop"},
    {Role::Decoration, "decoration"},
    {Role::Other, "other"},
}};

// Words of the texts and the tree branch, in both languages, tried in this order: the first that
// occurs decides. Appliances come before the units they are built into ("Geschirrspüler" before
// "Spüle"), niche panels before panels.
struct Word {
    const char16_t* word;
    Role role;
};
// Words are lower case because they are searched as substrings of the lowered text; a short word
// such as "hob" or "eck" also matches inside longer words, which is why the order matters.
constexpr Word kWords[] = {
    {u"geschirrspül", Role::Dishwasher}, {u"dishwasher", Role::Dishwasher},
    {u"kochfeld", Role::Hob},            {u"hob", Role::Hob},             {u"cooktop", Role::Hob},
    {u"backofen", Role::Oven},           {u"oven", Role::Oven},
    {u"kühl", Role::Fridge},             {u"refrigerator", Role::Fridge}, {u"fridge", Role::Fridge},
    {u"haube", Role::Hood},              {u"dunst", Role::Hood},          {u"hood", Role::Hood},
    {u"spüle", Role::Sink},              {u"spülen", Role::Sink},         {u"sink", Role::Sink},
    {u"nische", Role::Other},            {u"niche", Role::Other},
    {u"eck", Role::Corner},              {u"corner", Role::Corner},
    {u"blende", Role::Filler},           {u"passleiste", Role::Filler},   {u"filler", Role::Filler},
    {u"wange", Role::Filler},            {u"side panel", Role::Filler},
    {u"arbeitsplatte", Role::WorktopOnly}, {u"worktop", Role::WorktopOnly},
};

} // namespace

QString roleId(Role role)
{
    // Linear search over the table; a role not found in it gives "other".
    for (const auto& [r, id] : kRoleIds) {
        if (r == role)
            return QString::fromLatin1(id);
    }
    return QStringLiteral("other");
}

std::optional<Role> roleFromId(const QString& id)
{
    for (const auto& [r, text] : kRoleIds) {
        // Ids are compared without regard to case, so "Base" gives Role::Base; an unknown id gives
        // nothing.
        if (id.compare(QLatin1StringView(text), Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

Role classify(const ArticleFacts& facts)
{
    // Window, door and decoration types decide before any word or size is looked at.
    if (facts.typ == u"FENSTER")
        return Role::Window;
    if (facts.typ == u"TUER")
        return Role::Door;
    if (facts.typ == u"DEKO")
        return Role::Decoration;
    const QString words = (facts.texts + u' ' + facts.treePath).toLower();
    // On the floor means less than 10 cm above it; tall also needs at least 150 cm of height.
    const bool onFloor = facts.abstandBoden < 10.0;
    const bool tall = onFloor && facts.hoehe >= 150.0;
    for (const Word& w : kWords) {
        if (!words.contains(QStringView(w.word)))
            continue;
        // A tall corner unit stands in the way as any tall unit does.
        if (w.role == Role::Corner && tall)
            return Role::Tall;
        // A sink's word in a wall unit's texts (a plate rack "über der Spüle") does not make it a sink.
        if (w.role == Role::Sink && facts.abstandBoden >= 120.0)
            break;
        return w.role;
    }
    // A sink word in a unit at 120 cm or more ends the word loop with break, so no later word can
    // decide, and the unit lands here as a wall unit.
    if (facts.abstandBoden >= 120.0)
        return Role::Wall;
    if (tall)
        return Role::Tall;
    // Example: a unit standing on the floor, 82 cm high and 56 cm deep, is Base; the same unit 20
    // cm deep, or 115 cm high, is Other.
    if (onFloor && facts.hoehe >= 60.0 && facts.hoehe < 110.0 && facts.tiefe >= 25.0)
        return Role::Base;
    return Role::Other;
}

const RoleBook::Entry& RoleBook::entry(const QString& artnr)
{
    // Entries are returned by reference; unordered_map keeps references valid across inserts, so
    // callers may hold one while other numbers are looked up.
    if (const auto found = m_entries.find(artnr); found != m_entries.end())
        return found->second;
    Entry e;
    // The label is the number itself until ALIST supplies ARTNRNEU. An article missing from ALIST
    // keeps this label, role Other and zero sizes, even if ROLLE lists it.
    e.label = artnr;
    if (m_db) {
        if (!m_hasRoleTable) {
            catalogue::Statement probe(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ROLLE'"));
            // Probed once per book; a statement that cannot be prepared counts as no table.
            m_hasRoleTable = probe.isValid() && probe.step() == catalogue::Statement::Step::Row;
        }
        std::optional<Role> listed;
        if (*m_hasRoleTable) {
            catalogue::Statement lookup(m_db, QStringLiteral("SELECT ROLLE FROM ROLLE WHERE ARTNR = ?"));
            lookup.bind(1, artnr);
            // An id that roleFromId does not know leaves listed empty, so classification decides.
            if (lookup.step() == catalogue::Statement::Step::Row)
                listed = roleFromId(lookup.column(0).toString());
        }
        catalogue::Statement article(m_db, QStringLiteral("SELECT KAT, TYP, T1, T2, T1E, T2E, BREITE, TIEFE, HOEHE, "
                                                          "ABSTANDBODEN, ARTNRNEU FROM ALIST WHERE ARTNR = ?"));
        article.bind(1, artnr);
        if (article.step() == catalogue::Statement::Step::Row) {
            e.t1 = article.column(2).toString();
            e.t1e = article.column(4).toString();
            e.breite = article.column(6).toDouble();
            e.tiefe = article.column(7).toDouble();
            e.hoehe = article.column(8).toDouble();
            // A non-empty ARTNRNEU replaces the label.
            if (const QString neu = article.column(10).toString(); !neu.isEmpty())
                e.label = neu;
            if (listed) {
                e.role = *listed;
            } else {
                ArticleFacts f;
                f.artnr = artnr;
                f.kat = article.column(0).toString();
                f.typ = article.column(1).toString();
                // Both languages' texts are joined so that German and English words can match.
                f.texts = QStringList{e.t1, article.column(3).toString(), e.t1e, article.column(5).toString()}.join(u' ');
                f.treePath = treePath(f.kat);
                f.breite = e.breite;
                f.tiefe = e.tiefe;
                f.hoehe = e.hoehe;
                f.abstandBoden = article.column(9).toDouble();
                e.role = classify(f);
            }
        }
    }
    // Numbers not found are cached as well, so each one costs its queries once.
    return m_entries.emplace(artnr, std::move(e)).first->second;
}

QString RoleBook::treePath(const QString& kat)
{
    // m_treeRead is set before reading, so a missing TREE table is not tried again and every
    // category then gets an empty path.
    if (!m_treeRead) {
        m_treeRead = true;
        catalogue::Statement tree(m_db, QStringLiteral("SELECT DEPTH, TEXT FROM TREE WHERE TREENAME = 'tvPLANEN' ORDER BY NR"));
        QStringList branch;
        // Rows come in NR order, and branch holds the captions of the current row's ancestors;
        // each row first cuts branch back to its own depth.
        while (tree.isValid() && tree.step() == catalogue::Statement::Step::Row) {
            const int depth = std::max(0, tree.column(0).toInt());
            const QString text = tree.column(1).toString();
            branch.resize(std::min<qsizetype>(branch.size(), depth));
            // Leaves read "> Deutsch:> English;,CODE"; inner nodes "Deutsch:English;".
            if (text.startsWith(u'>')) {
                const QString code = text.section(u',', -1);
                // A leaf's code is what follows its last comma, and its caption is everything
                // before the first semicolon with '>' removed. The code maps to the ancestors'
                // captions and the leaf's caption joined by spaces; for a code listed twice,
                // emplace keeps the first.
                const QString caption = text.section(u';', 0, 0).remove(u'>');
                m_treePaths.emplace(code, (branch + QStringList{caption}).join(u' '));
            } else {
                // An inner node deeper than the branch is padded with empty captions so that it
                // lands at its own depth.
                while (branch.size() < depth)
                    branch << QString();
                branch << text.section(u';', 0, 0);
            }
        }
    }
    const auto found = m_treePaths.find(kat);
    // An unknown category gives an empty path.
    return found == m_treePaths.end() ? QString() : found->second;
}

} // namespace duxo::checks
