/*
 * Holds the GLSL text for instanced lit meshes, flat quads and passes over a finished picture.
 * Each vertex source hands its `out` variables to the fragment source that declares the same names
 * as `in`, so a varying has to be changed in both. Nothing is compiled here: the strings are
 * joined and built elsewhere, and a mistake in one shows only when its program is built.
 */
#include "platform/backend/gl/shaders.h"

namespace mv::shaders {

// The bend travels in the w of the first two columns, which are set back to 0 before the matrix is
// used. With a bend of (0.2, 2), a point at x = 0 rises by 0.2 and one at x = 0.5 has u = 1 and
// stays put; an upright normal there gains 0.8 in x, the negated slope. A zero bend changes
// nothing. Cofactors need no division, so a matrix flattened along one axis still gives finite
// normals. vNormal is not unit length; the fragment stage normalizes it.
const char* const kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in float aOcclusion;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vOcclusion;
void main() {
    // The placement's fourth row carries the bend (see MeshRenderer::bend); it is 0, 0, 0, 1.
    vec2 bend = vec2(aModel0.w, aModel1.w);
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), vec4(aModel1.xyz, 0.0), aModel2, aModel3);
    vec3 position = aPosition, normal = aNormal;
    float u = position.x * bend.y;
    position.y += bend.x * (1.0 - u * u);
    normal.x += 2.0 * bend.x * bend.y * u * normal.y;  // against the slope of the bow
    // The cofactors of the model's linear part: its inverse transpose up to the determinant,
    // whose sign keeps the normals of a mirroring matrix pointing out.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 k0 = cross(c1, c2);
    float flip = dot(c0, k0) < 0.0 ? -1.0 : 1.0;
    vNormal = mat3(k0, cross(c2, c0), cross(c0, c1)) * normal * flip;
    vec4 world = model * vec4(position, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vOcclusion = aOcclusion;
    gl_Position = uViewProjection * world;
}
)";

// A name's position here becomes its attribute index when the list is given to
// ShaderProgram::Build, so aModel0 to aModel3 take 4 to 7 and aColor takes 8. Reordering the names
// means changing the vertex layout with them.
const std::vector<std::string>& MeshAttributes() {
    static const std::vector<std::string> names = {"aPosition", "aNormal", "aUv",     "aOcclusion", "aModel0",
                                                   "aModel1",   "aModel2", "aModel3", "aColor"};
    return names;
}

// Has to come after the version line, since GLSL allows only comments and white space before that.
// The line break ends the directive.
const char* const kTexturedDefine = "#define TEXTURED\n";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vOcclusion;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform float uRim;
uniform float uSpecular;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;  // the inner face of a two-sided shell
        vec3 toEye = normalize(uEye - vWorld);
        vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * vOcclusion;
        float key = max(dot(n, -uLightDirection), 0.0);
        float fill = max(dot(n, -uFillDirection), 0.0);
        // Direct light reaches into folds more than the ambient does.
        vec3 direct = (uLightColor * key + uFillColor * fill) * (0.5 + 0.5 * vOcclusion);
        vec3 colour = base.rgb * (ambient + direct);
        if (uSpecular > 0.0) {
            vec3 halfway = normalize(toEye - uLightDirection);
            float h = max(dot(n, halfway), 0.0), h5 = h * h * h * h * h, h10 = h5 * h5, h20 = h10 * h10;
            colour += uLightColor * uSpecular * (h20 * h20) * vOcclusion;  // the 40th power
        }
        if (uRim > 0.0) {
            float facing = 1.0 - max(dot(n, toEye), 0.0);
            float edge = facing * facing * facing * uRim;
            colour += mix(base.rgb, vec3(1.0), 0.5) * edge;
            base.a = mix(base.a, 1.0, clamp(edge, 0.0, 1.0) * 0.7);
        }
        base.rgb = colour;
    }
    fragColor = base;
}
)";

const char* const kQuadVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// A glyph takes its colour from the vertex alone: alpha 0.5 with a red channel of 0.8 gives 0.4. A
// picture is multiplied in all four channels.
const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlyphs;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uGlyphs != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
// clip square, so the draw needs exactly three vertices.
const char* const kFullScreenVertex = R"(
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reads the texel with the same coordinates as the pixel being written, without scaling, so uColor
// must be at least as large as the area drawn. Alpha is forced to 1 whatever the source holds.
const char* const kCopyFragment = R"(
uniform sampler2D uColor;
out vec4 fragColor;
void main() { fragColor = vec4(texelFetch(uColor, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
)";

// Take a dark pixel (luma 0) with bright neighbours (1) above and to the right: the contrast is 1,
// standOut 0.5, amount 0.5 and then 0.1875, and the final blend about 0.17. With one bright
// neighbour, as along a straight edge, the blend is only about 0.02. Contrast below 0.05, or below
// an eighth of the brightest luma, leaves the pixel as it was. uLast must match the picture's
// size, because the clamp in At is what keeps border reads inside it.
const char* const kEdgeFragment = R"(
uniform sampler2D uColor;
uniform ivec2 uLast;  // the top right pixel
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(ivec2 p) { return texelFetch(uColor, clamp(p, ivec2(0), uLast), 0).rgb; }
void main() {
    // Unfiltered reads of the pixel and its four neighbours: a software rasteriser pays for
    // every filtered read, and this pass runs over the whole screen.
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = At(p), n = At(p + ivec2(0, 1)), s = At(p - ivec2(0, 1)), e = At(p + ivec2(1, 0)), w = At(p - ivec2(1, 0));
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float contrast = hi - lo;
    // How far the pixel stands out from its neighbours' mean: a staircase step stands out
    // by about half the contrast, a pixel inside a flat area or a straight edge by little.
    float standOut = clamp(abs((ln + ls + le + lw) * 0.25 - lm) / max(contrast, 1e-4), 0.0, 1.0);
    float amount = standOut * standOut * (3.0 - 2.0 * standOut);
    amount = contrast < max(0.05, hi * 0.125) ? 0.0 : amount * amount * 0.75;
    // Blend across the edge, towards the side where the brightness changes most.
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 across = horizontal ? (abs(ln - lm) >= abs(ls - lm) ? n : s) : (abs(le - lm) >= abs(lw - lm) ? e : w);
    // Up to about half-way at the strongest steps, where the edge runs through the pixel.
    fragColor = vec4(mix(m, across, amount * (1.0 - 0.5 * amount)), 1.0);
}
)";

}  // namespace mv::shaders
