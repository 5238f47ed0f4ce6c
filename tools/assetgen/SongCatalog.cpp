#include "SongCatalog.h"

namespace assetgen {

namespace {

std::vector<int> quillbrandFlashes() {
    std::vector<int> steps{2176, 2191, 2208, 2224, 2240, 2256, 2272, 2288};
    const int half[] = {127,  255,  384,  640,  768,  1024, 1276, 1277, 1278, 1279, 1407, 1664, 1689, 1691, 1721,
                        1723, 1791, 1818, 1820, 1849, 1851, 1920, 2304, 2432, 2440, 2448, 2457, 2464, 2473, 2480,
                        2488, 2496, 2504, 2512, 2520, 2528, 2536, 2544, 2552, 2560, 2568, 2576, 2584, 2591, 2600,
                        2608, 2616, 2624, 2632, 2640, 2648, 2656, 2664, 2672, 2680, 2688, 2720, 2752, 2760, 2768,
                        2776, 2784, 2792, 2800, 2808, 2816, 2832, 2848, 2864, 2880, 2888, 2896, 2904, 2912, 2920,
                        2928, 2944, 2960, 2976, 2992, 3008, 3016, 3024, 3032, 3040, 3045, 3050};
    steps.insert(steps.end(), std::begin(half), std::end(half));
    return steps;
}

} // namespace

std::vector<SongPlan> SongCatalog::playableSongs() {
    std::vector<SongPlan> songs;

    SongPlan tutorial;
    tutorial.name = "Tutorial";
    tutorial.player2 = "gf";
    tutorial.bpm = 100;
    tutorial.sections = 16;
    tutorial.keyRoot = 60;
    tutorial.minor = false;
    tutorial.progression = {0, 4, 5, 3};
    tutorial.intensity = {{0, 1}, {4, 2}, {14, 1}};
    tutorial.silentSections = {0, 1};
    tutorial.speed = 1.5;
    tutorial.style = SongStyle::Soft;
    tutorial.opponentVoice = 2;
    tutorial.playerVoice = 1;
    tutorial.seed = 11;
    songs.push_back(tutorial);

    SongPlan cobble;
    cobble.name = "Cobblewick";
    cobble.player2 = "ulvo";
    cobble.bpm = 120;
    cobble.sections = 48;
    cobble.keyRoot = 62;
    cobble.minor = false;
    cobble.progression = {0, 5, 3, 4};
    cobble.intensity = {{0, 1}, {2, 2}, {16, 3}, {24, 1}, {28, 3}, {44, 2}};
    cobble.silentSections = {0, 1};
    cobble.accents = {32, 256, 384, 448, 704};
    cobble.risersTo = {256, 448};
    cobble.speed = 2.0;
    cobble.style = SongStyle::Church;
    cobble.opponentVoice = 0;
    cobble.seed = 21;
    songs.push_back(cobble);

    SongPlan hollow;
    hollow.name = "Hollowmere";
    hollow.player2 = "tavishe";
    hollow.bpm = 130;
    hollow.tempoChanges = {{24, 165}};
    hollow.sections = 48;
    hollow.keyRoot = 57;
    hollow.minor = true;
    hollow.progression = {0, 5, 2, 6};
    hollow.intensity = {{0, 1}, {2, 2}, {12, 3}, {20, 1}, {24, 3}, {40, 2}, {44, 3}};
    hollow.silentSections = {0, 1, 22, 23};
    hollow.accents = {32, 192, 384, 640};
    hollow.risersTo = {384};
    hollow.speed = 2.2;
    hollow.style = SongStyle::Dark;
    hollow.opponentVoice = 2;
    hollow.seed = 33;
    songs.push_back(hollow);

    SongPlan quill;
    quill.name = "Quillbrand";
    quill.player2 = "tavishe-dark";
    quill.bpm = 200;
    quill.sections = 192;
    quill.keyRoot = 55;
    quill.minor = true;
    quill.progression = {0, 6, 5, 4};
    quill.intensity = {{0, 1},   {8, 2},   {24, 3},  {40, 1},  {48, 2},  {64, 3},  {80, 1},  {88, 2},
                       {104, 3}, {120, 2}, {136, 3}, {144, 1}, {152, 3}};
    quill.silentSections = {0, 1, 80, 81};
    quill.altSections = {{136, 143}, {152, 191}};
    quill.accents = quillbrandFlashes();
    quill.risersTo = {128, 384, 1024, 2176, 2432};
    quill.speed = 2.6;
    quill.style = SongStyle::Dark;
    quill.opponentVoice = 3;
    quill.seed = 47;
    songs.push_back(quill);

    SongPlan ember;
    ember.name = "Emberlock";
    ember.player2 = "tavishe-lucifer";
    ember.bpm = 150;
    ember.sections = 104;
    ember.keyRoot = 52;
    ember.minor = true;
    ember.progression = {0, 3, 5, 4};
    ember.intensity = {{0, 1}, {4, 2}, {40, 3}, {56, 1}, {64, 2}, {88, 3}};
    ember.silentSections = {0, 1, 2, 3};
    ember.accents = {60, 64, 640, 1024, 1408, 1600};
    ember.risersTo = {64, 1408, 1600};
    ember.speed = 2.4;
    ember.style = SongStyle::Church;
    ember.opponentVoice = 3;
    ember.seed = 59;
    songs.push_back(ember);

    SongPlan bracken;
    bracken.name = "Brackenfell";
    bracken.player2 = "bonus";
    bracken.bpm = 160;
    bracken.sections = 60;
    bracken.keyRoot = 58;
    bracken.minor = false;
    bracken.progression = {0, 3, 4, 3};
    bracken.intensity = {{0, 1}, {6, 2}, {28, 3}, {36, 2}, {46, 1}, {52, 3}};
    bracken.silentSections = {0, 1};
    bracken.accents = {96, 465, 584, 834};
    bracken.risersTo = {86, 459, 576};
    bracken.longRisers = {{748, 834}};
    bracken.speed = 2.3;
    bracken.style = SongStyle::Funk;
    bracken.opponentVoice = 4;
    bracken.seed = 71;
    songs.push_back(bracken);

    return songs;
}

SongPlan SongCatalog::menuTrack() {
    SongPlan s;
    s.name = "freakyMenu";
    s.bpm = 102;
    s.sections = 16;
    s.keyRoot = 60;
    s.minor = false;
    s.progression = {0, 5, 3, 4};
    s.intensity = {{0, 1}, {4, 2}, {12, 3}};
    s.style = SongStyle::Bright;
    s.seed = 5;
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::pauseTrack() {
    SongPlan s;
    s.name = "breakfast";
    s.bpm = 90;
    s.sections = 16;
    s.keyRoot = 65;
    s.minor = false;
    s.progression = {0, 3, 1, 4};
    s.intensity = {{0, 1}, {8, 2}};
    s.style = SongStyle::Soft;
    s.seed = 7;
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::gameOverTrack(bool pixel) {
    SongPlan s;
    s.name = pixel ? "gameOver-pixel" : "gameOver";
    s.bpm = 100;
    s.sections = 4;
    s.keyRoot = 57;
    s.minor = true;
    s.progression = {0, 5, 3, 4};
    s.intensity = {{0, 1}};
    s.style = pixel ? SongStyle::Chip : SongStyle::Dark;
    s.seed = pixel ? 13 : 12;
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::lunchbox(bool scary) {
    SongPlan s;
    s.name = scary ? "LunchboxScary" : "Lunchbox";
    s.bpm = scary ? 80 : 110;
    s.sections = 8;
    s.keyRoot = scary ? 50 : 64;
    s.minor = scary;
    s.progression = scary ? std::vector<int>{0, 1, 0, 6} : std::vector<int>{0, 3, 4, 0};
    s.intensity = {{0, scary ? 0 : 1}};
    s.style = scary ? SongStyle::Dark : SongStyle::Chip;
    s.seed = scary ? 17 : 16;
    s.leadInInst = true;
    return s;
}

} // namespace assetgen
