#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/FlxFramesCollection.h"

namespace flixel {

// Frames of a texture atlas described by a Sparrow XML or a Packer text file.
// A missing or broken image or description gives one log line naming the file and a
// placeholder collection (one frame over the checker graphic); never a crash.
class FlxAtlasFrames : public FlxFramesCollection {
public:
    explicit FlxAtlasFrames(std::shared_ptr<FlxGraphic> parent)
        : FlxFramesCollection(std::move(parent), FlxFrameCollectionType::ATLAS) {}

    // Sparrow XML: <TextureAtlas imagePath><SubTexture name x y width height
    // [frameX frameY frameWidth frameHeight] [rotated="true"]/>...</TextureAtlas>.
    // Shared per (image id, xml id) while some sprite still holds the result.
    static std::shared_ptr<FlxFramesCollection> fromSparrow(const std::string& imageId,
                                                            const std::string& xmlId);
    // Packer text: one "name = x y w h" per line.
    static std::shared_ptr<FlxFramesCollection> fromSpriteSheetPacker(const std::string& imageId,
                                                                      const std::string& txtId);

    // The parsers on their own, for a graphic already loaded: null on a description that is
    // not an atlas, with the reason in error. sourceName only labels log lines.
    static std::shared_ptr<FlxAtlasFrames> parseSparrow(std::shared_ptr<FlxGraphic> graphic,
                                                        std::string_view xml, std::string& error,
                                                        const std::string& sourceName = "");
    static std::shared_ptr<FlxAtlasFrames> parsePacker(std::shared_ptr<FlxGraphic> graphic,
                                                       std::string_view text, std::string& error,
                                                       const std::string& sourceName = "");

    // One frame over the whole checker graphic, shown in place of a broken atlas.
    static std::shared_ptr<FlxFramesCollection> placeholder();

    // Forgets shared atlases and which broken files were already reported.
    static void clearCache();
};

} // namespace flixel
