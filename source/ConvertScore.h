#pragma once

// Points of a timing by the fixed default windows, whatever the safe frames.
class ConvertScore {
public:
    // 350 sick, 200 good, 0 bad, -300 shit, 0 miss.
    static int convertScore(double d);
};
