/*
 * Turns the stored rows of a preferences table, each a key, a type name and a value, into typed
 * entries, by two routes. The normal route runs a query on an open SQLite database and stops at
 * the first sign of damage, keeping what it has read. The recovery route runs no query: it scans
 * leaf rows straight from the bytes of the file and its journal, then rebuilds one entry per key.
 * Both judge a value by the same conversion, list keys whose value doesn't fit their type apart
 * from the entries, and report trouble in the result.
 */
#include "engine/platform/PrefRows.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace tumble {

namespace {

// Copies the value by the storage class SQLite reports for this row, not by a declared column
// type. NULL takes the default branch and leaves the field as constructed.
SqliteField fieldOf(const SqliteStatement& row, int column) {
  SqliteField f;
  switch (row.columnType(column)) {
    case SQLITE_INTEGER:
      f.kind = SqliteField::Kind::Integer;
      f.integer = row.columnInt(column);
      break;
    case SQLITE_FLOAT:
      f.kind = SqliteField::Kind::Real;
      f.real = row.columnDouble(column);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      f.kind = row.columnType(column) == SQLITE_TEXT ? SqliteField::Kind::Text : SqliteField::Kind::Blob;
      f.bytes = row.columnText(column);
      break;
    default: break;
  }
  return f;
}

// A file given by name for reading: opened without blocking (a FIFO) and only when it is a regular
// file. Closed with the object.
struct ReadFile {
  int fd = -1;
  uint64_t size = 0;
  std::string why;
  // On failure fd stays -1 and why holds the reason; bytes() then gives an empty FileBytes, so a
  // caller that needs the file must test fd.
  explicit ReadFile(const std::filesystem::path& path) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
      why = std::strerror(errno);
    } else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      why = "not a regular file";
      ::close(fd);
      fd = -1;
    } else {
      size = static_cast<uint64_t>(st.st_size);
    }
  }
  ~ReadFile() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor a second time.
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  FileBytes bytes() const { return fd >= 0 ? FileBytes::ofDescriptor(fd, size) : FileBytes(); }
};

// Works on raw leaf rows, so one key can turn up several times, in any order. The result is marked
// damaged even when every row reads well.
PrefRows recoverFrom(const FileBytes& file, const FileBytes& journal) {
  PrefRows out;
  out.damaged = true;
  struct Found {
    int64_t rowid;
    PrefValue value;
  };
  std::unordered_map<std::string, Found> rows;
  std::vector<std::string> bad;
  scanSqliteLeafRows(file, journal, [&](const SqliteLeafRow& row) {
    // The table's rows are (key, type, value); the schema's and any other table's are not.
    if (row.fields.size() != 3) return;
    const SqliteField& key = row.fields[0];
    const SqliteField& type = row.fields[1];
    if (key.kind != SqliteField::Kind::Text || type.kind != SqliteField::Kind::Text) return;
    if (!prefTypeFromName(type.bytes)) return;
    std::optional<PrefValue> value = prefValueOf(type.bytes, row.fields[2]);
    if (!value) {
      bad.push_back(key.bytes);
      return;
    }
    // The copy with the highest rowid wins, whatever the scan order: rowids 9 then 3 for one key
    // keep 9. On equal rowids the first one met stays.
    auto [it, added] = rows.try_emplace(key.bytes, Found{row.rowid, *value});
    if (!added && row.rowid > it->second.rowid) it->second = Found{row.rowid, std::move(*value)};
  });
  std::vector<std::pair<int64_t, PrefEntry>> ordered;
  ordered.reserve(rows.size());
  // Map keys are const, so the key is copied while the value is moved out; the lookup of bad keys
  // below still needs the keys.
  for (auto& [key, found] : rows) ordered.push_back({found.rowid, PrefEntry{key, std::move(found.value)}});
  // The map has no order of its own; rowid order matches the normal read, and the key breaks ties
  // so the result is repeatable.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.key < b.second.key;
  });
  for (auto& [rowid, entry] : ordered) out.entries.push_back(std::move(entry));
  // A key counts as bad only when no readable copy of it was found.
  for (std::string& key : bad)
    if (!rows.count(key)) out.badKeys.push_back(std::move(key));
  return out;
}

}  // namespace

// Gives nothing for an unknown type name, a storage class that doesn't suit the type, or an Int
// outside 32 bits: 2147483648 is refused, not wrapped.
std::optional<PrefValue> prefValueOf(std::string_view typeName, const SqliteField& value) {
  std::optional<PrefType> type = prefTypeFromName(typeName);
  using Kind = SqliteField::Kind;
  if (type == PrefType::Int && value.kind == Kind::Integer) {
    if (value.integer >= std::numeric_limits<int32_t>::min() && value.integer <= std::numeric_limits<int32_t>::max())
      return PrefValue(static_cast<int32_t>(value.integer));
  } else if (type == PrefType::Float && value.kind == Kind::Real) {
    return PrefValue(static_cast<float>(value.real));
  } else if (type == PrefType::Float && value.kind == Kind::Integer) {
    // Whole numbers are accepted as floats, rounded where a float can't hold them: 16777217
    // becomes 16777216.
    return PrefValue(static_cast<float>(value.integer));
  } else if (type == PrefType::Float && value.kind == Kind::Null) {
    return PrefValue(std::numeric_limits<float>::quiet_NaN());  // SQLite stores NaN as NULL
  } else if (type == PrefType::String && (value.kind == Kind::Text || value.kind == Kind::Blob)) {
    return PrefValue(value.bytes);
  }
  return std::nullopt;
}

// Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
// 11, SQLITE_CORRUPT.
bool isDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefRows readPrefRows(SqliteDatabase& db) {
  PrefRows out;
  // Sorts an error into damaged or failed, never both, and returns the rows gathered so far with
  // it.
  auto fail = [&](int code) {
    if (out.why.empty()) out.why = db.errorMessage();
    if (isDamageCode(code) || isDamageCode(db.errorCode()))
      out.damaged = true;
    else
      out.failed = true;
    return out;
  };
  SqliteStatement select = db.prepare("SELECT rowid, key, type, value FROM prefs ORDER BY rowid");
  if (!select.valid()) return fail(db.errorCode());
  int rc;
  std::optional<int64_t> last;
  while ((rc = select.step()) == SQLITE_ROW) {
    // A sound table gives its rows in rising rowid order; a tree damaged into a loop would give
    // the same rows again and again.
    int64_t rowid = select.columnInt(0);
    // Rowids 4, 7, 4 stop here at the third row, with the first two kept.
    if (last && rowid <= *last) {
      out.damaged = true;
      out.why = "the rows are out of order after rowid " + std::to_string(*last);
      return out;
    }
    last = rowid;
    std::string key(select.columnText(1));
    if (std::optional<PrefValue> value = prefValueOf(select.columnText(2), fieldOf(select, 3)))
      out.entries.push_back({std::move(key), std::move(*value)});
    else
      out.badKeys.push_back(std::move(key));
  }
  // The loop also ends on an error, so only SQLITE_DONE means the whole table was read.
  if (rc != SQLITE_DONE) return fail(rc);
  return out;
}

PrefRows recoverPrefRows(const std::filesystem::path& file) noexcept {
  try {
    ReadFile main(file);
    if (main.fd < 0) {
      PrefRows out;
      out.failed = true;
      out.why = "cannot read " + file.string() + ": " + main.why;
      return out;
    }
    std::filesystem::path walPath = file;
    walPath += "-wal";
    // A journal that can't be opened is no error: it yields empty bytes and the main file is
    // scanned alone.
    ReadFile wal(walPath);
    return recoverFrom(main.bytes(), wal.bytes());
  } catch (const std::exception& e) {
    PrefRows out;
    out.failed = true;
    out.why = std::string("cannot recover the rows: ") + e.what();
    return out;
  }
}

PrefRows recoverPrefRowsFromBytes(std::string_view file, std::string_view journal) noexcept {
  try {
    return recoverFrom(FileBytes::ofMemory(file), FileBytes::ofMemory(journal));
  } catch (const std::exception& e) {
    PrefRows out;
    out.failed = true;
    out.why = std::string("cannot recover the rows: ") + e.what();
    return out;
  }
}

}  // namespace tumble
