/*
 * Turns pairs of GLSL sources into linked programs and holds the sources for meshes, sky, blob
 * shadows, particles and interface rectangles. Build sends both stages through Compile, which puts
 * the Prefix text in front, then links them and hands the caller a program to own. Nothing is kept
 * between calls, but an OpenGL context must be current. Sources carry no version line of their
 * own, and their attribute locations and uniform names are a contract with the drawing code.
 */
#include "engine/render/Shaders.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"

namespace engine::shaders {

using namespace gl;

// GLSL accepts #version only ahead of everything but blanks and comments, so this text must come
// first. The ES variant also sets float precision, because ES fragment shaders have no default for
// it.
std::string Prefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {

// Joining into a std::string also supplies the terminating NUL, which glShaderSource relies on
// when its length argument is null; a string_view alone does not promise one. GL copies the text
// during that call, so the local string may die afterwards.
GLuint Compile(std::string_view name, GLenum kind, std::string_view body, bool es) {
    const std::string source = Prefix(es) + std::string(body);
    const char* text = source.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogError("render: shader ", name, (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                 " does not compile: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool es) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, es);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment, es);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    // Whichever stage did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program. That
    // leaves the program as the single handle to clean up, also when linking fails below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        LogError("render: shader ", name, " does not link: ", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// [SECTION] meshes: flat faces lit by the sun and the sky, optional texture, fog to the horizon.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// uSunDirection points the way the light travels and must have unit length, hence the minus sign.
// With d = 1 the sun term is 0.6 + 0.25 = 0.85, side-on it is 0.125, and facing away it is 0. The
// sky factor runs from 0.85 (facing down) to 1.35 (facing up). Fog applies to unlit meshes too:
// density 0.01 at distance 100 keeps exp(-1), about 37%, of the mesh's colour. Alpha is untouched
// by light and fog.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform vec2 uTextureScale;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv * uTextureScale + uTextureOffset);
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float d = dot(n, -uSunDirection);
        // Mostly plain Lambert, with a little wrapped light so faces turned from the sun keep their colour;
        // the sky lights faces that look up more than faces that look down.
        float sun = 0.6 * max(d, 0.0) + 0.25 * (0.5 + 0.5 * d);
        float sky = 1.1 + 0.25 * n.y;
        color = base.rgb * (uAmbient * sky + uSunColor * sun);
    }
    if (uFogDensity > 0.0) {
        float f = exp(-uFogDensity * distance(vWorld, uCameraPosition));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// [SECTION] sky: a vertical gradient by the view ray's height, drawn behind everything.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The vertex stage makes one oversized triangle from gl_VertexID 0 to 2, with corners (-1,-1),
// (3,-1) and (-1,3), so it needs no vertex buffer. Here each pixel is unprojected onto the far
// plane to get its view ray. The square root makes the gradient leave the horizon colour quickly:
// dir.y = 0.1375 gives t = 0.25 and already an even mix. Rays below the horizon clamp to uHorizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float t = clamp(dir.y / 0.55, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, sqrt(t)), 1.0);
}
)";

// [SECTION] blob shadows: a soft dark disc lying on the ground.
const char* const kBlobVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius, 1.0);
}
)";

// Opacity is full up to r = 0.15, half at 0.575 and zero from r = 1, so the quad's corners beyond
// the unit circle stay invisible.
const char* const kBlobFragment = R"(
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = uOpacity * (1.0 - smoothstep(0.15, 1.0, r));
    fragColor = vec4(0.10, 0.12, 0.20, a);
}
)";

// [SECTION] particles: camera-facing quads with a soft round sprite made here.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The UV square is remapped to -1..1, giving r = 0 in the middle and about 1.41 in the corners.
// Full alpha holds to r = 0.35 and fades out at 1; pixels beyond are discarded, so they write
// neither colour nor depth.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// [SECTION] interface: rectangles in canvas pixels with rounded corners, fills, pictures and rotation.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec2 uCanvas;
uniform vec2 uMin;
uniform vec2 uMax;
uniform vec2 uPivot;
uniform float uRotation;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vec2 p = mix(uMin, uMax, aCorner);
    vLocal = p - uMin;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    float c = cos(uRotation), s = sin(uRotation);
    vec2 d = p - uPivot;
    p = uPivot + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    gl_Position = vec4(p / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Work is in canvas pixels relative to uMin, before rotation, with y upwards. The corner radius is
// capped at half the shorter side; d is the signed distance to the rounded edge, negative inside,
// and fwidth keeps the smoothing about one screen pixel wide. Fill 1 cuts along x, 2 along y, 3 by
// angle. A 200 wide bar at 0.25 ends at x = 50, where alpha is 0.5, reaching 1 and 0 half a pixel
// to either side. The radial fill multiplies its angle by the distance from the centre to get a
// similar pixel-wide edge.
const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec2 uMin;
uniform vec2 uMax;
uniform vec4 uColor;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform float uRadius;
uniform int uFill;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    vec2 size = uMax - uMin;
    vec2 half_ = size * 0.5;
    vec4 color = uColor;
    if (uHasTexture != 0) color *= texture(uTexture, vUv);
    float alpha = 1.0;
    if (uRadius > 0.0) {
        float r = min(uRadius, min(half_.x, half_.y));
        vec2 q = abs(vLocal - half_) - (half_ - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        alpha *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    if (uFill == 1) {
        float x = uFillOrigin == 1 ? size.x - vLocal.x : vLocal.x;
        alpha *= clamp(uFillAmount * size.x - x + 0.5, 0.0, 1.0);
    } else if (uFill == 2) {
        float y = uFillOrigin == 1 ? size.y - vLocal.y : vLocal.y;
        alpha *= clamp(uFillAmount * size.y - y + 0.5, 0.0, 1.0);
    } else if (uFill == 3 && uFillAmount < 1.0) {
        vec2 v = vLocal - half_;
        vec2 start = uFillOrigin == 0 ? vec2(0.0, -1.0) : uFillOrigin == 1 ? vec2(1.0, 0.0)
                   : uFillOrigin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float ang = atan(start.x * v.y - start.y * v.x, dot(start, v));  // counter-clockwise from start
        if (uFillClockwise != 0) ang = -ang;
        if (ang < 0.0) ang += 2.0 * PI;
        alpha *= clamp((uFillAmount * 2.0 * PI - ang) * length(v) + 0.5, 0.0, 1.0);
    }
    fragColor = vec4(color.rgb, color.a * alpha);
}
)";

}  // namespace engine::shaders
