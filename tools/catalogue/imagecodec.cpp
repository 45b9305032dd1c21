/*
 * Turns QImages into encoded bytes: JPEG through libjpeg into a buffer it allocates, and a Windows
 * bitmap assembled by hand. Both first convert the image to packed 24-bit RGB, so scanlines can be
 * handed to libjpeg or copied byte by byte.
 */
#include "imagecodec.h"

#include <QtEndian>

#include <cstdio>
#include <jpeglib.h>

namespace duxo::tools {

QByteArray encodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size when compression finishes. The bytes are copied into
    // a QByteArray before the buffer is released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // const_cast only satisfies libjpeg's non-const row type; the rows come from the converted
        // copy.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

namespace {
void put16(QByteArray& b, quint16 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char*>(&v), 2); }
void put32(QByteArray& b, quint32 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char*>(&v), 4); }
} // namespace

QByteArray encodeBmp(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Each row is padded up to a multiple of 4 bytes; width 5 gives 15 bytes, padded to 16.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride * rgb.height());
    QByteArray b;
    b.append("BM", 2);
    // The file size is the 54 header bytes (14 file header plus the 40-byte info header) plus the
    // pixel data.
    put32(b, 54 + pixelBytes);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, quint32(rgb.width()));
    // A positive height means rows are stored bottom-up, which is why the loop below starts at the
    // last scanline.
    put32(b, quint32(rgb.height()));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, pixelBytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            // Red and blue are swapped because bitmap pixels are stored blue first; padding bytes
            // stay zero.
            row[x * 3] = char(line[x * 3 + 2]);
            row[x * 3 + 1] = char(line[x * 3 + 1]);
            row[x * 3 + 2] = char(line[x * 3]);
        }
        b.append(row);
    }
    return b;
}

} // namespace duxo::tools
