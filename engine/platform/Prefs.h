#pragma once
// The persistent key-value preference store: 32-bit integers, floats and strings under string
// keys. Reads are served from memory; every write is committed to an SQLite file (WAL journal,
// full sync) before it returns, so a process killed at any moment loses no write that returned.
//
// Before `open` (and when `open` fails) the store works in memory only, which is what tests of
// game code use. A damaged or foreign file is moved aside to "prefs.db.broken-<time>" and the store
// starts empty. Another process writing the same file (`tumble prefs set` while the game runs) is
// not seen until the next `open`.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/PrefValue.h"
#include "engine/platform/SqliteDatabase.h"

namespace tumble {

struct PrefEntry {
  std::string key;
  PrefValue value;
};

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
  /// Returns false, with one log line saying why, when the folder can't be created or the file
  /// can't be written; the store then keeps working in memory with what it held.
  bool open(const std::filesystem::path& dataDir);
  /// Closes the file; values stay readable and later writes stay in memory.
  void close();
  /// True while writes go to a file.
  bool isOpen() const { return db_.isOpen(); }
  /// The database file, or empty when not open.
  const std::filesystem::path& filePath() const { return file_; }

  /// The value under `key`, or `def` when absent or stored as another type.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string def = "") const;
  /// The stored value, or null; valid until the next write to this key.
  const PrefValue* find(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  /// Stores `value` under `key`, replacing any value of any type. Returns false (and logs one line)
  /// only when the file is open and the write to it failed; memory holds the value regardless.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool set(std::string_view key, PrefValue value);
  /// Removes `key` if present; false only when the file write failed.
  bool deleteKey(std::string_view key);
  /// Removes every key; false only when the file write failed.
  bool deleteAll();
  /// Every write is durable already; this folds the journal into the main file.
  bool save();

  /// Every entry, ordered by key (bytewise).
  std::vector<PrefEntry> entries() const;
  size_t size() const { return values_.size(); }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

  OpenResult inspectFile(const std::filesystem::path& file, std::string& why);
  OpenResult openFile(const std::filesystem::path& file, Map& loaded, std::string& why);
  OpenResult loadRows(Map& loaded, std::string& why);
  void closeFile();
  bool write(std::string_view key, const PrefValue& value);
  bool runWrite(SqliteStatement& stmt, std::string_view what);

  Map values_;
  // The statements are declared after the database so that they are finalised first.
  SqliteDatabase db_;
  SqliteStatement upsert_, remove_, removeAll_;
  std::filesystem::path file_;
};

}  // namespace tumble
