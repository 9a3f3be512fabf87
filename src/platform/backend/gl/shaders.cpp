#include "platform/backend/gl/shaders.h"

namespace mv::shaders {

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
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // The cofactors of the model's linear part: its inverse transpose up to the determinant,
    // whose sign keeps the normals of a mirroring matrix pointing out.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 k0 = cross(c1, c2);
    float flip = dot(c0, k0) < 0.0 ? -1.0 : 1.0;
    vNormal = mat3(k0, cross(c2, c0), cross(c0, c1)) * aNormal * flip;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vOcclusion = aOcclusion;
    gl_Position = uViewProjection * world;
}
)";

const std::vector<std::string>& MeshAttributes() {
    static const std::vector<std::string> names = {"aPosition", "aNormal", "aUv",     "aOcclusion", "aModel0",
                                                   "aModel1",   "aModel2", "aModel3", "aColor"};
    return names;
}

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vOcclusion;
uniform sampler2D uTexture;
uniform int uTextured;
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
    if (uTextured != 0) base *= texture(uTexture, vUv);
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
            colour += uLightColor * uSpecular * pow(max(dot(n, halfway), 0.0), 40.0) * vOcclusion;
        }
        if (uRim > 0.0) {
            float edge = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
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

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFxaaFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;
uniform int uCopy;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    if (uCopy != 0) {
        fragColor = vec4(texture(uColor, vUv).rgb, 1.0);
        return;
    }
    vec3 nw = texture(uColor, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uColor, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uColor, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uColor, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    vec3 m = texture(uColor, vUv).rgb;
    float lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se), lm = Luma(m);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // Blur along the edge, across the steepest luma change.
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 0.0078125);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uColor, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uColor, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uColor, vUv - dir * 0.5).rgb + texture(uColor, vUv + dir * 0.5).rgb);
    float lfar = Luma(far);
    fragColor = vec4(lfar < lo || lfar > hi ? near : far, 1.0);
}
)";

}  // namespace mv::shaders
