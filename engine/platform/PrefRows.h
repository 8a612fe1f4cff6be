#pragma once
// Reading the rows of a preference file: through SQLite for a sound file, and page by page without
// SQLite for a damaged one, keeping every row that is still whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefValue.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqliteLeafScan.h"

namespace tumble {

struct PrefRows {
  /// The readable rows, in the table's order.
  std::vector<PrefEntry> entries;
  /// Keys of rows whose stored type and value don't match (left in the file untouched).
  std::vector<std::string> badKeys;
  /// Part of the table could not be read: the file is damaged.
  bool damaged = false;
  /// The read stopped on a failure that is no damage (a lock, a read error); nothing is certain.
  bool failed = false;
  /// What went wrong first (SQLite's text, or the system's).
  std::string why;
};

/// Every row of the "prefs" table of `db` (key, type, value), read through SQLite. At the first
/// sign of damage the read stops with `damaged` set: `recoverPrefRows` reads such a file.
PrefRows readPrefRows(SqliteDatabase& db);

/// Every whole row of the preference table in the damaged file `file` and its journal (`file`-wal),
/// read page by page without trusting the file's tree (see SqliteLeafScan.h). `damaged` is set;
/// `failed` when the file can't be read at all. A key found in more than one row keeps the row
/// written last (the higher rowid). Never throws; memory and time grow with the file's size only.
PrefRows recoverPrefRows(const std::filesystem::path& file) noexcept;
/// The same over the bytes of a file and of its journal (empty when there is none).
PrefRows recoverPrefRowsFromBytes(std::string_view file, std::string_view journal = {}) noexcept;

/// The value of a preference row from its stored type's name and its value column; none when they
/// don't match (an int beyond 32 bits, a string stored as "int").
std::optional<PrefValue> prefValueOf(std::string_view typeName, const SqliteField& value);

/// True for SQLite's result codes that mean a damaged or foreign file.
bool isDamageCode(int code);

}  // namespace tumble
