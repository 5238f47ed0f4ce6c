#include "Note.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Conductor.h"
#include "NoteSkins.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "Song.h"
#include "Settings.h"

namespace {

// Animation names by lane: "<colour>Scroll", "<colour>holdend", "<colour>hold".
const std::array<std::string, 4> SCROLL_NAMES{"purpleScroll", "blueScroll", "greenScroll", "redScroll"};
const std::array<std::string, 4> HOLDEND_NAMES{"purpleholdend", "blueholdend", "greenholdend", "redholdend"};
const std::array<std::string, 4> HOLD_NAMES{"purplehold", "bluehold", "greenhold", "redhold"};

bool isLane(int lane) { return lane >= 0 && lane < 4; }

// A lane's scroll, tail end and hold frames in an atlas skin.
using LaneFrames = std::array<std::vector<int>, 3>;

// What the notes of one skin look up: the atlas (or the pixel notes' cells and tail cells)
// and, per lane, the frames of its animations in the atlas.
struct SkinLook {
    const content::NoteSkin* skin = nullptr;
    std::shared_ptr<flixel::FlxFramesCollection> frames;
    std::shared_ptr<flixel::FlxFramesCollection> ends;
    std::array<std::optional<LaneFrames>, 4> lanes;
};

// What the open skin scopes have looked up so far; empty while none is open.
struct SkinCache {
    int depth = 0;
    // One per skin used; a chart wears one.
    std::vector<SkinLook> looks;
};

SkinCache& skinCache() {
    static SkinCache cache;
    return cache;
}

bool open() { return skinCache().depth > 0; }

SkinLook& cachedLook(const content::NoteSkin& skin) {
    std::vector<SkinLook>& looks = skinCache().looks;
    for (SkinLook& look : looks)
        if (look.skin == &skin) return look;
    SkinLook& look = looks.emplace_back();
    look.skin = &skin;
    return look;
}

// A lane's scroll, tail end and hold prefixes of an atlas skin as strings, made once per skin
// (the rows live as long as the program), so a note made alone looks them up without copies.
using LanePrefixes = std::array<std::array<std::string, 3>, 4>;

const LanePrefixes& prefixesOf(const content::NoteSkin& skin) {
    static std::deque<std::pair<const content::NoteSkin*, LanePrefixes>> made;
    for (const auto& [known, prefixes] : made)
        if (known == &skin) return prefixes;
    LanePrefixes prefixes;
    for (size_t lane = 0; lane < 4; ++lane) {
        const content::LaneSkin& frames = skin.lanes[lane];
        prefixes[lane] = {std::string(frames.scroll.prefix), std::string(frames.holdEnd.prefix),
                          std::string(frames.hold.prefix)};
    }
    return made.emplace_back(&skin, std::move(prefixes)).second;
}

std::vector<int> cellList(const content::SkinFrames& frames) {
    return std::vector<int>(frames.cells.begin(), frames.cells.begin() + frames.cellCount);
}

} // namespace

Note::SkinScope::SkinScope() { ++skinCache().depth; }

Note::SkinScope::~SkinScope() {
    SkinCache& cache = skinCache();
    if (--cache.depth == 0) cache = SkinCache();
}

Note::Note(double strumTime, int noteData, std::shared_ptr<Note> prev, bool sustainNote,
           const content::NoteSkin* skin)
    : flixel::FlxSprite(0, 0), isSustainNote(sustainNote), prevOwner(std::move(prev)) {
    const content::NoteSkin& wears = skin ? *skin : content::defaultNoteSkin();
    prevNote = prevOwner ? prevOwner.get() : this;

    // Far off screen until the play screen places it.
    x += 50;
    y -= 2000;

    this->strumTime = strumTime < 0 ? 0 : strumTime;
    this->noteData = noteData;

    loadSkin(wears);

    if (isLane(noteData)) {
        x += swagWidth * noteData;
        animation.play(SCROLL_NAMES[noteData]);
    }

    if (isSustainNote && Settings::downscroll.get()) flipY = true;

    if (isSustainNote) becomeTailEnd(wears);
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

void Note::loadSkin(const content::NoteSkin& skin) {
    const bool lane = isLane(noteData);
    // Outside a scope every note looks its skin up afresh.
    SkinLook fresh;
    SkinLook& look = open() ? cachedLook(skin) : fresh;

    if (skin.grid) {
        if (look.frames) setFrames(look.frames);
        else look.frames = loadGraphic(Paths::image(std::string(skin.image)), true, skin.cellWidth, skin.cellHeight).frames();
        if (lane) animation.add(SCROLL_NAMES[noteData], cellList(skin.lanes[noteData].scroll));
        if (isSustainNote) {
            // The tail image replaces the notes image and its animations.
            if (look.ends) setFrames(look.ends);
            else
                look.ends = loadGraphic(Paths::image(std::string(skin.tailImage)), true, skin.tailCellWidth,
                                        skin.tailCellHeight)
                                .frames();
            if (lane) {
                animation.add(HOLDEND_NAMES[noteData], cellList(skin.lanes[noteData].holdEnd));
                animation.add(HOLD_NAMES[noteData], cellList(skin.lanes[noteData].hold));
            }
        }
        setGraphicSize(static_cast<int>(width * skin.scale));
        updateHitbox();
        return;
    }

    if (!look.frames) look.frames = Paths::getSparrowAtlas(std::string(skin.image));
    setFrames(look.frames);
    // A note only ever plays its own lane's animations (a sustain piece makes the piece before
    // it, of the same lane, a hold), so it carries those three.
    if (lane) {
        std::optional<LaneFrames>& lists = look.lanes[noteData];
        if (!lists) {
            const std::array<std::string, 3>& prefixes = prefixesOf(skin)[noteData];
            lists = LaneFrames{animation.findByPrefix(prefixes[0]), animation.findByPrefix(prefixes[1]),
                               animation.findByPrefix(prefixes[2])};
        }
        animation.add(SCROLL_NAMES[noteData], (*lists)[0]);
        animation.add(HOLDEND_NAMES[noteData], (*lists)[1]);
        animation.add(HOLD_NAMES[noteData], (*lists)[2]);
    }
    setGraphicSize(static_cast<int>(width * skin.scale));
    updateHitbox();
    antialiasing = skin.antialiasing;
}

void Note::becomeTailEnd(const content::NoteSkin& skin) {
    alpha = 0.6;
    // Centred on the lane where the head note stands.
    x += width / 2;
    if (isLane(noteData)) animation.play(HOLDEND_NAMES[noteData]);
    updateHitbox();
    x -= width / 2;
    x += skin.tailShift;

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
