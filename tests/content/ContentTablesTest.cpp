/*
 * Holds the content tables to one another: songs must lead back to their stage, stages to note and
 * UI skins, week opponents to characters and health icons, roster offsets to animations. Four
 * tests loop over the tables themselves, so a new row is covered without an edit here; the last
 * feeds fixed names to content::stageLook. The EXPECT macros let a loop go on after a failure, and
 * SCOPED_TRACE names the row at fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "CharacterRoster.h"
#include "HealthIcons.h"
#include "NoteSkins.h"
#include "SongEvents.h"
#include "Stages.h"
#include "Weeks.h"

// The lookups over the tables rely on these: a row that breaks one is silently skipped or
// answered with a default, so it is caught here instead.
namespace {

// Only the ASCII letters A to Z change, whatever the locale: 'S' is 83, and 83 - 65 + 97 gives
// 115, 's'. Other bytes pass through.
std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

TEST(ContentTables, StagesAreUniqueAndNameSkinsThatExist) {
    // Both sets live outside the loop, so a song listed under two different stages is caught as
    // well as one listed twice in the same stage.
    std::set<std::string_view> names, songs;
    for (const content::Stage& stage : content::stages()) {
        SCOPED_TRACE(std::string(stage.name));
        EXPECT_TRUE(names.insert(stage.name).second) << "a second stage of this name";
        for (std::string_view song : stage.songs) {
            EXPECT_TRUE(songs.insert(song).second) << song << " chooses two stages";
            EXPECT_EQ(lower(song), song) << "songs are listed in lower case";
            // Compares addresses, not contents: the lookup has to return this very row, so a song
            // answered by another row fails even if the two look alike.
            EXPECT_EQ(&content::stageForSong(song), &stage);
        }
        EXPECT_TRUE(content::findNoteSkin(stage.noteSkin)) << stage.noteSkin;
        EXPECT_TRUE(content::findUiSkin(stage.uiSkin)) << stage.uiSkin;
        EXPECT_FALSE(stage.layers.empty());
        for (const content::StageLayer& layer : stage.layers) {
            const bool ownAtlas = layer.kind == content::LayerKind::Dancers || layer.kind == content::LayerKind::Girls;
            // Two bools that must differ. For Dancers, ownAtlas is true and the right side false,
            // so the key must be empty; for kinds other than Dancers and Girls it must be filled.
            EXPECT_NE(layer.key.empty(), !ownAtlas) << "layer " << layer.key;
            if (layer.pixelWidth > 0) {
                EXPECT_TRUE(stage.pixelBackdrop) << layer.key;
            }
        }
    }
    // Any other song, the empty name included, gets the last stage.
    EXPECT_EQ(content::stageForSong("no such song").name, "stage");
    EXPECT_EQ(content::stageForSong("").name, "stage");
}

TEST(ContentTables, EventStepsAndBeatsAreAscending) {
    for (const content::SongEvent& event : content::songEvents()) {
        SCOPED_TRACE(std::string(event.song));
        EXPECT_TRUE(std::is_sorted(event.at.begin(), event.at.end()));
        // is_sorted accepts equal neighbours, so 4, 4, 8 passes the line above and fails here.
        EXPECT_EQ(std::adjacent_find(event.at.begin(), event.at.end()), event.at.end());
        const bool listed = event.trigger == content::EventTrigger::Step || event.trigger == content::EventTrigger::DuringBeat;
        // Step and DuringBeat events need at least one entry, and events with another trigger must
        // have none.
        EXPECT_EQ(event.at.empty(), !listed);
        if (!event.exactName) {
            EXPECT_EQ(lower(event.song), event.song);
        }
    }
}

TEST(ContentTables, EveryWeekOpponentHasArtAndAFace) {
    for (const content::Week& week : content::weeks()) {
        for (const content::WeekSong& song : week.songs) {
            SCOPED_TRACE(std::string(song.name));
            EXPECT_TRUE(content::findCharacter(song.opponent)) << song.opponent;
            EXPECT_TRUE(content::findHealthIcon(song.opponent)) << song.opponent;
            EXPECT_TRUE(content::isWeekSong(lower(song.name)));
        }
    }
    // The fallback song must stay outside the weeks, or it could not be told from a real week
    // song.
    EXPECT_FALSE(content::isWeekSong(content::fallbackSong().name));
}

TEST(ContentTables, RosterOffsetsAndFirstAnimationsNameTheirAnimations) {
    for (const content::RosterEntry& entry : content::characterRoster()) {
        SCOPED_TRACE(std::string(entry.id));
        auto has = [&](std::string_view name) {
            return std::any_of(entry.animations.begin(), entry.animations.end(),
                               [&](const content::RosterAnimation& a) { return a.name == name; });
        };
        EXPECT_TRUE(has(entry.firstAnimation)) << entry.firstAnimation;
        for (const content::RosterOffset& offset : entry.offsets) EXPECT_TRUE(has(offset.name)) << offset.name;
        EXPECT_TRUE(content::findHealthIcon(entry.id));
    }
}

TEST(ContentTables, AStageNameChoosesItsLook) {
    struct Case {
        std::string stage;
        std::string_view noteImage;
        double tailShift;
        std::string_view countdown;
        bool pixelArt;
        std::string_view deathCharacter;
    };
    const Case cases[] = {
        {"", "NOTE_assets", 0, "ready", false, "bf"},
        {"stage", "NOTE_assets", 0, "ready", false, "bf"},
        {"spookychurch", "vigilroom/NOTE_assets2", 0, "ready", false, "bf"},
        {"school", "weeb/pixelUI/arrows-pixels", 30, "weeb/pixelUI/ready-pixel", true, "bf-pixel-dead"},
        {"schoolEvil", "weeb/pixelUI/arrows-pixels", 30, "weeb/pixelUI/ready-pixel", true, "bf-pixel-dead"},
        // Not a stage: the default pictures, with the pixel sizes its beginning asks for.
        {"schoolyard", "NOTE_assets", 30, "ready", true, "bf"},
        {"School", "NOTE_assets", 0, "ready", false, "bf"},
    };
    // "School" differs from "school" only in its capital and still gets the defaults, so case
    // matters in these names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const content::StageLook look = content::stageLook(c.stage);
        EXPECT_EQ(look.notes.image, c.noteImage);
        EXPECT_DOUBLE_EQ(look.notes.tailShift, c.tailShift);
        EXPECT_EQ(look.ui.countdown[0], c.countdown);
        EXPECT_EQ(look.ui.pixelArt, c.pixelArt);
        EXPECT_EQ(look.ui.deathCharacter, c.deathCharacter);
    }
}
