#pragma once

#include "engine/material.h"

#include <QImage>
#include <QOpenGLTexture>

#include <memory>
#include <unordered_map>

namespace duxo::render {

// GPU copies of the materials' pictures, keyed by QImage::cacheKey(): a picture is uploaded
// once, mipmapped and, when asked for, with anisotropic filtering where the platform has it, and
// again only as a new picture. Each entry shares its picture with the materials, so an entry whose
// picture no material holds any longer can be told apart and freed.
class TextureCache {
public:
    explicit TextureCache(bool anisotropic);
    ~TextureCache(); // with the context current

    // Binds the texture's picture to the texture unit with its wrap and minification filter.
    // Texture rows run bottom-up, as texture coordinates expect: (0, 0) is the picture's lower
    // left corner. The texture must be drawn (Texture::isDrawn()).
    void bind(const engine::Texture& texture, int unit);

    // Frees the textures whose pictures nobody else holds.
    void releaseUnused();

    int uploads() const { return m_uploads; } // since the cache was made
    int count() const { return int(m_entries.size()); }

private:
    struct Entry {
        QImage image;
        std::unique_ptr<QOpenGLTexture> texture;
        engine::TextureWrap wrap = engine::TextureWrap::Repeat;
        engine::TextureFilter minFilter = engine::TextureFilter::LinearMipmapLinear;
    };

    std::unordered_map<qint64, Entry> m_entries;
    bool m_anisotropic;
    int m_uploads = 0;
};

} // namespace duxo::render
