#pragma once

#include "Image.h"
#include "Paint.h"
#include "Path.h"

#include <vector>

namespace assetgen {

// Draws anti-aliased vector shapes into an Image through a transform stack.
class Canvas {
public:
    explicit Canvas(Image& target) : image(target) {}

    void save() { stack.push_back(transform); }
    void restore() {
        if (!stack.empty()) {
            transform = stack.back();
            stack.pop_back();
        }
    }
    void translate(double x, double y) { transform = transform * Affine::translation(x, y); }
    void rotate(double radians) { transform = transform * Affine::rotation(radians); }
    void scale(double sx, double sy) { transform = transform * Affine::scaling(sx, sy); }
    const Affine& current() const { return transform; }
    void setTransform(const Affine& t) { transform = t; }

    // Pixel-art mode: coverage is snapped to 0 or 1.
    void setAliased(bool on) { aliased = on; }
    // Every colour drawn is multiplied by this (darkened miss poses, silhouettes).
    void setColorMultiplier(const Color& c) { multiplier = c; }

    void fill(const Path& path, const Paint& paint);
    void stroke(const Path& path, double width, const Paint& paint);
    // Like stroke, but the last point is not joined back to the first.
    void strokeOpen(const Path& path, double width, const Paint& paint);
    // The house style: an outline of the given width around a filled shape.
    void fillOutlined(const Path& path, const Paint& paint, const Color& outline, double width);
    void line(Vec2 a, Vec2 b, double width, const Color& c);

    Image& target() { return image; }

private:
    void rasterize(const std::vector<std::vector<Vec2>>& contours, const Paint& paint, const Affine& paintSpace);
    Color applyMul(const Color& c) const;

    Image& image;
    Affine transform;
    std::vector<Affine> stack;
    bool aliased = false;
    Color multiplier{1, 1, 1, 1};
};

} // namespace assetgen
