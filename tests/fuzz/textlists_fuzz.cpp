// The game's text lists, each reader on the same text: the line splitter behind the
// character list and the dialogue file, the dialogue box's speaker and text of each line, the
// free-play list, the title's intro text and the play runner's presses file. No text may crash
// them, and what each one reads is written back as text that reads the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CoolUtil.h"
#include "DialogueBox.h"
#include "FreeplayState.h"
#include "FuzzSupport.h"
#include "PlayRunner.h"
#include "TitleState.h"
#include "util/Std.h"

namespace {

// Puts the separator between parts only, never after the last, so it undoes a split: {"a", "",
// "b"} with "--" gives "a----b". An empty list and a list of one empty string both give empty
// text.
std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

void lines(const std::string& text) {
    const std::vector<std::string> got = CoolUtil::splitLines(text);
    // Line breaks at either end do not count, because the splitter drops them: "\na\nb\n" trims to
    // "a\nb", one break and two lines. Empty text still gives one empty line.
    const std::string whole = flixel::Std::trim(text);
    size_t breaks = 0;
    for (char c : whole) breaks += c == '\n';
    FUZZ_CHECK(got.size() == breaks + 1, "%zu lines for %zu line breaks", got.size(), breaks);
    for (const std::string& line : got) {
        FUZZ_CHECK(line.find('\n') == std::string::npos, "a line holds a line break");
        FUZZ_CHECK(line == flixel::Std::trim(line), "line \"%s\" is not trimmed", line.c_str());
    }
    FUZZ_CHECK(CoolUtil::splitLines(join(got, "\n")) == got, "the lines read differently when written back");
}

void dialogueLines(const std::string& text) {
    for (const std::string& line : CoolUtil::splitLines(text)) {
        const DialogueBox::Line got = DialogueBox::splitLine(line);
        FUZZ_CHECK(got.text == flixel::Std::trim(got.text), "text \"%s\" is not trimmed", got.text.c_str());
        FUZZ_CHECK(got.text.size() <= line.size(), "text longer than its line");
        // Any colon in the line means there is a speaker, even an empty one.
        const size_t first = line.find(':');
        FUZZ_CHECK(got.speaker.has_value() == (first != std::string::npos), "speaker of \"%s\"", line.c_str());
        if (!got.speaker) continue;
        // The speaker is the text straight after the first colon and stops before the next. For
        // ":dad:hello" that is "dad" at position 1. When the first colon ends the line, first + 1
        // equals the line's size, which compare() still accepts, and the speaker must be empty.
        FUZZ_CHECK(got.speaker->find(':') == std::string::npos && line.compare(first + 1, got.speaker->size(),
                                                                                *got.speaker) == 0,
                   "speaker \"%s\" of \"%s\"", got.speaker->c_str(), line.c_str());
        // The usual ":speaker:text" form writes back as itself.
        if (first == 0 && line.size() > got.speaker->size() + 1) {
            // Only lines with something after the speaker get here. ":dad" has 4 characters, not
            // more than 3 + 1, and is left out because writing it back would add a second colon.
            const DialogueBox::Line again = DialogueBox::splitLine(":" + *got.speaker + ":" + got.text);
            FUZZ_CHECK(again.speaker == got.speaker && again.text == got.text, "\"%s\" read back differently",
                       line.c_str());
        }
    }
}

void freeplayList(const std::string& text) {
    const std::vector<SongMetadata> songs = FreeplayState::parseSongList(CoolUtil::splitLines(text));
    std::vector<std::string> written;
    for (const SongMetadata& song : songs) {
        FUZZ_CHECK(!song.songName.empty() && song.songName.find(':') == std::string::npos, "song \"%s\"",
                   song.songName.c_str());
        FUZZ_CHECK(song.songCharacter.find(':') == std::string::npos, "icon \"%s\"", song.songCharacter.c_str());
        // Colons separate the fields, so a name or icon that held one would shift the fields after
        // it. The checks above rule that out first.
        written.push_back(song.songName + ":" + song.songCharacter + ":" + std::to_string(song.week));
    }
    // If no song was read, the joined text is empty and splits into one empty line, which must
    // again give no songs.
    const std::vector<SongMetadata> again = FreeplayState::parseSongList(CoolUtil::splitLines(join(written, "\n")));
    FUZZ_CHECK(again.size() == songs.size(), "%zu songs read back as %zu", songs.size(), again.size());
    for (size_t i = 0; i < songs.size(); ++i)
        FUZZ_CHECK(again[i].songName == songs[i].songName && again[i].songCharacter == songs[i].songCharacter &&
                       again[i].week == songs[i].week,
                   "song %zu read back differently", i);
}

void introText(const std::string& text) {
    const std::vector<std::vector<std::string>> rows = TitleState::splitIntroText(text);
    std::vector<std::string> textLines;
    // Splits the raw text without trimming, unlike lines(), so every line break counts. "a--b\n"
    // gives "a--b" and an empty last line, and the reader must return two rows.
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        textLines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        // After a final line break start equals the text's size, where find() and substr() are
        // still valid and give the empty last line.
        start = nl + 1;
    }
    FUZZ_CHECK(rows.size() == textLines.size(), "%zu rows for %zu lines", rows.size(), textLines.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const std::string& part : rows[i])
            FUZZ_CHECK(part.find("--") == std::string::npos, "row %zu part \"%s\" holds the separator", i, part.c_str());
        // A row of "a" and "b" must join to "a--b" exactly, so the reader may not trim or drop
        // empty parts.
        FUZZ_CHECK(join(rows[i], "--") == textLines[i], "row %zu does not join back to its line", i);
    }
}

void presses(const std::string& text) {
    auto events = PlayRunner::parsePresses(text);
    if (!events) {
        FUZZ_CHECK(!events.error().empty(), "a refused presses file says why");
        return;
    }
    std::string written;
    // Lower than any finite time, so the first event passes even when its time is negative. Later
    // events may share a time but not go back.
    double last = -INFINITY;
    for (const PlayRunner::KeyEvent& e : *events) {
        FUZZ_CHECK(std::isfinite(e.time) && e.time >= last, "event at %g after %g", e.time, last);
        FUZZ_CHECK(e.lane >= 0 && e.lane <= 3, "lane %d", e.lane);
        last = e.time;
        // The longest %.17g output is 24 characters, so a line takes at most 32 and its end mark,
        // well within 64.
        char line[64];
        // 17 significant digits bring every finite double back exactly, which is why the times can
        // be compared with == below. 0.1 is written as 0.10000000000000001.
        std::snprintf(line, sizeof line, "%.17g %d %s\n", e.time, e.lane, e.down ? "down" : "up");
        written += line;
    }
    auto again = PlayRunner::parsePresses(written);
    FUZZ_CHECK(again, "its own text is refused: %s", again.error().c_str());
    // The sizes must match before the loop, which indexes both lists by the same i.
    FUZZ_CHECK(again->size() == events->size(), "%zu events read back as %zu", events->size(), again->size());
    for (size_t i = 0; i < events->size(); ++i) {
        const PlayRunner::KeyEvent &a = (*events)[i], &b = (*again)[i];
        FUZZ_CHECK(a.time == b.time && a.lane == b.lane && a.down == b.down, "event %zu read back differently", i);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminator and may hold zero bytes, so the string is built from pointer and
    // size. A failed check aborts, so the readers after it don't run for that input.
    const std::string text(reinterpret_cast<const char*>(data), size);
    lines(text);
    dialogueLines(text);
    freeplayList(text);
    introText(text);
    presses(text);
    return 0;
}
