#pragma once
// A picture of the screens as data: a picture at a resource path (or none, for a plain shape), the colour it
// is drawn in and its corner radius. Tiles, page dots and shop tabs switch between two or three of them.
//
//   tile->picked.ApplyTo(*tile->bg);   // the equipped look
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Image.h"

struct Sprite {
    std::string path;          ///< resource path of a picture; empty for a plain shape
    engine::Vec4 color{1.f};   ///< multiplied with the picture
    float cornerRadius = 0.f;  ///< canvas pixels

    /// Shows this picture on `image`.
    void ApplyTo(engine::ui::Image& image) const {
        if (path.empty())
            image.ClearPicture();
        else
            image.SetPicture(path);
        image.color = color;
        image.cornerRadius = cornerRadius;
    }
    bool operator==(const Sprite&) const = default;
};
