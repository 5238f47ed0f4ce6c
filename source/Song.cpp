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

// Chart values of the wrong type read as missing.
double number(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : 0.0;
}

// true, or a non-zero number.
bool flag(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return false;
}

std::string text(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Section readSection(const json& s) {
    Section section;
    if (!s.is_object()) return section;
    section.lengthInSteps = number(s, "lengthInSteps");
    section.typeOfSection = number(s, "typeOfSection");
    section.mustHitSection = flag(s, "mustHitSection");
    section.bpm = number(s, "bpm");
    section.changeBPM = flag(s, "changeBPM");
    section.altAnim = flag(s, "altAnim");
    auto notes = s.find("sectionNotes");
    if (notes != s.end() && notes->is_array()) {
        section.sectionNotes.reserve(notes->size());
        for (const json& n : *notes) {
            // A note needs at least a numeric time and note data; anything else is skipped.
            if (!n.is_array() || n.size() < 2 || !n[0].is_number() || !n[1].is_number()) continue;
            SectionNote note;
            note.strumTime = n[0].get<double>();
            note.noteData = n[1].get<double>();
            note.sustainLength = n.size() > 2 && n[2].is_number() ? n[2].get<double>() : 0.0;
            section.sectionNotes.push_back(note);
        }
    }
    return section;
}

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
    return result;
}

LoadResult<Song> Song::parseJSONshit(const std::string& rawJson) {
    std::string textValue = CoolUtil::trim(rawJson);
    // Anything after the last closing brace is dropped; a text with none is not a chart.
    size_t lastBrace = textValue.rfind('}');
    if (lastBrace == std::string::npos) return LoadResult<Song>::failure("no closing brace");
    textValue.resize(lastBrace + 1);

    json root;
    try {
        root = json::parse(textValue);
    } catch (const json::exception& e) {
        return LoadResult<Song>::failure(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) return LoadResult<Song>::failure("the root is not an object");
    auto songIt = root.find("song");
    if (songIt == root.end() || !songIt->is_object())
        return LoadResult<Song>::failure("there is no \"song\" record");
    const json& s = *songIt;

    Song result;
    result.song = text(s, "song");
    result.bpm = number(s, "bpm");
    result.needsVoices = flag(s, "needsVoices");
    result.speed = number(s, "speed");
    result.player1 = text(s, "player1");
    result.player2 = text(s, "player2");
    auto sections = s.find("notes");
    if (sections != s.end() && sections->is_array()) {
        result.notes.reserve(sections->size());
        for (const json& sec : *sections) result.notes.push_back(readSection(sec));
    }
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
