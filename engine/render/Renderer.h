#pragma once
// Draws the World each frame: the main camera's view of every active
// MeshRenderer (opaque first, then blob shadows, then transparent ones back to
// front, then particles, then meshes marked drawOnTop over everything), under
// the sun and ambient of the first Light, then the interface overlay in canvas
// pixels. Add it to the World as a service (World::AddService<Renderer>(world))
// once an OpenGL context is current, and remove it before the context goes;
// Backend::Null makes a renderer that draws nothing, for headless runs that
// still want pictures' sizes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Service.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Camera;
class Node;
class Pictures;
class RenderTexture;
class TextRenderer;
class World;

class Renderer : public Service {
public:
    enum class Backend { OpenGl, Null };
    struct Stats {
        int meshes = 0;  ///< mesh draws in 3D
        int triangles = 0;
        int particles = 0;
        int shadows = 0;
        int uiDraws = 0;
        int framesInFlight = 0;  ///< frames handed to the GPU and perhaps not finished (at most 2)
    };
    /// A shift and zoom of the main camera's picture for the frames drawn from now on (a shake, a punch). It
    /// acts on drawing alone: the camera, its node and everything that reads them (picking, projections)
    /// stay as they are. Framebuffer pixels, bottom-left origin. Render textures are never kicked.
    struct ViewKick {
        Vec2 shift{0.f};   ///< how far the picture moves
        float zoom = 1.f;  ///< its scale about `centre` (1: none)
        Vec2 centre{0.f};  ///< the point that stays put when it zooms
    };
    using Overlay = std::function<void(UiPainter&)>;
    /// Asks where the ground is below a point: its height, or nullopt (then BlobShadow::groundY is used).
    using GroundProbe = std::function<std::optional<float>(const Vec3& from)>;

    explicit Renderer(World& world, Backend backend = Backend::OpenGl);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// True when drawing with OpenGL (false for the null backend or when OpenGL cannot be loaded). The shader
    /// programs are built at their first use; one that does not build leaves out what it draws.
    bool gpu() const;
    /// The drawing surface of this frame: framebuffer pixels and the canvas size the interface is laid out in.
    void SetSurface(Vec2 framebufferPixels, Vec2 canvasSize);
    Vec2 framebufferSize() const;
    Vec2 canvasSize() const;

    /// Draws the frame into the default framebuffer.
    void Render() override;
    /// Whether Render draws every frame (the default) or only when asked by DrawNextFrame: a run that reads a
    /// few frames back (a picture test) steps the others without drawing them. The cameras' viewport sizes
    /// follow the surface either way, so what reads them sees the same numbers.
    void SetDrawOnRequest(bool onRequest);
    /// Asks the next Render to draw.
    void DrawNextFrame();
    /// The interface, drawn after the 3D view every frame.
    void SetOverlay(Overlay overlay);
    /// Drawn after the overlay (the log viewer).
    void SetDebugOverlay(Overlay overlay);
    void SetGroundProbe(GroundProbe probe);
    void SetViewKick(const ViewKick& kick);
    const ViewKick& viewKick() const;

    /// The interface painter (null for the null backend).
    UiPainter* painter();
    Pictures& pictures();
    TextRenderer& text();

    /// A new offscreen target of the given size (null for the null backend).
    std::unique_ptr<RenderTexture> CreateRenderTexture(int width, int height);
    /// Draws `root` and its active descendants with `camera` into `target`; false when nothing could be drawn.
    bool RenderToTexture(RenderTexture& target, const Node& root, Camera& camera);
    /// The default framebuffer's pixels as last drawn, RGBA8, top row first (empty for the null backend).
    std::vector<uint8_t> ReadFramebuffer() const;

    const Stats& stats() const;
    /// Waits until the GPU has finished what was drawn (benchmarks, read-backs).
    void Finish() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
