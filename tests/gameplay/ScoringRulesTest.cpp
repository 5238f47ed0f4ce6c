#include <gtest/gtest.h>

#include "ScoringRules.h"

namespace {

using Counter = ScoringRules::Counter;

// One hit of each rating from health 1: what the song's totals see.
TEST(ScoringRules, EachRatingsWorth) {
    struct Case {
        const char* rating;
        int score;
        double health;
        double weight;
        Counter counter;
        bool miss;
    };
    const Case cases[] = {
        {"sick", 350, 1.1, 1, Counter::Sicks, false},  {"good", 200, 1.04, 0.75, Counter::Goods, false},
        {"bad", 0, 0.94, 0.5, Counter::Bads, false},   {"shit", -300, 0.8, 0.25, Counter::Shits, true},
        {"miss", 0, 1, 0, Counter::None, false},        {"", 0, 1, 0, Counter::None, false},
        {"Sick", 0, 1, 0, Counter::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        const ScoringRules::Rule& rule = ScoringRules::forRating(c.rating);
        EXPECT_EQ(rule.score, c.score);
        EXPECT_DOUBLE_EQ(ScoringRules::applyHealth(rule, 1), c.health);
        EXPECT_EQ(rule.weight, c.weight);
        EXPECT_EQ(rule.counter, c.counter);
        EXPECT_EQ(rule.countsAsMiss, c.miss);
        EXPECT_EQ(rule.colored, c.counter != Counter::None);
    }
}

// A gain is given only below full health and may overshoot it (the frame clamps); a loss is
// always taken.
TEST(ScoringRules, HealthGainsStopAtFullHealthLossesDoNot) {
    const ScoringRules::Rule& sick = ScoringRules::forRating("sick");
    const ScoringRules::Rule& bad = ScoringRules::forRating("bad");
    EXPECT_DOUBLE_EQ(ScoringRules::applyHealth(sick, 1.95), 2.05);
    EXPECT_EQ(ScoringRules::applyHealth(sick, 2), 2);
    EXPECT_EQ(ScoringRules::applyHealth(sick, 2.05), 2.05);
    EXPECT_DOUBLE_EQ(ScoringRules::applyHealth(bad, 2.05), 1.99);
}

} // namespace
