#pragma once

#include "MusicBeatState.h"

// Stand-in for the chart editor: it shows its name and does nothing else yet.
class ChartingState : public MusicBeatState {
public:
    void create() override;
};
