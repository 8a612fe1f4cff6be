/*
 * Drives FFmpeg's encoders and muxer through function pointers loaded at run time. `open` checks
 * the settings, sets up the video and then the sound encoder, and writes the container's header
 * last, since the streams must be complete by then. Pictures are converted to yuv420p and sound is
 * cut into encoder-sized frames; after each send, `drain` moves the finished packets to the muxer,
 * whose bytes reach the output file through `writePacket` and `seek`. The first failure is kept in
 * `State` and ends the clip: `usable` refuses further calls with the same reason. `finish` must
 * come last, as it flushes both encoders before the trailer and the commit.
 */
#include "engine/video/ClipEncoder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <mutex>
#include <sys/stat.h>
#include <vector>

#include "engine/core/OutputFile.h"
#include "engine/video/FfmpegHandles.h"

namespace tumble {

namespace {

// Called only once `ffmpeg::load` has given the calls (`ClipEncoder::open`).
const ffmpeg::Calls& lib() { return ffmpeg::calls(); }

// The text starts zeroed, so it is a valid string whatever the library writes into it.
std::string libraryReason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  lib().av_strerror(code, text, sizeof text);
  return text;
}

// One store for the whole process, because the library's log callback is global: lines of several
// encoders mix here, and the mutex guards against their threads.
struct LibraryMessages {
  std::mutex mutex;
  std::deque<std::string> lines;
};

LibraryMessages& libraryMessages() {
  static LibraryMessages m;
  return m;
}

// The libraries' encoders run on threads of their own: their lines are kept, not logged there.
void keepLibraryLine(void* avcl, int level, const char* format, va_list args) {
  // FFmpeg's levels fall as severity rises, so this drops warnings and chatter and keeps errors
  // and worse.
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int prefix = 1;
  // A line longer than the buffer is cut to 1023 characters. `prefix` set to 1 asks for the name
  // of the component that speaks in front of the text.
  lib().av_log_format_line2(avcl, level, format, args, line, sizeof line, &prefix);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  LibraryMessages& m = libraryMessages();
  std::lock_guard lock(m.mutex);
  m.lines.push_back("ffmpeg: " + text);
  if (m.lines.size() > 20) m.lines.pop_front();
}

// The callback is set once per process, and only after the library has loaded, because setting it
// is itself a library call.
void quietLibraries() {
  static std::once_flag once;
  std::call_once(once, [] { lib().av_log_set_callback(keepLibraryLine); });
}

// Owns an option list. The library copies keys and values, so literals and temporaries will do. It
// is handed over as `&d` because the library swaps the list for one of the options it did not
// recognise; the destructor frees whichever is left.
struct Dictionary {
  AVDictionary* d = nullptr;
  ~Dictionary() { lib().av_dict_free(&d); }
  void set(const char* key, const char* value) { lib().av_dict_set(&d, key, value, 0); }
};

struct FormatNames {
  const char* muxer;
  const char* video;
  const char* audio;
};

FormatNames namesOf(ClipFormat f) {
  return f == ClipFormat::Mp4 ? FormatNames{"mp4", "libx264", "aac"} : FormatNames{"webm", "libvpx-vp9", "libopus"};
}

}  // namespace

// Copies and clears under one lock, so a line logged meanwhile is neither lost nor given twice. It
// makes no library call and so works before FFmpeg is loaded.
std::vector<std::string> takeLibraryMessages() {
  LibraryMessages& m = libraryMessages();
  std::lock_guard lock(m.mutex);
  std::vector<std::string> lines(m.lines.begin(), m.lines.end());
  m.lines.clear();
  return lines;
}

// Only the last extension counts: "a.MP4" is Mp4, "a.mp4.part" is none, and a file called just
// ".mp4" has no extension at all. The lambda takes an unsigned char because `tolower` is undefined
// for negative values.
std::optional<ClipFormat> clipFormatOf(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".mp4") return ClipFormat::Mp4;
  if (ext == ".webm") return ClipFormat::WebM;
  return std::nullopt;
}

int64_t sharingBitrate(int width, int height, int fps) {
  // About 0.08 bits a pixel a picture: flat shapes and a moving camera stay clean at that.
  double bits = 0.08 * width * height * fps;
  // 1280x720 at 60 gives 0.08 * 55,296,000 = 4,423,680. The product starts from a double, so large
  // sizes do not overflow an int. A 16x16 clip is raised to 300,000, and 3840x2160 at 60 (about
  // 39.8 million) is cut to 20,000,000.
  return std::clamp(static_cast<int64_t>(bits), int64_t{300'000}, int64_t{20'000'000});
}

// Everything one clip holds. Members are destroyed from the last up, so the encoders go before
// `io`, `io` before `format`, and `out` after all that writes to it. The I/O callbacks keep a
// pointer to this object, so it must not move while the clip is open.
struct ClipEncoder::State {
  ClipSettings settings;
  OutputFileWriter out;
  std::string ioError;  // the system's reason of the last failed write or seek
  ffmpeg::OutputContext format;
  ffmpeg::IoContext io;
  ffmpeg::CodecContext video, audio;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  ffmpeg::Frame picture, sound;
  ffmpeg::Packet packet;
  ffmpeg::ScaleContext scale;
  std::vector<float> pendingSound;  // interleaved, not yet a whole frame of the encoder
  // Also the clocks of the two streams: `frames` is the next picture's timestamp in units of
  // 1/fps, `samples` the next sound frame's in units of one sample.
  int64_t frames = 0, samples = 0;
  bool headerWritten = false, failed = false, finished = false;
  std::string failure;

  // The reason to give for a library failure: the system's, when a write failed under it.
  bool fail(const std::string& what, int code, std::string& why) {
    // The failure sticks, and false is returned so that a caller can return this call directly. A
    // `code` of 0 means there is no library reason to add. When a write failed, the muxer only
    // reports a general I/O error, so `ioError` replaces the whole text.
    failed = true;
    failure = !ioError.empty() ? ioError : what + (code ? ": " + libraryReason(code) : std::string());
    why = failure;
    return false;
  }

  // FFmpeg calls this with each full buffer. It can return only a number, so the text of a failure
  // is left in `ioError` for `fail` to pick up.
  static int writePacket(void* opaque, uint8_t* buf, int size) {
    auto* s = static_cast<State*>(opaque);
    std::string why;
    if (s->out.write({reinterpret_cast<const char*>(buf), static_cast<size_t>(size)}, why)) return size;
    s->ioError = why;
    return AVERROR(EIO);
  }

  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<State*>(opaque);
    int fd = s->out.fd();
    // Here the library asks for the file's size, not for a move, so the position must stay where
    // it is.
    if (whence & AVSEEK_SIZE) {
      struct stat st {};
      return fstat(fd, &st) == 0 ? st.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is a hint of FFmpeg's own that `lseek` would not understand, so the bit is
    // removed from `whence`.
    off_t at = lseek(fd, offset, whence & ~AVSEEK_FORCE);
    if (at < 0) {
      s->ioError = std::strerror(errno);
      return AVERROR(errno);
    }
    return at;
  }

  // Opens the encoder, describes its stream, then makes the picture and the converter that
  // `addFrame` reuses. Settings on the context must be in place before `avcodec_open2`, and the
  // stream's description is copied after it, when the encoder has filled in its own data.
  bool openVideo(const FormatNames& names, std::string& why) {
    const AVCodec* codec = lib().avcodec_find_encoder_by_name(names.video);
    if (!codec) return fail(std::string("this FFmpeg has no ") + names.video + " encoder", 0, why);
    video.reset(lib().avcodec_alloc_context3(codec));
    AVCodecContext* c = video.get();
    const ClipSettings& cs = settings;
    c->width = cs.width;
    c->height = cs.height;
    // One tick is one picture, so a picture's timestamp is simply its number.
    c->time_base = {1, cs.fps};
    c->framerate = {cs.fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->bit_rate = cs.videoBitrate > 0 ? cs.videoBitrate : sharingBitrate(cs.width, cs.height, cs.fps);
    // A cap on the peaks, so that a sharing site need not transcode a clip for its rate.
    c->rc_max_rate = c->bit_rate * 3 / 2;
    // The buffer holds two seconds at the average rate. It is an int while the bitrate is 64 bits
    // wide, hence the limit.
    c->rc_buffer_size = static_cast<int>(std::min<int64_t>(c->bit_rate * 2, INT32_MAX));
    // At most two seconds between key pictures, which is also how far apart a player's seek points
    // can be and how long a fragment of a streamed MP4 can get.
    c->gop_size = cs.fps * 2;
    // 0 lets the library choose the number of threads.
    c->thread_count = 0;
    // These four only label the stream; the pixels are made to match by the converter set up
    // below. Changing one side alone gives wrong colours in players.
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    // Some containers keep the codec's setup data once in their own header. The encoder must know
    // before it opens, so that it hands the data over there and does not repeat it in the stream.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Dictionary options;
    if (std::strcmp(names.video, "libx264") == 0) {
      options.set("preset", "veryfast");
    } else {
      // The fastest of libvpx's settings, rows encoded in parallel.
      options.set("deadline", "realtime");
      options.set("cpu-used", "8");
      options.set("row-mt", "1");
    }
    if (int r = lib().avcodec_open2(c, codec, &options.d); r < 0) return fail(std::string("cannot open ") + names.video, r, why);
    videoStream = lib().avformat_new_stream(format.get(), nullptr);
    if (!videoStream) return fail("cannot add the video stream", 0, why);
    // A wish only: the muxer may choose another unit when the header is written, which is why
    // `drain` rescales every packet.
    videoStream->time_base = c->time_base;
    videoStream->avg_frame_rate = c->framerate;
    if (int r = lib().avcodec_parameters_from_context(videoStream->codecpar, c); r < 0)
      return fail("cannot describe the video stream", r, why);

    picture.reset(lib().av_frame_alloc());
    picture->format = c->pix_fmt;
    picture->width = c->width;
    picture->height = c->height;
    if (int r = lib().av_frame_get_buffer(picture.get(), 0); r < 0) return fail("cannot make a picture", r, why);
    // Both sizes are the same, so only the pixel format changes. BGRA here is the byte order in
    // memory that `addFrame` receives.
    scale.reset(lib().sws_getContext(c->width, c->height, AV_PIX_FMT_BGRA, c->width, c->height, AV_PIX_FMT_YUV420P,
                               SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale) return fail("cannot convert pictures to yuv420p", 0, why);
    // HD colours, limited range, as the stream says.
    const int* bt709 = lib().sws_getCoefficients(SWS_CS_ITU709);
    // The 1 marks the source as full range and the next 0 the result as limited: black 0 becomes
    // luma 16 and white 255 becomes 235. The last three values leave brightness, contrast and
    // saturation alone, 1 << 16 being 1.0 in fixed point.
    lib().sws_setColorspaceDetails(scale.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return true;
  }

  // The sound's counterpart of `openVideo`, called only when the clip has a sample rate. No sample
  // buffer is made here, since `sendSound` makes one per frame.
  bool openAudio(const FormatNames& names, std::string& why) {
    const AVCodec* codec = lib().avcodec_find_encoder_by_name(names.audio);
    if (!codec) return fail(std::string("this FFmpeg has no ") + names.audio + " encoder", 0, why);
    audio.reset(lib().avcodec_alloc_context3(codec));
    AVCodecContext* c = audio.get();
    // Planar float for AAC, interleaved float for Opus: the first the encoder lists of the two.
    c->sample_fmt = AV_SAMPLE_FMT_NONE;
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT) {
        c->sample_fmt = *f;
        break;
      }
    if (c->sample_fmt == AV_SAMPLE_FMT_NONE) return fail(std::string(names.audio) + " takes no float samples", 0, why);
    c->sample_rate = settings.sampleRate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    lib().av_channel_layout_copy(&c->ch_layout, &stereo);
    c->bit_rate = std::strcmp(names.audio, "aac") == 0 ? 160'000 : 128'000;
    // One tick is one sample of each channel, the unit `samples` counts in.
    c->time_base = {1, settings.sampleRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = lib().avcodec_open2(c, codec, nullptr); r < 0) return fail(std::string("cannot open ") + names.audio, r, why);
    audioStream = lib().avformat_new_stream(format.get(), nullptr);
    if (!audioStream) return fail("cannot add the sound stream", 0, why);
    audioStream->time_base = c->time_base;
    if (int r = lib().avcodec_parameters_from_context(audioStream->codecpar, c); r < 0)
      return fail("cannot describe the sound stream", r, why);
    sound.reset(lib().av_frame_alloc());
    return true;
  }

  // Writes every packet `codec` has ready (all that are left when it has been told the end).
  bool drain(AVCodecContext* codec, AVStream* stream, std::string& why) {
    for (;;) {
      int r = lib().avcodec_receive_packet(codec, packet.get());
      // EAGAIN means the encoder wants more input first, EOF that it has been flushed to the end;
      // both are the normal way out.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return fail("cannot encode", r, why);
      // Timestamps go from the encoder's unit to the stream's: picture 3 at 60 a second is 50 in a
      // stream that counts milliseconds.
      lib().av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and leaves it blank, so the one packet serves every
      // round. It also holds packets back to order the two streams by time.
      if (int w = lib().av_interleaved_write_frame(format.get(), packet.get()); w < 0) return fail("cannot write", w, why);
    }
  }

  // Encodes the first `count` stereo frames of `pendingSound`, which must hold at least 2 *
  // `count` floats.
  bool sendSound(int count, std::string& why) {
    AVCodecContext* c = audio.get();
    // A new buffer is made for each frame, because the encoder may still hold a reference to the
    // previous one.
    lib().av_frame_unref(sound.get());
    sound->format = c->sample_fmt;
    sound->sample_rate = c->sample_rate;
    lib().av_channel_layout_copy(&sound->ch_layout, &c->ch_layout);
    sound->nb_samples = count;
    if (int r = lib().av_frame_get_buffer(sound.get(), 0); r < 0) return fail("cannot make a sound frame", r, why);
    const float* in = pendingSound.data();
    if (c->sample_fmt == AV_SAMPLE_FMT_FLTP) {
      // Planar samples need one array per channel: L0 R0 L1 R1 becomes L0 L1 and R0 R1.
      auto* left = reinterpret_cast<float*>(sound->data[0]);
      auto* right = reinterpret_cast<float*>(sound->data[1]);
      for (int i = 0; i < count; ++i) {
        left[i] = in[2 * i];
        right[i] = in[2 * i + 1];
      }
    } else {
      std::memcpy(sound->data[0], in, sizeof(float) * 2 * static_cast<size_t>(count));
    }
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + 2 * count);
    sound->pts = samples;
    samples += count;
    if (int r = lib().avcodec_send_frame(c, sound.get()); r < 0) return fail("cannot encode the sound", r, why);
    return drain(c, audioStream, why);
  }

  bool usable(std::string& why) {
    // Failure is tested first because a failed commit leaves both `failed` and `finished` set, and
    // its reason is the one to report.
    if (failed) {
      why = failure;
      return false;
    }
    if (!headerWritten || finished) {
      why = finished ? "the clip is finished" : "the clip is not open";
      return false;
    }
    return true;
  }
};

ClipEncoder::ClipEncoder() = default;
// Defined here, where `State` is complete, as the `unique_ptr` needs to destroy it.
ClipEncoder::~ClipEncoder() = default;

int64_t ClipEncoder::frames() const { return s_ ? s_->frames : 0; }
double ClipEncoder::seconds() const { return s_ ? static_cast<double>(s_->frames) / s_->settings.fps : 0; }

bool ClipEncoder::open(const std::filesystem::path& path, const ClipSettings& settings, std::string& why) {
  // A fresh state each time: opening again drops the earlier clip and its failure.
  s_ = std::make_unique<State>();
  State& s = *s_;
  std::string missing;
  // Must come before any other library call. With code 0, `fail` does not ask the missing library
  // for an error text.
  if (!ffmpeg::load(missing)) return s.fail(missing, 0, why);
  quietLibraries();
  s.settings = settings;
  std::optional<ClipFormat> kind = clipFormatOf(path);
  if (!kind) return s.fail("a clip is an .mp4 or a .webm file", 0, why);
  // Sizes must be even because yuv420p stores one colour sample for each 2x2 block of pixels.
  if (settings.width < 16 || settings.height < 16 || settings.width > 16384 || settings.height > 16384 ||
      settings.width % 2 || settings.height % 2)
    return s.fail("a clip's width and height are even numbers of pixels from 16 to 16384", 0, why);
  if (settings.fps < 1 || settings.fps > 240) return s.fail("a clip has 1 to 240 pictures a second", 0, why);
  if (settings.sampleRate != 0 && (settings.sampleRate < 8000 || settings.sampleRate > 192000))
    return s.fail("a clip's sound has 8000 to 192000 samples a second", 0, why);
  // Sound is not resampled, so 44100 passes this check for an MP4 but is refused for a WebM.
  if (*kind == ClipFormat::WebM && settings.sampleRate != 0 && settings.sampleRate != 48000)
    return s.fail("the sound of a WebM clip has 48000 samples a second", 0, why);
  FormatNames names = namesOf(*kind);

  AVFormatContext* f = nullptr;
  if (int r = lib().avformat_alloc_output_context2(&f, nullptr, names.muxer, nullptr); r < 0 || !f)
    return s.fail(std::string("this FFmpeg cannot write ") + names.muxer, r, why);
  s.format.reset(f);
  s.packet.reset(lib().av_packet_alloc());
  if (!s.openVideo(names, why)) return false;
  if (settings.sampleRate != 0 && !s.openAudio(names, why)) return false;

  std::string outWhy;
  // The output is opened only now, so refused settings or a missing encoder leave the target
  // untouched.
  if (!s.out.open(path, outWhy)) return s.fail(outWhy, 0, why);
  constexpr int kBuffer = 1 << 16;
  auto* buffer = static_cast<unsigned char*>(lib().av_malloc(kBuffer));
  // The context writes only, so it has no read callback. Without a seek callback the muxer must
  // produce the file strictly front to back.
  s.io.reset(lib().avio_alloc_context(buffer, kBuffer, 1, &s, nullptr, &State::writePacket,
                                s.out.seekable() ? &State::seek : nullptr));
  if (!s.io) {
    // The buffer passes to the context only on success, so here it is still ours to free.
    lib().av_free(buffer);
    return s.fail("cannot set up the output", 0, why);
  }
  s.io->seekable = s.out.seekable() ? AVIO_SEEKABLE_NORMAL : 0;
  f->pb = s.io.get();
  // Tells the library that the I/O context belongs to the caller and is not its to close.
  f->flags |= AVFMT_FLAG_CUSTOM_IO;
  Dictionary options;
  if (*kind == ClipFormat::Mp4) {
    if (s.out.seekable()) {
      // The index goes to the front, so a player starts before the whole file has come; moving
      // it there reads the new file back by its name.
      options.set("movflags", "+faststart");
      // The library frees `url` itself, so the new string must come from its allocator. The
      // "file:" prefix keeps a colon in the path from being read as a protocol name.
      lib().av_freep(&f->url);
      f->url = lib().av_strdup(("file:" + s.out.partPath().string()).c_str());
    } else {
      // A stream cannot be patched afterwards, so the header goes out without an index and each
      // fragment, begun at a key picture, carries its own.
      options.set("movflags", "+frag_keyframe+empty_moov+default_base_moof");
    }
  }
  if (int r = lib().avformat_write_header(f, &options.d); r < 0) return s.fail("cannot write the clip's header", r, why);
  s.headerWritten = true;
  return true;
}

bool ClipEncoder::addFrame(const uint8_t* bgra, int stride, std::string& why) {
  if (!s_ || !s_->usable(why)) return false;
  State& s = *s_;
  // The encoder may still hold the last picture's buffer; this gives the frame a buffer of its own
  // before it is overwritten.
  if (int r = lib().av_frame_make_writable(s.picture.get()); r < 0) return s.fail("cannot reuse the picture", r, why);
  const uint8_t* src[1] = {bgra};
  const int srcStride[1] = {stride};
  lib().sws_scale(s.scale.get(), src, srcStride, 0, s.settings.height, s.picture->data, s.picture->linesize);
  s.picture->pts = s.frames++;
  if (int r = lib().avcodec_send_frame(s.video.get(), s.picture.get()); r < 0) return s.fail("cannot encode a picture", r, why);
  // Emptying the encoder after every send leaves it room for the next picture. Early calls may
  // yield no packet, since an encoder can hold pictures back.
  return s.drain(s.video.get(), s.videoStream, why);
}

bool ClipEncoder::addSound(const float* samples, size_t frames, std::string& why) {
  if (!s_ || !s_->usable(why)) return false;
  State& s = *s_;
  if (!s.audio) return true;
  s.pendingSound.insert(s.pendingSound.end(), samples, samples + 2 * frames);
  const auto frameSize = static_cast<size_t>(s.audio->frame_size);
  // With frames of 1024, 1500 stereo frames send one and leave 476 (952 floats) for the next call
  // or for `finish`. The test for 0, which means the encoder sets no size, keeps the loop from
  // running without end.
  while (frameSize > 0 && s.pendingSound.size() >= 2 * frameSize)
    if (!s.sendSound(static_cast<int>(frameSize), why)) return false;
  return true;
}

bool ClipEncoder::finish(std::string& why) {
  if (!s_ || !s_->usable(why)) return false;
  State& s = *s_;
  if (s.audio) {
    // What remains is less than a full frame when the encoder has a fixed size; it goes out as a
    // short last frame.
    if (!s.pendingSound.empty() && !s.sendSound(static_cast<int>(s.pendingSound.size() / 2), why)) return false;
    // A null frame tells the encoder that the input has ended, so the drain that follows gets
    // everything it still holds.
    lib().avcodec_send_frame(s.audio.get(), nullptr);
    if (!s.drain(s.audio.get(), s.audioStream, why)) return false;
  }
  lib().avcodec_send_frame(s.video.get(), nullptr);
  if (!s.drain(s.video.get(), s.videoStream, why)) return false;
  if (int r = lib().av_write_trailer(s.format.get()); r < 0) return s.fail("cannot end the clip", r, why);
  // The last bytes may still sit in the I/O buffer. They must be written, and the error checked,
  // before the commit, or a cut-off file could be put under the final name.
  lib().avio_flush(s.io.get());
  if (s.io->error < 0) return s.fail("cannot write the clip", s.io->error, why);
  s.finished = true;
  std::string outWhy;
  if (!s.out.commit(outWhy)) {
    s.failed = true;
    s.failure = why = outWhy;
    return false;
  }
  return true;
}

}  // namespace tumble
