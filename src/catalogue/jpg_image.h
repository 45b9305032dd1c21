#pragma once

#include "dataset.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace duxo::catalogue {

// The picture of the JPEG field of a dataset's current record, the way every texture is read: move the
// texture query to a record, then take picture(). Each record is decoded once and the picture kept by
// IDENT; a blob that is null or not a picture gives an empty image, silently.
class JpgImage {
public:
    explicit JpgImage(const Dataset& dataset, QString dataField = QStringLiteral("JPG"));

    // The picture of the current record; empty when there is none or it cannot be decoded.
    QImage picture() const;
    // How many blobs were decoded so far (each IDENT once until the dataset is re-read).
    int decodeCount() const { return m_decodeCount; }

private:
    const Dataset& m_dataset;
    QString m_dataField;
    mutable std::uint64_t m_generation = 0;
    mutable QHash<QString, QImage> m_pictures;
    mutable int m_decodeCount = 0;
};

} // namespace duxo::catalogue
