#pragma once
// HTTP GET without threads: transfers run inside libcurl's multi interface and advance a little
// in each frame's first step, so the frame loop never waits for the network. TLS certificates and
// host names are verified; only http and https are spoken, and a redirect from https may only go
// to https.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/CurlHandles.h"
#include "engine/platform/HttpRequest.h"

namespace tumble {

class HttpClient : public EngineService {
 public:
  HttpClient();
  ~HttpClient() override;

  /// The client of the current engine (`Engine::current().service<HttpClient>()`).
  static HttpClient& shared();

  /// Starts a GET of `url`. The returned request is shared with the client until it is done; when
  /// every copy held by callers is dropped before that, the transfer is cancelled. A request that
  /// can't even start (no handle, a bad option) is returned done, with its error.
  std::shared_ptr<const HttpRequest> get(std::string url, const HttpOptions& options = {});
  /// Transfers not yet done.
  size_t pending() const { return transfers_.size(); }
  /// Advances every transfer without blocking and completes those that ended; failures log one
  /// line. The engine calls it at the start of each frame.
  void poll();

  void beginFrame() override { poll(); }

 private:
  struct Transfer;
  static size_t receive(char* data, size_t size, size_t count, void* transfer);
  void finish(Transfer& transfer, CURLcode result);
  void cancelAbandoned();

  CurlMulti multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tumble
