/*
 * Turns the blob of the current record into a QImage, trying JPEG and then BMP, and keeps each
 * result by the record's IDENT. The whole cache is dropped when the dataset's generation changes.
 */
#include "jpg_image.h"

#include "blobs.h"

namespace duxo::catalogue {

JpgImage::JpgImage(const Dataset& dataset, QString dataField)
    : m_dataset(dataset)
    , m_dataField(std::move(dataField))
{
}

QImage JpgImage::picture() const
{
    // Checked before anything else, so a re-read dataset never serves a picture from its earlier
    // rows.
    if (m_generation != m_dataset.generation()) {
        m_pictures.clear();
        m_generation = m_dataset.generation();
    }
    if (!m_dataset.isOpen() || m_dataset.eof())
        return {};
    const QString ident = m_dataset.text(QStringLiteral("IDENT"));
    const auto cached = m_pictures.constFind(ident);
    if (cached != m_pictures.constEnd())
        return cached.value();

    ++m_decodeCount;
    const QVariant value = m_dataset.field(m_dataField);
    QImage picture;
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // Not a JPEG: the field may still hold one of the other picture formats of the catalogue.
        if (std::optional<QImage> jpeg = decodeJpeg(bytes))
            picture = std::move(*jpeg);
        else if (std::optional<QImage> bitmap = decodeBmp(bytes))
            picture = std::move(*bitmap);
    }
    // Empty results are cached too, so a blob that cannot be decoded is not tried again for that
    // IDENT.
    m_pictures.insert(ident, picture);
    return picture;
}

} // namespace duxo::catalogue
