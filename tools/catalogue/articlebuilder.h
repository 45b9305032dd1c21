#pragma once

#include "model.h"

#include <functional>
#include <set>

namespace duxo::tools {

// Texts of one article, German and English, two lines each.
struct Texts {
    QString t1, t2, t1e, t2e;
};

// Writes placeable articles and their parts lists into the catalogue, and makes sure every mesh a
// part names exists. Shared by the cabinet and the room-item recipes.
class ArticleBuilder {
public:
    explicit ArticleBuilder(Catalogue& catalogue) : m_cat(catalogue) {}

    // Starts an article; the parts that follow belong to it. planKind picks the plan-symbol picture.
    ArticleRecord& article(const QString& artnr, const QString& kat, const Texts& texts, const QString& typ,
                           double w, double d, double h, double aboveFloor, const QString& planKind);
    void part(const QString& child, double x, double y, double z, double w, double d, double h,
              const QString& material, const QString& eigenmat = {});
    // A part whose mesh is made at its own size: ident = child, built on first use.
    void fixedPart(const QString& child, double x, double y, double z, double w, double d, double h,
                   const QString& material, const std::function<engine::MeshData()>& make,
                   const QString& eigenmat = {});

    // Cabinet pieces. z is the height above the article's floor; depth is the carcase depth.
    void body(double w, double depth, double z, double carcaseH);
    void plinth(double w, double articleDepth);
    void worktop(double w, double d, double z);
    // A single door has a handle slot at each side, the hinge side deciding which shows, unless it is hung
    // on one side only (`handleSide`): then it has the one slot on that side.
    enum class HandleSide { ByHinge, Left, Right };
    void doors(double x, double z, double w, double h, double depth, int count, bool lowerUnit, bool glazed = false,
               HandleSide handleSide = HandleSide::ByHinge);
    void drawers(double x, double z, double w, double h, double depth, int count);
    void flap(double x, double z, double w, double h, double depth);
    void panel(const QString& child, double x, double z, double w, double h, double depth);
    void shelf(double x, double z, double w, double d);

    const std::set<QString>& handleSizeCodes() const { return m_sizeCodes; }
    static QString sizeCode(double width);

private:
    QString handleSlot(const QString& slot, double x, double z, double depth, const QString& size, bool drawer);
    Catalogue& m_cat;
    QString m_artnr;
    int m_pos = 0;
    int m_sort = 0;
    std::set<QString> m_sizeCodes;
};

// Article recipes for the leaf codes of the planning tree.
void addRangeUnits(ArticleBuilder& b, const QString& code);
void addRoomItems(ArticleBuilder& b, const QString& code);
bool isRangeCode(const QString& code);

} // namespace duxo::tools
