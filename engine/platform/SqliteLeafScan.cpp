#include "engine/platform/SqliteLeafScan.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace tumble {

namespace {

constexpr uint8_t kTableLeaf = 0x0d;
constexpr uint32_t kMinPageSize = 512;
constexpr uint32_t kMaxPageSize = 65536;
constexpr size_t kFileHeader = 100;   // the file's header, at the start of page 1
constexpr size_t kLeafHeader = 8;     // a leaf page's own header
constexpr size_t kJournalHeader = 32;
constexpr size_t kFrameHeader = 24;
// The first pages, at most this many bytes of them, show which page size a file was written with.
constexpr uint64_t kPageSizeSample = uint64_t{1} << 20;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

bool validPageSize(uint32_t size) { return size >= kMinPageSize && size <= kMaxPageSize && (size & (size - 1)) == 0; }

// SQLite's variable-length integer: up to nine bytes, the ninth with all eight bits. Reads within
// [at, end); none when it runs past the end.
std::optional<uint64_t> varint(const uint8_t* data, size_t& at, size_t end) {
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    uint8_t b = data[at++];
    if (i == 8) return v << 8 | b;
    v = v << 7 | (b & 0x7f);
    if (!(b & 0x80)) return v;
  }
  return v;
}

// Bytes a column of serial type `type` takes in a record's body; none for the reserved types.
std::optional<uint64_t> serialSize(uint64_t type) {
  static constexpr std::array<uint64_t, 10> kFixed = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (type < kFixed.size()) return kFixed[type];
  if (type < 12) return std::nullopt;
  return (type - 12) / 2;
}

// The part of a payload of `payload` bytes kept on its leaf page, the rest going to overflow
// pages, as the file format defines it for table leaves.
uint64_t localSize(uint64_t payload, uint32_t usable) {
  uint64_t most = usable - 35;
  if (payload <= most) return payload;
  uint64_t least = (uint64_t{usable} - 12) * 32 / 255 - 23;
  uint64_t k = least + (payload - least) % (usable - 4);
  return k <= most ? k : least;
}

// The pages of a write-ahead journal that its last whole commit holds, by page number.
struct Journal {
  uint32_t pageSize = 0;
  uint32_t databasePages = 0;  // the size of the database at the last commit
  std::unordered_map<uint32_t, uint64_t> frames;  // page number -> offset of its bytes
};

// SQLite's running check of the journal over 8-byte steps of `data`.
void journalCheck(const uint8_t* data, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t x0, x1;
    if (bigEndian) {
      x0 = be32(data + i);
      x1 = be32(data + i + 4);
    } else {
      std::memcpy(&x0, data + i, 4);
      std::memcpy(&x1, data + i + 4, 4);
    }
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

Journal readJournal(const FileBytes& wal) {
  Journal j;
  uint8_t header[kJournalHeader];
  if (wal.read(0, sizeof header, header) != sizeof header) return j;
  uint32_t magic = be32(header);
  if ((magic & ~1u) != 0x377f0682u || be32(header + 4) != 3007000) return j;
  bool bigEndian = magic & 1u;
  uint32_t pageSize = be32(header + 8);
  if (!validPageSize(pageSize)) return j;
  uint32_t s0 = 0, s1 = 0;
  journalCheck(header, 24, bigEndian, s0, s1);
  if (s0 != be32(header + 24) || s1 != be32(header + 28)) return j;
  j.pageSize = pageSize;
  std::unordered_map<uint32_t, uint64_t> pending;
  std::vector<uint8_t> frame(kFrameHeader + pageSize);
  for (uint64_t at = kJournalHeader; at + frame.size() <= wal.size(); at += frame.size()) {
    if (wal.read(at, frame.size(), frame.data()) != frame.size()) break;
    uint32_t page = be32(frame.data());
    if (page == 0 || std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
    journalCheck(frame.data(), 8, bigEndian, s0, s1);
    journalCheck(frame.data() + kFrameHeader, pageSize, bigEndian, s0, s1);
    if (s0 != be32(frame.data() + 16) || s1 != be32(frame.data() + 20)) break;
    pending[page] = at + kFrameHeader;
    if (uint32_t commit = be32(frame.data() + 4); commit != 0) {
      for (auto& [p, offset] : pending) j.frames[p] = offset;
      pending.clear();
      j.databasePages = commit;
    }
  }
  return j;
}

// The pages of the database as the file and its journal give them.
class Pages {
 public:
  Pages(const FileBytes& file, const FileBytes& wal, const Journal& journal, uint32_t pageSize, uint32_t count)
      : file_(file), wal_(wal), journal_(journal), journalUsed_(journal.pageSize == pageSize), pageSize_(pageSize),
        count_(count) {}
  uint32_t count() const { return count_; }
  bool inJournal(uint32_t page) const { return journalUsed_ && journal_.frames.count(page) > 0; }
  // Page `page` (from 1) into `buf`, zeros past what is there; returns the bytes that are there.
  size_t load(uint32_t page, std::vector<uint8_t>& buf) const {
    buf.assign(pageSize_, 0);
    if (page == 0 || page > count_) return 0;
    if (journalUsed_)
      if (auto it = journal_.frames.find(page); it != journal_.frames.end())
        return wal_.read(it->second, pageSize_, buf.data());
    return file_.read(uint64_t{page - 1} * pageSize_, pageSize_, buf.data());
  }

 private:
  const FileBytes& file_;
  const FileBytes& wal_;
  const Journal& journal_;
  bool journalUsed_;
  uint32_t pageSize_;
  uint32_t count_;
};

// Where a cell of a leaf page keeps its row.
struct Cell {
  size_t start = 0, end = 0;  // the cell's bytes on its page
  size_t payloadAt = 0;
  uint64_t payload = 0;       // the row's bytes, overflow included
  uint64_t local = 0;         // of them on this page
  int64_t rowid = 0;
  uint32_t overflow = 0;      // the first overflow page; 0 when none
};

enum class Shape { Good, Bad, Unknown };

// Whether the first `have` bytes of a payload of `payload` bytes begin a well-formed record: a
// header of serial types, none of them reserved, whose sizes add up to the payload. Unknown when
// the header runs past `have` (it is checked again once the payload is whole). `budget` is
// lowered by the header bytes read, so that a page of pointers into one long header costs no
// more than a page's worth of work.
Shape recordShape(const uint8_t* data, size_t have, uint64_t payload, size_t& budget) {
  size_t at = 0;
  std::optional<uint64_t> headerSize = varint(data, at, have);
  if (!headerSize) return have < payload ? Shape::Unknown : Shape::Bad;
  if (*headerSize < at || *headerSize > payload) return Shape::Bad;
  if (*headerSize > have) return Shape::Unknown;
  size_t end = static_cast<size_t>(*headerSize);
  if (end > budget) return Shape::Bad;
  budget -= end;
  uint64_t body = 0;
  while (at < end) {
    std::optional<uint64_t> type = varint(data, at, end);
    std::optional<uint64_t> size = type ? serialSize(*type) : std::nullopt;
    if (!size || *size > payload) return Shape::Bad;
    body += *size;
    if (body > payload) return Shape::Bad;
  }
  return *headerSize + body == payload ? Shape::Good : Shape::Bad;
}

// The columns of a whole, well-formed record.
std::vector<SqliteField> decodeRecord(const std::string& payload) {
  const auto* d = reinterpret_cast<const uint8_t*>(payload.data());
  size_t at = 0;
  size_t end = static_cast<size_t>(varint(d, at, payload.size()).value_or(0));
  std::vector<uint64_t> types;
  while (at < end) types.push_back(varint(d, at, end).value_or(0));
  std::vector<SqliteField> fields(types.size());
  size_t body = end;
  for (size_t i = 0; i < types.size(); ++i) {
    uint64_t type = types[i];
    size_t size = static_cast<size_t>(serialSize(type).value_or(0));
    const uint8_t* p = d + body;
    SqliteField& f = fields[i];
    if (type >= 1 && type <= 6) {
      uint64_t v = p[0] & 0x80 ? ~uint64_t{0} : 0;  // sign-extended
      for (size_t k = 0; k < size; ++k) v = v << 8 | p[k];
      f.kind = SqliteField::Kind::Integer;
      f.integer = static_cast<int64_t>(v);
    } else if (type == 7) {
      uint64_t v = 0;
      for (size_t k = 0; k < 8; ++k) v = v << 8 | p[k];
      f.kind = SqliteField::Kind::Real;
      std::memcpy(&f.real, &v, sizeof v);
    } else if (type == 8 || type == 9) {
      f.kind = SqliteField::Kind::Integer;
      f.integer = type == 9 ? 1 : 0;
    } else if (type >= 12) {
      f.kind = type % 2 ? SqliteField::Kind::Text : SqliteField::Kind::Blob;
      f.bytes.assign(reinterpret_cast<const char*>(p), size);
    }
    body += size;
  }
  return fields;
}

// The cells of a table-leaf page (its b-tree header at `base`) that lie within the page and begin
// a well-formed record, in the order of the page's pointers. Of cells that overlap, which no
// sound page has, the one that begins first is kept.
std::vector<Cell> leafCells(const std::vector<uint8_t>& page, size_t valid, size_t base, uint32_t usable,
                            uint64_t largestPayload) {
  std::vector<Cell> cells;
  size_t limit = std::min<size_t>(valid, usable);
  if (base + kLeafHeader > limit || page[base] != kTableLeaf) return cells;
  size_t count = std::min<size_t>(be16(&page[base + 3]), (limit - base - kLeafHeader) / 2);
  size_t budget = 4 * size_t{usable};
  for (size_t i = 0; i < count; ++i) {
    size_t slot = base + kLeafHeader + 2 * i;
    size_t at = be16(&page[slot]);
    if (at < slot + 2 || at >= limit) continue;
    Cell c;
    c.start = at;
    std::optional<uint64_t> payload = varint(page.data(), at, limit);
    std::optional<uint64_t> rowid = varint(page.data(), at, limit);
    if (!payload || !rowid || *payload > largestPayload) continue;
    c.payload = *payload;
    c.rowid = static_cast<int64_t>(*rowid);
    c.payloadAt = at;
    c.local = localSize(c.payload, usable);
    uint64_t end = at + c.local + (c.local < c.payload ? 4 : 0);
    if (end > limit) continue;
    c.end = static_cast<size_t>(end);
    if (c.local < c.payload) c.overflow = be32(&page[at + c.local]);
    if (recordShape(&page[at], static_cast<size_t>(c.local), c.payload, budget) == Shape::Bad) continue;
    cells.push_back(c);
  }
  std::vector<size_t> order(cells.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cells[a].start < cells[b].start; });
  std::vector<bool> keep(cells.size(), true);
  size_t reach = 0;
  for (size_t i : order) {
    if (cells[i].start < reach)
      keep[i] = false;
    else
      reach = cells[i].end;
  }
  std::vector<Cell> kept;
  for (size_t i = 0; i < cells.size(); ++i)
    if (keep[i]) kept.push_back(cells[i]);
  return kept;
}

size_t btreeHeaderAt(uint32_t page) { return page == 1 ? kFileHeader : 0; }

// What the file's header says, when it is a header.
struct Header {
  bool valid = false;
  uint32_t pageSize = 0;
  uint8_t reserved = 0;
};

Header readHeader(const FileBytes& file) {
  Header h;
  uint8_t bytes[kFileHeader];
  if (file.read(0, sizeof bytes, bytes) != sizeof bytes || std::memcmp(bytes, "SQLite format 3", 16) != 0) return h;
  uint32_t size = be16(bytes + 16);
  if (size == 1) size = kMaxPageSize;
  if (!validPageSize(size) || size - bytes[20] < 480) return h;
  h.valid = true;
  h.pageSize = size;
  h.reserved = bytes[20];
  return h;
}

uint64_t pagesOf(uint64_t bytes, uint32_t pageSize) { return (bytes + pageSize - 1) / pageSize; }

// The page size that reads the most cells out of the first pages of `file`: the header's, unless
// another reads more (a damaged header may name any size).
uint32_t guessPageSize(const FileBytes& file, const Header& header) {
  std::vector<uint32_t> candidates;
  if (header.valid) candidates.push_back(header.pageSize);
  if (!header.valid || header.pageSize != 4096) candidates.push_back(4096);  // SQLite's default
  for (uint32_t s = kMinPageSize; s <= kMaxPageSize; s *= 2)
    if (std::find(candidates.begin(), candidates.end(), s) == candidates.end()) candidates.push_back(s);
  uint64_t sample = std::min(file.size(), kPageSizeSample);
  uint32_t best = candidates.front();
  size_t bestCells = 0;
  std::vector<uint8_t> buf;
  for (size_t n = 0; n < candidates.size(); ++n) {
    uint32_t size = candidates[n];
    uint32_t usable = size - (header.valid && size == header.pageSize ? header.reserved : 0);
    uint64_t largest = pagesOf(std::min(file.size(), kMaxScanBytes), size) * usable;
    size_t cells = 0;
    for (uint64_t page = 1; page <= pagesOf(sample, size); ++page) {
      buf.assign(size, 0);
      size_t valid = file.read((page - 1) * size, size, buf.data());
      cells += leafCells(buf, valid, btreeHeaderAt(static_cast<uint32_t>(page)), usable, largest).size();
    }
    if (n == 0 || cells > bestCells) {
      best = size;
      bestCells = cells;
    }
  }
  return best;
}

// The pages of the file's free list, as page 1 gives it; none when the list does not add up to the
// count the header keeps (a damaged header must not hide pages that hold rows).
std::vector<bool> freePages(const Pages& pages, uint32_t usable) {
  std::vector<bool> free(pages.count() + size_t{1}, false);
  std::vector<uint8_t> buf;
  if (pages.load(1, buf) < kFileHeader || std::memcmp(buf.data(), "SQLite format 3", 16) != 0) return free;
  uint32_t trunk = be32(&buf[32]);
  uint64_t expected = be32(&buf[36]);
  uint64_t found = 0;
  auto mark = [&](uint32_t page) {
    if (page < 2 || page > pages.count() || free[page]) return false;
    free[page] = true;
    ++found;
    return true;
  };
  while (trunk != 0) {
    if (!mark(trunk) || pages.load(trunk, buf) < usable) return std::vector<bool>(free.size(), false);
    uint32_t leaves = be32(&buf[4]);
    if (leaves > usable / 4 - 2) return std::vector<bool>(free.size(), false);
    for (uint32_t i = 0; i < leaves; ++i)
      if (!mark(be32(&buf[8 + 4 * i]))) return std::vector<bool>(free.size(), false);
    trunk = be32(&buf[0]);
  }
  return found == expected ? free : std::vector<bool>(free.size(), false);
}

// The whole payload of `cell`: its bytes on the leaf page and those of its overflow pages. Every
// overflow page serves one cell at most (`used`), so a damaged file can't make one page count
// many times; none when a page of the chain is missing, used, free or a leaf of its own.
std::optional<std::string> wholePayload(const Cell& cell, const std::vector<uint8_t>& page, const Pages& pages,
                                        uint32_t usable, const std::vector<bool>& free, std::vector<bool>& used,
                                        std::vector<uint8_t>& buf) {
  std::string payload(reinterpret_cast<const char*>(&page[cell.payloadAt]), static_cast<size_t>(cell.local));
  uint64_t left = cell.payload - cell.local;
  uint32_t next = cell.overflow;
  while (left > 0) {
    if (next < 2 || next > pages.count() || used[next] || free[next]) return std::nullopt;
    used[next] = true;
    size_t there = pages.load(next, buf);
    // An overflow page begins with the number of the next one, far below 0x0d000000 here.
    if (buf[0] == kTableLeaf) return std::nullopt;
    size_t take = static_cast<size_t>(std::min<uint64_t>(left, usable - 4));
    if (there < 4 + take) return std::nullopt;
    payload.append(reinterpret_cast<const char*>(&buf[4]), take);
    left -= take;
    next = be32(&buf[0]);
  }
  return payload;
}

}  // namespace

FileBytes FileBytes::ofMemory(std::string_view bytes) {
  FileBytes b;
  b.memory_ = bytes;
  b.size_ = bytes.size();
  return b;
}

FileBytes FileBytes::ofDescriptor(int fd, uint64_t size) {
  FileBytes b;
  b.fd_ = fd;
  b.size_ = size;
  return b;
}

size_t FileBytes::read(uint64_t offset, size_t n, uint8_t* out) const {
  if (offset >= size_) return 0;
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
  if (fd_ < 0) {
    std::memcpy(out, memory_.data() + offset, n);
    return n;
  }
  size_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

SqliteScanReport scanSqliteLeafRows(const FileBytes& file, const FileBytes& journal,
                                    const std::function<void(const SqliteLeafRow&)>& row) {
  SqliteScanReport report;
  Journal wal = readJournal(journal);
  Header header = readHeader(file);
  uint32_t pageSize = wal.pageSize ? wal.pageSize : guessPageSize(file, header);
  report.pageSize = pageSize;
  report.pageSizeFromFile = wal.pageSize != 0 || (header.valid && header.pageSize == pageSize);
  uint32_t usable = pageSize - (header.valid && header.pageSize == pageSize ? header.reserved : 0);
  report.cutShort = file.size() > kMaxScanBytes;
  uint64_t count = wal.pageSize && wal.databasePages ? wal.databasePages : pagesOf(std::min(file.size(), kMaxScanBytes), pageSize);
  count = std::min(count, kMaxScanBytes / pageSize);
  Pages pages(file, journal, wal, pageSize, static_cast<uint32_t>(count));
  report.pages = count;
  uint64_t largestPayload = count * usable;

  std::vector<bool> free = freePages(pages, usable);
  std::vector<bool> used(count + 1, false);
  std::vector<uint8_t> buf, overflow;
  SqliteLeafRow out;
  for (uint32_t page = 1; page <= pages.count(); ++page) {
    if (pages.inJournal(page)) ++report.journalPages;
    if (free[page]) continue;
    size_t valid = pages.load(page, buf);
    std::vector<Cell> cells = leafCells(buf, valid, btreeHeaderAt(page), usable, largestPayload);
    if (buf[btreeHeaderAt(page)] == kTableLeaf) ++report.leafPages;
    for (const Cell& cell : cells) {
      std::optional<std::string> payload = wholePayload(cell, buf, pages, usable, free, used, overflow);
      size_t budget = payload ? payload->size() : 0;
      if (!payload || recordShape(reinterpret_cast<const uint8_t*>(payload->data()), payload->size(), payload->size(),
                                  budget) != Shape::Good) {
        ++report.brokenCells;
        continue;
      }
      out.rowid = cell.rowid;
      out.page = page;
      out.fields = decodeRecord(*payload);
      ++report.rows;
      row(out);
    }
  }
  return report;
}

}  // namespace tumble
