/*
 * Wraps SQLite's C handles in owners and turns its failures into text. `open` stores the
 * connection that `exec`, `prepare` and `setBusyTimeout` assert on; `prepare` hands out statements
 * that are bound, stepped, read by column and reset for another run. Error text comes from the
 * live connection, or from the copy `open` saves before it drops a failed one.
 */
#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>
#include <utility>

namespace tumble {

namespace {

// SQLite says only "disk I/O error" or "unable to open database file"; the system's reason (a
// full disk, a file size limit, a read-only file system) is what the player can act on.
std::string withSystemReason(sqlite3* db, int code, std::string text) {
  // Extended codes keep the primary code in their low byte: 778 (SQLITE_IOERR_WRITE) & 0xff is 10,
  // SQLITE_IOERR.
  int primary = code & 0xff;
  if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_FULL) return text;
  int err = db ? sqlite3_system_errno(db) : 0;
  if (err != 0) text += std::string(" (") + std::strerror(err) + ")";
  return text;
}

// A file URI of `path`: the characters that a URI gives a meaning are escaped.
std::string fileUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    // '%' must be escaped too, or SQLite would decode a literal "%41" in a name as "A". '#' is
    // 0x23, so "a#b.db" becomes "file:a%23b.db".
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(c >> 4) & 0xf];
      uri += hex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left null, so one object alone finalises the handle; sqlite3_finalize ignores
// null.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this check a self-move would finalise the statement and then keep the dead pointer.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void SqliteStatement::bindText(int index, std::string_view text) {
  assert(stmt_ && "SqliteStatement::bindText: statement not prepared");
  // The length is passed along, so the view needs no terminating zero.
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindInt(int index, int64_t value) {
  assert(stmt_ && "SqliteStatement::bindInt: statement not prepared");
  sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
  assert(stmt_ && "SqliteStatement::bindDouble: statement not prepared");
  sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::step() {
  assert(stmt_ && "SqliteStatement::step: statement not prepared");
  return sqlite3_step(stmt_);
}

void SqliteStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings; without this call a parameter not bound again would reuse
  // its old value.
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::columnText(int column) const {
  // The text call comes first because it may convert the value to UTF-8, and the byte count must
  // be that of the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // An SQL NULL reads as an empty view, just like an empty string; `columnType` tells them apart.
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

SqliteDatabase::~SqliteDatabase() { close(); }

int SqliteDatabase::open(const std::filesystem::path& path, Mode mode) {
  close();
  openError_.clear();
  int rc;
  if (mode == Mode::Immutable) {
    // The query part is added after escaping, so its '?' keeps its meaning; SQLITE_OPEN_URI makes
    // SQLite parse the name as a URI.
    rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  }
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before `close`. SQLite leaves the
    // handle null when it can't allocate one, hence the fallback.
    openError_ = withSystemReason(db_, rc, db_ ? sqlite3_errmsg(db_) : sqliteErrorText(rc));
    close();
    return rc;
  }
  sqlite3_extended_result_codes(db_, 1);
  return SQLITE_OK;
}

void SqliteDatabase::close() {
  // Every statement is owned by a SqliteStatement that the owner destroys first; close_v2 would
  // otherwise keep the connection alive until they go.
  if (db_) sqlite3_close_v2(db_);
  // Null marks the database as closed and makes a second `close`, such as the destructor's, do
  // nothing.
  db_ = nullptr;
}

bool SqliteDatabase::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

int SqliteDatabase::exec(const char* sql) {
  assert(db_ && "SqliteDatabase::exec: database not open");
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::queryText(const char* sql) {
  // `stmt` is finalised on return, so the text is copied out of its column first.
  SqliteStatement stmt = prepare(sql);
  if (!stmt.valid() || stmt.step() != SQLITE_ROW) return {};
  return std::string(stmt.columnText(0));
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
  assert(db_ && "SqliteDatabase::prepare: database not open");
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    // SQL that holds only blanks or a comment compiles without error to a null handle, so it gives
    // an invalid statement as well.
    return {};
  }
  return SqliteStatement(stmt);
}

void SqliteDatabase::setBusyTimeout(int milliseconds) {
  assert(db_ && "SqliteDatabase::setBusyTimeout: database not open");
  sqlite3_busy_timeout(db_, milliseconds);
}

std::string SqliteDatabase::errorMessage() const {
  return db_ ? withSystemReason(db_, sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)) : openError_;
}

int SqliteDatabase::errorCode() const { return db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN; }

std::string sqliteErrorText(int code) { return sqlite3_errstr(code); }

}  // namespace tumble
