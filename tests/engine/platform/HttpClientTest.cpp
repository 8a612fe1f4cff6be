/*
 * Runs real requests against a small server on the loopback address and checks what the client
 * reports for success, failure, timeout, cancelling and TLS. A request moves forward only while
 * the engine runs frames, so each test steps the engine and polls the shared request object until
 * it is done. Holding that object keeps the request alive, and letting go of it cancels it. Loops
 * are bounded by real time, because the server answers in its own time and not by frame count.
 */
#include "engine/platform/HttpClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tumble::test {
namespace {

using Request = std::shared_ptr<const HttpRequest>;

// Steps frames until the request is done, sleeping a little between frames so the loopback server
// gets its turn; gives up after `wallSeconds` of real time. Returns the frames stepped.
int framesUntilDone(Engine& engine, const Request& request, double wallSeconds = 20) {
  // The steady clock is used because a change of the system time cannot move it. Running out of
  // time is not reported here, so callers check isDone themselves.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  int frames = 0;
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    engine.runFrames(1);
    ++frames;
    if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return frames;
}

// A loopback port with nothing listening on it.
int closedPort() {
  // The port is left at 0, which lets the system pick a free one; getsockname then reads back
  // which it was. The socket never listens and is closed before returning, so a connection to that
  // port is refused unless something else takes it meanwhile.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// The port is checked in SetUp because a fatal assertion cannot be used in a constructor. The
// engine is declared first, so it is running before the shared client is fetched and is destroyed
// after the server.
struct HttpClientTest : ::testing::Test {
  void SetUp() override { ASSERT_NE(server.port(), 0) << "the loopback server did not start"; }
  Engine engine;
  LoopbackServer server;
  HttpClient& http = HttpClient::shared();
};

TEST_F(HttpClientTest, AGetRunsInTheFrameLoopAndDeliversStatusAndBody) {
  LogCapture log;
  Request request = http.get(server.url("/ok"));
  EXPECT_FALSE(request->isDone()) << "nothing happens before the next frame";
  EXPECT_EQ(http.pending(), 1u);
  framesUntilDone(engine, request);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->body(), R"({"onopen": 1.9, "timeshow": 30})");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(http.pending(), 0u);
  // A request that succeeds logs nothing; the failure test further down expects exactly one line.
  EXPECT_TRUE(log.lines().empty());
}

// Fetches from inside a coroutine, as game code would. The address is filled in after
// addComponent, which works because start() runs only once frames do.
class Fetcher : public Behaviour {
 public:
  std::string url;
  std::string text;
  bool finished = false;
  void start() override { startRoutine(fetch()); }
  Routine fetch() {
    // The local pointer lives in the coroutine's frame and so keeps the request from being
    // cancelled across the waits.
    Request request = HttpClient::shared().get(url);
    // Named, not a temporary: GCC 12 destroys a temporary lambda inside a co_await expression
    // twice, which would drop the request's count early.
    std::function<bool()> isDone = [request] { return request->isDone(); };
    co_await waitUntil(std::move(isDone));
    text = request->body();
    finished = true;
  }
};

TEST_F(HttpClientTest, ARoutineWaitsFrameByFrameForTheBody) {
  Fetcher& fetcher = SceneObject::create("Fetcher").addComponent<Fetcher>();
  fetcher.url = server.url("/ok");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fetcher.finished && std::chrono::steady_clock::now() < deadline) {
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(fetcher.finished);
  EXPECT_EQ(fetcher.text, R"({"onopen": 1.9, "timeshow": 30})");
}

TEST_F(HttpClientTest, BodiesWithinTheCapArriveByteForByte) {
  struct Case {
    const char* path;
    std::string body;
  };
  // The first body is 1 << 20 = 1048576 bytes, exactly the cap, so the limit itself is still
  // allowed. The binary one is given its length because it holds a zero byte, which would
  // otherwise cut the string short. A redirect is followed, and only the final status is seen.
  std::vector<Case> cases = {
      {"/exact", std::string(1 << 20, 'a')},
      {"/binary", std::string("\xff\xfe\x00\x80\x61\xc3\x28\xed\xa0\x80", 10)},
      {"/redirect", R"({"onopen": 1.9, "timeshow": 30})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Request request = http.get(server.url(c.path));
    framesUntilDone(engine, request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    // Compared inside EXPECT_TRUE so that a mismatch prints the size and not a megabyte of text.
    EXPECT_TRUE(request->body() == c.body) << request->body().size() << " bytes";
  }
}

TEST_F(HttpClientTest, EveryFailureEndsWithAnEmptyBodyAndOneLoggedLine) {
  struct Case {
    const char* name;
    std::string url;
    long status;
    const char* error;
  };
  // A status of 0 marks the rows where no HTTP answer arrives. A body that is too long keeps its
  // 200 but still counts as failed, whether or not the server gave its length. The fragments
  // "onnect" and "rotocol" leave out the first letter, so they match in either case.
  std::vector<Case> cases = {
      {"error status", server.url("/missing"), 404, "HTTP status 404"},
      {"body over 1 MiB with its length given", server.url("/big"), 200, "longer than 1048576 bytes"},
      {"body over 1 MiB without a length", server.url("/big-unsized"), 200, "longer than 1048576 bytes"},
      {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", 0, "onnect"},
      {"a local file", "file:///etc/hostname", 0, "rotocol"},
      {"not an address", "::not a url::", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Keeps the expected failures off the test output; the capture still receives them.
    log::setStderr(false);
    Request request = http.get(c.url);
    framesUntilDone(engine, request);
    log::setStderr(true);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->body(), "");
    // Rows without an expected status skip this check and are judged by their error text.
    if (c.status) {
      EXPECT_EQ(request->status(), c.status);
    }
    EXPECT_NE(request->error(), "");
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("http: GET " + c.url + " failed: " + request->error())) << log.lines()[0];
  }
}

TEST_F(HttpClientTest, ASilentServerNeverHoldsUpTheFrameLoopAndTimesOut) {
  Request waiting = http.get(server.url("/silent"));
  HttpOptions quick;
  // In seconds, and for this request alone; the one before keeps the default limit.
  quick.totalTimeout = 0.3;
  Request timed = http.get(server.url("/silent"), quick);

  log::setStderr(false);
  int frames = framesUntilDone(engine, timed);
  log::setStderr(true);
  ASSERT_TRUE(timed->isDone());
  // Each pass of the loop is one frame, so a client that blocked until its timeout would finish in
  // a single frame.
  EXPECT_GT(frames, 1) << "frames went on while the request waited";
  EXPECT_NE(timed->error().find("timed out"), std::string::npos) << timed->error();
  EXPECT_EQ(timed->body(), "");
  // No answer came before the limit, so there is no status to report.
  EXPECT_EQ(timed->status(), 0);

  // With the game's own 30 s limit the first one is still waiting; dropping it cancels it.
  EXPECT_FALSE(waiting->isDone());
  EXPECT_EQ(http.pending(), 1u);
  waiting.reset();
  // The client notices that the caller has let go only when the next frame runs, so the count is
  // checked after it.
  engine.runFrames(1);
  EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpClientShutdownTest, ARequestStillRunningWhenTheEngineGoesEndsAsCancelled) {
  LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  // Declared outside the inner block so that it outlives the engine, whose end is what finishes
  // the request.
  Request request;
  {
    Engine engine;
    request = HttpClient::shared().get(server.url("/silent"));
    // Two frames let the request get under way, so it is a running one that gets cancelled and not
    // one still waiting to start.
    engine.runFrames(2);
    EXPECT_FALSE(request->isDone());
  }
  // The engine has gone, but the result can still be read through the caller's own pointer.
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->body(), "");
  EXPECT_NE(request->error().find("cancelled"), std::string::npos);
}

TEST(HttpsTest, ASelfSignedCertificateIsRefusedAndTrustingItExplicitlyWorks) {
  TempDir tls;
  // Given a folder, the server speaks HTTPS, and its certificate can be read from cert.pem there
  // afterwards.
  LoopbackServer server(tls.path().string());
  ASSERT_NE(server.port(), 0) << "the HTTPS loopback server did not start";
  Engine engine;
  HttpClient& http = HttpClient::shared();

  log::setStderr(false);
  Request refused = http.get(server.url("/ok"));
  framesUntilDone(engine, refused);
  log::setStderr(true);
  ASSERT_TRUE(refused->isDone());
  EXPECT_FALSE(refused->succeeded());
  EXPECT_EQ(refused->body(), "");
  // The failure must name the certificate; a refused connection or a timeout would also fail but
  // would prove nothing about verification.
  EXPECT_NE(refused->error().find("certificate"), std::string::npos) << refused->error();

  // The same server passes once its certificate is the trusted one, so the refusal above was the
  // verification and not a broken TLS set-up.
  HttpOptions trusting;
  trusting.trustedCertificates = (tls.path() / "cert.pem").string();
  Request trusted = http.get(server.url("/ok"), trusting);
  framesUntilDone(engine, trusted);
  EXPECT_TRUE(trusted->succeeded()) << trusted->error();
  EXPECT_EQ(trusted->body(), R"({"onopen": 1.9, "timeshow": 30})");

  // A trusted certificate for another name is still refused: the host name is checked too.
  std::string byName = "https://localhost:" + std::to_string(server.port()) + "/ok";
  log::setStderr(false);
  // The options are those of the request that just passed, and only the host part of the address
  // differs, so the name is what gets it refused.
  Request wrongName = http.get(byName, trusting);
  framesUntilDone(engine, wrongName);
  log::setStderr(true);
  EXPECT_FALSE(wrongName->succeeded());
  EXPECT_EQ(wrongName->body(), "");
}

}  // namespace
}  // namespace tumble::test
