#pragma once

#include "SongPlan.h"

#include <vector>

namespace assetgen {

// The songs of the pack (story weeks and the fallback tutorial) and the menu tracks.
class SongCatalog {
public:
    static std::vector<SongPlan> playableSongs();
    static SongPlan menuTrack();       // freakyMenu
    static SongPlan pauseTrack();      // breakfast
    static SongPlan gameOverTrack(bool pixel);
    static SongPlan lunchbox(bool scary);
};

} // namespace assetgen
