/*
 * Creates the play screen's HUD sprites and keeps them in step with the song, storing them in
 * fields of PlayState. Both build methods lay their parts out from a bar's back graphic, so that
 * graphic is loaded and placed first. The bars read health and song position through callbacks on
 * the play screen, so nobody has to push values to them. During play, placeIcons returns the
 * percentage that showIconFaces takes, and refreshScoreText compares a key of values to skip
 * unchanged frames.
 */
#include "PlayHud.h"

#include "Conductor.h"
#include "HealthIcon.h"
#include "Main.h"
#include "Paths.h"
#include "PlayState.h"
#include "Ratings.h"
#include "Settings.h"
#include "Weeks.h"
#include "app/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace flixel;

namespace {

// The HUD's text format: the VCR font with a black outline.
void hudFormat(FlxText& text, int size, FlxTextAlign align) {
    text.setFormat(Paths::font("vcr.ttf"), size, FlxColor::WHITE, align, FlxTextBorderStyle::OUTLINE,
                   FlxColor::BLACK);
}

} // namespace

void PlayHud::build() {
    PlayState& s = state;
    const bool downscroll = Settings::downscroll.get();

    s.healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    s.healthBarBG->loadGraphic(Paths::image("healthBar"));
    // Downscroll moves the bar to the top; otherwise it sits at nine tenths of the height, which
    // is y = 648 on a screen 720 high.
    if (downscroll) s.healthBarBG->y = 50;
    s.healthBarBG->screenCenter(FlxAxes::X);
    s.healthBarBG->scrollFactor.set(0, 0);
    s.add(s.healthBarBG);

    FlxSprite& back = *s.healthBarBG;
    // Inset by 4 on each side, so a back of 601 by 19 holds a bar of 593 by 11. The range of 0 to
    // 2 makes a health of 1 half a bar. The callback refers to the play screen, which must outlive
    // the bar.
    s.healthBar = std::make_shared<FlxBar>(back.x + 4, back.y + 4, FlxBarFillDirection::RIGHT_TO_LEFT,
                                           static_cast<int>(back.width - 8), static_cast<int>(back.height - 8),
                                           [&s] { return s.health; }, 0, 2);
    s.healthBar->scrollFactor.set(0, 0);
    // The first colour is the empty part and the second the filled part, so lost health shows as
    // red from the left.
    s.healthBar->createFilledBar(0xFFFF0000, 0xFF66FF33);
    s.add(s.healthBar);

    const std::string word(content::difficulty(PlayState::storyDifficulty).watermark);
    s.vellEngineWatermark = std::make_shared<FlxText>(
        4, back.y + 50, 0, PlayState::SONG->song + " " + word + (Main::watermarks ? " - VE 1.4.2" : ""), 16);
    hudFormat(*s.vellEngineWatermark, 16, FlxTextAlign::RIGHT);
    s.vellEngineWatermark->scrollFactor.set(0, 0);
    s.add(s.vellEngineWatermark);
    if (downscroll) s.vellEngineWatermark->y = FlxG::height * 0.9 + 45;

    s.scoreTxt = std::make_shared<FlxText>(FlxG::width / 2.0 - 235, back.y + 50, 0, "", 20);
    if (!Settings::accuracyDisplay.get()) s.scoreTxt->x = back.x + back.width / 2;
    hudFormat(*s.scoreTxt, 16, FlxTextAlign::CENTER);
    // Room for a long song's line (7-digit scores, 4-digit misses): it never grows in play.
    s.scoreTxt->reserveFor(Ratings::CalculateRanking(9999999, 9999999, 999, 99.99, Settings::npsDisplay.get(),
                                                     Conductor::safeFrames, Ratings::Counts{0, 0, 0, 9999}));
    s.scoreTxt->scrollFactor.set(0, 0);
    if (PlayState::offsetTesting) s.scoreTxt->x += 300;
    s.add(s.scoreTxt);

    // Built in any case but added to the screen only for a replay, so the pointer can be used
    // without a null test.
    s.replayTxt = std::make_shared<FlxText>(back.x + back.width / 2 - 75, back.y + (downscroll ? 100 : -100), 0,
                                            "REPLAY", 20);
    hudFormat(*s.replayTxt, 42, FlxTextAlign::RIGHT);
    s.replayTxt->scrollFactor.set(0, 0);
    if (PlayState::loadRep) s.add(s.replayTxt);

    s.iconP1 = std::make_shared<HealthIcon>(PlayState::SONG->player1, true);
    // Puts the icon's middle on the bar's top edge: an icon 150 high starts 75 above it.
    s.iconP1->y = s.healthBar->y - s.iconP1->height / 2;
    s.add(s.iconP1);
    s.iconP2 = std::make_shared<HealthIcon>(PlayState::SONG->player2, false);
    s.iconP2->y = s.healthBar->y - s.iconP2->height / 2;
    s.add(s.iconP2);

    // Without this the sprites would be drawn on the default game camera and would move and zoom
    // with the stage.
    s.healthBar->cameras = {s.camHUD};
    s.healthBarBG->cameras = {s.camHUD};
    s.iconP1->cameras = {s.camHUD};
    s.iconP2->cameras = {s.camHUD};
    s.scoreTxt->cameras = {s.camHUD};
    s.vellEngineWatermark->cameras = {s.camHUD};
    if (PlayState::loadRep) s.replayTxt->cameras = {s.camHUD};
}

void PlayHud::buildSongPosition(const std::string& image, double max, std::optional<int> divisions) {
    PlayState& s = state;
    const bool downscroll = Settings::downscroll.get();
    // The play screen builds this bar before the song with a provisional length and again once the
    // real one is known. The earlier sprites must leave the member list before their pointers are
    // replaced, or they would stay on screen.
    if (s.songPosBG) s.remove(s.songPosBG);
    if (s.songPosBar) s.remove(s.songPosBar);
    if (s.songName) s.remove(s.songName);

    s.songPosBG = std::make_shared<FlxSprite>(0, 10);
    FlxSprite& back = *s.songPosBG;
    back.loadGraphic(Paths::image(image));
    if (downscroll) back.y = FlxG::height * 0.9 + 45;
    back.screenCenter(FlxAxes::X);
    back.scrollFactor.set(0, 0);
    s.add(s.songPosBG);

    s.songPosBar = std::make_shared<FlxBar>(back.x + 4, back.y + 4, FlxBarFillDirection::LEFT_TO_RIGHT,
                                            static_cast<int>(back.width - 8), static_cast<int>(back.height - 8),
                                            [&s] { return s.songPositionBar; }, 0, max);
    if (divisions) s.songPosBar->numDivisions = *divisions;
    s.songPosBar->scrollFactor.set(0, 0);
    s.songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
    s.add(s.songPosBar);

    s.songName = std::make_shared<FlxText>(back.x + back.width / 2 - 20, back.y, 0, PlayState::SONG->song, 16);
    if (downscroll) s.songName->y -= 3;
    hudFormat(*s.songName, 16, FlxTextAlign::RIGHT);
    s.songName->scrollFactor.set(0, 0);
    s.add(s.songName);

    s.songPosBG->cameras = {s.camHUD};
    s.songPosBar->cameras = {s.camHUD};
    s.songName->cameras = {s.camHUD};
}

double PlayHud::placeIcons() {
    PlayState& s = state;
    for (HealthIcon* icon : {s.iconP1.get(), s.iconP2.get()}) {
        // Halves the distance to 150 on each call, so a width of 190 becomes 170 and then 160. The
        // cast drops the fraction, which lets 151 settle at 150.
        icon->setGraphicSize(static_cast<int>(150 + (icon->width - 150) * 0.5));
        // Brings width up to date with the new size; the placing below and the next call's shrink
        // both read it.
        icon->updateHitbox();
    }
    const double pct = s.healthBar->percent();
    // The bar fills from the right, so r is the empty share on the left: 75 percent gives 0.25.
    // Player one's icon starts 26 left of that border and player two's ends 26 right of it.
    const double r = (100 - pct) / 100;
    s.iconP1->x = s.healthBar->x + s.healthBar->width * r - 26;
    s.iconP2->x = s.healthBar->x + s.healthBar->width * r - (s.iconP2->width - 26);
    return pct;
}

// The limits themselves keep the normal face: exactly 20 or 80 percent changes nothing.
void PlayHud::showIconFaces(double percent) {
    state.iconP1->setFace(percent < 20 ? 1 : 0);
    state.iconP2->setFace(percent > 80 ? 1 : 0);
}

void PlayHud::refreshScoreText() {
    const PlayState& s = state;
    // A value the text shows must be in this key as well, or a change in it alone would not redraw
    // the line.
    ScoreLine line{s.songScore,
                   s.songScoreDef,
                   s.nps,
                   PlayState::misses,
                   PlayState::goods,
                   PlayState::bads,
                   PlayState::shits,
                   Conductor::safeFrames,
                   s.accuracy,
                   Settings::npsDisplay.get()};
    // The stored key starts with an accuracy of -1, which PlayState::updateAccuracy cannot
    // produce.
    if (line == shownScore) return;
    shownScore = line;
    Ratings::CalculateRanking(scoreLine, s.songScore, s.songScoreDef, s.nps, s.accuracy);
    s.scoreTxt->setText(scoreLine);
}
