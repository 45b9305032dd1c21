/*
 * Turns the picture in a blob field of a dataset record into a `QImage`. JPEG goes through
 * libjpeg, whose fatal errors `jpegFail` turns into a `longjmp` back to `runJpeg` and whose
 * early-end warning `jpegMessage` turns into a failure; BMP goes through Qt's image reader. Both
 * refuse an image that exceeds the side or pixel limits before its memory is allocated. `loadBlob`
 * runs either decoder on the field and packs the image or the reason into an `ImageResult`.
 */
#include "blobs.h"

#include <QBuffer>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace duxo::catalogue {

namespace {

// `base` must stay the first member: libjpeg holds only a pointer to it, and the handlers cast
// that pointer back to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// Installed as `error_exit`: it formats libjpeg's message into the buffer and jumps to the
// `setjmp` in `runJpeg`, so it never returns into libjpeg.
[[noreturn]] void jpegFail(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// libjpeg only warns about a file that ends early and fills the rest with grey; a texture cut short is
// damaged data, so it counts as a failure here. Other warnings pass silently.
void jpegMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    // A negative level is a warning; only the first early-end warning is kept, and the loop in
    // `runJpeg` stops on it.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF && !err->truncated) {
        err->truncated = true;
        (*cinfo->err->format_message)(cinfo, err->message);
    }
}

// The product is taken in 64 bits. 16384 x 16384 passes both side checks but gives 268,435,456
// pixels, above the 33,554,432 allowed, so it is refused; 8192 x 4096 is exactly the limit and
// passes.
bool acceptableSize(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide
        && width * height <= kMaxImagePixels;
}

QString tooLarge(qint64 width, qint64 height)
{
    return QStringLiteral("picture too large (%1 x %2)").arg(width).arg(height);
}

// Runs the decoder. Kept free of objects with destructors: a longjmp out of libjpeg must not skip any.
bool runJpeg(jpeg_decompress_struct& cinfo, JpegErrorManager& err, const QByteArray& bytes, QImage& image,
             QString& error)
{
    // `setjmp` returns nonzero only when `jpegFail` jumps back here from any libjpeg call below.
    if (setjmp(err.jump)) {
        error = QString::fromLocal8Bit(err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Checked right after the header, before any pixel memory is taken.
    if (!acceptableSize(cinfo.image_width, cinfo.image_height)) {
        error = tooLarge(cinfo.image_width, cinfo.image_height);
        return false;
    }
    // Asking for RGB output makes libjpeg deliver three bytes per pixel, which matches
    // `Format_RGB888`.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    // A null image means the allocation failed; the component check guards the row copy against
    // any other layout.
    if (image.isNull() || cinfo.output_components != 3) {
        error = QStringLiteral("cannot hold a picture of %1 x %2").arg(cinfo.output_width).arg(cinfo.output_height);
        return false;
    }
    // Decodes one row straight into each scan line of the image and stops as soon as the data is
    // known to end early.
    while (cinfo.output_scanline < cinfo.output_height && !err.truncated) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // `jpeg_finish_decompress` runs only after a complete image; after a truncation the message is
    // returned instead.
    if (!err.truncated)
        jpeg_finish_decompress(&cinfo);
    if (err.truncated) {
        error = QString::fromLocal8Bit(err.message);
        return false;
    }
    return true;
}

} // namespace

std::optional<QImage> decodeJpeg(const QByteArray& bytes, QString* error)
{
    // The default reason stands only when `bytes` is empty and the decoder never runs.
    QString reason = QStringLiteral("empty JPEG data");
    if (!bytes.isEmpty()) {
        jpeg_decompress_struct cinfo{};
        JpegErrorManager err{};
        cinfo.err = jpeg_std_error(&err.base);
        err.base.error_exit = jpegFail;
        err.base.emit_message = jpegMessage;
        QImage image;
        const bool ok = runJpeg(cinfo, err, bytes, image, reason);
        // The decoder is destroyed on every path once `runJpeg` returns, whether it finished,
        // returned early or came back through the jump.
        jpeg_destroy_decompress(&cinfo);
        if (ok)
            return image;
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

std::optional<QImage> decodeBmp(const QByteArray& bytes, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // `size()` reads only the header; when it cannot tell the size, the check is skipped and
    // `read()` below reports the fault.
    const QSize size = reader.size();
    if (size.isValid() && !acceptableSize(size.width(), size.height())) {
        if (error)
            *error = tooLarge(size.width(), size.height());
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("invalid bitmap: %1").arg(reader.errorString());
        return std::nullopt;
    }
    return image;
}

namespace {

ImageResult loadBlob(const Dataset& query, const QString& blobField,
                     std::optional<QImage> (*decode)(const QByteArray&, QString*))
{
    ImageResult result;
    QString error;
    // The decoder sets `error` only when it gives no image, so `ok()` is true exactly for a
    // decoded picture.
    if (std::optional<QImage> image = decode(query.blob(blobField), &error))
        result.image = std::move(*image);
    else
        result.error = error;
    return result;
}

} // namespace

ImageResult LADEJPGFROMADOBLOB(const Dataset& query, const QString& blobField)
{
    return loadBlob(query, blobField, decodeJpeg);
}

ImageResult LADEBMPFROMADOBLOB(const Dataset& query, const QString& blobField)
{
    return loadBlob(query, blobField, decodeBmp);
}

} // namespace duxo::catalogue
