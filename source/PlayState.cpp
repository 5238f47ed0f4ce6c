#include "PlayState.h"

#include "display/FlxBar.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"

std::shared_ptr<Song> PlayState::SONG;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int PlayState::storyDifficulty = 1;
int PlayState::campaignScore = 0;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
bool PlayState::offsetTesting = false;
std::shared_ptr<flixel::FlxObject> PlayState::prevCamFollow;
int PlayState::deathCounter = 0;
int PlayState::sicks = 0;
int PlayState::goods = 0;
int PlayState::bads = 0;
int PlayState::shits = 0;
int PlayState::misses = 0;
std::string PlayState::curStage;
double PlayState::daPixelZoom = 6.0;
bool PlayState::theFunne = true;
double PlayState::songOffset = 0;
std::shared_ptr<flixel::FlxSprite> PlayState::songPosBG;
std::shared_ptr<flixel::FlxBar> PlayState::songPosBar;
lua_State* PlayState::lua = nullptr;
std::map<std::string, std::shared_ptr<flixel::FlxSprite>> PlayState::luaSprites;
