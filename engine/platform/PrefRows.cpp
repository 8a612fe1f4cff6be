#include "engine/platform/PrefRows.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace tumble {

namespace {

std::optional<PrefValue> decode(const SqliteStatement& row) {
  std::optional<PrefType> type = prefTypeFromName(row.columnText(2));
  int column = row.columnType(3);
  if (type == PrefType::Int && column == SQLITE_INTEGER) {
    int64_t v = row.columnInt(3);
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return PrefValue(static_cast<int32_t>(v));
  } else if (type == PrefType::Float && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
    return PrefValue(static_cast<float>(row.columnDouble(3)));
  } else if (type == PrefType::Float && column == SQLITE_NULL) {
    return PrefValue(std::numeric_limits<float>::quiet_NaN());  // SQLite stores NaN as NULL
  } else if (type == PrefType::String && (column == SQLITE_TEXT || column == SQLITE_BLOB)) {
    return PrefValue(std::string(row.columnText(3)));
  }
  return std::nullopt;
}

// Whether a scan that seeks to `from` can read its first row (or finds none).
bool seekWorks(SqliteStatement& select, int64_t from) {
  select.reset();
  select.bindInt(1, from);
  int rc = select.step();
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The smallest rowid above `failed` from which a scan works again, found by doubling the distance
// and then halving it back: a damaged page covers a run of rowids, and seeks past it work.
std::optional<int64_t> nextReadableRowid(SqliteStatement& select, int64_t failed) {
  // Rowids span the whole 64-bit range, so distances from `failed` are counted unsigned.
  const uint64_t room = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - static_cast<uint64_t>(failed);
  auto at = [failed](uint64_t distance) { return static_cast<int64_t>(static_cast<uint64_t>(failed) + distance); };
  if (room == 0) return std::nullopt;
  uint64_t bad = 0, good = 1;
  while (!seekWorks(select, at(good))) {
    bad = good;
    if (good > room / 2) return std::nullopt;
    good *= 2;
  }
  while (good - bad > 1) {
    uint64_t mid = bad + (good - bad) / 2;
    (seekWorks(select, at(mid)) ? good : bad) = mid;
  }
  return at(good);
}

}  // namespace

bool isDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefRows readPrefRows(SqliteDatabase& db) {
  PrefRows out;
  auto fail = [&](int code) {
    if (out.why.empty()) out.why = db.errorMessage();
    if (isDamageCode(code) || isDamageCode(db.errorCode()))
      out.damaged = true;
    else
      out.failed = true;
  };
  SqliteStatement select = db.prepare("SELECT rowid, key, type, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid");
  if (!select.valid()) {
    fail(db.errorCode());
    return out;
  }
  std::optional<int64_t> from = std::numeric_limits<int64_t>::min();
  while (from) {
    select.reset();
    select.bindInt(1, *from);
    int rc;
    int64_t failedAt = *from;
    while ((rc = select.step()) == SQLITE_ROW) {
      int64_t rowid = select.columnInt(0);
      std::string key(select.columnText(1));
      if (std::optional<PrefValue> value = decode(select))
        out.entries.push_back({std::move(key), std::move(*value)});
      else
        out.badKeys.push_back(std::move(key));
      if (rowid == std::numeric_limits<int64_t>::max()) return out;
      failedAt = rowid + 1;
    }
    if (rc == SQLITE_DONE) break;
    fail(rc);
    if (out.failed) break;
    from = nextReadableRowid(select, failedAt);
  }
  return out;
}

}  // namespace tumble
