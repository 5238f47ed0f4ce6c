#include "Note.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Conductor.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "Song.h"
#include "Settings.h"

namespace {

// Animation names by lane: "<colour>Scroll", "<colour>holdend", "<colour>hold".
const std::array<std::string, 4> SCROLL_NAMES{"purpleScroll", "blueScroll", "greenScroll", "redScroll"};
const std::array<std::string, 4> HOLDEND_NAMES{"purpleholdend", "blueholdend", "greenholdend", "redholdend"};
const std::array<std::string, 4> HOLD_NAMES{"purplehold", "bluehold", "greenhold", "redhold"};

// Atlas frame prefixes by lane; the left tail end keeps the atlas's spelling.
const std::array<std::string, 4> SCROLL_PREFIXES{"purple0", "blue0", "green0", "red0"};
const std::array<std::string, 4> HOLDEND_PREFIXES{"pruple end hold", "blue hold end", "green hold end", "red hold end"};
const std::array<std::string, 4> HOLD_PREFIXES{"purple hold piece", "blue hold piece", "green hold piece", "red hold piece"};

bool isLane(int lane) { return lane >= 0 && lane < 4; }

enum Skin { ATLAS, SPOOKY_ATLAS, PIXEL, SKIN_COUNT };

Skin skinOf(const std::string& stage) {
    if (stage == "school" || stage == "schoolEvil") return PIXEL;
    return stage == "spookychurch" ? SPOOKY_ATLAS : ATLAS;
}

// A lane's scroll, tail end and hold frames in an atlas skin.
using LaneFrames = std::array<std::vector<int>, 3>;

// What the notes of one skin look up: the atlas (or the pixel notes' cells and tail cells)
// and, per lane, the frames of its animations in the atlas.
struct SkinLook {
    std::shared_ptr<flixel::FlxFramesCollection> frames;
    std::shared_ptr<flixel::FlxFramesCollection> ends;
    std::array<std::optional<LaneFrames>, 4> lanes;
};

// What the open skin scopes have looked up so far; empty while none is open.
struct SkinCache {
    int depth = 0;
    std::array<SkinLook, SKIN_COUNT> looks;
};

SkinCache& skinCache() {
    static SkinCache cache;
    return cache;
}

bool open() { return skinCache().depth > 0; }

} // namespace

Note::SkinScope::SkinScope() { ++skinCache().depth; }

Note::SkinScope::~SkinScope() {
    SkinCache& cache = skinCache();
    if (--cache.depth == 0) cache = SkinCache();
}

Note::Note(double strumTime, int noteData, std::shared_ptr<Note> prev, bool sustainNote)
    : flixel::FlxSprite(0, 0), isSustainNote(sustainNote), prevOwner(std::move(prev)) {
    prevNote = prevOwner ? prevOwner.get() : this;

    // Far off screen until the play screen places it.
    x += 50;
    y -= 2000;

    this->strumTime = strumTime < 0 ? 0 : strumTime;
    this->noteData = noteData;

    loadSkin();

    if (isLane(noteData)) {
        x += swagWidth * noteData;
        animation.play(SCROLL_NAMES[noteData]);
    }

    if (isSustainNote && Settings::downscroll.get()) flipY = true;

    if (isSustainNote) becomeTailEnd();
}

Note::~Note() {
    // A chart's notes form one long chain of previous notes: unlink it here, one note at a
    // time, rather than by a destructor call per note on the stack.
    std::shared_ptr<Note> next = std::move(prevOwner);
    while (next && next.use_count() == 1) {
        std::shared_ptr<Note> after = std::move(next->prevOwner);
        next.reset();
        next = std::move(after);
    }
}

void Note::loadSkin() {
    const Skin skin = skinOf(PlayHandover::current.curStage);
    const bool lane = isLane(noteData);
    // Outside a scope every note looks its skin up afresh.
    SkinLook fresh;
    SkinLook& look = open() ? skinCache().looks[skin] : fresh;

    if (skin == PIXEL) {
        if (look.frames) setFrames(look.frames);
        else look.frames = loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17).frames();
        if (lane) animation.add(SCROLL_NAMES[noteData], {noteData + 4});
        if (isSustainNote) {
            // The tail image replaces the notes image and its animations.
            if (look.ends) setFrames(look.ends);
            else look.ends = loadGraphic(Paths::image("weeb/pixelUI/arrowEnds"), true, 7, 6).frames();
            if (lane) {
                animation.add(HOLDEND_NAMES[noteData], {noteData + 4});
                animation.add(HOLD_NAMES[noteData], {noteData});
            }
        }
        setGraphicSize(static_cast<int>(width * PlayHandover::current.daPixelZoom));
        updateHitbox();
        return;
    }

    if (!look.frames) look.frames = Paths::getSparrowAtlas(skin == SPOOKY_ATLAS ? "vigilroom/NOTE_assets2" : "NOTE_assets");
    setFrames(look.frames);
    // A note only ever plays its own lane's animations (a sustain piece makes the piece before
    // it, of the same lane, a hold), so it carries those three.
    if (lane) {
        std::optional<LaneFrames>& lists = look.lanes[noteData];
        if (!lists)
            lists = LaneFrames{animation.findByPrefix(SCROLL_PREFIXES[noteData]),
                               animation.findByPrefix(HOLDEND_PREFIXES[noteData]),
                               animation.findByPrefix(HOLD_PREFIXES[noteData])};
        animation.add(SCROLL_NAMES[noteData], (*lists)[0]);
        animation.add(HOLDEND_NAMES[noteData], (*lists)[1]);
        animation.add(HOLD_NAMES[noteData], (*lists)[2]);
    }
    setGraphicSize(static_cast<int>(width * 0.7));
    updateHitbox();
    antialiasing = true;
}

void Note::becomeTailEnd() {
    alpha = 0.6;
    // Centred on the lane where the head note stands.
    x += width / 2;
    if (isLane(noteData)) animation.play(HOLDEND_NAMES[noteData]);
    updateHitbox();
    x -= width / 2;
    if (PlayHandover::current.curStage.starts_with("school")) x += 30;

    Note& prev = *prevNote;
    if (&prev == this || !prev.isSustainNote) return;
    // The previous piece is no longer the end: it becomes a hold segment one step of
    // scrolling tall.
    if (isLane(prev.noteData)) prev.animation.play(HOLD_NAMES[prev.noteData]);
    const double setting = Settings::scrollSpeed.get();
    double speed = setting;
    if (setting == 1) speed = PlayHandover::current.SONG ? PlayHandover::current.SONG->speed : 1;
    prev.scale.y *= Conductor::stepCrochet / 100 * 1.5 * speed;
    prev.updateHitbox();
}

void Note::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);

    const double p = Conductor::songPosition;
    const double z = Conductor::safeZoneOffset;
    if (mustPress) {
        canBeHit = strumTime > p - z * 1.5 && strumTime < p + z * 0.5;
        if (strumTime < p - z * Conductor::timeScale && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        if (strumTime <= p) wasGoodHit = true;
    }

    if (tooLate && alpha > 0.3) alpha = 0.3;
}
