#pragma once
// The persistent key-value preference store: 32-bit integers, floats and strings under string
// keys. Reads are served from memory; every write is committed to an SQLite file (WAL journal,
// full sync) before it returns, so a process killed at any moment loses no write that returned;
// writes made inside one `together` return, and are committed, together.
//
// Before `open` (and when `open` fails) the store works in memory only, which is what tests of
// game code use. A damaged file gives up every row that is still whole (read page by page, see
// `recoverPrefRows`) to a fresh file and is moved aside to "prefs.db.broken-<time>", kept; a
// foreign SQLite file is moved aside. A file that can be
// read but not written is loaded and the store runs read-only. Another process writing the same
// file (`tumble prefs set` while the game runs) is not seen until the next `open`; `DataFolderLock`
// keeps a second game off the folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/PrefValue.h"
#include "engine/platform/SqliteDatabase.h"

namespace tumble {

class Prefs : public EngineService {
 public:
  /// Name of the database file inside the data folder.
  static constexpr std::string_view kFileName = "prefs.db";

  Prefs();
  ~Prefs() override;

  /// The store of the current engine (`Engine::current().service<Prefs>()`).
  static Prefs& shared();
  /// $XDG_DATA_HOME/tumble, else ~/.local/share/tumble.
  static std::filesystem::path defaultDataDir();

  /// Opens (creating when missing) `dataDir`/prefs.db and loads it, replacing what memory held.
  /// Returns true when from then on writes go to the file. Otherwise one log line says why:
  /// - the folder can't be used, or prefs.db is no regular file: the store keeps what memory held;
  /// - the file can be read but not written (a read-only file or folder, a full disk): its values
  ///   are loaded and the store runs read-only (`isReadOnly`), writes staying in memory.
  bool open(const std::filesystem::path& dataDir);
  /// Loads `dataDir`/prefs.db for reading only, creating, repairing and moving nothing: a damaged
  /// file gives the rows that can be read and one log line. Writes then stay in memory. Returns
  /// false, with one log line, when an existing file could not be read at all.
  bool openForReading(const std::filesystem::path& dataDir);
  /// Closes the file; values stay readable and later writes stay in memory.
  void close();
  /// True while writes go to a file.
  bool isOpen() const { return db_.isOpen(); }
  /// True when the values were loaded from a file that writes can't reach.
  bool isReadOnly() const { return readOnly_; }
  /// Runs `writes` and commits every write they make to the file together when they return: one
  /// sync of the disk instead of one per write (a run's end updates a dozen counters). A kill
  /// while `writes` run loses all of them; once this returns they are kept. Nested calls join
  /// the outer one; without a file the writes simply run.
  void together(const std::function<void()>& writes);
  /// Writes since `open` that were meant for the file and did not reach it (see `set`).
  int unsavedWrites() const { return unsavedWrites_; }
  /// Commits that reached the file since the store was made, each one sync of the disk: one per
  /// write, or one per `together` that wrote anything. A value set to what the file holds
  /// already writes nothing.
  int syncs() const { return syncs_; }
  /// What the last `open` did with a damaged or foreign file, so that the player can be told.
  struct Repair {
    bool damaged = false;  // else the file was another program's
    size_t recovered = 0;  // entries kept from it
    std::filesystem::path movedTo;
  };
  /// Set when the last `open` moved the file aside (its rows recovered into a fresh store).
  const std::optional<Repair>& repair() const { return repair_; }
  /// The database file, or empty when not open.
  const std::filesystem::path& filePath() const { return file_; }

  /// The value under `key`, or `def` when absent or stored as another type.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string def = "") const;
  /// The stored value, or null; valid until the next write to this key.
  const PrefValue* find(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  /// Stores `value` under `key`, replacing any value of any type. Returns false when a write meant
  /// for the file did not reach it (it failed, with one log line; or the last `open` failed or
  /// runs read-only); memory holds the value regardless.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool set(std::string_view key, PrefValue value);
  /// Removes `key` if present; false as for `set`.
  bool deleteKey(std::string_view key);
  /// Removes every key; false as for `set`.
  bool deleteAll();
  /// Every write is durable already; this folds the journal into the main file.
  bool save();

  /// Every entry, ordered by key (bytewise).
  std::vector<PrefEntry> entries() const;
  size_t size() const { return values_.size(); }

 private:
  enum class OpenResult { Ok, Damaged, Foreign, Failed };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

  OpenResult inspectFile(const std::filesystem::path& file, std::string& why);
  OpenResult openFile(const std::filesystem::path& file, Map& loaded, std::string& why);
  bool replaceFile(const std::filesystem::path& file, OpenResult kind, const std::string& why);
  bool loadReadOnly(const std::filesystem::path& file, const std::string& why);
  void useReadOnly(Map values, const std::string& line);
  void closeFile();
  bool write(std::string_view key, const PrefValue& value);
  bool runWrite(SqliteStatement& stmt, std::string_view what);
  bool unsaved();

  Map values_;
  // The statements are declared after the database so that they are finalised first.
  SqliteDatabase db_;
  SqliteStatement upsert_, remove_, removeAll_;
  std::filesystem::path file_;
  std::optional<Repair> repair_;
  bool readOnly_ = false;
  // `open` was asked for a file and writes can't reach it.
  bool savesLost_ = false;
  int unsavedWrites_ = 0;
  bool together_ = false;  // inside `together`, which commits
  int togetherWrites_ = 0;  // writes of the open `together`
  int syncs_ = 0;
};

}  // namespace tumble
