/*
 * Turns the JSON text of a chart into typed song, section and note records, and writes such
 * records back as text. Loading goes from a name to a path, to the file's text, to a streaming
 * reader that fills the records event by event. Values of another kind or under unknown keys,
 * "validScore" aside, are stored beside the records as JSON text, with what the field read as in
 * their place. Writing follows the key order held in each record and puts that text back while the
 * field still reads the same, so both directions rest on one pair of field tables.
 */
#include "Song.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cmath>

#include <nlohmann/json.hpp>

#include "CoolUtil.h"
#include "PathGuard.h"
#include "Paths.h"
#include "assets/Assets.h"
#include "util/Log.h"

using flixel::LoadResult;
using nlohmann::json;

namespace {

using ojson = nlohmann::ordered_json;

// Indent -1 gives the compact one-line form. The replace handler writes U+FFFD for bytes that are
// not UTF-8, where the default handler would throw.
std::string dumpJson(const ojson& value) { return value.dump(-1, ' ', false, ojson::error_handler_t::replace); }

// The plain keys the game reads, by record: name, key index and the field it fills. The
// containers ("notes", "sectionNotes") and "validScore" are read and written apart.
template <typename Record>
struct Field {
    const char* name;
    uint32_t key;
    // A row sets one of these three. readField and appendField test number, then flag, and take
    // text as what is left, so a row with none set would go through a null member pointer.
    double Record::*number = nullptr;
    bool Record::*flag = nullptr;
    std::string Record::*text = nullptr;
};

// Rows are positional after the key: number, flag, text, with nullptr to step over a slot. A row
// added here is both read by songField and written by toText; "notes" and "validScore" have no row
// and need their own branches in both.
const Field<Song> SONG_FIELDS[] = {
    {"song", Song::SONG, nullptr, nullptr, &Song::song},
    {"bpm", Song::BPM, &Song::bpm},
    {"needsVoices", Song::NEEDS_VOICES, nullptr, &Song::needsVoices},
    {"speed", Song::SPEED, &Song::speed},
    {"player1", Song::PLAYER1, nullptr, nullptr, &Song::player1},
    {"player2", Song::PLAYER2, nullptr, nullptr, &Song::player2},
};

const Field<Section> SECTION_FIELDS[] = {
    {"lengthInSteps", Section::LENGTH_IN_STEPS, &Section::lengthInSteps},
    {"typeOfSection", Section::TYPE_OF_SECTION, &Section::typeOfSection},
    {"mustHitSection", Section::MUST_HIT_SECTION, nullptr, &Section::mustHitSection},
    {"bpm", Section::BPM, &Section::bpm},
    {"changeBPM", Section::CHANGE_BPM, nullptr, &Section::changeBPM},
    {"altAnim", Section::ALT_ANIM, nullptr, &Section::altAnim},
};

// An exact, case-sensitive match. Null means the key has no row, and the callers then try the keys
// they handle apart before treating it as unknown.
template <typename Record, size_t N>
const Field<Record>* fieldNamed(const Field<Record> (&table)[N], const std::string& name) {
    for (const Field<Record>& f : table)
        if (name == f.name) return &f;
    return nullptr;
}

template <typename Record, size_t N>
const Field<Record>* fieldOfKey(const Field<Record> (&table)[N], uint32_t key) {
    for (const Field<Record>& f : table)
        if (f.key == key) return &f;
    return nullptr;
}

// Reads a chart straight into typed records, without building a JSON tree first. Values of the
// wrong kind read as missing; what the game does not read (unknown keys, values of another
// kind, odd note entries) is kept as JSON text, so the record writes back as its file was.
class ChartReader : public nlohmann::json_sax<json> {
public:
    Song song;
    bool rootIsObject = false;
    // Follows the last "song" key met: a record followed by a second "song" holding a plain value
    // leaves this false, and the load fails.
    bool sawSong = false;
    std::string error;

    // Scalars travel in two forms: the Value for the typed field, and the ojson for writing back
    // what that field could not take.
    bool null() override { return scalar(Value{}, ojson()); }
    bool boolean(bool v) override { return scalar(Value{Value::Bool, 0, v, nullptr}, ojson(v)); }
    bool number_integer(number_integer_t v) override { return scalar(number(static_cast<double>(v)), ojson(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(number(static_cast<double>(v)), ojson(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(number(v), ojson(v)); }
    bool string(string_t& v) override { return scalar(Value{Value::Text, 0, false, &v}, ojson(v)); }
    bool binary(binary_t&) override { return scalar(Value{}, ojson()); }

    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // A capture has its own key, so the keys inside a captured object leave currentKey alone.
        // In Skip no value is read, so its keys are not recorded.
        if (capture.active) capture.key = k;
        else if (stack.back() != Ctx::Skip) currentKey = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = std::string("not valid JSON: ") + ex.what();
        return false;
    }

private:
    // One entry per container opened outside a capture, innermost last: a note entry sits under
    // Top, Root, Song, Notes, Section, SectionNotes, Note. Containers inside a capture are tracked
    // in capture.open instead, so the two must not both count the same bracket.
    enum class Ctx { Top, Root, Song, Notes, Section, SectionNotes, Note, Skip };
    struct Value {
        enum Kind { None, Bool, Number, Text } kind = None;
        double num = 0;
        bool flag = false;
        // Borrowed from the parser for the length of one event; readField copies the text before
        // the event returns.
        const std::string* text = nullptr;
    };
    // Where a captured value goes.
    enum class Target { SongUnknown, SongKept, SectionUnknown, SectionKept, SectionRaw, HeldEntry, NoteRaw };
    // While active is set, values and brackets go to the capture and not to the typed records.
    // open holds the path of containers not yet closed, from root down to the innermost.
    struct Capture {
        bool active = false;
        Target target = Target::SongUnknown;
        std::string name;
        uint32_t knownKey = 0;
        double readNumber = 0;
        ojson root;
        std::vector<ojson*> open;
        std::string key;
    };

    std::vector<Ctx> stack{Ctx::Top};
    std::string currentKey;
    Capture capture;
    SectionNote note;
    int noteIndex = 0;
    bool noteValid = true;
    // The entry's elements so far, to write it back if it turns out not to be three numbers.
    std::array<ojson, 3> noteSeen;

    static Value number(double v) { return Value{Value::Number, v, false, nullptr}; }
    static double asNumber(const Value& v) { return v.kind == Value::Number ? v.num : 0.0; }
    // true, or a non-zero number.
    static bool asFlag(const Value& v) {
        // 1 and 0.5 read as true, 0 as false; text reads as false, even "true".
        return v.kind == Value::Bool ? v.flag : v.kind == Value::Number ? v.num != 0 : false;
    }

    // Needs a section in song.notes. open() adds one before it enters Ctx::Section, and scalar()
    // adds one before it captures a plain value in "notes".
    Section& section() { return song.notes.back(); }

    // --- capturing a value the game does not read ---
    void beginCapture(Target target, const std::string& name = "", uint32_t knownKey = 0, double readNumber = 0) {
        // Only arms the capture. The value must follow at once, through captureValue for a scalar
        // or captureOpen for a container, or the next unrelated event would be taken for it.
        capture.active = true;
        capture.target = target;
        capture.name = name;
        capture.knownKey = knownKey;
        capture.readNumber = readNumber;
        capture.root = ojson();
        capture.open.clear();
        capture.key.clear();
    }

    ojson* captureSlot() {
        // The pointers in open stay good although a push may move an array's elements: only the
        // innermost container grows, and none of its own elements is open at that moment.
        ojson* top = capture.open.back();
        if (top->is_array()) {
            top->push_back(ojson());
            return &top->back();
        }
        // A key that repeats inside a captured object finds its first slot again, so the last
        // value wins in the first one's position.
        return &(*top)[capture.key];
    }

    bool captureValue(ojson v) {
        // With no container open the captured value is this scalar itself, so the capture ends
        // here. Otherwise it is one element of something larger and the capture goes on.
        if (capture.open.empty()) {
            capture.root = std::move(v);
            finishCapture();
        } else {
            *captureSlot() = std::move(v);
        }
        return true;
    }

    bool captureOpen(bool isObject) {
        // Returning false makes the parser stop, and parseJSONshit then reports this error. The
        // limit counts levels within one capture, not from the root of the file.
        if (capture.open.size() >= static_cast<size_t>(Song::MAX_DEPTH)) {
            error = "nested deeper than " + std::to_string(Song::MAX_DEPTH) + " levels";
            return false;
        }
        ojson child = isObject ? ojson::object() : ojson::array();
        if (capture.open.empty()) {
            capture.root = std::move(child);
            capture.open.push_back(&capture.root);
        } else {
            ojson* slot = captureSlot();
            *slot = std::move(child);
            capture.open.push_back(slot);
        }
        return true;
    }

    bool captureClose() {
        capture.open.pop_back();
        if (capture.open.empty()) finishCapture();
        return true;
    }

    void finishCapture() {
        // Cleared before the text is handed over, so that the next event goes to the typed records
        // again.
        capture.active = false;
        std::string text = dumpJson(capture.root);
        switch (capture.target) {
        case Target::SongUnknown: song.keys.addUnknown(capture.name, std::move(text)); break;
        case Target::SectionUnknown: section().keys.addUnknown(capture.name, std::move(text)); break;
        case Target::SongKept:
            song.keys.keep({capture.knownKey, std::move(text), capture.readNumber, ""});
            break;
        case Target::SectionKept:
            section().keys.keep({capture.knownKey, std::move(text), capture.readNumber, ""});
            break;
        case Target::SectionRaw: section().rawValue = std::move(text); break;
        // The number of notes read so far marks the entry's place: one met after the first note
        // gets 1, and appendSection writes it back between the first and second notes.
        case Target::HeldEntry: section().heldEntries.push_back({section().sectionNotes.size(), std::move(text)}); break;
        case Target::NoteRaw:
            // The capture began inside the entry's own array, which has now closed.
            stack.pop_back();
            endNote(std::move(text));
            break;
        }
    }

    // --- the structure the game reads ---
    bool scalar(const Value& v, ojson json) {
        // Must come before the look at the stack: during a capture the stack still names the
        // context in which the capture began.
        if (capture.active) return captureValue(std::move(json));
        switch (stack.back()) {
        case Ctx::Root:
            if (currentKey == "song") sawSong = false;
            break;
        case Ctx::Song: songField(&v, json); break;
        case Ctx::Notes:
            // A plain value in "notes" still takes up a section, so the sections after it keep
            // their index.
            song.notes.emplace_back();
            beginCapture(Target::SectionRaw);
            return captureValue(std::move(json));
        case Ctx::Section: sectionField(&v, json); break;
        case Ctx::SectionNotes:
            beginCapture(Target::HeldEntry);
            return captureValue(std::move(json));
        case Ctx::Note: noteElement(&v, std::move(json)); break;
        default: break;
        }
        return true;
    }

    // A scalar (v) or the start of a container (v null) under a known plain key: the field
    // reads it, or reads as missing and keeps what the file held.
    template <typename Record>
    void readField(Record& record, const Field<Record>& f, Target kept, const Value* v, const ojson& json) {
        // A key met twice comes through here twice, and the field ends with the later value. The
        // number kept beside the text is what the field read as: "needsVoices": 1 gives true and
        // keeps the text 1 with readNumber 1, while "speed": "2" gives 0 and keeps the quoted text
        // with readNumber 0.
        record.keys.markSet(f.key);
        record.keys.dropKept(f.key);
        if (f.number) {
            record.*f.number = v ? asNumber(*v) : 0.0;
            if (!v || v->kind != Value::Number) keepOrCapture(kept, f.key, record.*f.number, v, json);
        } else if (f.flag) {
            record.*f.flag = v ? asFlag(*v) : false;
            if (!v || v->kind != Value::Bool) keepOrCapture(kept, f.key, record.*f.flag ? 1 : 0, v, json);
        } else if (v && v->kind == Value::Text) {
            record.*f.text = *v->text;
        } else {
            (record.*f.text).clear();
            keepOrCapture(kept, f.key, 0, v, json);
        }
    }

    void songField(const Value* v, const ojson& json) {
        const std::string& k = currentKey;
        if (const auto* f = fieldNamed(SONG_FIELDS, k)) {
            readField(song, *f, Target::SongKept, v, json);
        } else if (k == "validScore") {
            // Every load sets it; what the file held does not matter.
            song.markSet(Song::VALID_SCORE);
            // No capture is armed for a container here, so open() is told to push Ctx::Skip and
            // pass over its contents.
            if (!v) skipNext = true;
        } else if (k == "notes") {
            // Reached when "notes" is a plain value or an object; open() handles the array itself.
            // The list is emptied because toText puts the kept text back only while there are no
            // sections.
            song.markSet(Song::NOTES);
            song.keys.dropKept(Song::NOTES);
            song.notes.clear();
            keepOrCapture(Target::SongKept, Song::NOTES, 0, v, json);
        } else if (v) {
            song.keys.addUnknown(k, dumpJson(json));
        } else {
            beginCapture(Target::SongUnknown, k);
        }
    }

    void sectionField(const Value* v, const ojson& json) {
        const std::string& k = currentKey;
        Section& sec = section();
        if (const auto* f = fieldNamed(SECTION_FIELDS, k)) {
            readField(sec, *f, Target::SectionKept, v, json);
        } else if (k == "sectionNotes") {
            sec.markSet(Section::SECTION_NOTES);
            sec.keys.dropKept(Section::SECTION_NOTES);
            sec.sectionNotes.clear();
            sec.heldEntries.clear();
            keepOrCapture(Target::SectionKept, Section::SECTION_NOTES, 0, v, json);
        } else if (v) {
            sec.keys.addUnknown(k, dumpJson(json));
        } else {
            beginCapture(Target::SectionUnknown, k);
        }
    }

    // Keeps a scalar of another kind at once; a container is captured as it is read.
    void keepOrCapture(Target target, uint32_t key, double readNumber, const Value* v, const ojson& json) {
        // For a container nothing is known yet but its opening bracket. The capture remembers key
        // and readNumber, and finishCapture builds the same Kept record once the last bracket
        // closes.
        if (!v) {
            beginCapture(target, "", key, readNumber);
            return;
        }
        RecordKeys::Kept kept{key, dumpJson(json), readNumber, ""};
        if (target == Target::SongKept) song.keys.keep(std::move(kept));
        else section().keys.keep(std::move(kept));
    }

    // One element of a note entry; a null value stands for a nested array or object.
    void noteElement(const Value* v, ojson json) {
        // Numbers fill the first three places in order. Anything else, or a fourth element, turns
        // the entry into raw text: [100, 3, 0, "x"] is still a note, with its whole text kept, but
        // [100, "x"] has no usable second number and is held apart.
        const bool isNumber = v && v->kind == Value::Number;
        if (noteIndex < 3 && isNumber) {
            if (noteIndex == 0) note.strumTime = v->num;
            else if (noteIndex == 1) note.noteData = v->num;
            else note.sustainLength = v->num;
            noteSeen[static_cast<size_t>(noteIndex)] = std::move(json);
            ++noteIndex;
            return;
        }
        // Not three numbers: the rest of the entry is taken as it stands.
        if (noteIndex == 0 || noteIndex == 1) noteValid = false;
        // The capture starts in the middle of the array, so its root is rebuilt from the elements
        // already seen and pushed as open. A nested container is not added here: open() calls
        // captureOpen right after this returns.
        beginCapture(Target::NoteRaw);
        capture.root = ojson::array();
        for (int i = 0; i < noteIndex; ++i) capture.root.push_back(noteSeen[static_cast<size_t>(i)]);
        capture.open.push_back(&capture.root);
        ++noteIndex;
        if (v) captureValue(std::move(json));
    }

    void endNote(std::string raw) {
        Section& sec = section();
        // Two numbers are enough for a note. [100, 3] gets its own text as raw so that it is
        // written back with two elements, while [100, 3, 0] leaves raw empty and is written from
        // its fields. An empty [] has no numbers and becomes a held entry.
        if (noteValid && noteIndex >= 2) {
            if (noteIndex == 2 && raw.empty()) {
                ojson entry = ojson::array();
                entry.push_back(noteSeen[0]);
                entry.push_back(noteSeen[1]);
                raw = dumpJson(entry);
            }
            note.raw = std::move(raw);
            sec.sectionNotes.push_back(std::move(note));
            return;
        }
        if (raw.empty()) {
            ojson entry = ojson::array();
            for (int i = 0; i < noteIndex && i < 3; ++i) entry.push_back(noteSeen[static_cast<size_t>(i)]);
            raw = dumpJson(entry);
        }
        sec.heldEntries.push_back({sec.sectionNotes.size(), std::move(raw)});
    }

    bool open(bool isObject) {
        if (capture.active) return captureOpen(isObject);
        Ctx ctx = stack.back();
        Ctx next = Ctx::Skip;
        switch (ctx) {
        case Ctx::Top:
            rootIsObject = isObject;
            next = isObject ? Ctx::Root : Ctx::Skip;
            break;
        case Ctx::Root:
            if (currentKey == "song") {
                sawSong = isObject;
                // Starts afresh for each "song" key, so nothing from an earlier record mixes with
                // a later one.
                song = Song();
                next = isObject ? Ctx::Song : Ctx::Skip;
            }
            break;
        case Ctx::Song:
            if (currentKey == "notes" && !isObject) {
                song.markSet(Song::NOTES);
                song.keys.dropKept(Song::NOTES);
                song.notes.clear();
                next = Ctx::Notes;
            } else {
                // The null value stands for a container. songField either arms a capture, which
                // captureOpen below then enters, or sets skipNext; the flag is cleared at once so
                // that it applies to this container alone.
                songField(nullptr, ojson());
                if (skipNext) {
                    skipNext = false;
                    break;
                }
                return captureOpen(isObject);
            }
            break;
        case Ctx::Notes:
            song.notes.emplace_back();
            if (!isObject) {
                beginCapture(Target::SectionRaw);
                return captureOpen(false);
            }
            next = Ctx::Section;
            break;
        case Ctx::Section:
            if (currentKey == "sectionNotes" && !isObject) {
                Section& sec = section();
                sec.markSet(Section::SECTION_NOTES);
                sec.keys.dropKept(Section::SECTION_NOTES);
                sec.sectionNotes.clear();
                sec.heldEntries.clear();
                next = Ctx::SectionNotes;
            } else {
                sectionField(nullptr, ojson());
                return captureOpen(isObject);
            }
            break;
        case Ctx::SectionNotes:
            if (isObject) {
                beginCapture(Target::HeldEntry);
                return captureOpen(true);
            }
            // One note object serves all entries and was moved from by the last one, so it is
            // reset here. noteSeen needs no reset, as only places below noteIndex are read.
            note = SectionNote();
            noteIndex = 0;
            noteValid = true;
            next = Ctx::Note;
            break;
        case Ctx::Note:
            noteElement(nullptr, ojson());
            return captureOpen(isObject);
        case Ctx::Skip:
            break;
        }
        stack.push_back(next);
        return true;
    }

    bool close() {
        // A bracket closed during a capture must not pop the stack, since its opening did not push
        // there. For a note entry that switched to raw text, finishCapture does the pop.
        if (capture.active) return captureClose();
        Ctx ctx = stack.back();
        stack.pop_back();
        if (ctx == Ctx::Note) endNote({});
        return true;
    }

    bool skipNext = false;
};

} // namespace

// Setting the keys matters as much as the fields: toText writes only what keys.order lists, so a
// field without its key there would be missing from the text.
Song::Song(std::string songName, std::vector<Section> sections, double tempo)
    : song(std::move(songName)), notes(std::move(sections)), bpm(tempo), needsVoices(true), speed(1),
      player1("bf"), player2("dad") {
    // The order the chart editor writes a chart it made.
    keys.setAll({SONG, NOTES, BPM, NEEDS_VOICES, PLAYER1, PLAYER2, SPEED, VALID_SCORE});
}

LoadResult<Song> Song::loadFromJson(const std::string& jsonInput, const std::string& folder, bool quiet) {
    std::string name = CoolUtil::toLower(jsonInput);
    std::string dir = CoolUtil::toLower(folder);
    // Both parts are checked before they are joined into a path, and the message names the one
    // refused. For "Fresh-Hard" in folder "Fresh" the path asked for is "fresh/fresh-hard".
    for (const std::string* part : {&dir, &name}) {
        std::string why = PathGuard::whyUnsafe(*part);
        if (!why.empty()) return LoadResult<Song>::failure("chart name \"" + *part + "\" refused: " + why);
    }
    std::string id = Paths::json(dir + "/" + name);
    auto raw = flixel::Assets::getText(id, !quiet);
    if (!raw) return LoadResult<Song>::failure("chart " + id + " could not be read");
    auto result = parseJSONshit(*raw);
    if (!result) return LoadResult<Song>::failure("chart " + id + ": " + result.error());
    // quiet silences the report only; failures still come back in the result.
    if (!quiet) result->reportOddities(id);
    return result;
}

LoadResult<Song> Song::parseJSONshit(const std::string& rawJson) {
    std::string textValue = CoolUtil::trim(rawJson);
    // Anything after the last closing brace is dropped; a text with none is not a chart.
    size_t lastBrace = textValue.rfind('}');
    // Only what follows the last brace is cut. Trailing text with a brace of its own stays in and
    // fails the parse, which accepts nothing after the root value.
    if (lastBrace == std::string::npos) return LoadResult<Song>::failure("no closing brace");
    textValue.resize(lastBrace + 1);

    ChartReader reader;
    bool parsed = false;
    try {
        parsed = json::sax_parse(textValue, &reader);
    } catch (const json::exception& e) {
        return LoadResult<Song>::failure(std::string("not valid JSON: ") + e.what());
    }
    // The parse stops with false on a syntax error or when a handler returns false; either way the
    // reader has stored its reason in error.
    if (!parsed) {
        return LoadResult<Song>::failure(reader.error.empty() ? std::string("not valid JSON") : reader.error);
    }
    if (!reader.rootIsObject) return LoadResult<Song>::failure("the root is not an object");
    if (!reader.sawSong) return LoadResult<Song>::failure("there is no \"song\" record");
    // The tempo is judged by its whole part: 0.9 truncates to 0 and is refused, 150.5 truncates to
    // 150 and passes with its fraction intact. A tempo given as text has read as 0 and is refused
    // too.
    Song result = std::move(reader.song);
    // A tempo that is not a positive whole number would make every beat length infinite.
    if (std::trunc(result.bpm) <= 0) return LoadResult<Song>::failure("the song tempo is not above 0");
    // Set whatever the file said, which is why songField passes over the stored value.
    result.validScore = true;
    result.markSet(VALID_SCORE);
    return LoadResult<Song>::success(std::move(result));
}

namespace {

// Whole numbers without a fraction, others in the shortest form that reads back the same.
void appendNumber(std::string& out, double v) {
    // 32 bytes hold the longest result: the shortest form of a double needs at most 24 characters,
    // so the error code of to_chars is not looked at.
    char buf[32];
    std::to_chars_result r;
    // JSON has no form for infinity or NaN, so they are written as 0.
    if (!std::isfinite(v)) v = 0;
    // Below 9e15 a whole double converts to long long exactly. 150.0 gives 150 and -0.0 gives 0,
    // while 0.1 goes the other way and stays 0.1.
    if (std::trunc(v) == v && std::fabs(v) < 9e15) r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    else r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A JSON string; bytes that are not UTF-8 become U+FFFD.
void appendString(std::string& out, const std::string& text) {
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out.push_back('\\');
                out.push_back(static_cast<char>(c));
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out.append(esc);
            } else {
                out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        const size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The length is tested first, and the loop reads on only while valid holds, so a sequence
        // cut short by the end of the text is not read past it.
        bool valid = len > 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && len == 3) {
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one from
            // 0xA0 up would encode a surrogate.
            const unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        }
        if (valid && len == 4) {
            // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one from
            // 0x90 up would lie beyond U+10FFFF.
            const unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!valid) {
            out.append("\xEF\xBF\xBD");
            // Only one byte is stepped over, so the next is looked at afresh: 0xC3 followed by "a"
            // gives U+FFFD and then "a".
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    out.push_back('"');
}

void appendKey(std::string& out, bool& first, const std::string& key) {
    if (!first) out.push_back(',');
    first = false;
    appendString(out, key);
    out.push_back(':');
}

// A kept value of another kind, while the field still reads as it did.
const RecordKeys::Kept* keptNumber(const RecordKeys& keys, uint32_t key, double now) {
    // A flag read from 1 is written back as 1 while it is still true; once set to false the kept
    // text no longer applies and false is written.
    const RecordKeys::Kept* k = keys.findKept(key);
    return k && k->readNumber == now ? k : nullptr;
}
const RecordKeys::Kept* keptText(const RecordKeys& keys, uint32_t key, const std::string& now) {
    const RecordKeys::Kept* k = keys.findKept(key);
    return k && k->readText == now ? k : nullptr;
}

// A plain field: its value, or the file's value of another kind while the field still reads
// as it did.
template <typename Record>
void appendField(std::string& out, bool& first, const Record& record, const Field<Record>& f) {
    appendKey(out, first, f.name);
    const RecordKeys& keys = record.keys;
    if (f.number) {
        if (const auto* k = keptNumber(keys, f.key, record.*f.number)) out.append(k->json);
        else appendNumber(out, record.*f.number);
    } else if (f.flag) {
        if (const auto* k = keptNumber(keys, f.key, record.*f.flag ? 1 : 0)) out.append(k->json);
        else out.append(record.*f.flag ? "true" : "false");
    } else {
        if (const auto* k = keptText(keys, f.key, record.*f.text)) out.append(k->json);
        else appendString(out, record.*f.text);
    }
}

// A key the game does not know, as the file had it.
void appendUnknown(std::string& out, bool& first, const RecordKeys& keys, uint32_t slot) {
    // Slots from UNKNOWN up are indexes into keys.unknown, offset by UNKNOWN. Known key values
    // must therefore stay below it.
    const RecordKeys::Unknown& u = keys.unknown[slot - RecordKeys::UNKNOWN];
    appendKey(out, first, u.key);
    out.append(u.json);
}

// A note entry: three numbers, or the file's own form with the numbers in their places.
void appendNote(std::string& out, const SectionNote& n) {
    if (n.raw.empty()) {
        out.push_back('[');
        appendNumber(out, n.strumTime);
        out.push_back(',');
        appendNumber(out, n.noteData);
        out.push_back(',');
        appendNumber(out, n.sustainLength);
        out.push_back(']');
        return;
    }
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // array, and is then written as it stands.
    ojson entry = ojson::parse(n.raw, nullptr, false);
    if (!entry.is_array()) {
        out.append(n.raw);
        return;
    }
    const double values[3] = {n.strumTime, n.noteData, n.sustainLength};
    for (size_t i = 0; i < 3 && i < entry.size(); ++i) {
        // Elements that still match their field keep the file's form. With raw [100, 3, 0, "x"]
        // and strumTime moved to 250, the result is [250,3,0,"x"].
        if (!entry[i].is_number() || entry[i].get<double>() == values[i]) continue;
        std::string number;
        appendNumber(number, values[i]);
        // Going through the text keeps whole numbers whole: the double 250 assigned directly would
        // be dumped as 250.0.
        entry[i] = ojson::parse(number);
    }
    out.append(dumpJson(entry));
}

void appendSection(std::string& out, const Section& sec) {
    const RecordKeys& keys = sec.keys;
    // The raw text stands for the section only while nothing has been put into it; after that it
    // is written as an object.
    if (!sec.rawValue.empty() && keys.order.empty() && sec.sectionNotes.empty() && sec.heldEntries.empty()) {
        out.append(sec.rawValue);
        return;
    }
    out.push_back('{');
    bool first = true;
    for (uint32_t slot : keys.order) {
        if (slot >= RecordKeys::UNKNOWN) {
            appendUnknown(out, first, keys, slot);
            continue;
        }
        if (slot != Section::SECTION_NOTES) {
            if (const auto* f = fieldOfKey(SECTION_FIELDS, slot)) appendField(out, first, sec, *f);
            continue;
        }
        appendKey(out, first, "sectionNotes");
        const RecordKeys::Kept* kept = keys.findKept(slot);
        // Here "sectionNotes" was not an array in the file. Its text is put back only while there
        // is nothing to list instead.
        if (kept && sec.sectionNotes.empty() && sec.heldEntries.empty()) {
            out.append(kept->json);
            continue;
        }
        // The note entries, with the held ones back in their places.
        out.push_back('[');
        bool firstEntry = true;
        size_t held = 0;
        auto comma = [&] {
            if (!firstEntry) out.push_back(',');
            firstEntry = false;
        };
        // Runs one step past the last note so that held entries at the end are written too. With
        // two notes and an entry whose before is 1, the order is note, entry, note. If notes were
        // removed and before is now beyond the end, the last step still writes the entry. This
        // relies on heldEntries being in rising order of before, as the reader adds them.
        for (size_t i = 0; i <= sec.sectionNotes.size(); ++i) {
            for (; held < sec.heldEntries.size() && (sec.heldEntries[held].before <= i || i == sec.sectionNotes.size());
                 ++held) {
                comma();
                out.append(sec.heldEntries[held].json);
            }
            if (i == sec.sectionNotes.size()) break;
            comma();
            appendNote(out, sec.sectionNotes[i]);
        }
        out.push_back(']');
    }
    out.push_back('}');
}

} // namespace

std::string Song::toText() const {
    std::string out;
    size_t notesCount = 0;
    for (const Section& sec : notes) notesCount += sec.sectionNotes.size();
    // An estimate to spare regrowth; a text that needs more still grows as usual.
    out.reserve(256 + notes.size() * 128 + notesCount * 24);
    out.append("{\"song\":{");
    bool first = true;
    for (uint32_t slot : keys.order) {
        if (slot >= RecordKeys::UNKNOWN) {
            appendUnknown(out, first, keys, slot);
        } else if (slot == VALID_SCORE) {
            appendKey(out, first, "validScore");
            out.append(validScore ? "true" : "false");
        } else if (slot == NOTES) {
            appendKey(out, first, "notes");
            const RecordKeys::Kept* kept = keys.findKept(slot);
            if (kept && notes.empty()) {
                out.append(kept->json);
                continue;
            }
            out.push_back('[');
            for (size_t i = 0; i < notes.size(); ++i) {
                if (i > 0) out.push_back(',');
                appendSection(out, notes[i]);
            }
            out.push_back(']');
        } else if (const auto* f = fieldOfKey(SONG_FIELDS, slot)) {
            appendField(out, first, *this, *f);
        }
    }
    // Closes the song record and the root. Other keys the file had at its root were skipped in
    // reading and do not come back.
    out.append("}}");
    return out;
}

// Built from the text, so the rules for kept and unknown values live in toText alone.
nlohmann::ordered_json Song::toJson() const { return nlohmann::ordered_json::parse(toText()); }

std::string Song::oddities() const {
    size_t badData = 0, badTempo = 0, negativeLength = 0;
    for (const Section& sec : notes) {
        // A tempo change to a tempo that is not above 0 is ignored; the running tempo stays.
        if (sec.changeBPM && std::trunc(sec.bpm) <= 0) ++badTempo;
        if (sec.lengthInSteps < 0) ++negativeLength;
        // The test is written as a negated range so that NaN counts as outside as well.
        for (const SectionNote& n : sec.sectionNotes)
            if (!(n.noteData >= 0 && n.noteData < 8)) ++badData;
    }
    std::string out;
    auto add = [&out](size_t count, const char* one, const char* many, const char* what) {
        // Kinds with no finds add nothing, so a chart without oddities gives an empty string,
        // which reportOddities takes as nothing to log. Two bad notes and one bad length give "2
        // notes with data outside 0-7, 1 section with a negative "lengthInSteps"".
        if (count == 0) return;
        if (!out.empty()) out += ", ";
        out += std::to_string(count) + (count == 1 ? one : many) + what;
    };
    add(badData, " note", " notes", " with data outside 0-7");
    add(badTempo, " section", " sections", " changing the tempo to 0 or below (ignored)");
    add(negativeLength, " section", " sections", " with a negative \"lengthInSteps\"");
    return out;
}

void Song::reportOddities(const std::string& file) const {
    const std::string odd = oddities();
    if (!odd.empty()) FLX_TRACE("chart " + file + ": " + odd);
}
