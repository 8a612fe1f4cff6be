/*
 * Keeps preferences in a hash map that answers the reads and mirrors changes into an SQLite
 * database. `open` first probes the file through a separate read-only connection, then opens it
 * for writing; a damaged or foreign file goes to `replaceFile`, and one that can't be written goes
 * to `loadReadOnly`. The setters change the map first and then pass through `write` and
 * `runWrite`, so memory holds a value even when the disk refuses it. `savesLost_` and
 * `unsavedWrites_` carry the outcome between calls: they decide what a write without a file
 * returns and whether an unchanged value may skip the disk.
 */
#include "engine/platform/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/platform/PrefRows.h"

namespace tumble {

namespace {

// `value` has no declared type, so SQLite applies no conversion to what is bound: the string "42"
// stays text and still matches its type name when read back. IF NOT EXISTS leaves an existing
// table as it is, which is why `inspectFile` checks the shape beforehand.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";

// Another process (the `tumble prefs` command) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// Keys may be long (tests store 1 MB ones); log lines show a readable head.
std::string shortKey(std::string_view key) {
  // Counted in bytes: a key of 60 is shown whole, one of 61 shows its first 60 followed by dots
  // inside the quotes.
  constexpr size_t kMax = 60;
  std::string out = "'";
  out.append(key.substr(0, kMax));
  out.append(key.size() > kMax ? "...'" : "'");
  return out;
}

// Moves `file` and its journal files aside; the journal of a damaged file must not be replayed
// into the fresh one. Returns the new name of the main file, or empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".broken-" + utcStamp();
  std::string target = base;
  std::error_code ec;
  // A rename would silently replace an existing file of that name, so a second move within the
  // same stamp tries "-1", then "-2", until the name is free.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    why = "cannot move it aside: " + ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file.string() + suffix;
    // The suffix goes after the new name (prefs.db.broken-<stamp>-wal), because SQLite finds a
    // journal by appending "-wal" to its database's name. The moved file thus keeps the writes
    // that were only in its journal.
    if (fs::exists(journal, ec)) fs::rename(journal, target + suffix, ec);
    if (ec) {
      why = "cannot move " + journal.string() + " aside: " + ec.message();
      return {};
    }
  }
  return target;
}

// What `file` is when it is there but no regular file (a link is followed: a link to /dev/null
// is a device); empty otherwise. SQLite would block on a FIFO and fail on the others with no
// more than "disk I/O error".
std::string nonFileKind(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  switch (st.type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    // `none` means the status could not be read. It passes as usable here, so that the later steps
    // meet the error and report its text.
    case fs::file_type::none: return {};
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "no regular file";
  }
}

// Logs the rows of the file that hold a type and value that don't match.
void logBadKeys(const PrefRows& rows) {
  for (const std::string& key : rows.badKeys)
    logLine("prefs: ignoring the unreadable entry " + shortKey(key) + " of the preference file");
}

// The rows of `file` read through a read-only connection, which leaves the file and its journal
// as they are (closing the last writable connection deletes the journal). A file found damaged on
// the way is read again page by page.
PrefRows readFileRows(const std::filesystem::path& file) {
  SqliteDatabase db;
  PrefRows rows;
  // Three ways out of this first attempt: damage goes to the page reader, a full read returns at
  // once, and any other failure falls through to the immutable attempt below.
  if (db.open(file, SqliteDatabase::Mode::ReadOnly) == SQLITE_OK) {
    rows = readPrefRows(db);
    if (rows.damaged) return recoverPrefRows(file);
    if (!rows.failed) return rows;
  } else {
    rows.failed = true;
    rows.why = db.errorMessage();
  }
  // A reader needs the journal's shared memory, which a full disk can't hold; with an empty
  // journal the file alone holds everything.
  std::error_code ec;
  std::filesystem::path journal = file.string() + "-wal";
  // An immutable connection ignores the journal, so with a journal that holds data it would show
  // old values as if they were current. The first failure is returned instead.
  if (std::filesystem::exists(journal, ec) && std::filesystem::file_size(journal, ec) > 0) return rows;
  if (db.open(file, SqliteDatabase::Mode::Immutable) != SQLITE_OK) return rows;
  rows = readPrefRows(db);
  return rows.damaged ? recoverPrefRows(file) : rows;
}

std::string entriesText(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

Prefs::Prefs() = default;
Prefs::~Prefs() { closeFile(); }

Prefs& Prefs::shared() { return Engine::current().service<Prefs>(); }

// HOME comes first, then the user database when HOME is unset or empty, and last the current
// folder, so the result is never just a path relative to nothing known.
std::filesystem::path Prefs::defaultDataDir() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "tumble";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / ".local" / "share" / "tumble";
}

bool Prefs::open(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  // Resets the flags and counters of the previous file but not `values_`, so the early exits below
  // keep what memory held.
  closeFile();
  repair_.reset();
  auto memoryOnly = [&](const std::string& why) {
    logLine("prefs: " + why + "; progress is kept in memory only and will not be saved");
    // Set after `closeFile`, which clears it. From here each write returns false and is counted in
    // `unsavedWrites_`.
    savesLost_ = true;
    return false;
  };
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return memoryOnly("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  if (!fs::is_directory(dataDir, ec)) return memoryOnly("the data folder " + dataDir.string() + " is not a folder");

  fs::path file = dataDir / kFileName;
  if (std::string kind = nonFileKind(file); !kind.empty())
    return memoryOnly(file.string() + " is " + kind + ", not a preference file");
  std::string why;
  Map loaded;
  // The probe has to come before `openFile`, which switches the journal mode and creates the table
  // and so would alter a foreign database.
  OpenResult result = inspectFile(file, why);
  if (result == OpenResult::Ok) result = openFile(file, loaded, why);
  if (result == OpenResult::Ok) {
    // `loaded` replaces the old values only once the file is fully open; a failure halfway leaves
    // memory as it was.
    values_ = std::move(loaded);
    file_ = std::move(file);
    return true;
  }
  // `openFile` may have failed with the connection still open. It must be closed before the file
  // is renamed or read another way.
  closeFile();
  if (result == OpenResult::Damaged || result == OpenResult::Foreign) return replaceFile(file, result, why);
  // Returns false even when the values were loaded, since writes still can't reach the file.
  if (!fs::exists(file, ec) || !loadReadOnly(file, why)) return memoryOnly("cannot use " + file.string() + ": " + why);
  return false;
}

// Leaves `db_` closed and `savesLost_` false, so later writes stay in memory, return true and are
// not counted as unsaved. That differs from `useReadOnly`, where the caller had asked for a file
// to write.
bool Prefs::openForReading(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  closeFile();
  repair_.reset();
  fs::path file = dataDir / kFileName;
  std::error_code ec;
  if (std::string kind = nonFileKind(file); !kind.empty()) {
    logLine("prefs: " + file.string() + " is " + kind + ", not a preference file");
    return false;
  }
  // A missing or zero-length file counts as an empty store, not as an error; the old values are
  // dropped.
  if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0) {
    values_.clear();
    return true;
  }
  std::string why;
  OpenResult result = inspectFile(file, why);
  if (result == OpenResult::Foreign || result == OpenResult::Failed) {
    logLine("prefs: cannot read " + file.string() + ": " + why);
    return false;
  }
  PrefRows rows = result == OpenResult::Damaged ? recoverPrefRows(file) : readFileRows(file);
  if (rows.failed) {
    logLine("prefs: cannot read " + file.string() + ": " + rows.why);
    return false;
  }
  logBadKeys(rows);
  // Damage can show up in the probe, which fills `why`, or only while the rows are read, which
  // fills `rows.why`; the line takes whichever is there.
  if (result == OpenResult::Damaged || rows.damaged)
    logLine("prefs: " + file.string() + " is damaged (" + (why.empty() ? rows.why : why) + "); " +
            entriesText(rows.entries.size()) + " can be read; the file is left as it is until the game starts");
  values_.clear();
  for (PrefEntry& e : rows.entries) values_.insert_or_assign(std::move(e.key), std::move(e.value));
  return true;
}

bool Prefs::replaceFile(const std::filesystem::path& file, OpenResult kind, const std::string& why) {
  PrefRows rows;
  // Rows are read before the move, while the file and its journal still have the names the reader
  // looks for. A foreign file gives none, so `recovered` stays empty.
  if (kind == OpenResult::Damaged) rows = recoverPrefRows(file);
  Map recovered;
  for (PrefEntry& e : rows.entries) recovered.insert_or_assign(std::move(e.key), std::move(e.value));
  std::string what = kind == OpenResult::Damaged ? " is damaged (" + why + ")" : " is not a preference file (" + why + ")";
  std::string moveWhy;
  std::filesystem::path aside = moveAside(file, moveWhy);
  if (aside.empty()) {
    useReadOnly(std::move(recovered), file.string() + what + " and " + moveWhy);
    return false;
  }
  // Recorded before the fresh file is tried, so `repair()` tells of the move even when the fresh
  // store can't be made.
  repair_ = Repair{kind == OpenResult::Damaged, recovered.size(), aside};
  std::string freshWhy;
  Map fresh;
  if (openFile(file, fresh, freshWhy) != OpenResult::Ok) {
    // Must precede `useReadOnly`: `closeFile` clears `readOnly_` and `savesLost_`, which
    // `useReadOnly` then sets.
    closeFile();
    useReadOnly(std::move(recovered), file.string() + what + "; moved it to " + aside.filename().string() +
                                          " but cannot make a fresh one: " + freshWhy);
    return false;
  }
  // `runWrite` names `file_` in its log line, so it is set before the first row is written.
  file_ = file;
  values_.clear();
  // One transaction for all rows; otherwise `set` would commit, and wait for the disk, once per
  // recovered entry.
  db_.exec("BEGIN");
  for (auto& [key, value] : recovered) set(key, std::move(value));
  if (db_.exec("COMMIT") != SQLITE_OK) {
    logLine("prefs: cannot save the recovered entries in " + file.string() + ": " + db_.errorMessage());
    // A count above zero also turns off the shortcut in `set`, so setting one of these values
    // again tries the file again.
    ++unsavedWrites_;
  }
  if (kind == OpenResult::Damaged)
    logLine("prefs: " + file.string() + what + "; recovered " + entriesText(values_.size()) +
            " into a fresh store and moved the damaged file to " + aside.filename().string());
  else
    logLine("prefs: " + file.string() + what + "; moved it to " + aside.filename().string() +
            " and starting with empty preferences");
  return true;
}

bool Prefs::loadReadOnly(const std::filesystem::path& file, const std::string& why) {
  PrefRows rows = readFileRows(file);
  // Partial rows are refused here, and memory keeps its old values; `open` then reports the store
  // as memory only.
  if (rows.failed || rows.damaged) return false;
  logBadKeys(rows);
  Map loaded;
  for (PrefEntry& e : rows.entries) loaded.insert_or_assign(std::move(e.key), std::move(e.value));
  useReadOnly(std::move(loaded), file.string() + " cannot be written (" + why + ")");
  return true;
}

void Prefs::useReadOnly(Map values, const std::string& line) {
  logLine("prefs: " + line + "; loaded " + entriesText(values.size()) +
          " of saved progress, but progress will not be saved");
  values_ = std::move(values);
  readOnly_ = true;
  savesLost_ = true;
}

// Sorts a file into the four results without changing it. Ok also covers a missing or empty file
// and a database without tables, since `openFile` can create the table in those.
Prefs::OpenResult Prefs::inspectFile(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return OpenResult::Ok;
  SqliteDatabase probe;
  auto failure = [&](OpenResult kind) {
    why = probe.errorMessage();
    // A damage code outranks the kind the caller suggests, so a failed query on a corrupt file
    // leads to recovery and not to Foreign or Failed.
    return isDamageCode(probe.errorCode()) ? OpenResult::Damaged : kind;
  };
  if (int rc = probe.open(file, SqliteDatabase::Mode::ReadOnly); rc != SQLITE_OK) {
    why = probe.errorMessage();
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  // The first read of the file: a file that is no database fails here.
  std::string check = probe.queryText("PRAGMA quick_check");
  // A sound file answers "ok" and a faulty one lists its faults, so empty text means the query
  // itself failed.
  if (check.empty()) return failure(OpenResult::Failed);
  if (check != "ok") {
    // The check lists every fault it finds, a line each; the first few say what kind of damage.
    std::replace(check.begin(), check.end(), '\n', ' ');
    constexpr size_t kShown = 160;
    if (check.size() > kShown) check = check.substr(0, kShown) + "...";
    why = "integrity check: " + check;
    return OpenResult::Damaged;
  }
  // Tables of other names, or a prefs table of another shape, make a foreign file: it is not
  // adopted and altered.
  std::string tables = probe.queryText(
      "SELECT group_concat(name, ', ') FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
  bool hasPrefs = !probe.queryText("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'").empty();
  // Other tables beside a `prefs` table are accepted; only their presence without it makes the
  // file foreign.
  if (!hasPrefs && !tables.empty()) {
    why = "it holds the tables " + tables + " and no preference table";
    return OpenResult::Foreign;
  }
  // Preparing compiles the statement against the schema without reading rows, so a missing column
  // fails here.
  if (hasPrefs && !probe.prepare("SELECT key, type, value FROM prefs").valid()) {
    OpenResult kind = failure(OpenResult::Foreign);
    if (kind == OpenResult::Foreign) why = "its prefs table is of another shape: " + why;
    return kind;
  }
  return OpenResult::Ok;
}

// Opens `db_` for writing, fills `loaded` and prepares the three write statements. On failure
// `db_` may stay open and `loaded` may be partly filled, so the caller has to call `closeFile` and
// discard the map.
Prefs::OpenResult Prefs::openFile(const std::filesystem::path& file, Map& loaded, std::string& why) {
  auto failure = [&](OpenResult kind) {
    why = db_.errorMessage();
    return isDamageCode(db_.errorCode()) ? OpenResult::Damaged : kind;
  };
  if (int rc = db_.open(file); rc != SQLITE_OK) {
    why = db_.errorMessage();
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  // SQLite may open a write-protected file read-only and still report success. Failed sends `open`
  // on to `loadReadOnly`.
  if (db_.isReadOnly()) {
    why = "the file is read-only";
    return OpenResult::Failed;
  }
  // Set before the statements below, which may need a lock that another process holds.
  db_.setBusyTimeout(kBusyTimeoutMs);
  if (db_.queryText("PRAGMA journal_mode = WAL") != "wal") return failure(OpenResult::Failed);
  // In WAL mode the lower NORMAL level does not sync at each commit; FULL does, and the promise
  // that a returned write survives rests on it.
  if (db_.exec("PRAGMA synchronous = FULL") != SQLITE_OK) return failure(OpenResult::Failed);
  if (db_.exec(kSchema) != SQLITE_OK) return failure(OpenResult::Failed);
  PrefRows rows = readPrefRows(db_);
  if (rows.damaged || rows.failed) {
    why = rows.why;
    return rows.damaged ? OpenResult::Damaged : OpenResult::Failed;
  }
  logBadKeys(rows);
  for (PrefEntry& e : rows.entries) loaded.insert_or_assign(std::move(e.key), std::move(e.value));

  // On an existing key this updates type and value in one statement, so a row never pairs a new
  // value with its old type.
  upsert_ = db_.prepare(
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  remove_ = db_.prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll_ = db_.prepare("DELETE FROM prefs");
  if (!upsert_.valid() || !remove_.valid() || !removeAll_.valid()) return failure(OpenResult::Damaged);
  return OpenResult::Ok;
}

void Prefs::close() { closeFile(); }

// Statements are finalised before the connection they belong to is closed. `values_`, `repair_`
// and `syncs_` are left alone, so reads go on working after `close`.
void Prefs::closeFile() {
  readOnly_ = false;
  savesLost_ = false;
  unsavedWrites_ = 0;
  upsert_ = {};
  remove_ = {};
  removeAll_ = {};
  db_.close();
  file_.clear();
}

// The map's hash and equality are transparent, so the lookup builds no string from `key`. Its
// elements don't move when it grows, so the pointer survives writes to other keys, but not
// `deleteAll` or a reload.
const PrefValue* Prefs::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// There is no conversion between types: after `setFloat("x", 3)`, `getInt("x", 7)` gives 7.
int Prefs::getInt(std::string_view key, int def) const {
  const PrefValue* v = find(key);
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  const PrefValue* v = find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string Prefs::getString(std::string_view key, std::string def) const {
  const PrefValue* v = find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::move(def);
}

bool Prefs::setInt(std::string_view key, int value) { return set(key, PrefValue(static_cast<int32_t>(value))); }
bool Prefs::setFloat(std::string_view key, float value) { return set(key, PrefValue(value)); }
bool Prefs::setString(std::string_view key, std::string_view value) { return set(key, PrefValue(std::string(value))); }

bool Prefs::set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    // The file holds this value already (every write since `open` reached it): nothing to sync.
    if (it->second == value && db_.isOpen() && unsavedWrites_ == 0) return true;
    it->second = std::move(value);
  }
  // `value` has been moved from on both paths, so the map's copy is the one written.
  return write(key, it->second);
}

bool Prefs::unsaved() {
  ++unsavedWrites_;
  return false;
}

bool Prefs::write(std::string_view key, const PrefValue& value) {
  // Without a file, `savesLost_` tells a store that lost its file from one that never asked for
  // one; only the first counts the write and returns false.
  if (!db_.isOpen()) return savesLost_ ? unsaved() : true;
  upsert_.bindText(1, key);
  upsert_.bindText(2, prefTypeName(prefTypeOf(value)));
  if (const auto* i = std::get_if<int32_t>(&value))
    upsert_.bindInt(3, *i);
  else if (const auto* f = std::get_if<float>(&value))
    upsert_.bindDouble(3, *f);
  else
    upsert_.bindText(3, std::get<std::string>(value));
  return runWrite(upsert_, "save " + shortKey(key));
}

bool Prefs::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // The statement runs even when memory lacked the key, so a row that another process added since
  // the load is removed as well.
  if (!db_.isOpen()) return savesLost_ ? unsaved() : true;
  remove_.bindText(1, key);
  return runWrite(remove_, "delete " + shortKey(key));
}

bool Prefs::deleteAll() {
  values_.clear();
  if (!db_.isOpen()) return savesLost_ ? unsaved() : true;
  return runWrite(removeAll_, "delete every key");
}

bool Prefs::runWrite(SqliteStatement& stmt, std::string_view what) {
  // SQLite keeps the system's reason of a failed write only now and then; errno still holds it.
  errno = 0;
  int rc = stmt.step();
  int systemError = errno;
  std::string error = rc == SQLITE_DONE ? std::string() : db_.errorMessage();
  // Text that already has a reason in brackets gets no second one.
  if (!error.empty() && error.find(" (") == std::string::npos && systemError != 0)
    error += std::string(" (") + std::strerror(systemError) + ")";
  // Needed after success and failure alike: the statement is reused, and until it is reset it can
  // hold its transaction open.
  stmt.reset();
  if (rc == SQLITE_DONE) {
    // Inside `together` nothing is on disk yet, so the write is only tallied; the commit there
    // decides whether it counts as a sync or as unsaved.
    if (together_)
      ++togetherWrites_;
    else
      ++syncs_;
    return true;
  }
  logLine("prefs: cannot " + std::string(what) + " in " + file_.string() + ": " + error);
  return unsaved();
}

void Prefs::together(const std::function<void()>& writes) {
  // IMMEDIATE takes the write lock at the start, so waiting for another process happens before
  // `writes` runs. If it can't be had, the writes still run, each with its own commit.
  if (together_ || !db_.isOpen() || db_.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    writes();
    return;
  }
  together_ = true;
  togetherWrites_ = 0;
  struct End {
    bool& flag;
    ~End() { flag = false; }
  } end{together_};
  writes();
  if (db_.exec("COMMIT") == SQLITE_OK) {
    // Twelve writes in one call add 1 here; a call that wrote nothing adds 0.
    if (togetherWrites_ > 0) ++syncs_;
    return;
  }
  logLine("prefs: cannot save " + std::to_string(togetherWrites_) + " values together in " + file_.string() + ": " +
          db_.errorMessage());
  // A failed COMMIT can leave the transaction open, and later writes would then land in it without
  // being committed.
  db_.exec("ROLLBACK");
  // Adds only the writes whose step succeeded; failed ones were counted by `unsaved` already.
  // Memory keeps the values, and `set` will write them again when asked.
  unsavedWrites_ += togetherWrites_;
}

bool Prefs::save() {
  if (!db_.isOpen()) return true;
  // PASSIVE copies what it can without waiting for other readers or writers, so success doesn't
  // mean the journal was emptied.
  if (db_.exec("PRAGMA wal_checkpoint(PASSIVE)") == SQLITE_OK) return true;
  logLine("prefs: cannot flush " + file_.string() + ": " + db_.errorMessage());
  return false;
}

std::vector<PrefEntry> Prefs::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  // The hash map has no order of its own. The comparison goes by byte, so "B" comes before "a".
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

}  // namespace tumble
