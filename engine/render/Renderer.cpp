/*
 * Draws the world's 3D scene and then the interface over it, either into the window or, for one
 * node's subtree, into a render texture. Render and RenderToTexture both go through DrawScene,
 * which collects and sorts what is visible and then draws in a fixed order: opaque meshes, sky,
 * blob shadows, transparent meshes, particles and on-top meshes. Each step relies on the depth,
 * blend and cull state set just before it, so steps cannot be moved without their state. Without a
 * GPU the object still works, but draws nothing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "engine/fx/ParticleView.h"
#include "engine/log/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePacer.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"

namespace engine {

using namespace gl;

namespace {

// Meshes not drawn for this many frames give their GPU buffers back.
constexpr long long kMeshKeepFrames = 600;

// The kick as a matrix on clip space: x' = zoom * x + (c * (1 - zoom) + s) * w, so that after the divide by w
// the picture is scaled about c and moved by s (both in normalised device coordinates).
Mat4 KickMatrix(const Renderer::ViewKick& kick, Vec2 size) {
    // Pixels become -1..1 coordinates, with y counted up from the bottom. In a width of 540, a
    // centre at x = 540 gives c.x = 1; a zoom of 1.1 then gives an offset of -0.1, and the point x
    // = 1 lands on 1.1 - 0.1 = 1, where it was. A shift of 54 pixels gives 0.2, a tenth of the
    // width.
    const Vec2 c = kick.centre / size * 2.f - 1.f;
    const Vec2 s = kick.shift / size * 2.f;
    Mat4 m(1.f);
    m[0][0] = m[1][1] = kick.zoom;
    m[3][0] = c.x * (1.f - kick.zoom) + s.x;
    m[3][1] = c.y * (1.f - kick.zoom) + s.y;
    return m;
}

// One corner of a particle's quad, laid out as the attribute pointers in MakeBuffers describe it.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// A mesh's buffers on the GPU. version is the Mesh version last uploaded, count the number of
// vertices, and lastUsed the frame in which Upload was last asked for it. A vao of 0 marks an
// entry just created.
struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    uint32_t version = 0;
    GLsizei count = 0;
    long long lastUsed = 0;
};

// The mesh program with its uniform locations. MeshReady fills it by position, so the order of the
// fields must match the order of the list there.
struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProjection, normalMatrix, color, sunDirection, sunColor, ambient, unlit, hasTexture, texture,
        textureOffset, textureScale, cameraPosition, fogDensity, fogColor;
};

// One mesh to draw this frame.
struct DrawItem {
    // Borrowed from the scene: valid only within the DrawScene call that collected it.
    const MeshRenderer* renderer;
    Mat4 model;
    float depth;  // along the view, for sorting transparent ones
};

// One particle to draw this frame.
struct ParticleItem {
    Vec3 position;
    Vec4 color;
    float size;
    float depth;
};

}  // namespace

// Holds the renderer's state and does the drawing. painter is built on *text, so text must be
// declared before it in order to be destroyed after it.
struct Renderer::Impl {
    World& world;
    bool gpu = false;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<Pictures> pictures;
    std::unique_ptr<GlUiPainter> painter;
    std::unique_ptr<FramePacer> pacer;
    Overlay overlay, debugOverlay;
    GroundProbe groundProbe;
    ViewKick kick;  // this frame's shake or punch of the main picture
    Vec2 framebuffer{540.f, 960.f}, canvas{540.f, 960.f};
    Stats stats;
    long long frame = 0;
    // With drawOnRequest set, Render draws only when drawNext is set, and clears it again.
    bool drawOnRequest = false, drawNext = false;

    MeshProgram mesh;
    shaders::LazyProgram meshProgram{"mesh", shaders::kMeshVertex, shaders::kMeshFragment};
    shaders::LazyProgram skyProgram{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
    shaders::LazyProgram blobProgram{"blob shadow", shaders::kBlobVertex, shaders::kBlobFragment};
    shaders::LazyProgram particleProgram{"particles", shaders::kParticleVertex, shaders::kParticleFragment};
    GLint skyInverse = -1, skyCamera = -1, skyTop = -1, skyHorizon = -1;
    GLint blobViewProjection = -1, blobCentre = -1, blobRadius = -1, blobOpacity = -1;
    GLint particleViewProjection = -1;
    GLuint emptyVao = 0, quadVao = 0, quadVbo = 0, particleVao = 0, particleVbo = 0;
    GLuint repeatSampler = 0;  // material textures repeat, so offsets scroll them; pictures clamp for the interface
    // Bytes reserved in particleVbo, which only grows.
    size_t particleCapacity = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;

    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<DrawItem> opaque, transparent, onTop;
    std::vector<ParticleItem> alphaParticles, additiveParticles;
    std::vector<ParticleVertex> particleVertices;

    Impl(World& w, Backend backend) : world(w), text(std::make_unique<TextRenderer>()) {
        // Load is tried only for the OpenGl backend. When it fails gpu stays false, and the public
        // calls that would reach OpenGL test that flag first.
        gpu = backend == Backend::OpenGl && Load();
        if (gpu) MakeBuffers();
        if (backend == Backend::OpenGl && !gpu)
            LogUserError("render: OpenGL drawing unavailable; nothing will be drawn");
        // Made with or without a GPU, so that pictures() can return a reference in both cases.
        pictures = std::make_unique<Pictures>(gpu);
        if (gpu) painter = std::make_unique<GlUiPainter>(*text);
        if (gpu) pacer = std::make_unique<FramePacer>(FramePacer::GlFences());
    }

    ~Impl() {
        if (!gpu) return;
        // Member destructors would run only after this body, so these are reset by hand to go
        // before the objects below.
        pacer.reset();
        painter.reset();
        pictures.reset();
        for (auto& [id, m] : meshes) Free(m);
        const GLuint vaos[] = {emptyVao, quadVao, particleVao};
        const GLuint vbos[] = {quadVbo, particleVbo};
        glDeleteVertexArrays(3, vaos);
        glDeleteSamplers(1, &repeatSampler);
        glDeleteBuffers(2, vbos);
        for (const shaders::LazyProgram* p : {&meshProgram, &skyProgram, &blobProgram, &particleProgram})
            if (p->id) glDeleteProgram(p->id);
    }

    static void Free(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }

    static GLint At(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

    // Locations belong to one linked program, so they are looked up in the callback that receives
    // its id. The other Ready functions work in the same way, and their callers skip the drawing
    // on false.
    bool MeshReady() {
        return meshProgram.Ready(IsEs(), [this](GLuint m) {
            mesh = {m,
                    At(m, "uModel"),
                    At(m, "uViewProjection"),
                    At(m, "uNormalMatrix"),
                    At(m, "uColor"),
                    At(m, "uSunDirection"),
                    At(m, "uSunColor"),
                    At(m, "uAmbient"),
                    At(m, "uUnlit"),
                    At(m, "uHasTexture"),
                    At(m, "uTexture"),
                    At(m, "uTextureOffset"),
                    At(m, "uTextureScale"),
                    At(m, "uCameraPosition"),
                    At(m, "uFogDensity"),
                    At(m, "uFogColor")};
        });
    }

    bool SkyReady() {
        return skyProgram.Ready(IsEs(), [this](GLuint p) {
            skyInverse = At(p, "uInverseViewProjection");
            skyCamera = At(p, "uCameraPosition");
            skyTop = At(p, "uTop");
            skyHorizon = At(p, "uHorizon");
        });
    }

    bool BlobReady() {
        return blobProgram.Ready(IsEs(), [this](GLuint p) {
            blobViewProjection = At(p, "uViewProjection");
            blobCentre = At(p, "uCentre");
            blobRadius = At(p, "uRadius");
            blobOpacity = At(p, "uOpacity");
        });
    }

    bool ParticlesReady() {
        return particleProgram.Ready(IsEs(), [this](GLuint p) { particleViewProjection = At(p, "uViewProjection"); });
    }

    void MakeBuffers() {
        // A core profile draws nothing without a bound vertex array, even when no attribute is
        // read, as for the sky.
        glGenVertexArrays(1, &emptyVao);
        // A sampler bound to a unit overrides the wrapping and filters of the texture there, so
        // the same picture can repeat on a mesh and clamp in the interface.
        glGenSamplers(1, &repeatSampler);
        glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Two triangles that cover -1..1 in both directions: the six vertices DrawShadows draws.
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        gl::MakeQuad(corners, quadVao, quadVbo);

        glGenVertexArrays(1, &particleVao);
        glBindVertexArray(particleVao);
        glGenBuffers(1, &particleVbo);
        // Bound before the pointers are set, since each pointer records the buffer bound at that
        // moment. DrawParticles may give the buffer new storage later; its name stays the same, so
        // the vertex array remains valid.
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
        glBindVertexArray(0);
    }

    // [SECTION] meshes on the GPU
    const GpuMesh* Upload(const Mesh& m) {
        GpuMesh& g = meshes[m.id()];
        // Marked before the early return; otherwise a mesh that never changes would be swept while
        // in use.
        g.lastUsed = frame;
        if (g.vao && g.version == m.version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            auto attrib = [&](GLuint index, GLint size, size_t offset) {
                glEnableVertexAttribArray(index);
                glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            };
            attrib(0, 3, offsetof(MeshVertex, position));
            attrib(1, 3, offsetof(MeshVertex, normal));
            attrib(2, 4, offsetof(MeshVertex, color));
            attrib(3, 2, offsetof(MeshVertex, uv));
        } else {
            // The attribute layout is already recorded; the buffer must be bound because
            // glBufferData fills whichever one is.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        g.version = m.version();
        g.count = static_cast<GLsizei>(m.vertices.size());
        return &g;
    }

    // Frees the buffers of meshes not drawn lately; one that comes back is simply uploaded again.
    void SweepMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Render calls this when the frame number divides by 120. With every frame drawn, a
            // mesh last used in frame 100 is kept at frame 600 (500 frames) and freed at frame 720
            // (620 frames).
            if (frame - it->second.lastUsed > kMeshKeepFrames) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // [SECTION] the 3D view
    struct View {
        // viewProjection includes the kick and the flip, where there are any; the vectors are the
        // camera's own axes in world space, untouched by both.
        Mat4 view, projection, viewProjection;
        Vec3 position, right, up, forward;
    };

    static bool Drawable(const MeshRenderer* r, unsigned mask) {
        // The layer is one bit of the mask. & 31 keeps the shift in range, so layer 33 tests bit
        // 1. Testing the mesh here lets Collect and DrawMeshes use it unchecked.
        return r->enabled() && r->mesh && !r->mesh->vertices.empty() && (mask & (1u << (r->node().layer & 31)));
    }

    // Sorts the drawable meshes, of the whole world or of root's subtree, into the three lists
    // that DrawScene draws.
    void Collect(const Camera& cam, const View& v, const Node* root) {
        opaque.clear();
        transparent.clear();
        onTop.clear();
        auto add = [&](MeshRenderer* r) {
            if (!Drawable(r, cam.cullingMask)) return;
            const Mat4 model = r->node().localToWorld();
            // The middle of the bounds stands for the whole mesh, as its vertices may lie far from
            // the node's origin.
            const Vec3 centre = Vec3(model * Vec4((r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f, 1.f));
            // Depth is measured along the view and not as a straight distance: a mesh 10 ahead and
            // 3 to the side has depth 10.
            const DrawItem item{r, model, glm::dot(centre - v.position, v.forward)};
            const Material* mat = r->drawnMaterial();
            // Tested first, so that a transparent mesh marked on top is drawn once, in the last
            // pass.
            if (r->drawOnTop)
                onTop.push_back(item);
            else if (mat && mat->transparent)
                transparent.push_back(item);
            else
                opaque.push_back(item);
        };
        if (root) {
            root->ForEachComponentInChildren<MeshRenderer>(add);
        } else {
            world.ForEachComponent<MeshRenderer>(add);
        }
        // Blending needs what lies behind to be drawn already, hence the farthest first.
        auto farFirst = [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; };
        std::sort(transparent.begin(), transparent.end(), farFirst);
        // Stable, so meshes of equal depth keep the order in which they were collected.
        std::stable_sort(onTop.begin(), onTop.end(), farFirst);
    }

    // Sets the uniforms that hold for the whole scene. They stay in the program while others are
    // in use, so DrawScene calls this once and later only binds the program again.
    void SetLight(const Camera& cam, const View& v) {
        // These values light a scene that has no enabled Light.
        Vec3 dir = glm::normalize(Vec3(0.45f, -0.75f, 0.5f));
        Vec3 sun = Vec3(0xFF, 0xF3, 0xDC) / 255.f;
        Vec3 ambient = Vec3(0x9C, 0xC7, 0xFF) / 255.f * 0.45f;
        bool found = false;  // the first enabled light is the sun
        world.ForEachComponent<Light>([&](Light* l) {
            if (found || !l->enabled()) return;
            found = true;
            dir = l->direction();
            sun = l->color * l->intensity;
            ambient = l->ambientColor * l->ambientStrength;
        });
        // glUniform calls write to the program in use, so it is bound before them.
        glUseProgram(mesh.id);
        glUniform3f(mesh.sunDirection, dir.x, dir.y, dir.z);
        glUniform3f(mesh.sunColor, sun.x, sun.y, sun.z);
        glUniform3f(mesh.ambient, ambient.x, ambient.y, ambient.z);
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, &v.viewProjection[0][0]);
        glUniform3f(mesh.cameraPosition, v.position.x, v.position.y, v.position.z);
        glUniform1f(mesh.fogDensity, cam.fogDensity);
        // Fog takes the sky's horizon colour, which is also the clear colour behind a gradient
        // sky.
        glUniform3f(mesh.fogColor, cam.skyHorizon.x, cam.skyHorizon.y, cam.skyHorizon.z);
        glUniform1i(mesh.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        // Stays bound for all mesh passes. DrawScene unbinds it at the end, or the interface's
        // pictures would repeat too.
        glBindSampler(0, repeatSampler);
    }

    // Expects the mesh program in use, SetLight done, and the depth, blend and cull state of the
    // pass already set.
    void DrawMeshes(const std::vector<DrawItem>& items) {
        static const Material kWhite{};
        for (const DrawItem& item : items) {
            const GpuMesh* g = Upload(*item.renderer->mesh);
            const Material& mat = item.renderer->drawnMaterial() ? *item.renderer->drawnMaterial() : kWhite;
            // The inverse transpose keeps normals upright on their faces under uneven scale. With
            // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), and the edge (1, -1, 0)
            // becomes (2, -1, 0): their dot product is still 0.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix4fv(mesh.model, 1, GL_FALSE, &item.model[0][0]);
            glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, &normal[0][0]);
            // An opaque material passes alpha 1 whatever its colour holds, which matters in the
            // on-top pass, where blending is on.
            glUniform4f(mesh.color, mat.color.x, mat.color.y, mat.color.z, mat.transparent ? mat.color.w : 1.f);
            glUniform1i(mesh.unlit, mat.unlit);
            // Without a texture of its own a mesh leaves the previous one bound, and this flag
            // tells the shader so.
            glUniform1i(mesh.hasTexture, mat.texture.texture != 0);
            if (mat.texture.texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, mat.texture.texture);
                glUniform2f(mesh.textureOffset, mat.textureOffset.x, mat.textureOffset.y);
                glUniform2f(mesh.textureScale, mat.textureScale.x, mat.textureScale.y);
            }
            glBindVertexArray(g->vao);
            glDrawArrays(GL_TRIANGLES, 0, g->count);
            ++stats.meshes;
            stats.triangles += g->count / 3;
        }
    }

    // After the opaque meshes, at the far plane: only the pixels they left are shaded (the sky is the same
    // picture either way, as nothing opaque blends with it), which spares a software renderer the rest.
    void DrawSky(const Camera& cam, const View& v) {
        // Leads from the screen back to the world. As the kick is part of the matrix, the sky
        // shakes together with the meshes.
        const Mat4 inverse = glm::inverse(v.viewProjection);
        glEnable(GL_DEPTH_TEST);
        // The cleared depth is the far plane itself, so the sky passes only if equal depth is
        // accepted.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram.id);
        glUniformMatrix4fv(skyInverse, 1, GL_FALSE, &inverse[0][0]);
        glUniform3f(skyCamera, v.position.x, v.position.y, v.position.z);
        glUniform3f(skyTop, cam.skyTop.x, cam.skyTop.y, cam.skyTop.z);
        glUniform3f(skyHorizon, cam.skyHorizon.x, cam.skyHorizon.y, cam.skyHorizon.z);
        glBindVertexArray(emptyVao);
        // A single triangle, drawn with no vertex attributes.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Draws a flat round shadow under each BlobShadow's node, relying on the blending and
    // read-only depth that DrawScene has set.
    void DrawShadows(const View& v, const Node* root) {
        bool bound = false;  // the program is bound (and built) for the first shadow drawn
        auto draw = [&](BlobShadow* s) {
            if (!s->enabled()) return;
            const Vec3 feet = s->node().position();
            float ground = s->groundY;
            // A ground height from the probe wins; without a probe, or when it finds nothing, the
            // shadow's own groundY holds.
            if (groundProbe)
                if (auto y = groundProbe(feet)) ground = *y;
            const float height = feet.y - ground;
            // Feet up to 0.05 below the ground still count as standing on it, and the maximum
            // below treats them as height 0.
            if (height < -0.05f || height > s->fadeHeight) return;
            // With fadeHeight 2 and feet 1 above the ground, fade is 0.5: half the opacity and
            // 1.15 times the radius. The small minimum avoids dividing by zero when fadeHeight is
            // 0.
            const float fade = 1.f - std::max(height, 0.f) / std::max(s->fadeHeight, 1e-3f);
            if (!bound) {
                if (!BlobReady()) return;
                bound = true;
                glUseProgram(blobProgram.id);
                glUniformMatrix4fv(blobViewProjection, 1, GL_FALSE, &v.viewProjection[0][0]);
                glBindVertexArray(quadVao);
            }
            // Lifted slightly, or the shadow would lie in the ground's own plane and flicker
            // against it in the depth test.
            glUniform3f(blobCentre, feet.x, ground + 0.01f, feet.z);
            glUniform1f(blobRadius, s->radius * (1.f + 0.3f * (1.f - fade)));
            glUniform1f(blobOpacity, s->opacity * fade);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            ++stats.shadows;
        };
        if (root) {
            root->ForEachComponentInChildren<BlobShadow>(draw);
        } else {
            world.ForEachComponent<BlobShadow>(draw);
        }
    }

    // Gathers the visible particles into one list for each kind of blending, with positions in
    // world space.
    void CollectParticles(const View& v, const Node* root) {
        alphaParticles.clear();
        additiveParticles.clear();
        world.ForEachComponent<ParticleView>([&](ParticleView* p) {
            const Node& n = p->viewNode();
            // Every view is walked, so a subtree is picked out here by the node the view is shown
            // at, not by where the component sits.
            if (root && &n != root && !n.IsChildOf(root)) return;
            const bool inWorld = p->worldSpace();
            const Mat4 toWorld = inWorld ? Mat4(1.f) : n.localToWorld();
            auto& out = p->additive() ? additiveParticles : alphaParticles;
            for (const Particle& q : p->particleBuffer()) {
                if (q.size <= 0.f || q.color.w <= 0.f) continue;
                // Only the position goes through the node's transform; its scale does not change
                // the particle's size.
                const Vec3 pos = inWorld ? q.position : Vec3(toWorld * Vec4(q.position, 1.f));
                out.push_back({pos, q.color, q.size, glm::dot(pos - v.position, v.forward)});
            }
        });
        // Additive particles need no sorting: adding light gives the same sum in any order.
        std::sort(alphaParticles.begin(), alphaParticles.end(),
                  [](const ParticleItem& a, const ParticleItem& b) { return a.depth > b.depth; });
    }

    // Builds one quad for each particle, draws the whole list in a single call and leaves its
    // blend function set.
    void DrawParticles(const std::vector<ParticleItem>& items, const View& v, bool additive) {
        if (items.empty() || !ParticlesReady()) return;
        particleVertices.clear();
        for (const ParticleItem& p : items) {
            // Half the size along the camera's right and up, so each quad faces the view: size 2
            // reaches 1 to each side.
            const Vec3 r = v.right * (p.size * 0.5f), u = v.up * (p.size * 0.5f);
            const ParticleVertex a{p.position - r - u, {0, 0}, p.color}, b{p.position + r - u, {1, 0}, p.color},
                c{p.position + r + u, {1, 1}, p.color}, d{p.position - r + u, {0, 1}, p.color};
            // Two triangles that share the diagonal from a to c. Their winding does not matter, as
            // culling is off here.
            particleVertices.insert(particleVertices.end(), {a, b, c, a, c, d});
        }
        glUseProgram(particleProgram.id);
        glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, &v.viewProjection[0][0]);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        const size_t bytes = particleVertices.size() * sizeof(ParticleVertex);
        // Growing to at least double keeps new storage rare: from 1000 bytes, a need of 1200
        // reserves 2000.
        if (bytes > particleCapacity) {
            particleCapacity = std::max(bytes, particleCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices.data());
        // Additive blending keeps the colour behind in full and leaves the target's alpha as it
        // was, so a glow alone does not make an icon's background opaque.
        if (additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
        stats.particles += static_cast<int>(items.size());
    }

    // Draws the scene as `cam` sees it into the bound framebuffer of `size` pixels. `flipY` draws upside down,
    // which render textures use so that their rows come out top first like every other picture.
    void DrawScene(Camera& cam, const Node* root, Vec2 size, bool flipY, const ViewKick* kick = nullptr) {
        // Set before the matrices are asked for, as the camera is told this target's size in no
        // other way.
        cam.viewportSize = size;
        View v;
        v.view = cam.ViewMatrix();
        v.projection = cam.ProjectionMatrix();
        // Multiplied on the left, so that it acts after the projection, on the finished picture.
        if (kick) v.projection = KickMatrix(*kick, size) * v.projection;
        if (flipY) v.projection = glm::scale(Mat4(1.f), Vec3(1.f, -1.f, 1.f)) * v.projection;
        v.viewProjection = v.projection * v.view;
        const Quat rot = cam.node().rotation();
        v.position = cam.node().position();
        v.right = rot * Right();
        v.up = rot * Up();
        v.forward = rot * Forward();

        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
        // The mesh shader samples unit 0 even for untextured meshes, so whatever is bound there counts as
        // read: a render texture left there (by its own making, or by the interface that showed it) while it
        // is the target forms a feedback loop, which WebGL refuses to draw and desktop drivers leave
        // undefined. The plain white picture is never a target.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pictures->White().texture);
        // glClear obeys the scissor and the write masks, so whatever earlier drawing left in them
        // is reset first.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Vec4 clear = cam.background == CameraBackground::SkyGradient ? Vec4(cam.skyHorizon, 1.f) : cam.clearColor;
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        Collect(cam, v, root);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The upside-down picture mirrors every triangle, so what was counter-clockwise is
        // clockwise on the target; without this the front faces would be culled.
        glFrontFace(flipY ? GL_CW : GL_CCW);
        glDisable(GL_BLEND);
        // The program is asked for only when there is a mesh to draw. Within this method the name
        // hides the map of GPU meshes.
        const bool meshes = (!opaque.empty() || !transparent.empty() || !onTop.empty()) && MeshReady();
        if (meshes) {
            SetLight(cam, v);
            DrawMeshes(opaque);
        }
        if (cam.background == CameraBackground::SkyGradient && SkyReady()) DrawSky(cam, v);

        glEnable(GL_BLEND);
        // Alpha has factors of its own so that the target gathers coverage: alpha 0.5 over an
        // empty pixel gives 0.5, where the colour's factors would give 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended things are tested against the opaque depth but write none, so they do not hide
        // one another.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawShadows(v, root);

        glEnable(GL_CULL_FACE);
        if (meshes) {
            // The sky or the shadows may have changed the program; the values from SetLight are
            // still in it.
            glUseProgram(mesh.id);
            DrawMeshes(transparent);
        }

        glDisable(GL_CULL_FACE);
        CollectParticles(v, root);
        DrawParticles(alphaParticles, v, false);
        DrawParticles(additiveParticles, v, true);

        if (meshes && !onTop.empty()) {
            // Depth writes must be on again before the clear, or it would do nothing. With the
            // depth gone these meshes cover the scene, yet still hide one another correctly.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_CULL_FACE);
            // Additive particles may have left their own blend function.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glUseProgram(mesh.id);
            DrawMeshes(onTop);
        }
        // Puts back plain state for what follows: the interface, or another scene.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
        glBindSampler(0, 0);
    }

    // Draws the interface in canvas units over the finished scene, with the debug overlay last and
    // therefore on top.
    void DrawOverlay() {
        glBindSampler(0, 0);
        painter->Begin(canvas, framebuffer);
        if (overlay) overlay(*painter);
        if (debugOverlay) debugOverlay(*painter);
        stats.uiDraws = painter->drawCalls();
        painter->End();
    }
};

Renderer::Renderer(World& world, Backend backend) : impl_(std::make_unique<Impl>(world, backend)) {}
// Defined here because deleting Impl needs its full type, which the header's users do not see.
Renderer::~Renderer() = default;

bool Renderer::gpu() const { return impl_->gpu; }

void Renderer::SetSurface(Vec2 framebufferPixels, Vec2 canvasSize) {
    // At least 1 in each direction, as KickMatrix divides by the framebuffer size.
    impl_->framebuffer = glm::max(framebufferPixels, Vec2(1.f));
    impl_->canvas = glm::max(canvasSize, Vec2(1.f));
}
Vec2 Renderer::framebufferSize() const { return impl_->framebuffer; }
Vec2 Renderer::canvasSize() const { return impl_->canvas; }

void Renderer::Render() {
    Impl& m = *impl_;
    // Counts skipped frames as well, so a mesh's age runs on while nothing is drawn.
    ++m.frame;
    // Scenes drawn into textures after this Render add to the same counts until the next one.
    m.stats = {};
    Camera* cam = Camera::MainCamera(m.world);
    // Done before the early return, so the camera has the right size without a GPU and on skipped
    // frames too.
    if (cam) cam->viewportSize = m.framebuffer;
    if (!m.gpu || (m.drawOnRequest && !m.drawNext)) return;
    m.drawNext = false;
    m.pacer->BeginFrame();
    // Framebuffer 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (cam) {
        // No root means the whole world; only the main picture gets the kick.
        m.DrawScene(*cam, nullptr, m.framebuffer, false, &m.kick);
    } else {
        glViewport(0, 0, static_cast<GLsizei>(m.framebuffer.x), static_cast<GLsizei>(m.framebuffer.y));
        glClearColor(0.1f, 0.1f, 0.12f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    m.DrawOverlay();
    if (m.frame % 120 == 0) m.SweepMeshes();
    m.pacer->EndFrame();
    // Read after EndFrame, so that the frame just drawn can be counted.
    m.stats.framesInFlight = m.pacer->inFlight();
}

void Renderer::SetDrawOnRequest(bool onRequest) { impl_->drawOnRequest = onRequest; }
void Renderer::DrawNextFrame() { impl_->drawNext = true; }

void Renderer::SetOverlay(Overlay overlay) { impl_->overlay = std::move(overlay); }
void Renderer::SetDebugOverlay(Overlay overlay) { impl_->debugOverlay = std::move(overlay); }
void Renderer::SetGroundProbe(GroundProbe probe) { impl_->groundProbe = std::move(probe); }
void Renderer::SetViewKick(const ViewKick& kick) { impl_->kick = kick; }
const Renderer::ViewKick& Renderer::viewKick() const { return impl_->kick; }

UiPainter* Renderer::painter() { return impl_->painter.get(); }
Pictures& Renderer::pictures() { return *impl_->pictures; }
TextRenderer& Renderer::text() { return *impl_->text; }

std::unique_ptr<RenderTexture> Renderer::CreateRenderTexture(int width, int height) {
    if (!impl_->gpu) return nullptr;
    auto t = std::make_unique<RenderTexture>(width, height);
    // An incomplete texture is dropped here, and its destructor frees what was created, so a
    // result that is not null is ready to draw into.
    if (!t->ok()) return nullptr;
    return t;
}

// Draws only root's subtree, but with the world's first enabled light and no kick. The window is
// bound again afterwards and the camera gets its viewport size back, since DrawScene overwrites
// it.
bool Renderer::RenderToTexture(RenderTexture& target, const Node& root, Camera& camera) {
    if (!impl_->gpu || !target.ok()) return false;
    const Vec2 saved = camera.viewportSize;
    target.Bind();
    impl_->DrawScene(camera, &root, Vec2(target.width(), target.height()), true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    camera.viewportSize = saved;
    return true;
}

std::vector<uint8_t> Renderer::ReadFramebuffer() const {
    if (!impl_->gpu) return {};
    // Fractions are cut off: a width of 540.5 reads 540 pixels.
    const int w = static_cast<int>(impl_->framebuffer.x), h = static_cast<int>(impl_->framebuffer.y);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; pictures are top row first.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 change places, then 1 and
    // 3, and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(h - 1 - y) * row;
        std::copy_n(a, row, swap.data());
        std::copy_n(b, row, a);
        std::copy_n(swap.data(), row, b);
    }
    return pixels;
}

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

// Blocks until the GPU has carried out every command given so far.
void Renderer::Finish() const {
    if (impl_->gpu) glFinish();
}

}  // namespace engine
