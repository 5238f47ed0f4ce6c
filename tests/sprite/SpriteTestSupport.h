#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"
#include "display/FlxFramesCollection.h"
#include "display/FlxGraphic.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/NullRenderer.h"
#include "support/GraphicsSetup.h"

namespace flixel::test {

// Every test starts from one default camera over a 1280 x 720 game area.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer().recordVertices = true;
        support::setUpGraphics(platform(), support::fullWindowFrame(1280, 720));
    }

    // No window; its null renderer still hands out textures and keeps what was drawn.
    static HeadlessPlatform& platform() {
        // Made after FlxG's statics, so gone before them at exit: the graphics cache freed
        // then must not find it as FlxG::platform.
        struct Platform : HeadlessPlatform {
            ~Platform() override {
                if (FlxG::platform == this) FlxG::platform = nullptr;
            }
        };
        static Platform p;
        return p;
    }
    static NullRenderer& renderer() { return platform().nullRenderer; }

    // One whole frame: lock, draw the objects in order, render, end.
    static void drawFrame(const std::vector<FlxBasic*>& objects) {
        FlxG::cameras.lock();
        for (FlxBasic* o : objects)
            if (o && o->canDraw()) o->draw();
        FlxG::cameras.render(renderer());
        renderer().endFrame();
    }

    static std::shared_ptr<FlxGraphic> graphic(int w, int h, uint32_t color = 0xFFFFFFFF) {
        return FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(w, h, true, color));
    }

    // A collection with one frame cut from a graphic.
    static std::shared_ptr<FlxFramesCollection> oneFrame(std::shared_ptr<FlxGraphic> g, FlxRect region,
                                                         FlxPoint offset, FlxPoint sourceSize, bool rotated = false) {
        auto frames = std::make_shared<FlxFramesCollection>(std::move(g), FlxFrameCollectionType::ATLAS);
        FlxFrame f;
        f.name = "f0000";
        f.frame = region;
        f.offset = offset;
        f.sourceSize = sourceSize;
        f.rotated = rotated;
        frames->addFrame(f);
        return frames;
    }
};

} // namespace flixel::test
