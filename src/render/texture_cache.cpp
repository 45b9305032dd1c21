/*
 * Uploads pictures to OpenGL textures once each and binds them to texture units. bind() keys
 * entries by the QImage cacheKey, so a picture changed in place gets a new key and a new upload.
 * Each entry keeps a copy of its QImage, and releaseUnused() drops entries whose copy is detached,
 * that is, no other QImage shares its data any more. Wrap mode and minification filter are reset
 * only when they differ from the entry's last values. Uploading and freeing textures need the GL
 * context current.
 */
#include "texture_cache.h"

namespace duxo::render {

namespace {

QOpenGLTexture::WrapMode wrapMode(engine::TextureWrap wrap)
{
    switch (wrap) {
    case engine::TextureWrap::Clamp:
        return QOpenGLTexture::ClampToEdge;
    case engine::TextureWrap::MirroredRepeat:
        return QOpenGLTexture::MirroredRepeat;
    case engine::TextureWrap::Repeat:
        break;
    }
    // Repeat, and any value the switch does not list, maps to Repeat.
    return QOpenGLTexture::Repeat;
}

QOpenGLTexture::Filter minificationFilter(engine::TextureFilter filter)
{
    using F = engine::TextureFilter;
    switch (filter) {
    case F::Nearest:
        return QOpenGLTexture::Nearest;
    case F::Linear:
        return QOpenGLTexture::Linear;
    case F::NearestMipmapNearest:
        return QOpenGLTexture::NearestMipMapNearest;
    case F::LinearMipmapNearest:
        return QOpenGLTexture::LinearMipMapNearest;
    case F::NearestMipmapLinear:
        return QOpenGLTexture::NearestMipMapLinear;
    case F::LinearMipmapLinear:
        break;
    }
    // LinearMipmapLinear, and any unlisted value, gives trilinear filtering; it can use the
    // mipmaps that upload always generates.
    return QOpenGLTexture::LinearMipMapLinear;
}

void applySampling(QOpenGLTexture& texture, engine::TextureWrap wrap, engine::TextureFilter filter)
{
    texture.setWrapMode(wrapMode(wrap));
    texture.setMinificationFilter(minificationFilter(filter));
}

std::unique_ptr<QOpenGLTexture> upload(const QImage& image, bool anisotropic)
{
    // QOpenGLTexture takes the first row as the bottom one; pictures store it at the top.
    auto texture = std::make_unique<QOpenGLTexture>(image.mirrored(), QOpenGLTexture::GenerateMipMaps);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    // Anisotropy is set only when the cache was built with it and the driver has the feature; 16
    // is the upper limit asked for.
    if (anisotropic && QOpenGLTexture::hasFeature(QOpenGLTexture::AnisotropicFiltering))
        texture->setMaximumAnisotropy(16.0f);
    return texture;
}

} // namespace

TextureCache::TextureCache(bool anisotropic)
    : m_anisotropic(anisotropic)
{
}

TextureCache::~TextureCache() = default;

void TextureCache::bind(const engine::Texture& texture, int unit)
{
    auto [it, added] = m_entries.try_emplace(texture.image.cacheKey());
    Entry& entry = it->second;
    if (added) {
        // The copy shares the picture's data, so the entry counts as in use while a material still
        // holds it.
        entry.image = texture.image;
        entry.texture = upload(texture.image, m_anisotropic);
        ++m_uploads;
    }
    // A new entry always gets its sampling set; an existing one only when the texture asks for
    // another wrap or filter.
    if (added || entry.wrap != texture.wrap || entry.minFilter != texture.minFilter) {
        entry.wrap = texture.wrap;
        entry.minFilter = texture.minFilter;
        applySampling(*entry.texture, entry.wrap, entry.minFilter);
    }
    entry.texture->bind(uint(unit));
}

void TextureCache::releaseUnused()
{
    std::erase_if(m_entries, [](const auto& item) { return item.second.image.isDetached(); });
}

} // namespace duxo::render
