#pragma once
// Non-copyable owners of libcurl's easy (one transfer) and multi (a set of transfers driven
// without blocking) handles.
#include <curl/curl.h>

namespace tumble {

/// One transfer; cleaned up when destroyed. Remove it from its multi handle first.
class CurlEasy {
 public:
  CurlEasy();
  ~CurlEasy();
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;
  /// Null when libcurl could not make a handle.
  CURL* get() const { return handle_; }

 private:
  CURL* handle_;
};

/// A set of transfers; cleaned up when destroyed (after its easy handles are removed).
class CurlMulti {
 public:
  CurlMulti();
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;
  CURLM* get() const { return handle_; }

 private:
  CURLM* handle_;
};

}  // namespace tumble
