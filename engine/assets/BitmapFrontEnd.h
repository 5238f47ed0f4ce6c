#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "assets/ImageDecodePool.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"

namespace flixel {

// The graphics cache (FlxG::bitmap): one graphic, and so one texture, per key, shared by
// every sprite that shows it. A graphic lives while the cache or any sprite holds it.
class BitmapFrontEnd {
public:
    BitmapFrontEnd() = default;
    BitmapFrontEnd(const BitmapFrontEnd&) = delete;
    BitmapFrontEnd& operator=(const BitmapFrontEnd&) = delete;

    // The graphic of an image asset, decoded once per key. A missing or broken image gives the
    // checker placeholder, cached under the key so the log names it once. unique makes a
    // private copy under a fresh key (for sprites that change their pixels).
    std::shared_ptr<FlxGraphic> add(const std::string& key, bool unique = false);
    // A graphic over a live bitmap (the video, script sprites); key "" makes one up.
    std::shared_ptr<FlxGraphic> add(std::shared_ptr<BitmapData> bitmap, const std::string& key = "",
                                    bool unique = false);
    // A solid rectangle (makeGraphic); the key defaults to "<w>x<h>:<colour>", so equal
    // requests share one graphic unless unique.
    std::shared_ptr<FlxGraphic> create(int width, int height, uint32_t color, bool unique = false,
                                       const std::string& key = "");

    // Null when the key is not cached.
    std::shared_ptr<FlxGraphic> get(const std::string& key) const;
    bool checkCache(const std::string& key) const { return cache.count(key) != 0; }
    // Holders of the key's graphic other than the cache (0 when not cached).
    long useCount(const std::string& key) const;
    // Drops the key from the cache (sprites that hold the graphic keep it).
    void remove(const std::string& key);
    // Drops every graphic that is not persistent (all of them with includePersistent).
    void clearCache(bool includePersistent = false);
    // Drops graphics that only the cache holds, unless persistent or destroyOnNoUse is off.
    void clearUnused();
    size_t count() const { return cache.size(); }
    // Calls visit(graphic, holders other than the cache) for every cached graphic.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [key, graphic] : cache) visit(*graphic, graphic.use_count() - 1);
    }

    // Decodes the images of keys not cached yet on the worker pool, for the screen about to be
    // entered; add() then takes the pixels (waiting for one still being decoded). Every key
    // prefetched, cached already or not, is kept through the next dropUnused.
    void prefetch(const std::vector<std::string>& keys);
    void prefetch(const std::string& key);
    // A screen switch: prefetches older than the previous switch that nobody took are dropped.
    void nextScreen();
    // The new screen has built itself: drops the graphics nothing else holds, unless persistent,
    // kept from clearUnused (destroyOnNoUse off) or asked for by a prefetch since the previous
    // switch. A later screen's prefetch or add() brings an image back from its file.
    void dropUnused();
    ImageDecodePool& decodePool() { return decoder; }

    // Once a frame (main thread): on a renderer that keeps its own copy, turns the decoded
    // prefetches into graphics and uploads them in strips, for about uploadBudgetMs (at least
    // one strip a call), so that the screen that asks for them finds their textures made.
    void uploadPrefetched();
    double uploadBudgetMs = 3;
    // Prefetched graphics made but not yet asked for, and those of them not wholly uploaded.
    size_t stagedCount() const { return staged.size(); }
    size_t stagedUploading() const;

    // The shared checker graphic (magenta and black, persistent).
    std::shared_ptr<FlxGraphic> placeholder();
    static std::shared_ptr<BitmapData> makePlaceholderBitmap(int width = 64, int height = 64,
                                                             int cell = 8);
    // Frees every cached graphic's texture (before the renderer goes away).
    void releaseTextures();

private:
    struct Staged {
        std::string key;
        std::shared_ptr<FlxGraphic> graphic;
        bool uploaded = false;
    };

    std::string uniqueKey(const std::string& base);
    std::shared_ptr<FlxGraphic> fileGraphic(const std::string& key, std::shared_ptr<BitmapData> bitmap);
    std::vector<Staged>::iterator findStaged(const std::string& key);

    std::unordered_map<std::string, std::shared_ptr<FlxGraphic>> cache;
    // Keys prefetched lately, with the decode pool's generation of their last prefetch; staged
    // graphics and cached ones a switch keeps follow it.
    std::unordered_map<std::string, uint64_t> wanted;
    ImageDecodePool decoder;
    // In prefetch order of completion; few at a time.
    std::vector<Staged> staged;
    std::shared_ptr<FlxGraphic> placeholderGraphic;
    uint64_t uniqueCounter = 0;
};

} // namespace flixel
