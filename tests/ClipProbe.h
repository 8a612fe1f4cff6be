#pragma once
// Reads a video clip back through FFmpeg's libraries, for tests of what was written: its streams,
// every picture counted, one picture as RGBA, and how loud its sound is.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tumble::test {

struct ClipProbe {
  bool opened = false;
  std::string container;  ///< the demuxer's name ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm")
  std::string videoCodec, audioCodec;
  int width = 0, height = 0;
  double fps = 0;  ///< the video stream's average frame rate
  int pictures = 0;  ///< decoded pictures
  double videoSeconds = 0;  ///< pictures / fps
  int sampleRate = 0, channels = 0;
  double soundSeconds = 0;  ///< decoded samples / sample rate
  double soundPeak = 0;     ///< largest sample, full scale 1
  std::vector<uint8_t> picture;  ///< RGBA of the picture asked for
};

namespace probe {

struct Input {
  AVFormatContext* f = nullptr;
  ~Input() { avformat_close_input(&f); }
};
struct Codec {
  AVCodecContext* c = nullptr;
  ~Codec() { avcodec_free_context(&c); }
};
struct Frame {
  AVFrame* f = av_frame_alloc();
  ~Frame() { av_frame_free(&f); }
};
struct Packet {
  AVPacket* p = av_packet_alloc();
  ~Packet() { av_packet_free(&p); }
};

inline bool openDecoder(AVStream* s, Codec& codec) {
  const AVCodec* dec = avcodec_find_decoder(s->codecpar->codec_id);
  if (!dec) return false;
  codec.c = avcodec_alloc_context3(dec);
  avcodec_parameters_to_context(codec.c, s->codecpar);
  return avcodec_open2(codec.c, dec, nullptr) == 0;
}

inline std::vector<uint8_t> toRgba(const AVFrame* f) {
  std::vector<uint8_t> rgba(static_cast<size_t>(f->width) * f->height * 4);
  SwsContext* sws = sws_getContext(f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width, f->height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  // The matrix the stream says it was written with.
  int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
  const int* coefficients = sws_getCoefficients(space);
  sws_setColorspaceDetails(sws, coefficients, f->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0, 1 << 16, 1 << 16);
  uint8_t* dst[1] = {rgba.data()};
  int dstStride[1] = {f->width * 4};
  sws_scale(sws, f->data, f->linesize, 0, f->height, dst, dstStride);
  sws_freeContext(sws);
  return rgba;
}

}  // namespace probe

/// Opens and decodes `path` whole; keeps picture `keep` (0 the first) as RGBA when there is one.
inline ClipProbe probeClip(const std::filesystem::path& path, int keep = -1) {
  // The decoders' notes on what the encoders left out are no failure of the clip.
  av_log_set_level(AV_LOG_ERROR);
  ClipProbe out;
  probe::Input in;
  if (avformat_open_input(&in.f, path.c_str(), nullptr, nullptr) != 0) return out;
  if (avformat_find_stream_info(in.f, nullptr) < 0) return out;
  out.opened = true;
  out.container = in.f->iformat->name;
  int vi = av_find_best_stream(in.f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  int ai = av_find_best_stream(in.f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  probe::Codec video, audio;
  if (vi >= 0) {
    AVStream* s = in.f->streams[vi];
    out.videoCodec = avcodec_get_name(s->codecpar->codec_id);
    out.width = s->codecpar->width;
    out.height = s->codecpar->height;
    out.fps = av_q2d(s->avg_frame_rate);
    if (!probe::openDecoder(s, video)) return out;
  }
  if (ai >= 0) {
    AVStream* s = in.f->streams[ai];
    out.audioCodec = avcodec_get_name(s->codecpar->codec_id);
    out.sampleRate = s->codecpar->sample_rate;
    out.channels = s->codecpar->ch_layout.nb_channels;
    if (!probe::openDecoder(s, audio)) return out;
  }
  probe::Packet packet;
  probe::Frame frame;
  int64_t samples = 0;
  auto take = [&](probe::Codec& codec, bool isVideo) {
    while (avcodec_receive_frame(codec.c, frame.f) == 0) {
      if (isVideo) {
        if (out.pictures == keep) out.picture = probe::toRgba(frame.f);
        ++out.pictures;
      } else {
        samples += frame.f->nb_samples;
        bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame.f->format));
        int planes = planar ? frame.f->ch_layout.nb_channels : 1;
        int count = frame.f->nb_samples * (planar ? 1 : frame.f->ch_layout.nb_channels);
        for (int p = 0; p < planes; ++p) {
          if (frame.f->format == AV_SAMPLE_FMT_FLTP || frame.f->format == AV_SAMPLE_FMT_FLT) {
            auto* v = reinterpret_cast<const float*>(frame.f->extended_data[p]);
            for (int i = 0; i < count; ++i) out.soundPeak = std::max(out.soundPeak, static_cast<double>(std::fabs(v[i])));
          }
        }
      }
      av_frame_unref(frame.f);
    }
  };
  while (av_read_frame(in.f, packet.p) == 0) {
    if (packet.p->stream_index == vi && video.c) {
      avcodec_send_packet(video.c, packet.p);
      take(video, true);
    } else if (packet.p->stream_index == ai && audio.c) {
      avcodec_send_packet(audio.c, packet.p);
      take(audio, false);
    }
    av_packet_unref(packet.p);
  }
  if (video.c) {
    avcodec_send_packet(video.c, nullptr);
    take(video, true);
  }
  if (audio.c) {
    avcodec_send_packet(audio.c, nullptr);
    take(audio, false);
  }
  if (out.fps > 0) out.videoSeconds = out.pictures / out.fps;
  if (out.sampleRate > 0) out.soundSeconds = static_cast<double>(samples) / out.sampleRate;
  return out;
}

/// The mean difference of two RGBA pictures of the same size over the colour channels, 0 to 255;
/// a large number when the sizes differ.
inline double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (i % 4 != 3) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / (static_cast<double>(a.size()) * 3 / 4);
}

}  // namespace tumble::test
