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
#include "platform/Platform.h"
#include "render/NullRenderer.h"

namespace flixel::test {

// A platform with no window whose renderer is a NullRenderer, so graphics get textures.
class NullPlatform : public Platform {
public:
    NullRenderer null;

    bool isHeadless() const override { return true; }
    bool openWindow(const WindowAttributes&) override { return false; }
    bool hasWindow() const override { return false; }
    void pollEvents(std::vector<InputEvent>&) override {}
    Renderer& renderer() override { return null; }
    void present() override {}
    int stageWidth() const override { return 1280; }
    int stageHeight() const override { return 720; }
    void setFullscreen(bool) override {}
    bool isFullscreen() const override { return false; }
    double ticksMs() const override { return 0; }
    void sleepMs(double) override {}
    void showMessageBox(const std::string&, const std::string&) override {}
    bool openURL(const std::string&) override { return false; }
};

// Every test starts from one default camera over a 1280 x 720 game area.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::width = 1280;
        FlxG::height = 720;
        FlxG::platform = &platform();
        platform().null.recordVertices = true;
        FrameInfo info;
        info.windowWidth = info.gameWidth = info.viewportWidth = 1280;
        info.windowHeight = info.gameHeight = info.viewportHeight = 720;
        FlxG::cameras.setFrameInfo(info);
        FlxG::cameras.reset();
    }

    static NullPlatform& platform() {
        static NullPlatform p;
        return p;
    }
    static NullRenderer& renderer() { return platform().null; }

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
