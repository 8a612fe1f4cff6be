#pragma once
// Reading the rows of a damaged SQLite file page by page, without SQLite and without trusting the
// file, the way SQLite's own recovery works: every table-leaf page found anywhere in the file is
// read cell by cell, and every row whose bytes are all there is handed on, whatever the damaged
// pages above it say. The write-ahead journal's committed pages are laid over the file's.
//
// Nothing in the file is trusted for a size: every length is checked against the page and the
// file, each overflow page serves one row at most, and the file is read once (plus a look at its
// first pages for each possible page size), so memory stays within a page and the rows handed on,
// and time within a pass over the file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

/// The bytes of a file, from memory or read on demand from an open descriptor.
class FileBytes {
 public:
  static FileBytes ofMemory(std::string_view bytes);
  /// `fd` stays owned by the caller and must stay open while this is used.
  static FileBytes ofDescriptor(int fd, uint64_t size);
  FileBytes() = default;

  uint64_t size() const { return size_; }
  /// Copies up to `n` bytes at `offset` into `out`; returns how many were there.
  size_t read(uint64_t offset, size_t n, uint8_t* out) const;

 private:
  std::string_view memory_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

/// One column of a row as the file stores it.
struct SqliteField {
  enum class Kind { Null, Integer, Real, Text, Blob };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;  // of a text or a blob
};

struct SqliteLeafRow {
  int64_t rowid = 0;
  uint32_t page = 0;  // the page of its cell
  std::vector<SqliteField> fields;
};

/// What a scan found, for the log.
struct SqliteScanReport {
  uint32_t pageSize = 0;      // 0 when the file holds no page at all
  bool pageSizeFromFile = false;  // the header (or the journal) gave it; else it was found by trying
  uint64_t pages = 0;         // pages of the database, the journal's included
  uint64_t journalPages = 0;  // pages taken from the journal
  uint64_t leafPages = 0;     // table-leaf pages read
  uint64_t rows = 0;          // rows handed on
  uint64_t brokenCells = 0;   // cells of leaf pages whose row is not whole
  bool cutShort = false;      // the file is larger than a scan reads (`kMaxScanBytes`)
};

/// The largest part of a file a scan reads; a preference file is a few megabytes at most.
inline constexpr uint64_t kMaxScanBytes = uint64_t{1} << 30;

/// Calls `row` for every whole row of every table-leaf page of the database `file`, with the
/// write-ahead journal `journal` (empty when there is none) laid over it, in page order. Pages on
/// the file's free list (kept from deleted rows) are skipped while the header's list checks out.
/// Throws only what `row` throws (and std::bad_alloc).
SqliteScanReport scanSqliteLeafRows(const FileBytes& file, const FileBytes& journal,
                                    const std::function<void(const SqliteLeafRow&)>& row);

}  // namespace tumble
