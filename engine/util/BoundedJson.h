#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/LoadResult.h"

namespace flixel {

// JSON text to a value, refusing documents nested deeper than a limit: the library copies,
// compares and writes a value by recursing once per level, so a deep file that parsed would
// overflow the stack later. The parse itself does not recurse.
class BoundedJson {
public:
    static constexpr int MAX_DEPTH = 128;

    // Json is nlohmann::json or nlohmann::ordered_json. Fails with the reader's message on text
    // that is not JSON.
    template <typename Json>
    static LoadResult<Json> parse(std::string_view text, int maxDepth = MAX_DEPTH) {
        bool tooDeep = false;
        typename Json::parser_callback_t guard = [&tooDeep, maxDepth](int depth, typename Json::parse_event_t,
                                                                      Json&) {
            if (depth <= maxDepth) return true;
            tooDeep = true;
            return false;
        };
        Json value;
        try {
            value = Json::parse(text.begin(), text.end(), guard);
        } catch (const typename Json::exception& e) {
            return LoadResult<Json>::failure(e.what());
        }
        if (tooDeep) return LoadResult<Json>::failure("nested deeper than " + std::to_string(maxDepth) + " levels");
        return LoadResult<Json>::success(std::move(value));
    }
};

} // namespace flixel
