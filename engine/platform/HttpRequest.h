#pragma once
// One HTTP GET, as its caller sees it: polled by the frame loop until `isDone`, then its status,
// body and error text. The body is empty on any failure (no answer, an error status, a body over
// the size cap, a refused certificate), which is all the game tests for.
#include <cstddef>
#include <string>

namespace tumble {

/// Limits of one request. The defaults are the game's: 10 s to connect, 30 s for everything,
/// 1 MiB of body.
struct HttpOptions {
  /// Seconds to establish the connection (TCP and TLS).
  double connectTimeout = 10;
  /// Seconds for the whole transfer, connection included.
  double totalTimeout = 30;
  /// A longer body fails the request.
  size_t maxBodyBytes = 1 << 20;
  /// A PEM file of certificates to trust in place of the system's (a private server, tests);
  /// empty: the system's store. Certificates and host names are verified either way.
  std::string trustedCertificates;
};

class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  /// True once the transfer has ended, well or not; the fields below are final then.
  bool isDone() const { return done_; }
  /// Done with a 2xx status and a body within the cap.
  bool succeeded() const { return done_ && error_.empty(); }
  /// The HTTP status of the last response, or 0 when none arrived.
  long status() const { return status_; }
  /// The body, byte for byte as served (no text conversion); empty unless `succeeded`.
  const std::string& body() const { return body_; }
  /// What went wrong, for the log; empty on success.
  const std::string& error() const { return error_; }

 private:
  friend class HttpClient;
  std::string url_;
  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace tumble
