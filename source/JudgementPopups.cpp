/*
 * Pops up the rating, the timing text and the combo digits for a hit, reusing their objects
 * throughout a song. prepare fills the pools of spares and warm loads images ahead of time; show
 * then takes parts from the pools, places them on the HUD camera and starts their fades. When the
 * fades complete, their callbacks remove the sprites from the state and return them to the pools.
 * Those callbacks hold the state weakly and do nothing once it is gone.
 */
#include "JudgementPopups.h"

#include <algorithm>
#include <cstdio>

#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "Settings.h"
#include "NoteSkins.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "text/FontRegistry.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/Std.h"

using namespace flixel;

// The owner has to be set before the pools are filled, because makeJudgement and makeDigit copy it
// into their callbacks. Reserving four times the starting count leaves room for parts made later,
// when a burst of hits empties a pool.
void JudgementPopups::prepare(std::weak_ptr<PlayState> state) {
    owner = std::move(state);
    spareJudgements.reserve(4 * READY_JUDGEMENTS);
    spareDigits.reserve(4 * READY_DIGITS);
    spareTexts.reserve(SPARE_TEXTS);
    timingContent.reserve(32);
    for (int i = 0; i < READY_JUDGEMENTS; ++i) spareJudgements.push_back(&makeJudgement());
    for (int i = 0; i < READY_DIGITS; ++i) spareDigits.push_back(&makeDigit());
}

void JudgementPopups::show(PlayState& state, const ScoringRules::Rule& rule, std::string_view ratingName,
                           double msTiming, int combo) {
    const content::UiSkin& skin = *state.uiSkin;
    const bool pixel = skin.pixelArt;
    const double pixelZoom = PlayState::daPixelZoom;
    Judgement& judgement = takeJudgement();
    FlxSprite& rating = *judgement.rating;
    FlxSprite& comboSpr = *judgement.combo;

    // Loaded first, because the vertical centring reads the image's height. That height is still
    // unscaled: an image 150 high on a 720-high screen gets y 235.
    loadImage(rating, ratingName, skin);
    rating.x = FlxG::width * 0.55 - 125;
    rating.y = (FlxG::height - rating.height) / 2 - 50;
    if (Settings::changedHit.get()) {
        rating.x = Settings::changedHitX.get();
        rating.y = Settings::changedHitY.get();
    }
    rating.acceleration.y = 550;
    // The subtraction works from the zero velocity that reset left. Negative y is upwards, so the
    // image hops up and the acceleration then pulls it down.
    rating.velocity.y -= FlxG::random.int_(140, 175);
    rating.velocity.x -= FlxG::random.int_(0, 10);

    std::shared_ptr<FlxText>& timing = state.currentTimingShown;
    // One timing text is on screen at a time. The old one goes back first, so the very same object
    // may be picked again for the new content.
    if (timing) putBack(state, timing);
    timingContent.assign(Std::string(msTiming));
    timingContent.append("ms");
    timing = takeTimingText(timingContent);
    state.timeShown = 0;
    if (rule.colored) timing->color = rule.timingColor;
    timing->alpha = 1;
    state.add(timing);

    // The combo sprite is not added to the state here. Its sideways speed is passed on to the
    // timing text, and its fade is what ends the popup.
    loadImage(comboSpr, "combo", skin);
    comboSpr.x = rating.x;
    comboSpr.y = rating.y + 100;
    comboSpr.acceleration.y = 600;
    comboSpr.velocity.y -= 150;
    comboSpr.velocity.x += FlxG::random.int_(1, 10);

    timing->x = rating.x + 100;
    timing->y = rating.y + 100;
    timing->acceleration.y = 600;
    timing->velocity.y -= 150;
    timing->velocity.x += comboSpr.velocity.x;

    state.add(judgement.rating);

    if (!pixel) {
        rating.setGraphicSize(static_cast<int>(rating.width * 0.7));
        rating.antialiasing = true;
        comboSpr.setGraphicSize(static_cast<int>(comboSpr.width * 0.7));
        comboSpr.antialiasing = true;
    } else {
        rating.setGraphicSize(static_cast<int>(rating.width * pixelZoom * 0.7));
        comboSpr.setGraphicSize(static_cast<int>(comboSpr.width * pixelZoom * 0.7));
    }
    // The hitboxes are refreshed after scaling, so that x and y again mark the top left corner of
    // the scaled image.
    timing->updateHitbox();
    comboSpr.updateHitbox();
    rating.updateHitbox();
    // Assigned in place: a reused sprite keeps its list's storage.
    timing->cameras = {state.camHUD};
    comboSpr.cameras = {state.camHUD};
    rating.cameras = {state.camHUD};

    // The combo's digits, at least three.
    char shown[16];
    int count = std::snprintf(shown, sizeof shown, "%d", combo);
    // A combo of 42 is shifted right and becomes 042, while 0 keeps its single digit and 123 is
    // used as it stands. The terminator may be overwritten, since the loop goes by count.
    if (count == 2) {
        shown[2] = shown[1];
        shown[1] = shown[0];
        shown[0] = '0';
        count = 3;
    }
    for (int k = 0; k < count; ++k) {
        Digit& digit = takeDigit();
        FlxSprite& numScore = *digit.sprite;
        // The array has no terminator, so the view is given its length; the digit 4 makes "num4".
        const char image[] = {'n', 'u', 'm', shown[k]};
        loadImage(numScore, std::string_view(image, sizeof image), skin);
        numScore.x = rating.x + 43.0 * k - 50;
        numScore.y = rating.y + 100;
        numScore.cameras = {state.camHUD};
        if (!pixel) {
            numScore.antialiasing = true;
            numScore.setGraphicSize(static_cast<int>(numScore.width * 0.5));
        } else {
            numScore.setGraphicSize(static_cast<int>(numScore.width * pixelZoom));
        }
        numScore.updateHitbox();
        numScore.acceleration.y = FlxG::random.int_(200, 300);
        numScore.velocity.y -= FlxG::random.int_(140, 160);
        numScore.velocity.x = FlxG::random.float_(-5, 5);
        // Digits for combos 1 to 9 are not added to the state, but their fade still starts,
        // because its completion is what returns the digit to the pool.
        if (combo >= 10 || combo == 0) state.add(digit.sprite);
        start(digit.fade, Conductor::crochet * 0.002);
    }

    // With a crochet of 600, these two fades wait 0.6 s and the digits' fades 1.2 s.
    start(judgement.ratingFade, Conductor::crochet * 0.001);
    start(judgement.comboFade, Conductor::crochet * 0.001);
}

// Only builds the tween; start sets its delay and hands it to the manager. Each part keeps its
// tweens and runs them again on every use.
std::shared_ptr<FlxTween> JudgementPopups::fadeOf(const std::shared_ptr<FlxSprite>& sprite, TweenOptions options) {
    return std::make_shared<VarTween>(sprite, TweenProperties{{"alpha", 0}}, 0.2, options);
}

void JudgementPopups::start(const std::shared_ptr<FlxTween>& fade, double delay) {
    fade->startDelay = delay;
    FlxTween::globalManager.add(fade);
}

JudgementPopups::Judgement& JudgementPopups::makeJudgement() {
    // The unique_ptr keeps the object's address fixed while the vector grows; the callbacks and
    // the spare list hold that raw pointer.
    Judgement* judgement = judgements.emplace_back(std::make_unique<Judgement>()).get();
    judgement->rating = std::make_shared<FlxSprite>();
    judgement->combo = std::make_shared<FlxSprite>();
    // Room for the HUD camera, given on every use.
    judgement->rating->cameras.reserve(1);
    judgement->combo->cameras.reserve(1);
    const std::weak_ptr<PlayState> self = owner;
    judgement->ratingFade = fadeOf(judgement->rating,
                                   {.onUpdate =
                                        [self](FlxTween&) {
                                            auto state = self.lock();
                                            if (!state) return;
                                            // Each running rating fade dims the shared timing text
                                            // by 0.02 per update and counts that update in
                                            // timeShown.
                                            if (state->currentTimingShown) state->currentTimingShown->alpha -= 0.02;
                                            ++state->timeShown;
                                        },
                                    .onComplete =
                                        [self, judgement](FlxTween&) {
                                            if (auto state = self.lock()) state->judgementPopups->putBack(*judgement);
                                        }});
    judgement->comboFade = fadeOf(judgement->combo, {.onComplete = [self, judgement](FlxTween&) {
                                                         auto state = self.lock();
                                                         if (!state) return;
                                                         JudgementPopups& popups = *state->judgementPopups;
                                                         state->remove(judgement->rating, true);
                                                         // A new hit sets timeShown back to 0. Below 20 the
                                                         // text therefore stays, as it may belong to a newer
                                                         // popup; a later fade or the next show takes it
                                                         // away.
                                                         if (state->currentTimingShown && state->timeShown >= 20) {
                                                             popups.putBack(*state, state->currentTimingShown);
                                                             state->currentTimingShown = nullptr;
                                                         }
                                                         popups.putBack(*judgement);
                                                     }});
    return *judgement;
}

JudgementPopups::Digit& JudgementPopups::makeDigit() {
    Digit* digit = digits.emplace_back(std::make_unique<Digit>()).get();
    digit->sprite = std::make_shared<FlxSprite>();
    digit->sprite->cameras.reserve(1);
    const std::weak_ptr<PlayState> self = owner;
    digit->fade = fadeOf(digit->sprite, {.onComplete = [self, digit](FlxTween&) {
                                             auto state = self.lock();
                                             if (!state) return;
                                             // Spent sprites leave the member list so it does not grow with the song.
                                             state->remove(digit->sprite, true);
                                             state->judgementPopups->putBack(*digit);
                                         }});
    return *digit;
}

// Clears what the last use left behind: a faded alpha, the scale, the tint and the motion. show
// adds to and subtracts from the velocities, so a leftover speed would build up from one popup to
// the next.
void JudgementPopups::reset(FlxSprite& sprite) {
    sprite.x = 0;
    sprite.y = 0;
    sprite.angle = 0;
    sprite.velocity.set(0, 0);
    sprite.acceleration.set(0, 0);
    sprite.alpha = 1;
    sprite.scale.set(1, 1);
    sprite.offset.set(0, 0);
    sprite.antialiasing = false;
    sprite.color = FlxColor::WHITE;
}

namespace {

// The last spare one, or a new one when none is spare.
template <class T, class Make>
T& takeSpare(std::vector<T*>& spares, Make make) {
    if (spares.empty()) return make();
    T* spare = spares.back();
    spares.pop_back();
    return *spare;
}

} // namespace

JudgementPopups::Judgement& JudgementPopups::takeJudgement() {
    Judgement& judgement = takeSpare(spareJudgements, [this]() -> Judgement& { return makeJudgement(); });
    reset(*judgement.rating);
    reset(*judgement.combo);
    judgement.inUse = true;
    return judgement;
}

void JudgementPopups::putBack(Judgement& judgement) {
    // Both fades call this, and the judgement is spare only once both have stopped. inUse makes a
    // second call harmless; otherwise the same judgement could enter the list twice and be handed
    // out for two hits at once.
    if (!judgement.inUse || !judgement.ratingFade->isStopped() || !judgement.comboFade->isStopped()) return;
    judgement.inUse = false;
    // A destroyed sprite cannot be shown again, so its judgement stays out of the pool and a new
    // one is made when needed.
    if (judgement.rating->isDestroyed() || judgement.combo->isDestroyed()) return;
    spareJudgements.push_back(&judgement);
}

JudgementPopups::Digit& JudgementPopups::takeDigit() {
    Digit& digit = takeSpare(spareDigits, [this]() -> Digit& { return makeDigit(); });
    reset(*digit.sprite);
    digit.inUse = true;
    return digit;
}

void JudgementPopups::putBack(Digit& digit) {
    if (!digit.inUse) return;
    digit.inUse = false;
    if (!digit.sprite->isDestroyed()) spareDigits.push_back(&digit);
}

std::string JudgementPopups::imageId(std::string_view name, const content::UiSkin& skin) {
    std::string image(skin.imagePrefix);
    image.append(name);
    image.append(skin.imageSuffix);
    return Paths::image(image);
}

// Lists only the images that exist as assets, so a skin may lack some of them.
std::vector<std::string> JudgementPopups::imageIds(const content::UiSkin& skin) {
    std::vector<std::string> ids;
    for (std::string_view name : IMAGES)
        if (std::string id = imageId(name, skin); Assets::exists(id, AssetType::IMAGE)) ids.push_back(std::move(id));
    return ids;
}

// Loads every existing image through a throwaway sprite, which fills the frames cache and creates
// the textures before the first hit needs them.
void JudgementPopups::warm(const content::UiSkin& skin) {
    FlxSprite scratch;
    for (std::string_view name : IMAGES) {
        if (!Assets::exists(imageId(name, skin), AssetType::IMAGE)) continue;
        loadImage(scratch, name, skin);
        if (scratch.graphic()) scratch.graphic()->texture();
    }
    // The widest timing text: the spare has room for any other, and the measure's buffers too.
    constexpr std::string_view WIDEST = "-0123456789.ms";
    if (spareTexts.size() < SPARE_TEXTS) {
        auto spare = takeTimingText(WIDEST);
        // Its pixels and texture made now, as the images' are.
        spare->drawFrame();
        if (spare->graphic()) spare->graphic()->texture();
        spareTexts.push_back(std::move(spare));
    }
    // The first takeTimingText call sets textStyle, so this has to come after the block above.
    if (textStyle) measure.layout(WIDEST, *textStyle);
}

void JudgementPopups::loadImage(FlxSprite& sprite, std::string_view name, const content::UiSkin& skin) {
    const auto known = std::find(IMAGES.begin(), IMAGES.end(), name);
    // The cache slot depends on the skin's pixelArt flag and the name's place in IMAGES; a name
    // outside that list gets no slot and goes through loadGraphic each time.
    std::shared_ptr<FlxFramesCollection>* shared =
        known == IMAGES.end() ? nullptr : &frames[skin.pixelArt ? 1 : 0][known - IMAGES.begin()];
    if (shared && *shared) {
        sprite.setFrames(*shared);
        return;
    }
    sprite.loadGraphic(imageId(name, skin));
    if (shared) *shared = sprite.frames();
}

// Prefers a spare whose bitmap already fits the measured content, then the first spare, and makes
// a new text only when there is none. The very first call has no style to measure with, so it goes
// straight to making one.
std::shared_ptr<FlxText> JudgementPopups::takeTimingText(std::string_view content) {
    if (textStyle) {
        measure.layout(content, *textStyle);
        // A text keeps its bitmap when its size changes: one with room for the content draws
        // it in place, any other grows its own.
        auto pick = std::find_if(spareTexts.begin(), spareTexts.end(), [&](const std::shared_ptr<FlxText>& spare) {
            const auto& g = spare->graphic();
            return g && g->width() >= measure.width() && g->height() >= measure.height();
        });
        if (pick == spareTexts.end()) pick = spareTexts.begin();
        if (pick != spareTexts.end()) {
            // Moved out before the erase, which would otherwise drop the list's hold on the text.
            std::shared_ptr<FlxText> text = std::move(*pick);
            spareTexts.erase(pick);
            reset(*text);
            text->setText(content);
            return text;
        }
    }
    auto text = std::make_shared<FlxText>(0, 0, 0, "0ms");
    text->cameras.reserve(1);
    text->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 1);
    text->setText(content);
    text->setSize(20);
    if (!textStyle) {
        TextStyle style;
        // The style is copied from a real text, so that measuring uses the same font, size and
        // border as drawing.
        style.face = &FontRegistry::find(text->font());
        style.size = text->size();
        style.alignment = text->alignment();
        style.borderStyle = text->borderStyle();
        style.borderSize = text->borderSize();
        style.borderQuality = text->borderQuality();
        style.borderColor = text->borderColor();
        style.fieldWidth = text->fieldWidth();
        style.wordWrap = text->wordWrap();
        textStyle = style;
    }
    return text;
}

void JudgementPopups::putBack(PlayState& state, const std::shared_ptr<FlxText>& text) {
    state.remove(text);
    // At the limit the oldest spare is dropped to make room, so the list never grows past
    // SPARE_TEXTS.
    if (spareTexts.size() == SPARE_TEXTS) spareTexts.erase(spareTexts.begin());
    spareTexts.push_back(text);
}
