#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScoringRules.h"
#include "text/TextRasterizer.h"
#include "text/TextStyle.h"
#include "tween/TweenOptions.h"

namespace flixel {
class FlxFramesCollection;
class FlxSprite;
class FlxText;
class FlxTween;
}
class PlayState;
namespace content {
struct UiSkin;
}

// The pop-ups of a judged hit: the rating picture, "combo", the combo digits and the timing
// text, with their falls and fades. Sprites, texts and fades are reused once their fades have
// ended, so a hit allocates nothing once the song has shown as many at a time before.
class JudgementPopups {
public:
    // Made ahead: about what a dense song shows at once.
    static constexpr int READY_JUDGEMENTS = 16;
    static constexpr int READY_DIGITS = 48;

    // Makes the ready sprites for the screen they are shown on.
    void prepare(std::weak_ptr<PlayState> state);
    // Loads the skin's judgement images and uploads them, and lays the timing texts' characters
    // out once, so that the first hits of a song neither read files nor allocate. Images the
    // skin lacks are left to the hit that asks for them.
    void warm(const content::UiSkin& skin);
    // The asset ids of the skin's pop-up pictures that exist (what warm loads).
    static std::vector<std::string> imageIds(const content::UiSkin& skin);
    // Whether prepare has not run for a screen that still exists.
    bool unprepared() const { return owner.expired(); }

    // Shows a hit judged `rule` (its rating picture), played msTiming ms off, with the combo
    // it reached, on the screen's HUD camera.
    void show(PlayState& state, const ScoringRules::Rule& rule, std::string_view rating, double msTiming, int combo);

private:
    // A judgement's rating and combo sprites with their fades; spare again once both fades
    // have stopped.
    struct Judgement {
        std::shared_ptr<flixel::FlxSprite> rating;
        std::shared_ptr<flixel::FlxSprite> combo;
        std::shared_ptr<flixel::FlxTween> ratingFade;
        std::shared_ptr<flixel::FlxTween> comboFade;
        bool inUse = false;
    };
    struct Digit {
        std::shared_ptr<flixel::FlxSprite> sprite;
        std::shared_ptr<flixel::FlxTween> fade;
        bool inUse = false;
    };

    static constexpr std::array<std::string_view, 16> IMAGES{
        "sick", "good", "bad", "shit", "miss", "combo", "num0", "num1",
        "num2", "num3", "num4", "num5", "num6", "num7", "num8", "num9"};
    // Spare timing texts, at most.
    static constexpr size_t SPARE_TEXTS = 16;

    // A fade to alpha 0 over 0.2 s, started by start().
    static std::shared_ptr<flixel::FlxTween> fadeOf(const std::shared_ptr<flixel::FlxSprite>& sprite,
                                                    flixel::TweenOptions options);
    // Runs the fade from the start after the delay, last in the tween order, as a new one would.
    static void start(const std::shared_ptr<flixel::FlxTween>& fade, double delay);
    // Back to a new sprite's look and motion; the judgement sets everything else.
    static void reset(flixel::FlxSprite& sprite);

    Judgement& makeJudgement();
    Digit& makeDigit();
    Judgement& takeJudgement();
    Digit& takeDigit();
    // Spare again once both fades have stopped. Sprites destroyed from outside (the screen
    // being torn down) are not reused.
    void putBack(Judgement& judgement);
    void putBack(Digit& digit);
    // Shows the judgement image `name` of the skin as loadGraphic would, sharing its frames.
    void loadImage(flixel::FlxSprite& sprite, std::string_view name, const content::UiSkin& skin);
    static std::string imageId(std::string_view name, const content::UiSkin& skin);
    // A timing text showing content, as a new one would: a spare one when there is one
    // (preferably one whose bitmap has room for it), so no text is made in a steady frame.
    std::shared_ptr<flixel::FlxText> takeTimingText(std::string_view content);
    // Takes a timing text off the screen, leaving its slot empty, and keeps it for reuse.
    void putBack(PlayState& state, const std::shared_ptr<flixel::FlxText>& text);

    std::weak_ptr<PlayState> owner;
    std::vector<std::unique_ptr<Judgement>> judgements;
    std::vector<Judgement*> spareJudgements;
    std::vector<std::unique_ptr<Digit>> digits;
    std::vector<Digit*> spareDigits;
    std::vector<std::shared_ptr<flixel::FlxText>> spareTexts;
    // Frames of each judgement image, plain and pixel, once shown.
    std::array<std::array<std::shared_ptr<flixel::FlxFramesCollection>, IMAGES.size()>, 2> frames;
    // Lays a timing text out ahead, to find a spare text of its size.
    flixel::TextRasterizer measure;
    std::optional<flixel::TextStyle> textStyle;
    std::string timingContent;
};
