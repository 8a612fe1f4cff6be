#pragma once
// Reading the rows of a preference file, also from a damaged one: where a page of the table can't
// be read, the scan seeks past it and goes on, so every row that can still be read is returned.
#include <string>
#include <vector>

#include "engine/platform/PrefValue.h"
#include "engine/platform/SqliteDatabase.h"

namespace tumble {

struct PrefRows {
  /// The readable rows, in the table's order.
  std::vector<PrefEntry> entries;
  /// Keys of rows whose stored type and value don't match (left in the file untouched).
  std::vector<std::string> badKeys;
  /// Part of the table could not be read: the file is damaged.
  bool damaged = false;
  /// The scan stopped on a failure that is no damage (a lock, a read error); nothing is certain.
  bool failed = false;
  /// SQLite's text for the first failure.
  std::string why;
};

/// Every readable row of the "prefs" table of `db` (key, type, value).
PrefRows readPrefRows(SqliteDatabase& db);

/// True for SQLite's result codes that mean a damaged or foreign file.
bool isDamageCode(int code);

}  // namespace tumble
