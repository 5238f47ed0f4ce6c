#pragma once

#include <memory>

namespace flixel {

class FlxObject;

struct FlxSort {
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    // -1, 0 or 1 by y, for group sorts; order is ASCENDING or DESCENDING.
    static int byValues(int order, double a, double b) {
        if (a < b) return order;
        if (a > b) return -order;
        return 0;
    }
    template <typename T>
    static int byY(int order, const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        return byValues(order, a->y, b->y);
    }
};

} // namespace flixel
