#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>

struct sqlite3;

namespace duxo::checks {

// What an article is for the planning rules.
enum class Role {
    Base,
    Wall,
    Tall,
    Corner,
    Sink,
    Hob,
    Oven,
    Dishwasher,
    Fridge,
    Hood,
    Window,
    Door,
    Filler,
    WorktopOnly,
    Decoration,
    Other,
};

// The identifier a catalogue's role table stores ("base", "wall", ...), and back; nothing for an
// identifier no role has.
QString roleId(Role role);
std::optional<Role> roleFromId(const QString& id);

// What the fall-back classification reads of an article: its catalogue record and the captions of the
// planning-tree branch its category hangs in (German and English, joined).
struct ArticleFacts {
    QString artnr;
    QString kat;
    QString typ;
    QString texts; // T1, T2, T1E, T2E joined
    QString treePath;
    double breite = 0;
    double tiefe = 0;
    double hoehe = 0;
    double abstandBoden = 0;
};

// The role of an article in a catalogue without a role table: by its type, the words of its texts and
// tree branch, and its size and height above the floor.
Role classify(const ArticleFacts& facts);

// The roles of a catalogue's articles: its table ROLLE (ARTNR, ROLLE) where it has one, the fall-back
// classification for articles it does not list and for catalogues without it. Each article is looked
// up once.
class RoleBook {
public:
    explicit RoleBook(sqlite3* catalogue) : m_db(catalogue) {}

    // What the rules take of an article's catalogue record besides its role. An article the catalogue
    // does not have is of no role and no size.
    struct Entry {
        Role role = Role::Other;
        QString label; // ARTNRNEU, else ARTNR
        QString t1;
        QString t1e;
        double breite = 0;
        double tiefe = 0;
        double hoehe = 0;
    };
    const Entry& entry(const QString& artnr);
    Role role(const QString& artnr) { return entry(artnr).role; }

private:
    QString treePath(const QString& kat);

    sqlite3* m_db;
    std::optional<bool> m_hasRoleTable;
    std::unordered_map<QString, Entry> m_entries;
    std::unordered_map<QString, QString> m_treePaths;
    bool m_treeRead = false;
};

} // namespace duxo::checks
