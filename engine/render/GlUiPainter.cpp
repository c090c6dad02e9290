/*
 * Paints interface rectangles and text as one shared unit quad, placed and styled through uniforms
 * for each draw. Begin sets the canvas and the GL state, draws go between it and End, and the
 * first draw that shows something builds the program and binds it for the rest of the canvas. Text
 * becomes a cached texture at framebuffer resolution and then passes through DrawImage like a
 * picture. Clips form a stack whose top entry is the scissor rectangle.
 */
#include "engine/render/GlUiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"
#include "engine/render/Shaders.h"

namespace engine {

using namespace gl;

struct GlUiPainter::Locations {
    // Built fills this by position, so the order here must match the order of the names there.
    GLint canvas, min, max, pivot, rotation, color, hasTexture, texture, radius, fill, fillAmount, fillOrigin,
        fillClockwise;
};

GlUiPainter::GlUiPainter(TextRenderer& text) : text_(text), texts_(text, true), loc_(new Locations{}) {}

// At the first draw, not at the start: a start's first frames draw no interface.
bool GlUiPainter::Built() {
    return program_.Ready(IsEs(), [this](unsigned id) {
        auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
        *loc_ = {at("uCanvas"),     at("uMin"),        at("uMax"),          at("uPivot"),  at("uRotation"),
                 at("uColor"),      at("uHasTexture"), at("uTexture"),      at("uRadius"), at("uFill"),
                 at("uFillAmount"), at("uFillOrigin"), at("uFillClockwise")};
        // Two triangles covering the unit square, six corners of two floats, matching the six
        // vertices DrawImage asks for.
        const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
        gl::MakeQuad(corners, vao_, vbo_);
    });
}

// The ids stay zero in a painter that never drew, since Built creates the objects at the first
// draw.
GlUiPainter::~GlUiPainter() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_.id) glDeleteProgram(program_.id);
}

// Only the heights are compared, and the one scale serves both axes of text and clips, so the
// canvas should have the framebuffer's shape.
float GlUiPainter::PixelScale() const { return canvas_.y > 0.f ? pixels_.y / canvas_.y : 1.f; }

void GlUiPainter::Begin(Vec2 canvasSize, Vec2 framebufferPixels) {
    // At least one pixel each way, so that no later division by the canvas or the scale meets
    // zero.
    canvas_ = glm::max(canvasSize, Vec2(1.f));
    pixels_ = glm::max(framebufferPixels, Vec2(1.f));
    clips_.clear();
    drawCalls_ = 0;
    glViewport(0, 0, static_cast<GLsizei>(pixels_.x), static_cast<GLsizei>(pixels_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the framebuffer's alpha gathers coverage: 0.5
    // over an empty target leaves 0.5, where SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    bound_ = false;
}

// Other code must not change the program or vertex array between Begin and End, because later
// draws rely on `bound_` and do not set them again.
bool GlUiPainter::Bind() {
    if (!Built()) return false;
    if (bound_) return true;
    bound_ = true;  // the program, its canvas and the quad stay bound until End
    glUseProgram(program_.id);
    glUniform2f(loc_->canvas, canvas_.x, canvas_.y);
    glUniform1i(loc_->texture, 0);
    glBindVertexArray(vao_);
    return true;
}

void GlUiPainter::End() {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    bound_ = false;
    clips_.clear();
    texts_.EndFrame();
}

void GlUiPainter::DrawImage(const UiImageDraw& d) {
    // Draws that would show nothing leave before Bind, so they neither build the program nor count
    // as draw calls.
    if (d.color.w <= 0.f || d.max.x <= d.min.x || d.max.y <= d.min.y) return;
    if (d.fill != FillMethod::None && d.fillAmount <= 0.f) return;
    if (!Bind()) return;
    glUniform2f(loc_->min, d.min.x, d.min.y);
    glUniform2f(loc_->max, d.max.x, d.max.y);
    glUniform2f(loc_->pivot, d.pivot.x, d.pivot.y);
    glUniform1f(loc_->rotation, d.rotationDegrees * kDeg2Rad);
    glUniform4f(loc_->color, d.color.x, d.color.y, d.color.z, d.color.w);
    glUniform1i(loc_->hasTexture, d.picture.texture != 0);
    if (d.picture.texture) glBindTexture(GL_TEXTURE_2D, d.picture.texture);
    glUniform1f(loc_->radius, d.cornerRadius);
    glUniform1i(loc_->fill, static_cast<int>(d.fill));
    glUniform1f(loc_->fillAmount, Clamp01(d.fillAmount));
    glUniform1i(loc_->fillOrigin, d.fillOrigin);
    glUniform1i(loc_->fillClockwise, d.fillClockwise);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

void GlUiPainter::DrawText(const UiTextDraw& d) {
    if (!ok() || d.utf8.empty() || d.color.w <= 0.f) return;  // no text rendered for a painter that cannot draw
    const float scale = PixelScale();
    TextStyle style;
    // Text is rendered in framebuffer pixels and its size divided back below: font size 20 at
    // scale 1.5 is rendered at 30.
    style.size = d.fontSize * scale;
    style.color = Vec4(Vec3(d.color), 1.f);  // alpha goes on the quad, so fading a label does not re-render it
    style.outline = d.outline;
    style.outlineColor = d.outlineColor;
    style.wrapWidth = d.wrap ? (d.max.x - d.min.x) * scale : 0.f;
    style.align = static_cast<TextAlignment>(d.align);
    const TextTextures::Entry& e = texts_.Get(d.utf8, style);
    if (!e.picture.texture) return;
    const Vec2 size = Vec2(e.picture.width, e.picture.height) / scale;
    const float margin = e.margin / scale;
    float x = d.min.x - margin;  // the glyphs, not the outline, line up with the box
    if (d.align == TextAlign::Center) x = (d.min.x + d.max.x - size.x) * 0.5f;
    if (d.align == TextAlign::Right) x = d.max.x - size.x + margin;
    // Middle is the default; the two tests below replace it and shift by the margin so that the
    // glyphs touch the box's edge.
    float y = (d.min.y + d.max.y - size.y) * 0.5f;
    if (d.valign == TextVAlign::Top) y = d.max.y - size.y + margin;
    if (d.valign == TextVAlign::Bottom) y = d.min.y - margin;
    // At scale 2, x = 10.3 becomes 20.6, rounds to 21 and returns as 10.5. A rotated quad misses
    // the pixel grid anyway, so it is left alone.
    if (d.rotationDegrees == 0.f) {  // whole framebuffer pixels keep glyphs sharp
        x = std::round(x * scale) / scale;
        y = std::round(y * scale) / scale;
    }
    UiImageDraw quad;
    quad.min = {x, y};
    quad.max = quad.min + size;
    quad.rotationDegrees = d.rotationDegrees;
    quad.pivot = d.pivot;
    quad.color = Vec4(1.f, 1.f, 1.f, d.color.w);
    quad.picture = e.picture;
    DrawImage(quad);
}

Vec2 GlUiPainter::MeasureText(std::string_view utf8, float fontSize) {
    const float scale = PixelScale();
    return text_.Measure(utf8, fontSize * scale) / scale;
}

void GlUiPainter::PushClip(Vec2 min, Vec2 max) {
    Clip c{min, max};
    // A nested clip can only shrink the one around it. The stack stores the finished intersection,
    // so PopClip just goes back to the entry below.
    if (!clips_.empty()) {
        c.min = glm::max(c.min, clips_.back().min);
        c.max = glm::min(c.max, clips_.back().max);
    }
    clips_.push_back(c);
    ApplyClip();
}

void GlUiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void GlUiPainter::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const float s = PixelScale();
    const Clip& c = clips_.back();
    // Rounds outwards so that a partly covered pixel stays visible: 10 to 21 at scale 1.5 is 15 to
    // 31.5, which gives pixels 15 to 32.
    const int x0 = static_cast<int>(std::floor(c.min.x * s)), y0 = static_cast<int>(std::floor(c.min.y * s));
    const int x1 = static_cast<int>(std::ceil(c.max.x * s)), y1 = static_cast<int>(std::ceil(c.max.y * s));
    glEnable(GL_SCISSOR_TEST);
    // Clips that do not overlap leave max below min; zero then hides everything, while a negative
    // size is a GL error that would keep the previous scissor rectangle.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace engine
