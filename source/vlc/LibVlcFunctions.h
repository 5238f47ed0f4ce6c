/*
 * Lets the video player reach libvlc through replaceable pointers with the library's own
 * signatures. A player binds to one table when it is constructed and makes its later calls through
 * it. The fields have no defaults, so whoever builds a table fills in what the player will call;
 * only errmsg is checked for null before use.
 */
#pragma once

#include <vlc/vlc.h>

// The libvlc calls the video player makes, as one table of function pointers: the game runs
// libvlc's own functions, tests a fake decoder that records the calls and raises the events.
struct LibVlcFunctions {
    // Returns null when libvlc cannot start.
    libvlc_instance_t* (*create)(int argc, const char* const* argv);
    // May return null when there is no error text.
    const char* (*errmsg)();
    void (*release)(libvlc_instance_t* instance);

    libvlc_media_t* (*media_new_location)(libvlc_instance_t* instance, const char* location);
    void (*media_parse)(libvlc_media_t* media);
    // Drops one reference; a media player made from the media holds its own.
    void (*media_release)(libvlc_media_t* media);
    void (*media_add_option)(libvlc_media_t* media, const char* option);
    libvlc_time_t (*media_get_duration)(libvlc_media_t* media);

    libvlc_media_player_t* (*media_player_new_from_media)(libvlc_media_t* media);
    void (*media_player_release)(libvlc_media_player_t* player);
    libvlc_event_manager_t* (*media_player_event_manager)(libvlc_media_player_t* player);
    // Returns 0 on success. The data pointer is handed back to the callback on each event.
    int (*event_attach)(libvlc_event_manager_t* manager, libvlc_event_type_t type, libvlc_callback_t callback,
                        void* data);
    void (*video_set_format_callbacks)(libvlc_media_player_t* player, libvlc_video_format_cb setup,
                                       libvlc_video_cleanup_cb cleanup);
    void (*video_set_callbacks)(libvlc_media_player_t* player, libvlc_video_lock_cb lock,
                                libvlc_video_unlock_cb unlock, libvlc_video_display_cb display, void* opaque);
    int (*media_player_play)(libvlc_media_player_t* player);
    void (*media_player_pause)(libvlc_media_player_t* player);
    void (*media_player_stop)(libvlc_media_player_t* player);
    void (*media_player_set_position)(libvlc_media_player_t* player, float position);
    // In milliseconds, or -1 when there is no media.
    libvlc_time_t (*media_player_get_time)(libvlc_media_player_t* player);
    libvlc_time_t (*media_player_get_length)(libvlc_media_player_t* player);
    float (*media_player_get_fps)(libvlc_media_player_t* player);
    int (*video_get_width)(libvlc_media_player_t* player);
    int (*video_get_height)(libvlc_media_player_t* player);
    // Returns 0 on success and -1 when the volume is out of range.
    int (*audio_set_volume)(libvlc_media_player_t* player, int volume);
    int (*audio_get_volume)(libvlc_media_player_t* player);
    void (*set_fullscreen)(libvlc_media_player_t* player, int fullscreen);

    // libvlc's own functions.
    static const LibVlcFunctions& real();
};
