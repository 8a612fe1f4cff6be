#pragma once
// Non-copyable owners of an SQLite connection and of a prepared statement. Every call reports
// SQLite's result code; the caller decides what a failure means and logs it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tumble {

/// A prepared statement; finalised when destroyed. Must not outlive the database it came from.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool valid() const { return stmt_ != nullptr; }
  /// Parameters are numbered from 1. Text is copied by SQLite, so `text` may die after the call.
  void bindText(int index, std::string_view text);
  void bindInt(int index, int64_t value);
  void bindDouble(int index, double value);
  /// One step: SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  /// Makes the statement ready to run again and drops its bindings.
  void reset();

  /// Columns of the current row, numbered from 0. SQLite's fundamental type (SQLITE_INTEGER, ...).
  int columnType(int column) const;
  int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  /// Valid until the next step or reset.
  std::string_view columnText(int column) const;

 private:
  friend class SqliteDatabase;
  explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  sqlite3_stmt* stmt_ = nullptr;
};

/// One connection to a database file; closed when destroyed (after its statements).
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  /// `Immutable` reads the file as it is, with no locks and no journal: for a file nobody writes
  /// whose journal is empty, when even the journal's shared memory can't be made (a full disk).
  enum class Mode { ReadWrite, ReadOnly, Immutable };
  /// Opens `path`, for reading and writing (creating it when missing) or only for reading; returns
  /// SQLite's result code. On failure the connection is closed again and `errorMessage` says why.
  int open(const std::filesystem::path& path, Mode mode = Mode::ReadWrite);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  /// True when SQLite could only open the file for reading.
  bool isReadOnly() const;

  /// Runs SQL without parameters (schema, pragmas); returns SQLite's result code.
  int exec(const char* sql);
  /// The first column of the first row of `sql`, as text; empty when there is none or on error.
  std::string queryText(const char* sql);
  /// An invalid statement on error; `errorMessage` says why.
  SqliteStatement prepare(std::string_view sql);
  /// Milliseconds to wait for another connection's lock before a write gives up.
  void setBusyTimeout(int milliseconds);

  /// SQLite's text for the last failure of this connection (or of the last open), with the
  /// system's reason where SQLite knows it ("disk I/O error (No space left on device)").
  std::string errorMessage() const;
  /// Extended result code of the last failure.
  int errorCode() const;

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

/// SQLite's English text for a result code.
std::string sqliteErrorText(int code);

}  // namespace tumble
