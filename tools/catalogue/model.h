#pragma once

#include <engine/mesh.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace duxo::tools {

// One ALIST record: a placeable article, a colour item or a handle.
struct ArticleRecord {
    QString artnr, artnrNeu, kat, sortfeld;
    QString t1, t2, t1e, t2e;
    QString kz, typ, thumbIdent, map, shape;
    double breite = 0, tiefe = 0, hoehe = 0, abstandBoden = 0;
    int anschlag = 0;
    QString uhl, uhr, uhm, mat, eigenmat, phinweis, phinweisE;
};

// One PLIST record: X across, Y up, Z toward the front, all in centimetres.
struct PartRecord {
    QString artnr;
    int pos = 0;
    QString child, sh, sv;
    double x = 0, y = 0, z = 0, breite = 0, tiefe = 0, hoehe = 0, rot = 0, turn = 0;
    QString libMaterial, eigenmat;
};

struct FrontRecord {
    QString artnr, core, frontTyp;
};

// A tree node in its stored bilingual form ("Deutsch:English;" or "> ...;,CODE").
struct TreeNode {
    int depth = 0;
    QString text;

    bool isLeaf() const { return text.startsWith(QLatin1Char('>')); }
    QString code() const { return isLeaf() ? text.section(QLatin1Char(','), 1) : QString(); }
};

// Everything the generator writes, keyed maps keep the output order deterministic.
struct Catalogue {
    std::vector<ArticleRecord> articles;
    std::vector<PartRecord> parts;
    std::vector<FrontRecord> fronts;
    std::map<QString, QByteArray> thumbs;   // JPEG, or BMP for the cursor images
    std::map<QString, QByteArray> textures; // JPEG
    std::map<QString, engine::MeshData> meshes;
    std::vector<std::pair<QString, QString>> vorgabe; // field, value in table order
    std::vector<TreeNode> planTree, tree3d;

    bool hasMesh(const QString& ident) const { return meshes.count(ident) != 0; }
};

} // namespace duxo::tools
