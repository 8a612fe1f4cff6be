#pragma once
// FFmpeg's libraries, loaded the first time a clip is made instead of at every start of the game:
// they and what they pull in are about 80 of the executable's 180 shared libraries, some 20 ms of
// each start (a headless session, a test, a worker of the explorer). The calls the encoder makes
// are looked up once by name, each with the type its header declares.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace tumble::ffmpeg {

// Every call of the libraries the encoder makes, with the library that has it.
#define TUMBLE_FFMPEG_CALLS(X) \
  X(Codec, av_packet_alloc) \
  X(Codec, av_packet_free) \
  X(Codec, av_packet_rescale_ts) \
  X(Codec, avcodec_alloc_context3) \
  X(Codec, avcodec_find_encoder_by_name) \
  X(Codec, avcodec_free_context) \
  X(Codec, avcodec_open2) \
  X(Codec, avcodec_parameters_from_context) \
  X(Codec, avcodec_receive_packet) \
  X(Codec, avcodec_send_frame) \
  X(Format, av_interleaved_write_frame) \
  X(Format, av_write_trailer) \
  X(Format, avformat_alloc_output_context2) \
  X(Format, avformat_close_input) \
  X(Format, avformat_free_context) \
  X(Format, avformat_new_stream) \
  X(Format, avformat_write_header) \
  X(Format, avio_alloc_context) \
  X(Format, avio_context_free) \
  X(Format, avio_flush) \
  X(Util, av_channel_layout_copy) \
  X(Util, av_dict_free) \
  X(Util, av_dict_set) \
  X(Util, av_frame_alloc) \
  X(Util, av_frame_free) \
  X(Util, av_frame_get_buffer) \
  X(Util, av_frame_make_writable) \
  X(Util, av_frame_unref) \
  X(Util, av_free) \
  X(Util, av_freep) \
  X(Util, av_log_format_line2) \
  X(Util, av_log_set_callback) \
  X(Util, av_malloc) \
  X(Util, av_strdup) \
  X(Util, av_strerror) \
  X(Scale, sws_freeContext) \
  X(Scale, sws_getCoefficients) \
  X(Scale, sws_getContext) \
  X(Scale, sws_scale) \
  X(Scale, sws_setColorspaceDetails)

struct Calls {
#define TUMBLE_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  TUMBLE_FFMPEG_CALLS(TUMBLE_FFMPEG_POINTER)
#undef TUMBLE_FFMPEG_POINTER
};

/// The libraries' calls, loaded on the first call (from any thread); null, with `why` naming the
/// library or call that is missing, when they cannot be had. Later calls give the same answer.
const Calls* load(std::string& why);
/// The calls, once `load` has given them (what the handles free is made through them).
const Calls& calls();

}  // namespace tumble::ffmpeg
