#pragma once

#include <memory>
#include <vector>

#include "math/FlxPoint.h"

namespace flixel {
class FlxBasic;
class FlxSprite;
}
namespace content {
struct Stage;
struct StageLayer;
enum class Prop;
}
class PlayState;

// The play screen's stage, built from the stage's rows: its layers in drawing order, then the
// girlfriend, the opponent and the player where the stage and the opponent put them. The
// layers that move later land in the play screen's stage fields.
class StageBuilder {
public:
    explicit StageBuilder(PlayState& play);

    // Every layer is made; one shown only with distractions is left off the screen without them.
    void buildLayers(const content::Stage& stage, bool distractions, bool scaredGirls);
    // Makes and adds the three characters (and the layers that stand between the girlfriend
    // and the opponent); returns the camera's start point.
    flixel::FlxPoint placeCharacters(const content::Stage& stage);

    // The sprite a prop row filled; null for a group prop or one the stage does not have.
    flixel::FlxSprite* propSprite(content::Prop prop) const;

private:
    void buildLayer(const content::StageLayer& layer);
    // The layer's picture, animations, size and settings on a new sprite.
    void dress(flixel::FlxSprite& sprite, const content::StageLayer& layer);
    void bind(const content::StageLayer& layer, const std::shared_ptr<flixel::FlxSprite>& sprite);
    void show(const content::StageLayer& layer, const std::shared_ptr<flixel::FlxBasic>& object);

    PlayState& play;
    const content::Stage* current = nullptr;
    bool distractions = false;
    bool scaredGirls = false;
    // A pixel backdrop's width unit, taken from its first layer.
    int pixelWidth = 0;
    // Layers that join the screen with the characters.
    std::vector<std::shared_ptr<flixel::FlxBasic>> beforeOpponent;
};
