#pragma once
// The real window under test: a private Xvfb display (a free display number, chosen by the server
// itself) with a window manager, the game started on it, real input events through xdotool and screen captures through
// xwd. Waiting here is on real time, since the window runs on the real clock: every wait polls for
// what it waits for and gives up after a bound, so a slow machine waits longer, never fails sooner.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tumble::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

/// A screen capture read from xwd's format (a 24- or 32-bit TrueColor image).
struct Capture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t bigEndian(const std::string& d, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

inline std::optional<Capture> readXwd(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string d = s.str();
  if (d.size() < 100) return std::nullopt;
  uint32_t headerSize = bigEndian(d, 0), width = bigEndian(d, 16), height = bigEndian(d, 20);
  uint32_t byteOrder = bigEndian(d, 28), bitsPerPixel = bigEndian(d, 44), bytesPerLine = bigEndian(d, 48);
  uint32_t colours = bigEndian(d, 76);
  size_t offset = headerSize + colours * 12;
  size_t bytes = bitsPerPixel / 8;
  if ((bytes != 3 && bytes != 4) || offset + static_cast<size_t>(height) * bytesPerLine > d.size()) return std::nullopt;
  Capture c;
  c.width = static_cast<int>(width);
  c.height = static_cast<int>(height);
  c.pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(&d[offset + y * bytesPerLine + x * bytes]);
      // Least significant byte first is blue, green, red.
      c.pixels[y * width + x] = byteOrder == 0 ? Rgb{p[2], p[1], p[0]} : Rgb{p[bytes - 3], p[bytes - 2], p[bytes - 1]};
    }
  return c;
}

/// Waits up to `seconds` of real time for `done`, looking every 50 ms.
inline bool waitFor(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

/// Runs `argv` with `env` added, returning its pid (-1 on failure). Standard output goes to `out`.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::filesystem::path& out = "/dev/null", int keepFd = -1) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
  }
  for (int i = 3; i < 256; ++i)
    if (i != keepFd) close(i);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

/// Sends SIGTERM and waits up to `seconds` for the exit; kills it after that. The exit code, or -1.
inline int stop(pid_t pid, double seconds = 10) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  bool exited = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
  if (!exited) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A private X server for one test.
class Xvfb {
 public:
  /// Starts the server with a screen of `w` x `h`; false (with `why`) when it cannot start.
  bool start(int w, int h, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                 {}, "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    // The server writes its display number once it takes connections.
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start (is the xvfb package installed?)";
      stop(pid_, 2);
      pid_ = -1;
      return false;
    }
    display_ = ":" + number;
    // A window manager, as on a desktop: full screen and resizing go through it.
    windowManager_ = spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_});
    if (!waitFor([&] { return x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
                 10)) {
      why = "the window manager (openbox) did not start";
      return false;
    }
    return true;
  }
  ~Xvfb() {
    stop(windowManager_, 5);
    stop(pid_, 5);
  }
  const std::string& display() const { return display_; }

  /// Runs a command of the X tools on this display and returns what it printed.
  std::string x(const std::string& command) const {
    std::string cmd = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

 private:
  pid_t pid_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
};

}  // namespace tumble::test
