#pragma once
// Runs http_test_server.py for one test: it listens on 127.0.0.1 on a port the system picks (so
// tests in parallel never collide) and ends when this object goes (its stdin closes, and it is
// sent SIGTERM).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tumble::test {

class LoopbackServer {
 public:
  /// `tlsDir`: make a self-signed certificate there and speak HTTPS.
  explicit LoopbackServer(const std::string& tlsDir = "") : https_(!tlsDir.empty()) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[1]);
      close(out[0]);
      std::string script = TUMBLE_SOURCE_DIR "/tests/engine/platform/http_test_server.py";
      if (tlsDir.empty())
        execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
      else
        execlp("python3", "python3", script.c_str(), "--tls", tlsDir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    // The first line is the port; a server that has not said it in 20 s has failed.
    pollfd p{out[0], POLLIN, 0};
    std::string line;
    char c;
    while (poll(&p, 1, 20000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~LoopbackServer() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// 0 when the server did not start.
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  bool https_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace tumble::test
