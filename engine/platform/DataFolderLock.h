#pragma once
// The lock of a data folder, held by the one game process that uses the folder's saved progress:
// two games on one folder would each write back their own copy of the coins and counters. The
// lock is the file "tumble.lock" in the folder, locked with flock for the life of this object, so
// it goes with the process however that ends; the file holds the holder's process id. Only a
// regular file of the folder itself locks: a link or anything else there is refused, never
// followed or worked around.
#include <filesystem>
#include <string>

namespace tumble {

class DataFolderLock {
 public:
  /// Name of the lock file inside the data folder.
  static constexpr const char* kFileName = "tumble.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  enum class Result {
    Held,     ///< this object holds the lock now
    Busy,     ///< another process (or another lock object) holds it; `why` names it
    Unusable  ///< the lock file can't be made or is no file of the folder's own (a folder, a link,
              ///< a device); `why` says why
  };
  /// Takes the lock of `dataDir` without waiting. Releases any lock held before.
  Result acquire(const std::filesystem::path& dataDir, std::string& why);
  void release();
  bool held() const { return fd_ >= 0; }

  /// True while another process holds the lock of `dataDir`; `holder` names it ("process 1234").
  static bool isHeld(const std::filesystem::path& dataDir, std::string* holder = nullptr);

 private:
  int fd_ = -1;
};

}  // namespace tumble
