#pragma once

#include "MusicBeatState.h"

// Stand-in for the alternate pause screen: it shows its name and does nothing else yet.
class GitarooPause : public MusicBeatState {
public:
    void create() override;
};
