/*
 * Looks up what a judgement is worth in a constant table and applies its health change. Unmatched
 * names share one neutral rule, so callers get a valid reference in every case.
 */
#include "ScoringRules.h"

#include <array>

namespace {

using Counter = ScoringRules::Counter;

constexpr std::array<ScoringRules::Rule, 4> RULES{{
    {"sick", 350, 0.1, 1, Counter::Sicks, false, 0xFF00FFFF, true},
    {"good", 200, 0.04, 0.75, Counter::Goods, false, 0xFF008000, true},
    {"bad", 0, -0.06, 0.5, Counter::Bads, false, 0xFFFF0000, true},
    {"shit", -300, -0.2, 0.25, Counter::Shits, true, 0xFFFF0000, true},
}};

constexpr ScoringRules::Rule LATE{"", 0, 0, 0, Counter::None, false, 0, false};

} // namespace

const ScoringRules::Rule& ScoringRules::forRating(std::string_view rating) {
    for (const Rule& rule : RULES)
        if (rule.rating == rating) return rule;
    return LATE;
}

double ScoringRules::applyHealth(const Rule& rule, double health) {
    // The limit is tested before adding: 1.95 with a gain of 0.1 becomes 2.05, and the next gain
    // is then dropped.
    if (rule.health < 0 || health < 2) return health + rule.health;
    return health;
}
