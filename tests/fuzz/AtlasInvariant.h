#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "display/BitmapData.h"
#include "display/FlxAtlasFrames.h"
#include "display/FlxGraphic.h"

namespace fuzz {

// The graphic every atlas input is cut from.
inline std::shared_ptr<flixel::FlxGraphic> atlasGraphic() {
    static auto graphic =
        std::make_shared<flixel::FlxGraphic>("fuzz", std::make_shared<flixel::BitmapData>(256, 128, true, 0));
    return graphic;
}

// Whatever an atlas parser accepts: at least one frame, every frame finite and inside the
// image, its shown and untrimmed sizes finite, and found again by its name.
inline void checkAtlas(const std::shared_ptr<flixel::FlxAtlasFrames>& atlas, const std::string& error) {
    if (!atlas) {
        FUZZ_CHECK(!error.empty(), "a refused atlas says why");
        return;
    }
    const auto& graphic = *atlas->parent;
    const double w = graphic.width(), h = graphic.height();
    FUZZ_CHECK(!atlas->empty(), "an accepted atlas has frames");
    for (const flixel::FlxFrame& f : atlas->frames) {
        const flixel::FlxRect& r = f.frame;
        FUZZ_CHECK(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height),
                   "frame %s", f.name.c_str());
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= w &&
                       r.y + r.height <= h,
                   "frame %s at %g,%g size %g x %g", f.name.c_str(), r.x, r.y, r.width, r.height);
        FUZZ_CHECK(std::isfinite(f.offset.x) && std::isfinite(f.offset.y), "offset of %s", f.name.c_str());
        FUZZ_CHECK(std::isfinite(f.sourceSize.x) && std::isfinite(f.sourceSize.y) && f.sourceSize.x >= 0 &&
                       f.sourceSize.y >= 0,
                   "untrimmed size of %s", f.name.c_str());
        FUZZ_CHECK(atlas->getByName(f.name) != nullptr, "frame %s by name", f.name.c_str());
    }
}

} // namespace fuzz
