/*
 * Runs HTTP GETs through one libcurl multi handle. get starts a Transfer and returns its shared
 * HttpRequest at once; poll must then be called repeatedly, since it drives libcurl, which passes
 * body bytes to receive, and hands each completed transfer to finish to fill in the request.
 * libcurl holds raw pointers into a Transfer, so its easy handle leaves the multi handle before
 * the Transfer is destroyed.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

// State of one running GET. It stays at one heap address because libcurl keeps pointers to it and
// to errorText, which must not move when transfers_ grows.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  CurlEasy easy;
  std::string received;
  size_t maxBody = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Raised to at least 1 ms, because libcurl reads 0 as its default time-out or as none: 0 gives 1
// and 2.5 gives 2500.
long milliseconds(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); }

std::string tooLargeText(size_t maxBody) { return "the body is longer than " + std::to_string(maxBody) + " bytes"; }

// Sets every option even after one fails and returns whether all were accepted. The transfer
// pointer is stored twice: for receive as its user data, and for poll as the handle's private
// pointer.
bool configure(CURL* easy, const std::string& url, const HttpOptions& o, void* transfer, char* errorText,
               size_t (*receive)(char*, size_t, size_t, void*)) {
  bool secure = url.rfind("https:", 0) == 0;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  // A redirect must not silently drop TLS.
  ok &= curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!o.trustedCertificates.empty())
    ok &= curl_easy_setopt(easy, CURLOPT_CAINFO, o.trustedCertificates.c_str()) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(o.connectTimeout)) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(o.totalTimeout)) == CURLE_OK;
  // Stops a body whose announced length is over the limit; receive counts the bytes that arrive,
  // which covers replies that announce none.
  ok &= curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes)) == CURLE_OK;
  // Time-outs by signal are unsafe in a program with other threads (audio, say).
  ok &= curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_USERAGENT, "tumble") == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer) == CURLE_OK;
  ok &= curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer) == CURLE_OK;
  return ok;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // Requests that callers still hold are marked done with an error, so nobody waits on them for
  // ever.
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_.get(), t->easy.get());
    t->request->error_ = "cancelled: the engine shut down";
    t->request->done_ = true;
  }
}

HttpClient& HttpClient::shared() { return Engine::current().service<HttpClient>(); }

std::shared_ptr<const HttpRequest> HttpClient::get(std::string url, const HttpOptions& options) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<HttpRequest>(std::move(url));
  transfer->maxBody = options.maxBodyBytes;
  // The url parameter has been moved from, so the address is read from the request.
  const std::string& address = transfer->request->url();
  std::shared_ptr<HttpRequest> request = transfer->request;

  const char* failure = nullptr;
  if (!multi_.get() || !transfer->easy.get())
    failure = "libcurl could not make a handle";
  else if (!configure(transfer->easy.get(), address, options, transfer.get(), transfer->errorText, &receive))
    failure = "libcurl refused an option";
  else if (curl_multi_add_handle(multi_.get(), transfer->easy.get()) != CURLM_OK)
    failure = "libcurl could not start the transfer";
  // A failed start is reported through the returned request, which is already done, so callers
  // check one place for errors. The Transfer is dropped without entering transfers_.
  if (failure) {
    request->error_ = failure;
    request->done_ = true;
    logLine("http: GET " + address + " failed: " + failure);
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

size_t HttpClient::receive(char* data, size_t size, size_t count, void* userData) {
  auto& t = *static_cast<Transfer*>(userData);
  size_t n = size * count;
  // With a limit of 10 and 8 bytes received, a chunk of 2 still fits, while one of 4 is refused
  // whole.
  if (t.received.size() + n > t.maxBody) {
    t.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t.received.append(data, n);
  return n;
}

void HttpClient::cancelAbandoned() {
  std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) {
    // A count of 1 means that only the Transfer still holds the request, so nobody is left to read
    // the result.
    if (t->request.use_count() > 1) return false;
    curl_multi_remove_handle(multi_.get(), t->easy.get());
    return true;
  });
}

void HttpClient::poll() {
  if (transfers_.empty()) return;
  cancelAbandoned();
  int running = 0;
  if (CURLMcode rc = curl_multi_perform(multi_.get(), &running); rc != CURLM_OK) {
    logLine(std::string("http: libcurl failed to advance the transfers: ") + curl_multi_strerror(rc));
    // The transfers stay listed, so the next poll tries again.
    return;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* done = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
    // Copied out first, because msg is no longer valid once its handle is removed.
    CURLcode result = msg->data.result;
    curl_multi_remove_handle(multi_.get(), msg->easy_handle);
    finish(*done, result);
    // Erased only after finish, which still works on the Transfer.
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) { return t.get() == done; });
  }
}

void HttpClient::finish(Transfer& t, CURLcode result) {
  HttpRequest& r = *t.request;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &r.status_);
  if (result == CURLE_OK && r.status_ >= 200 && r.status_ < 300) {
    r.body_ = std::move(t.received);
  } else if (result == CURLE_OK) {
    r.error_ = "HTTP status " + std::to_string(r.status_);
  } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    // Refusing a chunk in receive reaches this point as a plain write error; the flag lets the
    // message name the size limit instead.
    r.error_ = tooLargeText(t.maxBody);
  } else {
    // libcurl may leave the buffer empty, and then the general text for the code is used.
    r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
  }
  r.done_ = true;
  if (!r.error_.empty()) logLine("http: GET " + r.url_ + " failed: " + r.error_);
}

}  // namespace tumble
