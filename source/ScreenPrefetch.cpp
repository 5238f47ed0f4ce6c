/*
 * Lists the image ids that screens will ask for and passes such lists to the graphics cache. The
 * menu lists are nearly fixed, while the song list is worked out from the chart, its stage and the
 * week. Ids depend on the current level, so the song list is built under a temporary level that is
 * put back afterwards. The lists must be kept in step with what the screens load.
 */
#include "ScreenPrefetch.h"

#include <optional>

#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "CharacterRoster.h"
#include "CoolUtil.h"
#include "DialogueBox.h"
#include "JudgementPopups.h"
#include "NoteSkins.h"
#include "Paths.h"
#include "Song.h"
#include "Stages.h"
#include "Weeks.h"
#include "app/FlxG.h"

namespace {

// Paths look in the current level's library first: the ids are made with the level the play
// screen will have, which LoadingState sets only at the switch.
class LevelScope {
public:
    // The old level is copied in the initializer, before the body replaces it; the other way round
    // the destructor would restore the new one.
    explicit LevelScope(const std::string& level) : saved(Paths::currentLevel) { Paths::setCurrentLevel(level); }
    ~LevelScope() { Paths::currentLevel = saved; }

private:
    std::optional<std::string> saved;
};

void addCharacter(std::vector<std::string>& ids, const std::string& id) {
    const content::RosterEntry* entry = content::findCharacter(id);
    // A character missing from the roster, or one without an atlas, adds nothing, so a chart with
    // an odd name still gets its other images.
    if (!entry || entry->atlas.empty()) return;
    // Left unset when the roster names no library, so that Paths chooses one by the current level.
    std::optional<std::string> library;
    if (!entry->library.empty()) library = std::string(entry->library);
    ids.push_back(Paths::image(std::string(entry->atlas), library));
}

} // namespace

std::vector<std::string> ScreenPrefetch::titleImages() {
    return {Paths::image("logoBumpin"), Paths::image("gfDanceTitle"), Paths::image("titleEnter"),
            Paths::image("WimsnPetra"), Paths::image("Harborwick"), Paths::image("alphabet")};
}

std::vector<std::string> ScreenPrefetch::mainMenuImages() {
    return {Paths::image("menuBG"), Paths::image("menuDesat"), Paths::image("MRT_main_menu_assets")};
}

std::vector<std::string> ScreenPrefetch::storyMenuImages() {
    std::vector<std::string> ids{Paths::image("campaign_menu_UI_assets"), Paths::image("campaign_menu_UI_characters")};
    // Numbering starts at 0, so three weeks would give week0, week1 and week2.
    for (size_t i = 0; i < content::weeks().size(); ++i) ids.push_back(Paths::image("storymenu/week" + std::to_string(i)));
    return ids;
}

std::vector<std::string> ScreenPrefetch::freeplayImages() { return {Paths::image("menuBGBlue"), Paths::image("iconGrid")}; }

std::vector<std::string> ScreenPrefetch::songImages(const Song& chart, int storyWeek) {
    // Must stand before the first id is made and live until the return: storyWeek 6 makes the
    // lookups below run under "week6", and each way out of the function restores the old level.
    LevelScope level("week" + std::to_string(storyWeek));
    const content::Stage& stage = content::stageForSong(CoolUtil::toLower(chart.song));
    std::vector<std::string> ids;
    // The biggest sheets first: they take longest.
    addCharacter(ids, chart.player1);
    addCharacter(ids, std::string(stage.girlfriend));
    addCharacter(ids, chart.player2);
    for (const content::StageLayer& layer : stage.layers) {
        switch (layer.kind) {
        case content::LayerKind::Dancers: ids.push_back(Paths::image(BackgroundDancer::ATLAS)); break;
        case content::LayerKind::Girls: ids.push_back(Paths::image(BackgroundGirls::ATLAS)); break;
        default:
            // A numbered layer is a series of images: key "a" with count 3 gives a0, a1 and a2. An
            // unnumbered layer gives its key alone, whatever its count.
            for (int i = 0; i < (layer.numbered ? layer.count : 1); ++i)
                ids.push_back(Paths::image(std::string(layer.key) + (layer.numbered ? std::to_string(i) : "")));
        }
    }
    const content::StageLook look = content::stageLook(stage.name);
    ids.push_back(Paths::image(std::string(look.notes.image)));
    // An empty name means there is no such image; passing it on would ask for an id that leads to
    // no picture. The countdown below follows the same rule.
    if (!look.notes.tailImage.empty()) ids.push_back(Paths::image(std::string(look.notes.tailImage)));
    for (std::string_view picture : look.ui.countdown)
        if (!picture.empty()) ids.push_back(Paths::image(std::string(picture)));
    ids.push_back(Paths::image("healthBar"));
    ids.push_back(Paths::image("iconGrid"));
    for (std::string& id : JudgementPopups::imageIds(look.ui)) ids.push_back(std::move(id));
    for (std::string& id : DialogueBox::imageIds(CoolUtil::toLower(chart.song))) ids.push_back(std::move(id));
    // Repeats are not removed: a chart with the same character on both sides lists that atlas
    // twice.
    return ids;
}

void ScreenPrefetch::prefetch(const std::vector<std::string>& ids) { flixel::FlxG::bitmap.prefetch(ids); }
