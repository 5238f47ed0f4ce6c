/*
 * Fills the function table with the addresses of libvlc's own functions, so a player using it
 * calls the library directly. The compiler checks each signature against its field, and the
 * deprecation warnings are silenced for this table alone.
 */
#include "vlc/LibVlcFunctions.h"

// libvlc 3 marks media_parse, video_get_width/height and media_player_get_fps deprecated; the
// player still calls them, and this is the one place that names them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

const LibVlcFunctions& LibVlcFunctions::real() {
    // Built on the first call and kept until the program exits, so a player may hold a reference
    // to it for its whole life. The initialisers must follow the order of the fields in the
    // struct, and a field left out here would become a null pointer without an error.
    static const LibVlcFunctions table = {
        .create = libvlc_new,
        .errmsg = libvlc_errmsg,
        .release = libvlc_release,
        .media_new_location = libvlc_media_new_location,
        .media_parse = libvlc_media_parse,
        .media_release = libvlc_media_release,
        .media_add_option = libvlc_media_add_option,
        .media_get_duration = libvlc_media_get_duration,
        .media_player_new_from_media = libvlc_media_player_new_from_media,
        .media_player_release = libvlc_media_player_release,
        .media_player_event_manager = libvlc_media_player_event_manager,
        .event_attach = libvlc_event_attach,
        .video_set_format_callbacks = libvlc_video_set_format_callbacks,
        .video_set_callbacks = libvlc_video_set_callbacks,
        .media_player_play = libvlc_media_player_play,
        .media_player_pause = libvlc_media_player_pause,
        .media_player_stop = libvlc_media_player_stop,
        .media_player_set_position = libvlc_media_player_set_position,
        .media_player_get_time = libvlc_media_player_get_time,
        .media_player_get_length = libvlc_media_player_get_length,
        .media_player_get_fps = libvlc_media_player_get_fps,
        .video_get_width = libvlc_video_get_width,
        .video_get_height = libvlc_video_get_height,
        .audio_set_volume = libvlc_audio_set_volume,
        .audio_get_volume = libvlc_audio_get_volume,
        .set_fullscreen = libvlc_set_fullscreen,
    };
    return table;
}

#pragma GCC diagnostic pop
