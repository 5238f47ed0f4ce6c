/*
 * Writes the text data files through the output tree. Most are fixed literals; the free-play list
 * is built from the week table, so it follows changes made there.
 */
#include "TextData.h"

#include "OutputTree.h"
#include "Weeks.h"

#include <string>

namespace assetgen {

void TextData::write(OutputTree& out) {
    // Each line is two phrases joined by "--", and the last line has no newline, unlike the other
    // files written here.
    out.writeText("assets/data/introText.txt",
                  "candles lit--doors open\n"
                  "the bells are tuned--the choir is late\n"
                  "keep the beat--keep the faith\n"
                  "arrows up--spirits up\n"
                  "one more verse--then home\n"
                  "mind the pews--mind the tempo\n"
                  "hold the note--hold your nerve\n"
                  "lanterns on--lights out\n"
                  "sing it back--sing it louder\n"
                  "cinder hall--open all night");
    // One line per week song: name, icon (the opponent's face) and week.
    std::string songList;
    const auto weeks = content::weeks();
    // Weeks count from 0, so a song in the first week ends in ":0". Songs keep the table's order,
    // and one listed twice gets two lines.
    for (size_t week = 0; week < weeks.size(); ++week)
        for (const content::WeekSong& song : weeks[week].songs)
            songList += std::string(song.name) + ":" + std::string(song.opponent) + ":" + std::to_string(week) + "\n";
    out.writeText("assets/data/freeplaySonglist.txt", songList);
    out.writeText("assets/data/characterList.txt",
                  "bf\nshadow\nbonus\ngf\nulvo\ntavishe\ntavishe-dark\ntavishe-lucifer\n");
    // Every dialogue line opens with its speaker between colons, here :dad: or :bf:, and the text
    // runs to the newline.
    out.writeText("assets/data/senpai/senpaiDialogue.txt",
                  ":dad:Oh, a visitor! The hall has not had a singer in ages.\n"
                  ":bf:Beep bop!\n"
                  ":dad:Then show me what that little voice can do.\n");
    out.writeText("assets/data/roses/rosesDialogue.txt",
                  ":dad:You again? Fine. This time I will not go easy.\n"
                  ":bf:Skee-dah!\n");
    out.writeText("assets/data/thorns/thornsDialogue.txt",
                  ":dad:The lights are gone and so is my patience.\n"
                  ":dad:Sing, if you still can.\n"
                  ":bf:Bep!\n");
}

} // namespace assetgen
