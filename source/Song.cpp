#include "Song.h"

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

// Reads a chart straight into typed records, without building a JSON tree first.
// Values of the wrong kind read as missing; unknown keys are skipped whole.
class ChartReader : public nlohmann::json_sax<json> {
public:
    Song song;
    bool rootIsObject = false;
    bool sawSong = false;
    std::string error;

    bool null() override { return scalar(Value{}); }
    bool boolean(bool v) override { return scalar(Value{Value::Bool, 0, v, nullptr}); }
    bool number_integer(number_integer_t v) override { return number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& v) override { return scalar(Value{Value::Text, 0, false, &v}); }
    bool binary(binary_t&) override { return scalar(Value{}); }

    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (stack.back() != Ctx::Skip) currentKey = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = std::string("not valid JSON: ") + ex.what();
        return false;
    }

private:
    enum class Ctx { Top, Root, Song, Notes, Section, SectionNotes, Note, Skip };
    struct Value {
        enum Kind { None, Bool, Number, Text } kind = None;
        double num = 0;
        bool flag = false;
        const std::string* text = nullptr;
    };

    std::vector<Ctx> stack{Ctx::Top};
    std::string currentKey;
    Section* section = nullptr;
    SectionNote note;
    int noteIndex = 0;
    bool noteValid = true;

    static double asNumber(const Value& v) { return v.kind == Value::Number ? v.num : 0.0; }
    // true, or a non-zero number.
    static bool asFlag(const Value& v) {
        return v.kind == Value::Bool ? v.flag : v.kind == Value::Number ? v.num != 0 : false;
    }

    bool number(double v) { return scalar(Value{Value::Number, v, false, nullptr}); }

    // A scalar in the current context.
    bool scalar(const Value& v) {
        switch (stack.back()) {
        case Ctx::Root:
            if (currentKey == "song") sawSong = false;
            break;
        case Ctx::Song: songField(v); break;
        case Ctx::Notes: song.notes.emplace_back(); break;
        case Ctx::Section: sectionField(v); break;
        case Ctx::Note: noteElement(&v); break;
        default: break;
        }
        return true;
    }

    void songField(const Value& v) {
        const std::string& k = currentKey;
        if (k == "song") song.song = v.kind == Value::Text ? *v.text : std::string();
        else if (k == "bpm") song.bpm = asNumber(v);
        else if (k == "needsVoices") song.needsVoices = asFlag(v);
        else if (k == "speed") song.speed = asNumber(v);
        else if (k == "player1") song.player1 = v.kind == Value::Text ? *v.text : std::string();
        else if (k == "player2") song.player2 = v.kind == Value::Text ? *v.text : std::string();
        else if (k == "notes") song.notes.clear();
    }

    void sectionField(const Value& v) {
        const std::string& k = currentKey;
        if (k == "lengthInSteps") section->lengthInSteps = asNumber(v);
        else if (k == "typeOfSection") section->typeOfSection = asNumber(v);
        else if (k == "mustHitSection") section->mustHitSection = asFlag(v);
        else if (k == "bpm") section->bpm = asNumber(v);
        else if (k == "changeBPM") section->changeBPM = asFlag(v);
        else if (k == "altAnim") section->altAnim = asFlag(v);
        else if (k == "sectionNotes") section->sectionNotes.clear();
    }

    // One element of a note entry; a null value stands for a nested array or object.
    void noteElement(const Value* v) {
        bool isNumber = v && v->kind == Value::Number;
        if (noteIndex == 0) {
            if (isNumber) note.strumTime = v->num;
            else noteValid = false;
        } else if (noteIndex == 1) {
            if (isNumber) note.noteData = v->num;
            else noteValid = false;
        } else if (noteIndex == 2) {
            note.sustainLength = isNumber ? v->num : 0.0;
        }
        ++noteIndex;
    }

    bool open(bool isObject) {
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
                song = Song();
                next = isObject ? Ctx::Song : Ctx::Skip;
            }
            break;
        case Ctx::Song:
            if (currentKey == "notes") {
                song.notes.clear();
                next = isObject ? Ctx::Skip : Ctx::Notes;
            } else {
                songField(Value{});
            }
            break;
        case Ctx::Notes:
            // Any entry is a section; one that is not an object is an empty one.
            song.notes.emplace_back();
            section = &song.notes.back();
            next = isObject ? Ctx::Section : Ctx::Skip;
            break;
        case Ctx::Section:
            if (currentKey == "sectionNotes") {
                section->sectionNotes.clear();
                next = isObject ? Ctx::Skip : Ctx::SectionNotes;
            } else {
                sectionField(Value{});
            }
            break;
        case Ctx::SectionNotes:
            if (!isObject) {
                note = SectionNote();
                noteIndex = 0;
                noteValid = true;
                next = Ctx::Note;
            }
            break;
        case Ctx::Note:
            noteElement(nullptr);
            break;
        case Ctx::Skip:
            break;
        }
        stack.push_back(next);
        return true;
    }

    bool close() {
        Ctx ctx = stack.back();
        stack.pop_back();
        if (ctx == Ctx::Note && noteValid && noteIndex >= 2) section->sectionNotes.push_back(note);
        return true;
    }
};

} // namespace

Song::Song(std::string songName, std::vector<Section> sections, double tempo)
    : song(std::move(songName)), notes(std::move(sections)), bpm(tempo), needsVoices(true), speed(1),
      player1("bf"), player2("dad") {}

LoadResult<Song> Song::loadFromJson(const std::string& jsonInput, const std::string& folder) {
    std::string name = CoolUtil::toLower(jsonInput);
    std::string dir = CoolUtil::toLower(folder);
    for (const std::string* part : {&dir, &name}) {
        std::string why = PathGuard::whyUnsafe(*part);
        if (!why.empty()) return LoadResult<Song>::failure("chart name \"" + *part + "\" refused: " + why);
    }
    std::string id = Paths::json(dir + "/" + name);
    auto raw = flixel::Assets::getText(id);
    if (!raw) return LoadResult<Song>::failure("chart " + id + " could not be read");
    auto result = parseJSONshit(*raw);
    if (!result) return LoadResult<Song>::failure("chart " + id + ": " + result.error());
    result->reportOddities(id);
    return result;
}

LoadResult<Song> Song::parseJSONshit(const std::string& rawJson) {
    std::string textValue = CoolUtil::trim(rawJson);
    // Anything after the last closing brace is dropped; a text with none is not a chart.
    size_t lastBrace = textValue.rfind('}');
    if (lastBrace == std::string::npos) return LoadResult<Song>::failure("no closing brace");
    textValue.resize(lastBrace + 1);

    ChartReader reader;
    bool parsed = json::sax_parse(textValue, &reader);
    if (!parsed) {
        return LoadResult<Song>::failure(reader.error.empty() ? std::string("not valid JSON") : reader.error);
    }
    if (!reader.rootIsObject) return LoadResult<Song>::failure("the root is not an object");
    if (!reader.sawSong) return LoadResult<Song>::failure("there is no \"song\" record");
    Song result = std::move(reader.song);
    // A tempo that is not a positive whole number would make every beat length infinite.
    if (std::trunc(result.bpm) <= 0) return LoadResult<Song>::failure("the song tempo is not above 0");
    result.validScore = true;
    return LoadResult<Song>::success(std::move(result));
}

namespace {
// Whole numbers are written without a fraction, as charts store them.
nlohmann::ordered_json num(double v) {
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}
} // namespace

nlohmann::ordered_json Song::toJson() const {
    nlohmann::ordered_json sections = nlohmann::ordered_json::array();
    for (const Section& sec : notes) {
        nlohmann::ordered_json noteList = nlohmann::ordered_json::array();
        for (const SectionNote& n : sec.sectionNotes)
            noteList.push_back({num(n.strumTime), num(n.noteData), num(n.sustainLength)});
        nlohmann::ordered_json section;
        section["sectionNotes"] = std::move(noteList);
        section["lengthInSteps"] = num(sec.lengthInSteps);
        section["typeOfSection"] = num(sec.typeOfSection);
        section["mustHitSection"] = sec.mustHitSection;
        section["bpm"] = num(sec.bpm);
        section["changeBPM"] = sec.changeBPM;
        section["altAnim"] = sec.altAnim;
        sections.push_back(std::move(section));
    }
    nlohmann::ordered_json record;
    record["song"] = song;
    record["notes"] = std::move(sections);
    record["bpm"] = num(bpm);
    record["needsVoices"] = needsVoices;
    record["speed"] = num(speed);
    record["player1"] = player1;
    record["player2"] = player2;
    record["validScore"] = validScore;
    nlohmann::ordered_json root;
    root["song"] = std::move(record);
    return root;
}

std::string Song::oddities() const {
    size_t badData = 0, badTempo = 0, negativeLength = 0;
    for (const Section& sec : notes) {
        // A tempo change to a tempo that is not above 0 is ignored; the running tempo stays.
        if (sec.changeBPM && std::trunc(sec.bpm) <= 0) ++badTempo;
        if (sec.lengthInSteps < 0) ++negativeLength;
        for (const SectionNote& n : sec.sectionNotes)
            if (!(n.noteData >= 0 && n.noteData < 8)) ++badData;
    }
    std::string out;
    auto add = [&out](size_t count, const char* one, const char* many, const char* what) {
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
