#pragma once
// A picture or a plain coloured rectangle, optionally with rounded corners and drawn
// over only a fraction of its area (progress bars, radial covers, wave flags).
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    /// Keeps the picture's width-to-height ratio inside the rectangle (centred).
    bool preserveAspect = false;
    /// Rounded corners, canvas pixels (0 = square); scaled with the node.
    float cornerRadius = 0.f;
    FillMethod fillMethod = FillMethod::None;
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    /// The drawn fraction, always within [0, 1] (values outside are clamped, NaN counts as 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// Shows a picture the renderer already holds.
    void SetPicture(UiPicture picture);
    /// Shows a picture the renderer already holds (or none: plain colour) as what stands for the resource
    /// path `path`, which picturePath() then tells; nothing is loaded from it.
    void SetPicture(UiPicture picture, std::string_view path);
    /// Shows the picture at a resource path, loaded through the UiSystem's loader when
    /// first needed (at once when a loader is installed, else at the first draw that has
    /// one). An empty path means no picture (plain colour).
    void SetPicture(std::string_view path);
    /// No picture: a plain colour rectangle.
    void ClearPicture() { SetPicture(UiPicture{}); }
    /// The picture (loads a pending path first when a loader is at hand).
    const UiPicture& picture() const;
    const std::string& picturePath() const { return path_; }
    /// Sizes the rectangle to the picture's pixel size (nothing without a picture).
    void SetNativeSize();

    void Draw(const DrawContext& ctx) override;

private:
    void Resolve(UiSystem* system) const;
    mutable UiPicture picture_;
    std::string path_;
    mutable bool pending_ = false;  // path_ not loaded yet
    float fillAmount_ = 1.f;
};

}  // namespace engine::ui
