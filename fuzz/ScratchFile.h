#pragma once
// A file of the fuzzer's own, in a temporary folder made for this process and removed at its
// exit, that each input is written to whole: the readers under test take a file, as the game
// gives them one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tumble::fuzz {

inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("tumble-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratchFolder(), ec);
    });
    return d;
  }();
  return dir;
}

/// Writes `data` to `name` in the scratch folder and returns its path.
inline std::filesystem::path writeScratch(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path file = scratchFolder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace tumble::fuzz
