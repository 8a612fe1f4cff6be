/*
 * Loads FFmpeg's shared libraries at run time and fills a table of function pointers, so the
 * program starts without them installed. The work happens once, on the first use of `loaded`, and
 * its result, good or bad, is kept for the process. `load` reports that result and must have
 * succeeded before `calls` is used.
 */
#include "engine/video/FfmpegLibrary.h"

#include <dlfcn.h>

#include <cassert>
#include <mutex>

namespace tumble::ffmpeg {

namespace {

#define TUMBLE_STRINGIFY2(x) #x
// Two steps are needed: the outer macro expands its argument to the version number before the
// inner one quotes it. A single step would quote the macro's name.
#define TUMBLE_STRINGIFY(x) TUMBLE_STRINGIFY2(x)
// The libraries of the version the headers are, by the names their packages install.
constexpr const char* kCodec = "libavcodec.so." TUMBLE_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kFormat = "libavformat.so." TUMBLE_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kUtil = "libavutil.so." TUMBLE_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kScale = "libswscale.so." TUMBLE_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

struct Loaded {
  Calls calls;
  bool ok = false;
  std::string why;
};

Loaded loadAll() {
  Loaded out;
  struct Library {
    const char* file;
    void* handle;
  };
  // Never closed: the calls stay valid for the rest of the process.
  Library Codec{kCodec, nullptr}, Format{kFormat, nullptr}, Util{kUtil, nullptr}, Scale{kScale, nullptr};
  // The utility library goes first because the others depend on it, so its absence is reported
  // under its own name. RTLD_NOW makes unresolved symbols fail here and not at a later call.
  for (Library* l : {&Util, &Codec, &Format, &Scale}) {
    l->handle = dlopen(l->file, RTLD_NOW | RTLD_LOCAL);
    if (!l->handle) {
      const char* error = dlerror();
      out.why = std::string("cannot load FFmpeg's ") + l->file + (error ? std::string(": ") + error : std::string());
      return out;
    }
  }
// Expanded once per listed call. The pointer's type comes from the header's declaration, so it
// cannot drift from it, and the first missing name leaves `loadAll` with `ok` still false.
#define TUMBLE_FFMPEG_LOOKUP(library, name)                                                        \
  out.calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name));              \
  if (!out.calls.name) {                                                                           \
    out.why = std::string("FFmpeg's ") + library.file + " has no " #name;                          \
    return out;                                                                                    \
  }
  TUMBLE_FFMPEG_CALLS(TUMBLE_FFMPEG_LOOKUP)
#undef TUMBLE_FFMPEG_LOOKUP
  out.ok = true;
  return out;
}

Loaded& loaded() {
  // Initialisation of a local static is thread-safe, so threads that arrive together share one
  // load. A failure is not tried again.
  static Loaded l = loadAll();
  return l;
}

}  // namespace

// The pointer stays valid for the rest of the process. `why` is written only on failure.
const Calls* load(std::string& why) {
  Loaded& l = loaded();
  if (l.ok) return &l.calls;
  why = l.why;
  return nullptr;
}

const Calls& calls() {
  assert(loaded().ok && "ffmpeg::calls before a successful load");
  return loaded().calls;
}

}  // namespace tumble::ffmpeg
