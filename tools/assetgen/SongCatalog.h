#pragma once

#include "SongSpec.h"

#include <vector>

namespace assetgen {

// The songs of the pack (story weeks and the fallback tutorial) and the menu tracks.
class SongCatalog {
public:
    static std::vector<SongSpec> playableSongs();
    static SongSpec menuTrack();       // freakyMenu
    static SongSpec pauseTrack();      // breakfast
    static SongSpec gameOverTrack(bool pixel);
    static SongSpec lunchbox(bool scary);
};

} // namespace assetgen
