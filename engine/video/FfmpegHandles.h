#pragma once
// Owners of FFmpeg's handles, each freed by the library's own call on destruction; none copyable.
#include <memory>

#include "engine/video/FfmpegLibrary.h"

namespace tumble::ffmpeg {

struct CodecFree {
  void operator()(AVCodecContext* c) const { calls().avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { calls().av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { calls().av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { calls().sws_freeContext(s); }
};
struct IoFree {
  void operator()(AVIOContext* io) const {
    // The buffer is the library's to free, and may have been replaced by it.
    calls().av_freep(&io->buffer);
    calls().avio_context_free(&io);
  }
};
/// An output container; its streams are its own. The I/O context is owned apart.
struct OutputFree {
  void operator()(AVFormatContext* f) const { calls().avformat_free_context(f); }
};
/// An opened input, closed with its I/O.
struct InputClose {
  void operator()(AVFormatContext* f) const { calls().avformat_close_input(&f); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using ScaleContext = std::unique_ptr<SwsContext, ScaleFree>;
using IoContext = std::unique_ptr<AVIOContext, IoFree>;
using OutputContext = std::unique_ptr<AVFormatContext, OutputFree>;
using InputContext = std::unique_ptr<AVFormatContext, InputClose>;

}  // namespace tumble::ffmpeg
