/*
 * Builds one shader program for each combination of surface features and feeds it uniforms.
 * fragmentSource prepends a version line, a LIGHTS macro with one call per light, a #define per
 * enabled feature bit and the texture constants to the fixed fragment shader text. Each variant
 * therefore compiles only its own branches. create compiles and links it, looks up each uniform
 * location once and fixes the sampler units. use binds it and, once per pass serial, setFrame
 * uploads view, light, fog, shadow and projector values, while setModel and setMaterial change per
 * draw.
 */
#include "surface_program.h"

#include "geometry.h"

#include <QGenericMatrix>

#include <cmath>
#include <numbers>

namespace duxo::render {

namespace {

// One vertex shader serves every feature set: it always computes the clip distance, shadow
// coordinate and projector coordinates, whatever the fragment variant reads.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_texCoord;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat4 u_shadowMatrix;
// Points where it is negative are clipped, while the pass enables clip distance 0.
uniform vec4 u_clipPlane;
// The projectors' picture coordinates are linear in the room point, so that they are interpolated
// between the vertices instead of computed in every fragment.
uniform mat4 u_projectorMatrix[2];
out float gl_ClipDistance[1];
out vec4 v_projected[2];
out vec3 v_position;
out vec3 v_normal;
out vec2 v_texCoord;
out float v_eyeDepth;
out vec4 v_shadowCoord;
void main()
{
    vec4 world = u_model * vec4(a_position, 1.0);
    vec4 eye = u_view * world;
    v_position = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_texCoord = a_texCoord;
    v_eyeDepth = -eye.z;
    v_shadowCoord = u_shadowMatrix * world;
    v_projected[0] = u_projectorMatrix[0] * world;
    v_projected[1] = u_projectorMatrix[1] * world;
    gl_ClipDistance[0] = dot(u_clipPlane, world);
    gl_Position = u_projection * eye;
}
)";

// Texture modes, mappings and light styles are the engine's enumerator values. The feature macros
// (see ShaderFeature) and the constants of how each texture is applied are defined in front of it;
// the choices between the modes and mappings fold away when the program is built.
const char* const kFragmentShader = R"(
const int DECAL = 0, MODULATE = 1, REPLACE = 2, BLEND = 3;
const int UV = 0, SPHERE = 1, CUBE_MAP = 2, CAMERA_CUBE_MAP = 3;
const int MAX_LIGHTS = 8;
#ifdef SPECULAR
const bool FRONT_SPECULAR = true;
#else
const bool FRONT_SPECULAR = false;
#endif

struct Colours { vec4 ambient; vec4 diffuse; vec4 specular; vec4 emission; float shininess; };
struct Texture { vec2 scale; vec2 offset; };

in vec3 v_position;
in vec3 v_normal;
in vec2 v_texCoord;
in float v_eyeDepth;
in vec4 v_shadowCoord;
#ifdef PROJECTORS
in vec4 v_projected[2];
#endif
out vec4 o_colour;

uniform mat4 u_view;
uniform vec3 u_eye;
uniform vec3 u_viewDirection;
uniform bool u_orthographic;

uniform vec3 u_lightPosition[MAX_LIGHTS];
uniform vec3 u_lightDirection[MAX_LIGHTS];
uniform float u_lightCosCutOff[MAX_LIGHTS];
uniform vec3 u_lightAmbient[MAX_LIGHTS];
uniform vec3 u_lightDiffuse[MAX_LIGHTS];
uniform vec3 u_lightSpecular[MAX_LIGHTS];
uniform vec3 u_sceneAmbient;

uniform Colours u_front;
uniform Texture u_base;
uniform sampler2D u_baseSampler;

uniform Colours u_layer;
uniform Texture u_layerTexture;
uniform sampler2D u_layerSampler;

uniform sampler2DShadow u_shadowSampler;
uniform samplerCubeShadow u_shadowCubeSampler;
uniform vec3 u_shadowLight;
uniform float u_shadowNear;
uniform float u_shadowFar;
uniform vec4 u_darkening;

uniform vec3 u_projectorPosition[2];
uniform sampler2D u_projectorSampler0;
uniform sampler2D u_projectorSampler1;

uniform vec3 u_fogColour;
uniform float u_fogStart;
uniform float u_fogEnd;

// One call a light, with its index and style written out (LIGHTS, see fragmentSource): a software
// rasteriser runs a loop of unknown length several times slower, and pays for both sides of a
// choice between styles in every fragment. A spot's light out of its cone weighs 0 instead of
// being skipped, for the same reason.
vec3 shine(int i, vec3 l, float inCone, Colours c, vec3 n, vec3 v, bool specular)
{
    vec3 rgb = inCone * u_lightAmbient[i] * c.ambient.rgb;
    float diffuse = inCone * max(dot(n, l), 0.0);
    rgb += diffuse * u_lightDiffuse[i] * c.diffuse.rgb;
    if (specular && diffuse > 0.0) {
        float highlight = c.shininess > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), c.shininess) : 1.0;
        rgb += highlight * u_lightSpecular[i] * c.specular.rgb;
    }
    return rgb;
}

vec3 omni(int i, Colours c, vec3 n, vec3 v, bool specular)
{
    return shine(i, normalize(u_lightPosition[i] - v_position), 1.0, c, n, v, specular);
}

vec3 spot(int i, Colours c, vec3 n, vec3 v, bool specular)
{
    vec3 l = normalize(u_lightPosition[i] - v_position);
    return shine(i, l, dot(-l, u_lightDirection[i]) < u_lightCosCutOff[i] ? 0.0 : 1.0, c, n, v, specular);
}

vec3 parallel(int i, Colours c, vec3 n, vec3 v, bool specular)
{
    return shine(i, -u_lightDirection[i], 1.0, c, n, v, specular);
}

vec4 lit(Colours c, vec3 n, vec3 v, bool specular)
{
    vec3 rgb = c.emission.rgb + u_sceneAmbient * c.ambient.rgb;
    LIGHTS
    return vec4(clamp(rgb, 0.0, 1.0), c.diffuse.a);
}

// Environment mappings read a 2D picture: the sphere map by the eye-space reflection, the cube
// maps as a latitude-longitude picture of the reflection in world or eye space.
vec2 mappedCoord(const int mapping, vec3 n, vec3 v)
{
    if (mapping == UV)
        return v_texCoord;
    vec3 r = reflect(-v, n);
    if (mapping != CUBE_MAP)
        r = mat3(u_view) * r;
    if (mapping == SPHERE) {
        float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
        return r.xy / max(m, 1e-5) + 0.5;
    }
    return vec2(atan(r.x, -r.z) / 6.2831853 + 0.5, asin(clamp(r.y, -1.0, 1.0)) / 3.1415927 + 0.5);
}

vec4 textured(vec4 colour, const int mode, const bool alphaFromIntensity, Texture t, sampler2D s, vec2 uv)
{
    vec4 texel = texture(s, uv * t.scale + t.offset);
    if (alphaFromIntensity)
        texel.a = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    if (mode == DECAL)
        return vec4(mix(colour.rgb, texel.rgb, texel.a), colour.a);
    if (mode == MODULATE)
        return colour * texel;
    if (mode == REPLACE)
        return texel;
    return vec4(colour.rgb * (1.0 - texel.rgb), colour.a * texel.a);
}

#ifdef PROJECTORS
// The light a projector's picture brings to this point: none outside its view, behind it or on a
// face turned away from it.
vec3 projectedLight(vec4 p, vec3 from, sampler2D s, vec3 n)
{
    if (p.w <= 0.0 || dot(n, from - v_position) <= 0.0)
        return vec3(0.0);
    vec2 uv = p.xy / p.w;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
        return vec3(0.0);
    vec4 texel = texture(s, uv);
    return texel.rgb * texel.a;
}
#endif

#if defined(CUBE_SHADOW)
float lightReaching()
{
    // The depth that the cube face looking along the major axis stored.
    vec3 d = v_position - u_shadowLight;
    float axis = max(max(abs(d.x), abs(d.y)), abs(d.z));
    float n = u_shadowNear, f = u_shadowFar;
    float depth = 0.5 * ((f + n) / (f - n) - 2.0 * f * n / ((f - n) * max(axis, n))) + 0.5;
    return texture(u_shadowCubeSampler, vec4(d, min(depth, 1.0)));
}
#elif defined(FLAT_SHADOW)
float lightReaching()
{
    // Outside the light's view nothing is known to be shadowed; depths beyond its far plane
    // compare as 1, behind every caster.
    vec3 p = v_shadowCoord.xyz / v_shadowCoord.w;
    if (v_shadowCoord.w <= 0.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    return texture(u_shadowSampler, vec3(p.xy, min(p.z, 1.0)));
}
#endif

void main()
{
#ifdef FOGGED_OUT
    vec4 colour = vec4(u_fogColour, 1.0);
#else
    vec3 n = normalize(v_normal);
    vec3 v = u_orthographic ? -u_viewDirection : normalize(u_eye - v_position);
#ifdef LIT
    vec4 colour = lit(u_front, n, v, FRONT_SPECULAR);
#else
    vec4 colour = u_front.diffuse;
#endif
#ifdef BASE_TEXTURE
    colour = textured(colour, BASE_MODE, BASE_ALPHA_FROM_INTENSITY, u_base, u_baseSampler,
                      mappedCoord(BASE_MAPPING, n, v));
#endif
#ifdef LAYER
#ifdef LAYER_UNLIT
    vec4 layerColour = u_layer.diffuse;
#else
    vec4 layerColour = lit(u_layer, n, v, true);
#endif
    vec4 layer = textured(layerColour, LAYER_MODE, LAYER_ALPHA_FROM_INTENSITY, u_layerTexture, u_layerSampler,
                          mappedCoord(LAYER_MAPPING, n, v));
#ifdef LAYER_ADDITIVE
    colour.rgb = min(colour.rgb + layer.rgb * layer.a, 1.0);
#else
    colour.rgb = mix(colour.rgb, layer.rgb, layer.a);
#endif
#endif
#ifdef ALPHA_TEST
    if (colour.a < 0.5)
        discard;
#endif
#ifdef PROJECTORS
    vec3 projected = projectedLight(v_projected[0], u_projectorPosition[0], u_projectorSampler0, n);
#ifdef SECOND_PROJECTOR
    projected += projectedLight(v_projected[1], u_projectorPosition[1], u_projectorSampler1, n);
#endif
    colour.rgb = min(colour.rgb + projected, 1.0);
#endif
#ifdef FOG
    colour.rgb = mix(u_fogColour, colour.rgb, clamp((u_fogEnd - v_eyeDepth) / max(u_fogEnd - u_fogStart, 1e-5), 0.0, 1.0));
#endif
#endif
    // The shadows darken the fogged frame: a picture taken in white fog shows the shadows alone.
#if defined(CUBE_SHADOW) || defined(FLAT_SHADOW)
    colour.rgb = mix(colour.rgb, u_darkening.rgb, u_darkening.a * (1.0 - lightReaching()));
#endif
    o_colour = colour;
}
)";

// The constants of how the texture whose bits stand at `shift` is applied.
QByteArray textureConstants(const QByteArray& name, Features features, int shift)
{
    // From shift onward, bits 0-1 are the mode, bit 2 alpha from intensity and bits 3-4 the
    // mapping; bits ending 01101 (13) give MODE 1 (MODULATE), ALPHA_FROM_INTENSITY true and
    // MAPPING 1 (SPHERE) in the shader's numbering.
    const Features bits = features >> shift;
    return "const int " + name + "_MODE = " + QByteArray::number(int(bits & 0x3)) + ";\nconst bool " + name
           + "_ALPHA_FROM_INTENSITY = " + ((bits & 0x4) ? "true" : "false") + ";\nconst int " + name
           + "_MAPPING = " + QByteArray::number(int((bits >> 3) & 0x3)) + ";\n";
}

// The macros that switch the features on and the constants of the textures, after the version line.
QByteArray fragmentSource(Features features)
{
    // The shader's #ifdef blocks key on these names, so each must match the shader text exactly.
    static const std::pair<ShaderFeature, const char*> macros[] = {
        {LitFeature, "LIT"},        {BaseTextureFeature, "BASE_TEXTURE"}, {LayerFeature, "LAYER"},
        {FogFeature, "FOG"},        {FlatShadowFeature, "FLAT_SHADOW"},   {CubeShadowFeature, "CUBE_SHADOW"},
        {AlphaTestFeature, "ALPHA_TEST"}, {ProjectorFeature, "PROJECTORS"}, {SpecularFeature, "SPECULAR"},
        {FoggedOutFeature, "FOGGED_OUT"}, {SecondProjectorFeature, "SECOND_PROJECTOR"},
        {LayerUnlitFeature, "LAYER_UNLIT"}, {LayerAdditiveFeature, "LAYER_ADDITIVE"},
    };
    // Indexed by the light's style value, so the order must follow the engine's light style
    // enumerators.
    static const char* const styles[] = {"omni", "spot", "parallel"};
    QByteArray lights = "#define LIGHTS";
    // Two lights, an omni then a spot, give "#define LIGHTS rgb += omni(0, c, n, v, specular); rgb
    // += spot(1, c, n, v, specular);", which lit() expands where rgb, c, n, v and specular are in
    // scope; with no lights lit() keeps emission and scene ambient alone.
    for (int i = 0; i < lightCount(features); ++i)
        lights += QByteArray(" rgb += ") + styles[int(lightStyle(features, i))] + '(' + QByteArray::number(i)
            + ", c, n, v, specular);";
    // GLSL needs the version line first, so macros and constants follow it and the shader text,
    // which has no version line, comes last.
    QByteArray source = "#version 330 core\n" + lights + '\n';
    for (const auto& [feature, macro] : macros) {
        if (features & feature)
            source += QByteArray("#define ") + macro + '\n';
    }
    // Written whatever the feature bits; the shader reads them only inside its BASE_TEXTURE and
    // LAYER blocks.
    source += textureConstants("BASE", features, kBaseTextureShift);
    source += textureConstants("LAYER", features, kLayerTextureShift);
    return source + kFragmentShader;
}

// Drops alpha: light and fog colours are vec3 uniforms.
QVector3D rgb(const QColor& colour)
{
    return {float(colour.redF()), float(colour.greenF()), float(colour.blueF())};
}

} // namespace

Features withLights(Features features, std::span<const SceneLight> lights)
{
    // Lights past kMaxLights are dropped; light i's style takes two bits from kLightStyleShift + 2
    // * i, so the third light lands at kLightStyleShift + 4.
    const int count = std::min(int(lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i)
        features |= Features(lights[size_t(i)].node->style()) << (kLightStyleShift + 2 * i);
    // The count is part of the features too, so fragmentSource writes exactly that many calls and
    // different light counts or styles make different programs.
    return withLightCount(features, count);
}

bool SurfaceProgram::create(Features features, QString* error)
{
    // Kept so setFrame and setMaterial know which uniforms this variant has.
    m_features = features;
    // On failure error receives the feature bits and the program log, so the caller must pass a
    // non-null error.
    if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
        || !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource(features)) || !m_program.link()) {
        *error = QStringLiteral("the surface shader (features %1) does not build: %2").arg(features).arg(m_program.log());
        return false;
    }
    // Uniforms a variant does not use have no location; setting them does nothing.
    const auto at = [&](const char* name) { return m_program.uniformLocation(name); };
    m_at.model = at("u_model");
    m_at.normalMatrix = at("u_normalMatrix");
    m_at.view = at("u_view");
    m_at.projection = at("u_projection");
    m_at.eye = at("u_eye");
    m_at.viewDirection = at("u_viewDirection");
    m_at.orthographic = at("u_orthographic");
    m_at.clipPlane = at("u_clipPlane");
    m_at.lightPosition = at("u_lightPosition");
    m_at.lightDirection = at("u_lightDirection");
    m_at.lightCosCutOff = at("u_lightCosCutOff");
    m_at.lightAmbient = at("u_lightAmbient");
    m_at.lightDiffuse = at("u_lightDiffuse");
    m_at.lightSpecular = at("u_lightSpecular");
    m_at.sceneAmbient = at("u_sceneAmbient");
    m_at.fogColour = at("u_fogColour");
    m_at.fogStart = at("u_fogStart");
    m_at.fogEnd = at("u_fogEnd");
    m_at.shadowMatrix = at("u_shadowMatrix");
    m_at.shadowLight = at("u_shadowLight");
    m_at.shadowNear = at("u_shadowNear");
    m_at.shadowFar = at("u_shadowFar");
    m_at.darkening = at("u_darkening");
    m_at.projectorMatrix = at("u_projectorMatrix");
    m_at.projectorPosition = at("u_projectorPosition");
    // Struct uniforms are looked up field by field, hence colourLocations and textureLocations.
    m_at.front = colourLocations("u_front");
    m_at.layer = colourLocations("u_layer");
    m_at.base = textureLocations("u_base");
    m_at.layerTexture = textureLocations("u_layerTexture");

    // Sampler units are program state that survives binds, so they are set once here; setting by
    // name needs the program bound.
    m_program.bind();
    m_program.setUniformValue("u_baseSampler", int(BaseUnit));
    m_program.setUniformValue("u_layerSampler", int(LayerUnit));
    m_program.setUniformValue("u_shadowSampler", int(ShadowUnit));
    m_program.setUniformValue("u_shadowCubeSampler", int(ShadowCubeUnit));
    m_program.setUniformValue("u_projectorSampler0", int(ProjectorUnit));
    m_program.setUniformValue("u_projectorSampler1", int(ProjectorUnit) + 1);
    m_program.release();
    return true;
}

// The program is bound every call, but frame uniforms are sent only when passSerial differs from
// the last one seen; values stay in the program between binds, so callers must change the serial
// whenever frame values change.
void SurfaceProgram::use(const FrameUniforms& frame, int passSerial)
{
    m_program.bind();
    if (passSerial != m_passSerial) {
        m_passSerial = passSerial;
        setFrame(frame);
    }
}

// Each field of a GLSL struct uniform is found by its dotted name, as in "u_front.diffuse".
SurfaceProgram::ColourLocations SurfaceProgram::colourLocations(const char* name) const
{
    const auto at = [&](const char* field) {
        return m_program.uniformLocation(QByteArray(name) + '.' + field);
    };
    return {at("ambient"), at("diffuse"), at("specular"), at("emission"), at("shininess")};
}

SurfaceProgram::TextureLocations SurfaceProgram::textureLocations(const char* name) const
{
    const auto at = [&](const char* field) {
        return m_program.uniformLocation(QByteArray(name) + '.' + field);
    };
    return {at("scale"), at("offset")};
}

// View, projection, eye and clip plane go to every variant; the rest only when a feature bit says
// the shader declares them.
void SurfaceProgram::setFrame(const FrameUniforms& frame)
{
    m_program.setUniformValue(m_at.view, frame.view);
    m_program.setUniformValue(m_at.projection, frame.projection);
    m_program.setUniformValue(m_at.eye, frame.eye);
    m_program.setUniformValue(m_at.viewDirection, frame.viewDirection);
    m_program.setUniformValue(m_at.orthographic, frame.orthographic);
    m_program.setUniformValue(m_at.clipPlane, frame.clipPlane);

    // A lit layer (LAYER without LAYER_UNLIT) calls lit() too, so it needs the light arrays as
    // much as LIT does.
    if (m_features & (LitFeature | LayerFeature)) {
        GLfloat cosCutOff[kMaxLights] = {};
        QVector3D position[kMaxLights], direction[kMaxLights], ambient[kMaxLights], diffuse[kMaxLights],
            specular[kMaxLights];
        // Never more lights than the program was built for; extra lights in the frame are ignored.
        const int count = std::min(int(frame.lights.size()), lightCount(m_features));
        for (int i = 0; i < count; ++i) {
            const SceneLight& light = frame.lights[size_t(i)];
            const float cutOff = light.node->spotCutOff();
            // A 30 degree cut-off sends cos 30° ≈ 0.866, and spot() weighs the light 0 where the
            // angle from the axis is larger; 180 or more sends -2, below every cosine, so the spot
            // lights in all directions.
            cosCutOff[i] = cutOff >= 180.0f ? -2.0f : std::cos(cutOff * std::numbers::pi_v<float> / 180.0f);
            position[i] = light.position;
            direction[i] = light.direction;
            ambient[i] = light.node->ambient().toVector3D();
            diffuse[i] = light.node->diffuse().toVector3D();
            specular[i] = light.node->specular().toVector3D();
        }
        m_program.setUniformValue(m_at.sceneAmbient, rgb(frame.ambient));
        if (count > 0) {
            // Tuple size 1 makes a float array; the vector arrays take their size from QVector3D.
            m_program.setUniformValueArray(m_at.lightCosCutOff, cosCutOff, count, 1);
            m_program.setUniformValueArray(m_at.lightPosition, position, count);
            m_program.setUniformValueArray(m_at.lightDirection, direction, count);
            m_program.setUniformValueArray(m_at.lightAmbient, ambient, count);
            m_program.setUniformValueArray(m_at.lightDiffuse, diffuse, count);
            m_program.setUniformValueArray(m_at.lightSpecular, specular, count);
        }
    }
    if (m_features & FogFeature) {
        m_program.setUniformValue(m_at.fogColour, rgb(frame.fog.colour));
        m_program.setUniformValue(m_at.fogStart, frame.fog.start);
        m_program.setUniformValue(m_at.fogEnd, frame.fog.end);
    }
    if (m_features & (FlatShadowFeature | CubeShadowFeature)) {
        // Maps the light's clip space to shadow-map coordinates 0..1.
        static const QMatrix4x4 clipToTexture(0.5f, 0.0f, 0.0f, 0.5f, //
                                              0.0f, 0.5f, 0.0f, 0.5f, //
                                              0.0f, 0.0f, 0.5f, 0.5f, //
                                              0.0f, 0.0f, 0.0f, 1.0f);
        // The QMatrix4x4 constructor takes rows: clip x = -w maps to 0.5 * (-w) + 0.5 * w = 0 and
        // x = w to w, so after division by w coordinates and depth lie in 0..1.
        m_program.setUniformValue(m_at.shadowMatrix, clipToTexture * frame.shadow.viewProjection);
        m_program.setUniformValue(m_at.shadowLight, frame.shadow.lightPosition);
        // The cube shader rebuilds a depth from the major-axis distance with these planes, so they
        // must be those the map was drawn with: near 1 and far 3 give 0 at distance 1 and 1 at
        // distance 3.
        m_program.setUniformValue(m_at.shadowNear, frame.shadow.nearPlane);
        m_program.setUniformValue(m_at.shadowFar, frame.shadow.farPlane);
        // The shader mixes towards darkening's rgb by its alpha times the unlit fraction.
        m_program.setUniformValue(m_at.darkening, frame.darkening);
    }
    if (m_features & ProjectorFeature)
        setProjectors(frame.projectors);
}

void SurfaceProgram::setProjectors(std::span<const Projector> projectors)
{
    // Both arrays are sent at full length; slots past count keep the default identity matrix and
    // zero position.
    const int count = std::min(int(projectors.size()), kMaxProjectors);
    QMatrix4x4 matrices[kMaxProjectors];
    QVector3D positions[kMaxProjectors];
    for (int i = 0; i < count; ++i) {
        matrices[i] = projectors[size_t(i)].textureMatrix;
        positions[i] = projectors[size_t(i)].position;
    }
    m_program.setUniformValueArray(m_at.projectorMatrix, matrices, kMaxProjectors);
    m_program.setUniformValueArray(m_at.projectorPosition, positions, kMaxProjectors);
}

void SurfaceProgram::setModel(const QMatrix4x4& model)
{
    m_program.setUniformValue(m_at.model, model);
    // Sent with each model so v_normal follows the same transform.
    m_program.setUniformValue(m_at.normalMatrix, normalMatrix(model));
}

void SurfaceProgram::setColours(const ColourLocations& at, const engine::FaceColours& colours)
{
    m_program.setUniformValue(at.ambient, colours.ambient);
    m_program.setUniformValue(at.diffuse, colours.diffuse);
    m_program.setUniformValue(at.specular, colours.specular);
    m_program.setUniformValue(at.emission, colours.emission);
    m_program.setUniformValue(at.shininess, colours.shininess);
}

// The shader's textured() samples at uv * scale + offset.
void SurfaceProgram::setTexture(const TextureLocations& at, const engine::Texture& texture)
{
    m_program.setUniformValue(at.scale, texture.scale.toVector2D());
    m_program.setUniformValue(at.offset, texture.offset.toVector2D());
}

// The base transform is sent only when the variant samples it; layer values only when the variant
// has a layer and one is given, otherwise the layer uniforms keep their last values.
void SurfaceProgram::setMaterial(const engine::Material& material, const engine::Material* layer)
{
    setColours(m_at.front, material.front);
    if (m_features & BaseTextureFeature)
        setTexture(m_at.base, material.texture);
    if (!(m_features & LayerFeature) || !layer)
        return;
    setTexture(m_at.layerTexture, layer->texture);
    setColours(m_at.layer, layer->front);
}

} // namespace duxo::render
