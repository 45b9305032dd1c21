#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace duxo::tools {

// A surface recipe "kind:#rrggbb" from the data files: kinds plain, lacquer, wood, stone, granite,
// marble, concrete, structure, glass, metal, parquet, floortiles, chess, plaster, brick, stripes,
// stonewall, coffer, tiles, metro, mosaic.
QColor recipeColour(const QString& recipe);
QImage surfaceTexture(const QString& recipe, const QString& ident, int size = 256);

// Pictures of the fixed idents (reflection maps, metals, grid, emitters, ...); null for an unknown ident.
QImage fixedTexture(const QString& ident);
QStringList fixedTextureIdents();

// The view behind a window pane: a garden by day, the same by night.
QImage windowView(int variant, bool night);

// Plan-symbol pictures: what the planning view lays over an article's footprint.
QImage planSymbolPicture(const QString& kind);

// Small pictures of the user interface.
QImage questionMark(int size);
QImage cursorPicture(const QString& ident);
QImage logoPicture();
QImage groupCentreIcon();
QImage colourSwatch(const QImage& texture, int width, int height);

} // namespace duxo::tools
