#include "platform/backend/gl/shaders.h"

namespace mv::shaders {

const char* const kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        base.rgb *= uAmbient + uLightColor * diffuse;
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

}  // namespace mv::shaders
