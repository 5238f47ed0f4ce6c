#include "Note.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "SaveData.h"

namespace {

// Per lane: the colour that names its animations.
constexpr std::array<const char*, 4> COLOURS{"purple", "blue", "green", "red"};

struct AtlasAnim {
    const char* suffix;
    const char* prefixes[4];
};

// Note animations of the atlas skins by lane; the left tail end keeps the atlas's spelling.
constexpr std::array<AtlasAnim, 3> ATLAS_ANIMS{{
    {"Scroll", {"purple0", "blue0", "green0", "red0"}},
    {"holdend", {"pruple end hold", "blue hold end", "green hold end", "red hold end"}},
    {"hold", {"purple hold piece", "blue hold piece", "green hold piece", "red hold piece"}},
}};

bool isLane(int lane) { return lane >= 0 && lane < 4; }

// The frames of every lane animation of one atlas skin, found once per loaded atlas: a chart
// builds thousands of notes from the same two atlases.
struct SkinFrames {
    std::weak_ptr<flixel::FlxFramesCollection> atlas;
    std::array<std::array<std::vector<int>, 4>, ATLAS_ANIMS.size()> frames;
};

const SkinFrames& skinFrames(const std::shared_ptr<flixel::FlxFramesCollection>& atlas,
                             const flixel::FlxAnimationController& animation, bool spooky) {
    static SkinFrames skins[2];
    SkinFrames& skin = skins[spooky ? 1 : 0];
    if (skin.atlas.lock() != atlas) {
        skin.atlas = atlas;
        for (size_t a = 0; a < ATLAS_ANIMS.size(); ++a)
            for (int lane = 0; lane < 4; ++lane)
                skin.frames[a][lane] = animation.findByPrefix(ATLAS_ANIMS[a].prefixes[lane]);
    }
    return skin;
}

} // namespace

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
        animation.play(std::string(COLOURS[noteData]) + "Scroll");
    }

    if (SaveData::getBool("downscroll") && isSustainNote) flipY = true;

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
    const std::string& stage = PlayState::curStage;
    if (stage == "school" || stage == "schoolEvil") {
        const bool lane = isLane(noteData);
        loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
        if (lane) animation.add(std::string(COLOURS[noteData]) + "Scroll", {noteData + 4});
        if (isSustainNote) {
            // The tail image replaces the notes image and its animations.
            loadGraphic(Paths::image("weeb/pixelUI/arrowEnds"), true, 7, 6);
            if (lane) {
                animation.add(std::string(COLOURS[noteData]) + "holdend", {noteData + 4});
                animation.add(std::string(COLOURS[noteData]) + "hold", {noteData});
            }
        }
        setGraphicSize(static_cast<int>(width * PlayState::daPixelZoom));
        updateHitbox();
        return;
    }

    const bool spooky = stage == "spookychurch";
    setFrames(Paths::getSparrowAtlas(spooky ? "vigilroom/NOTE_assets2" : "NOTE_assets"));
    // A note only ever plays its own lane's animations (a sustain piece makes the piece before
    // it, of the same lane, a hold), so it carries those three.
    if (isLane(noteData)) {
        const SkinFrames& skin = skinFrames(frames(), animation, spooky);
        for (size_t a = 0; a < ATLAS_ANIMS.size(); ++a)
            animation.add(std::string(COLOURS[noteData]) + ATLAS_ANIMS[a].suffix, skin.frames[a][noteData]);
    }
    setGraphicSize(static_cast<int>(width * 0.7));
    updateHitbox();
    antialiasing = true;
}

void Note::becomeTailEnd() {
    alpha = 0.6;
    // Centred on the lane where the head note stands.
    x += width / 2;
    if (isLane(noteData)) animation.play(std::string(COLOURS[noteData]) + "holdend");
    updateHitbox();
    x -= width / 2;
    if (PlayState::curStage.starts_with("school")) x += 30;

    Note& prev = *prevNote;
    if (&prev == this || !prev.isSustainNote) return;
    // The previous piece is no longer the end: it becomes a hold segment one step of
    // scrolling tall.
    if (isLane(prev.noteData)) prev.animation.play(std::string(COLOURS[prev.noteData]) + "hold");
    const double setting = SaveData::getNumber("scrollSpeed", 1);
    double speed = setting;
    if (setting == 1) speed = PlayState::SONG ? PlayState::SONG->speed : 1;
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
