/*
 * Turns a stage's layer rows into sprites and groups on the play screen, then creates the
 * girlfriend, opponent and player and returns where the camera starts. buildLayers has to run
 * before placeCharacters, because it fills the beforeOpponent list that placeCharacters drains
 * between adding the girlfriend and the opponent. Objects that are needed again later are stored
 * in PlayState's own fields, and propSprite reads them back from there. The order of add calls is
 * the drawing order, so layers are handled in row order.
 */
#include "StageBuilder.h"

#include <string>

#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "Boyfriend.h"
#include "Character.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "PlayState.h"
#include "Stages.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"

using namespace flixel;

StageBuilder::StageBuilder(PlayState& owner) : play(owner) {}

void StageBuilder::buildLayers(const content::Stage& stage, bool withDistractions, bool withScaredGirls) {
    // dress reads the stage through this pointer, so it is set before the first layer is built.
    // The width unit and the waiting list are reset with it, or a second stage would inherit the
    // first one's size and layers.
    current = &stage;
    distractions = withDistractions;
    scaredGirls = withScaredGirls;
    pixelWidth = 0;
    beforeOpponent.clear();
    for (const content::StageLayer& layer : stage.layers) buildLayer(layer);
    if (!stage.sound.empty()) {
        play.trainSound = std::make_shared<FlxSound>();
        play.trainSound->loadEmbedded(Paths::sound(std::string(stage.sound)));
        FlxG::sound.list.add(play.trainSound);
    }
}

void StageBuilder::buildLayer(const content::StageLayer& layer) {
    using content::LayerKind;
    if (layer.kind == LayerKind::Dancers) {
        auto group = std::make_shared<FlxTypedGroup<BackgroundDancer>>();
        // The group is shared, so dancers added after this call still appear. stepX spaces them: x
        // 100 with stepX 300 gives 100, 400, 700.
        show(layer, group);
        for (int i = 0; i < layer.count; ++i) {
            auto dancer = std::make_shared<BackgroundDancer>(layer.x + layer.stepX * i, layer.y);
            dress(*dancer, layer);
            group->add(dancer);
        }
        if (layer.prop == content::Prop::LimoDancers) play.grpLimoDancers = group;
        return;
    }
    if (layer.kind == LayerKind::Girls) {
        auto girls = std::make_shared<BackgroundGirls>(layer.x, layer.y);
        // Frightened before sizing: the frightened frames decide the size.
        if (scaredGirls && distractions) girls->getScared();
        dress(*girls, layer);
        // Stored even when show keeps the girls off the screen, so the field is filled with or
        // without distractions.
        if (layer.prop == content::Prop::BgGirls) play.bgGirls = girls;
        show(layer, girls);
        return;
    }
    // Builds copy i of the row. A numbered row with key "win" and count 3 loads win0, win1 and
    // win2; an unnumbered one repeats the same picture at each step.
    auto make = [&](int i) {
        const std::string key = layer.numbered ? std::string(layer.key) + std::to_string(i) : std::string(layer.key);
        auto sprite = std::make_shared<FlxSprite>(layer.x + layer.stepX * i, layer.y);
        if (layer.kind == LayerKind::Image) sprite->loadGraphic(Paths::image(key));
        else if (layer.kind == LayerKind::SparrowAtlas) sprite->setFrames(Paths::getSparrowAtlas(key));
        else sprite->setFrames(Paths::getPackerAtlas(key));
        dress(*sprite, layer);
        return sprite;
    };
    if (layer.count == 1) {
        auto sprite = make(0);
        bind(layer, sprite);
        show(layer, sprite);
        return;
    }
    // A count other than 1 gives a group, empty for 0. bind takes single sprites only, so a group
    // prop needs its own assignment here, as the city lights have.
    auto group = std::make_shared<PlayState::SpriteGroup>();
    show(layer, group);
    for (int i = 0; i < layer.count; ++i) group->add(make(i));
    if (layer.prop == content::Prop::PhillyCityLights) play.phillyCityLights = group;
}

void StageBuilder::dress(FlxSprite& sprite, const content::StageLayer& layer) {
    for (const content::LayerAnimation& a : layer.animations) {
        if (a.prefix.empty())
            sprite.animation.add(std::string(a.name), CoolUtil::numberArray(a.last + 1, a.first), a.fps, a.loop);
        else
            sprite.animation.addByPrefix(std::string(a.name), std::string(a.prefix), a.fps, a.loop);
    }
    if (!layer.play.empty()) sprite.animation.play(std::string(layer.play));

    // A pixel backdrop is sized from its first layer's natural width.
    if (current->pixelBackdrop && pixelWidth == 0) pixelWidth = static_cast<int>(sprite.width * content::PIXEL_ZOOM);
    // setGraphicSize changes the scale and not sprite.width, so both sizes start from the width
    // the sprite had before. If a row sets both, the second wins: with a width unit of 600, a
    // pixelWidth of 0.5 gives 300 pixels.
    if (layer.widthFactor > 0) sprite.setGraphicSize(static_cast<int>(sprite.width * layer.widthFactor));
    if (layer.pixelWidth > 0) sprite.setGraphicSize(static_cast<int>(pixelWidth * layer.pixelWidth));
    if (layer.hitbox) sprite.updateHitbox();
    // Comes after updateHitbox, so it changes the drawn size but not the hitbox. It also replaces
    // the scale set by the two width factors.
    if (layer.scale > 0) sprite.scale.set(layer.scale, layer.scale);

    // Only switched on: some sprites smooth themselves.
    if (layer.antialiasing) sprite.antialiasing = true;
    sprite.scrollFactor.set(layer.scrollX, layer.scrollY);
    if (!layer.active) sprite.active = false;
    if (!layer.visible) sprite.visible = false;
}

// Runs for single-sprite rows whether or not the sprite is shown. A new single-sprite prop needs a
// case here and one in propSprite.
void StageBuilder::bind(const content::StageLayer& layer, const std::shared_ptr<FlxSprite>& sprite) {
    using content::Prop;
    switch (layer.prop) {
    case Prop::HalloweenBG: play.halloweenBG = sprite; break;
    case Prop::PhillyTrain: play.phillyTrain = sprite; break;
    case Prop::Limo: play.limo = sprite; break;
    case Prop::UpperBoppers: play.upperBoppers = sprite; break;
    case Prop::BottomBoppers: play.bottomBoppers = sprite; break;
    case Prop::Santa: play.santa = sprite; break;
    case Prop::EmberlockBG: play.emberlockbg = sprite; break;
    default: break;
    }
}

void StageBuilder::show(const content::StageLayer& layer, const std::shared_ptr<FlxBasic>& object) {
    if (layer.distractionsOnly && !distractions) return;
    if (layer.placement == content::Placement::BeforeOpponent) beforeOpponent.push_back(object);
    else play.add(object);
}

// The pointer is borrowed: PlayState's field keeps the ownership, so it must not be deleted or
// kept after that field is replaced.
FlxSprite* StageBuilder::propSprite(content::Prop prop) const {
    using content::Prop;
    switch (prop) {
    case Prop::HalloweenBG: return play.halloweenBG.get();
    case Prop::PhillyTrain: return play.phillyTrain.get();
    case Prop::Limo: return play.limo.get();
    case Prop::UpperBoppers: return play.upperBoppers.get();
    case Prop::BottomBoppers: return play.bottomBoppers.get();
    case Prop::Santa: return play.santa.get();
    case Prop::BgGirls: return play.bgGirls.get();
    case Prop::EmberlockBG: return play.emberlockbg.get();
    default: return nullptr;
    }
}

// PlayState::SONG must be set first, since the opponent and player ids come from the chart.
FlxPoint StageBuilder::placeCharacters(const content::Stage& stage) {
    const Song& chart = *PlayState::SONG;

    play.gf = std::make_shared<Character>(content::GIRLFRIEND_AT.x, content::GIRLFRIEND_AT.y,
                                          std::string(stage.girlfriend));
    play.gf->scrollFactor.set(content::GIRLFRIEND_SCROLL, content::GIRLFRIEND_SCROLL);

    play.dad = std::make_shared<Character>(content::OPPONENT_AT.x, content::OPPONENT_AT.y, chart.player2);
    // Taken before the opponent is moved, so neither the stage's shift nor the float changes the
    // camera start; only the opponent's own placement row does.
    FlxPoint camPos = play.dad->getGraphicMidpoint();

    if (const content::OpponentPlacement* opponent = content::findOpponentPlacement(chart.player2)) {
        camPos.x += opponent->cameraStart.x;
        camPos.y += opponent->cameraStart.y;
        if (opponent->takesGirlfriendsPlace) {
            // Copies the girlfriend's position before her stage shift is applied, so the opponent
            // gets opponentShift on top of it and not girlfriendShift.
            play.dad->setPosition(play.gf->x, play.gf->y);
            play.gf->visible = false;
            if (PlayState::isStoryMode) {
                camPos.x += opponent->storyCameraShiftX;
                play.tweenCamIn();
            }
        }
    }

    play.boyfriend = std::make_shared<Boyfriend>(content::BOYFRIEND_AT.x, content::BOYFRIEND_AT.y, chart.player1);

    Character& gf = *play.gf;
    Character& dad = *play.dad;
    Boyfriend& boyfriend = *play.boyfriend;
    gf.x += stage.girlfriendShift.x;
    gf.y += stage.girlfriendShift.y;
    if (stage.girlfriendHidden) gf.visible = false;
    boyfriend.x += stage.boyfriendShift.x;
    boyfriend.y += stage.boyfriendShift.y;
    dad.x += stage.opponentShift.x;
    dad.y += stage.opponentShift.y;
    // A floating opponent starts at the row's own point, which overwrites the position and shift
    // set above.
    if (const content::OpponentFloat& drift = stage.opponentFloat; drift.floats) {
        dad.x = drift.from.x;
        dad.y = drift.from.y;
        // Back and forth for the whole song.
        FlxTween::tween(play.dad, {{"x", drift.to.x}, {"y", drift.to.y}}, drift.seconds,
                        {.type = FlxTweenType::PINGPONG, .ease = FlxEase::sineInOut, .loopDelay = drift.loopDelay});
    }

    // Drawing order from back to front: girlfriend, waiting layers, opponent, player. The list is
    // emptied so that a second call does not add the same layers twice.
    play.add(play.gf);
    for (const auto& layer : beforeOpponent) play.add(layer);
    beforeOpponent.clear();
    play.add(play.dad);
    play.add(play.boyfriend);
    return camPos;
}
