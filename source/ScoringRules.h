#pragma once

#include <cstdint>
#include <string_view>

// What each judgement is worth: points, health, accuracy weight, the counter it adds to and
// the colour of its timing text. Plain data, so the rules can be read and tested with no
// sprites.
class ScoringRules {
public:
    enum class Counter { None, Sicks, Goods, Bads, Shits };

    struct Rule {
        std::string_view rating;
        int score = 0;
        // Added to health; a gain is only given below full health (2), a loss always.
        double health = 0;
        // Accuracy weight under fixed-weight accuracy.
        double weight = 0;
        Counter counter = Counter::None;
        // "shit" also counts as a miss and breaks the combo.
        bool countsAsMiss = false;
        // ARGB of the timing text; 0 with `colored` false leaves the text's own colour.
        std::uint32_t timingColor = 0;
        bool colored = false;
    };

    // The rule of a rating name; a rating past the last window ("miss" or anything unknown)
    // is worth nothing.
    static const Rule& forRating(std::string_view rating);
    // Health after a judgement's change.
    static double applyHealth(const Rule& rule, double health);
};
