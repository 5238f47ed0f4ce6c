/*
 * Plays a song's dialogue in a speech box with two portraits and typed text, for the songs that
 * have a row in BOX_STYLES. The constructor builds the sprites from that row; update waits for the
 * opening animation, starts the first line and moves on at each key press. The line on show stays
 * at the front of dialogueList until the next one replaces it. After the last line, startEnding
 * fades the parts out on timers, calls finishThing and kills the group. A song without a row gets
 * only the tint and ends on its first update.
 */
#include "DialogueBox.h"

#include "Alphabet.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "Song.h"
#include "app/FlxG.h"
#include "input/FlxKey.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"
#include "text/FlxTypeText.h"
#include "util/FlxTimer.h"
#include "util/Std.h"

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// The pixel-art songs, or the content pack's speech bubble.
enum class Family { PIXEL, PACK };

// One song's box. The song field is compared with the lower-cased chart name, so it must be
// written in lower case.
struct BoxStyle {
    const char* song;
    Family family;
    const char* atlas;
    // Null: no library (the level's, then the shared one).
    const char* library;
    const char* openPrefix;
    const char* normalPrefix;
    // The single frame the box holds once its opening animation has finished.
    int normalIndex;
    // Started at construction.
    const char* music;
    const char* sound;
    // The music fades out with the box.
    bool fadesMusic;
};

const char* const HAND_IMAGE = "weeb/pixelUI/hand_textbox";

const BoxStyle BOX_STYLES[] = {
    {"senpai", Family::PIXEL, "weeb/pixelUI/dialogueBox-pixel", nullptr, "Text Box Appear", "Text Box Appear", 4,
     "Lunchbox", nullptr, true},
    {"roses", Family::PIXEL, "weeb/pixelUI/dialogueBox-senpaiMad", nullptr, "SENPAI ANGRY IMPACT SPEECH",
     "SENPAI ANGRY IMPACT SPEECH", 4, nullptr, "ANGRY_TEXT_BOX", false},
    {"thorns", Family::PIXEL, "weeb/pixelUI/dialogueBox-evil", nullptr, "Spirit Textbox spawn",
     "Spirit Textbox spawn", 11, "LunchboxScary", nullptr, true},
    {"moonrake", Family::PACK, "speech_bubble_talking", "shared", "Speech Bubble Normal Open",
     "speech bubble normal", 4, nullptr, nullptr, true},
    {"emberlock", Family::PACK, "speech_bubble_talking", "shared", "Speech Bubble Normal Open",
     "speech bubble normal", 4, nullptr, nullptr, true},
    {"cobblewick", Family::PACK, "speech_bubble_talking", "shared", "Speech Bubble Normal Open",
     "speech bubble normal", 4, nullptr, nullptr, true},
    {"hollowmere", Family::PACK, "speech_bubble_talking", "shared", "Speech Bubble Normal Open",
     "speech bubble normal", 4, nullptr, nullptr, true},
    {"quillbrand", Family::PACK, "speech_bubble_talking", "shared", "Speech Bubble Normal Open",
     "speech bubble normal", 4, nullptr, nullptr, true},
};

// One portrait of a family. The right flag decides whether it becomes portraitRight or
// portraitLeft.
struct PortraitLook {
    Family family;
    bool right;
    double x;
    double y;
    const char* atlas;
    const char* library;
    const char* animation;
    const char* prefix;
    // Scaled to frame width x 6 x 0.9; otherwise its natural size.
    bool pixelSized;
};

// Each family needs one left and one right row: a styled box uses both portraits without checking
// them for null.
const PortraitLook PORTRAITS[] = {
    {Family::PIXEL, false, -20, 40, "weeb/senpaiPortrait", nullptr, "enter", "Senpai Portrait Enter", true},
    {Family::PIXEL, true, 0, 40, "weeb/bfPortrait", nullptr, "enter", "Boyfriend portrait enter", true},
    {Family::PACK, false, 0, 40, "portaits", "shared", "quorlenter", "QuorlSmile", true},
    {Family::PACK, true, 100, 40, "portaits", "shared", "bfenter", "bfPortEnter", false},
};

// The song every choice is made by, as it stands now.
std::string currentSong() {
    const std::shared_ptr<Song>& chart = PlayHandover::current.SONG;
    // Without a chart the name is empty, which matches no row and so leads to an unstyled box.
    return chart ? CoolUtil::toLower(chart->song) : std::string();
}

// The result points into the static table and stays valid for the whole run; null means the song
// has no box style.
const BoxStyle* styleOf(const std::string& song) {
    for (const BoxStyle& style : BOX_STYLES)
        if (song == style.song) return &style;
    return nullptr;
}

bool isPackSong(const std::string& song) {
    const BoxStyle* style = styleOf(song);
    return style && style->family == Family::PACK;
}

Paths::Lib libraryOf(const char* name) { return name ? Paths::Lib(name) : std::nullopt; }

std::shared_ptr<FlxSprite> makePortrait(const PortraitLook& look) {
    auto portrait = std::make_shared<FlxSprite>(look.x, look.y);
    portrait->setFrames(Paths::getSparrowAtlas(look.atlas, libraryOf(look.library)));
    portrait->animation.addByPrefix(look.animation, look.prefix, 24, false);
    if (look.pixelSized) {
        // A portrait 100 wide at a zoom of 6 becomes 100 * 6 * 0.9 = 540. Scaling alone leaves the
        // hitbox at its old size, hence the update after it.
        portrait->setGraphicSize(flixel::Std::int_(portrait->width * PlayHandover::current.daPixelZoom * 0.9));
        portrait->updateHitbox();
    }
    portrait->scrollFactor.set(0, 0);
    return portrait;
}

// Shows a hidden portrait with its entrance; a visible one stays as it is.
void enter(FlxSprite& portrait, const std::string& animation) {
    // Visibility doubles as the record of who is on show, so a speaker with several lines in a row
    // does not replay the entrance.
    if (portrait.visible) return;
    portrait.visible = true;
    portrait.animation.play(animation);
}

} // namespace

// Lists the images a song's box will use, from the same tables the constructor reads, so a new row
// serves both. The pack family's portraits share one atlas, so its id appears twice.
std::vector<std::string> DialogueBox::imageIds(const std::string& song) {
    const BoxStyle* style = styleOf(song);
    if (!style) return {};
    std::vector<std::string> ids{Paths::image(style->atlas, libraryOf(style->library))};
    for (const PortraitLook& look : PORTRAITS)
        if (look.family == style->family) ids.push_back(Paths::image(look.atlas, libraryOf(look.library)));
    ids.push_back(Paths::image(HAND_IMAGE));
    return ids;
}

DialogueBox::DialogueBox(bool /*talkingRight*/, std::vector<std::string> lines) {
    if (const BoxStyle* style = styleOf(currentSong()); style && style->music) {
        // Starts silent, then rises to 0.8 within one second.
        FlxG::sound.playMusic(Paths::music(style->music), 0);
        FlxG::sound.music->fadeIn(1, 0, 0.8);
    }

    bgFade = std::make_shared<FlxSprite>(-200, -200);
    bgFade->makeGraphic(flixel::Std::int_(FlxG::width * 1.3), flixel::Std::int_(FlxG::height * 1.3), 0xFFB3DFD8);
    bgFade->scrollFactor.set(0, 0);
    bgFade->alpha = 0;
    add(bgFade);
    // The tint rises whatever the box does; the timer holds only what it changes.
    std::shared_ptr<FlxSprite> tint = bgFade;
    flixel::FlxTimer::create()->start(
        0.83,
        [tint](flixel::FlxTimer&) {
            // Each of the five ticks adds 0.14, so the tint reaches 0.7 after about 4.15 seconds;
            // the limit below absorbs rounding.
            tint->alpha += 1.0 / 5 * 0.7;
            if (tint->alpha > 0.7) tint->alpha = 0.7;
        },
        5);

    box = std::make_shared<FlxSprite>(-20, 45);
    const BoxStyle* style = styleOf(currentSong());
    if (style) {
        if (style->sound) FlxG::sound.play(Paths::sound(style->sound));
        box->setFrames(Paths::getSparrowAtlas(style->atlas, libraryOf(style->library)));
        box->animation.addByPrefix("normalOpen", style->openPrefix, 24, false);
        box->animation.addByIndices("normal", style->normalPrefix, {style->normalIndex}, "", 24, true);
        if (style->family == Family::PACK) {
            // This width feeds the scaling further down: 200 at a zoom of 6 becomes 1080. The x
            // set here is later replaced by the centring.
            box->width = 200;
            box->height = 200;
            box->x = -100;
            box->y = 375;
        }
    }

    dialogueList = std::move(lines);

    // The box sprite exists by now but is not added to the group, so update can still query its
    // animation. The portraits and texts stay null, which is why later code checks for them.
    if (!style) return;
    styled = true;

    for (const PortraitLook& look : PORTRAITS) {
        if (look.family != style->family) continue;
        auto portrait = makePortrait(look);
        (look.right ? portraitRight : portraitLeft) = portrait;
        add(portrait);
        // Hidden until a line names its speaker; enter relies on this to play the first entrance.
        portrait->visible = false;
    }

    box->animation.play("normalOpen");
    box->setGraphicSize(flixel::Std::int_(box->width * PlayHandover::current.daPixelZoom * 0.9));
    box->updateHitbox();
    // Added after the portraits and before the texts, so it is drawn over the former and behind
    // the latter.
    add(box);
    box->screenCenter(flixel::FlxAxes::X);
    // Overrides the x from the table for the left portrait; the right one keeps its own.
    portraitLeft->screenCenter(flixel::FlxAxes::X);

    handSelect = std::make_shared<FlxSprite>(FlxG::width * 0.9, FlxG::height * 0.9);
    handSelect->loadGraphic(Paths::image(HAND_IMAGE));
    add(handSelect);

    const int fieldWidth = flixel::Std::int_(FlxG::width * 0.6);
    // The shadow sits 2 pixels right of and below the typed text, and is added first so that it
    // lies behind it.
    dropText = std::make_shared<flixel::FlxText>(242, 502, fieldWidth, "", 32);
    dropText->setFont("Pixel Arial 11 Bold");
    dropText->color = 0xFFD89494;
    add(dropText);

    swagDialogue = std::make_shared<flixel::FlxTypeText>(240, 500, fieldWidth, "", 32);
    swagDialogue->setFont("Pixel Arial 11 Bold");
    swagDialogue->color = 0xFF3F2021;
    swagDialogue->sounds = {FlxG::sound.load(Paths::sound("pixelText"), 0.6)};
    add(swagDialogue);

    dialogue = std::make_shared<Alphabet>(0, 80, "", false, true);
}

void DialogueBox::update(double elapsed) {
    const std::string song = currentSong();
    // Repeated on every update because a line spoken by "dad" makes the portrait visible again.
    if (song == "roses" && portraitLeft) portraitLeft->visible = false;
    // The song is read afresh here, so the styled flag, not the name, tells whether these sprites
    // were built.
    if (song == "thorns" && styled) {
        portraitLeft->color = 0xFF000000;
        swagDialogue->color = 0xFFFFFFFF;
        dropText->color = 0xFF000000;
    }
    // The shadow copies the text before the typewriter types on: it lags one update.
    if (dropText && swagDialogue) dropText->setText(swagDialogue->text());

    // Runs once: switching to "normal" changes the animation name this test looks for.
    if (box->animation.curAnim && box->animation.name() == "normalOpen" && box->animation.finished()) {
        box->animation.play("normal");
        dialogueOpened = true;
    }

    // A box with nothing to show ends the way a finished one does: unstyled at once (it never
    // opens), styled when its first line would start.
    if (!isEnding && ((!styled) || (dialogueOpened && !dialogueStarted && dialogueList.empty()))) startEnding();

    // Must follow the ending check above: startDialogue reads the front of the list, and isEnding
    // keeps it from running on an empty one.
    if (dialogueOpened && !dialogueStarted && !isEnding) {
        startDialogue();
        dialogueStarted = true;
    }

    if (FlxG::keys.justPressed(flixel::FlxKey::ANY) && dialogueStarted) {
        FlxG::sound.play(Paths::sound("clickText"), 0.8);
        // The front line is the one already on show, so moving on takes at least two. With three
        // lines, two presses reach the last and a third ends the dialogue.
        if (dialogueList.size() >= 2) {
            dialogueList.erase(dialogueList.begin());
            startDialogue();
        } else if (!isEnding) {
            startEnding();
        }
    }

    flixel::FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
}

void DialogueBox::startEnding() {
    // Set first, as update tests it to start the ending only once.
    isEnding = true;
    const BoxStyle* style = styleOf(currentSong());
    // The fade outlasts the 1.2 seconds until finishThing, so the music is still sinking when that
    // callback runs.
    if (style && style->fadesMusic && FlxG::sound.music) FlxG::sound.music->fadeOut(2.2, 0);

    // The timers hold this pointer, which keeps the box alive until they finish even if its owner
    // lets go. It requires the box to be owned by a shared_ptr.
    auto self = std::static_pointer_cast<DialogueBox>(shared_from_this());
    flixel::FlxTimer::create()->start(
        0.2,
        [self](flixel::FlxTimer&) {
            // Five steps of 0.2 take a fully opaque box to 0 in about one second, ahead of the 1.2
            // second timer.
            if (self->box) self->box->alpha -= 1.0 / 5;
            self->bgFade->alpha -= 1.0 / 5 * 0.7;
            if (self->portraitLeft) self->portraitLeft->visible = false;
            if (self->portraitRight) self->portraitRight->visible = false;
            // The shadow text is created together with the typed text, so one check covers both.
            if (self->swagDialogue) {
                self->swagDialogue->alpha -= 1.0 / 5;
                self->dropText->alpha = self->swagDialogue->alpha;
            }
        },
        5);
    flixel::FlxTimer::create()->start(1.2, [self](flixel::FlxTimer&) {
        if (self->finishThing) self->finishThing();
        self->kill();
    });
}

// Needs a non-empty list. cleanDialog goes first because it sets curCharacter and strips the
// speaker prefix from the line about to be typed. It rewrites that line in place, so this may run
// only once per line.
void DialogueBox::startDialogue() {
    cleanDialog();
    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(0.04, true);

    const std::string speaker = curCharacter.value_or("");
    const bool known = curCharacter.has_value();
    // For "bf" the general branch below runs as well, but the portrait is visible by then, so
    // enter returns before asking for the "enter" animation, which pack portraits do not have.
    if (isPackSong(currentSong()) && known) {
        if (speaker == "bf") {
            portraitLeft->visible = false;
            enter(*portraitRight, "bfenter");
        } else if (speaker == "quorl") {
            portraitRight->visible = false;
            enter(*portraitLeft, "quorlenter");
        }
    }
    // A line without a colon names no speaker and leaves the portraits as they were.
    if (!known) return;
    if (speaker == "bf") {
        portraitLeft->visible = false;
        enter(*portraitRight, "enter");
    } else if (speaker == "dad") {
        portraitRight->visible = false;
        enter(*portraitLeft, "enter");
    }
}

void DialogueBox::cleanDialog() {
    if (dialogueList.empty()) return;
    Line split = splitLine(dialogueList.front());
    curCharacter = std::move(split.speaker);
    dialogueList.front() = std::move(split.text);
}

// ":bf:Hello" gives the speaker "bf" and the text "Hello", which starts at 2 + 2 = 4.
DialogueBox::Line DialogueBox::splitLine(std::string_view line) {
    Line out;
    const size_t first = line.find(':');
    if (first != std::string_view::npos) {
        const size_t second = line.find(':', first + 1);
        // Without a second colon the rest of the line is the speaker: ":bf" gives "bf" and no
        // text. If the first colon is the last character, the speaker is present but empty.
        out.speaker = std::string(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                         : second - first - 1));
    }
    // The text starts after the leading colon, the speaker and its closing colon; a start past
    // the end leaves nothing.
    const size_t start = (out.speaker ? out.speaker->size() : 0) + 2;
    if (start < line.size()) out.text = flixel::Std::trim(line.substr(start));
    return out;
}
