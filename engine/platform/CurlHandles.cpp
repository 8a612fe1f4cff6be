#include "engine/platform/CurlHandles.h"

#include <cstdlib>

namespace tumble {

namespace {
// libcurl's global set-up must run once before any handle; it is never undone because other
// handles may still live in static objects at exit.
void initialiseCurlOnce() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}
}  // namespace

CurlEasy::CurlEasy() {
  initialiseCurlOnce();
  handle_ = curl_easy_init();
}

CurlEasy::~CurlEasy() {
  if (handle_) curl_easy_cleanup(handle_);
}

CurlMulti::CurlMulti() {
  initialiseCurlOnce();
  handle_ = curl_multi_init();
}

CurlMulti::~CurlMulti() {
  if (handle_) curl_multi_cleanup(handle_);
}

}  // namespace tumble
