#include "engine/platform/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";

// Another process (the `tumble prefs` command) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// Keys may be long (tests store 1 MB ones); log lines show a readable head.
std::string shortKey(std::string_view key) {
  constexpr size_t kMax = 60;
  std::string out = "'";
  out.append(key.substr(0, kMax));
  out.append(key.size() > kMax ? "...'" : "'");
  return out;
}

bool isDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves `file` and its journal files aside; the journal of a damaged file must not be replayed
// into the fresh one. Returns the new name of the main file, or empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".broken-" + utcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    why = "cannot move it aside: " + ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file.string() + suffix;
    if (fs::exists(journal, ec)) fs::rename(journal, target + suffix, ec);
    if (ec) {
      why = "cannot move " + journal.string() + " aside: " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace

Prefs::Prefs() = default;
Prefs::~Prefs() { closeFile(); }

Prefs& Prefs::shared() { return Engine::current().service<Prefs>(); }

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
  closeFile();
  auto fail = [&](const std::string& why) {
    logLine("prefs: " + why + "; progress is kept in memory only and will not be saved");
    return false;
  };
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return fail("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  if (!fs::is_directory(dataDir, ec)) return fail("the data folder " + dataDir.string() + " is not a folder");

  fs::path file = dataDir / kFileName;
  Map loaded;
  std::string why;
  OpenResult result = openFile(file, loaded, why);
  if (result == OpenResult::Damaged) {
    closeFile();
    std::string moveWhy;
    fs::path aside = moveAside(file, moveWhy);
    if (aside.empty()) return fail(file.string() + " is damaged (" + why + ") and " + moveWhy);
    logLine("prefs: " + file.string() + " is damaged (" + why + "); moved it to " + aside.filename().string() +
            " and starting with empty preferences");
    loaded.clear();
    result = openFile(file, loaded, why);
  }
  if (result != OpenResult::Ok) {
    closeFile();
    return fail("cannot use " + file.string() + ": " + why);
  }
  values_ = std::move(loaded);
  file_ = std::move(file);
  return true;
}

Prefs::OpenResult Prefs::inspectFile(const std::filesystem::path& file, std::string& why) {
  // Only a read-only connection leaves the file and its journal as they are: closing the last
  // writable connection deletes the journal.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return OpenResult::Ok;
  SqliteDatabase probe;
  auto failure = [&](OpenResult kind) {
    why = probe.errorMessage();
    return isDamageCode(probe.errorCode()) ? OpenResult::Damaged : kind;
  };
  if (int rc = probe.open(file, SqliteDatabase::Mode::ReadOnly); rc != SQLITE_OK) {
    why = probe.errorMessage();
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  // The first read of the file: a file that is no database fails here.
  std::string check = probe.queryText("PRAGMA quick_check");
  if (check.empty()) return failure(OpenResult::Failed);
  if (check != "ok") {
    why = "integrity check: " + check;
    return OpenResult::Damaged;
  }
  // A table named prefs of another shape is a foreign file.
  if (!probe.queryText("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'").empty() &&
      !probe.prepare("SELECT key, type, value FROM prefs").valid())
    return failure(OpenResult::Damaged);
  return OpenResult::Ok;
}

Prefs::OpenResult Prefs::openFile(const std::filesystem::path& file, Map& loaded, std::string& why) {
  if (OpenResult inspected = inspectFile(file, why); inspected != OpenResult::Ok) return inspected;
  auto failure = [&](OpenResult kind) {
    why = db_.errorMessage();
    return isDamageCode(db_.errorCode()) ? OpenResult::Damaged : kind;
  };
  if (int rc = db_.open(file); rc != SQLITE_OK) {
    why = db_.errorMessage();
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (db_.isReadOnly()) {
    why = "the file is read-only";
    return OpenResult::Failed;
  }
  db_.setBusyTimeout(kBusyTimeoutMs);
  if (db_.queryText("PRAGMA journal_mode = WAL") != "wal") return failure(OpenResult::Failed);
  if (db_.exec("PRAGMA synchronous = FULL") != SQLITE_OK) return failure(OpenResult::Failed);
  if (db_.exec(kSchema) != SQLITE_OK) return failure(OpenResult::Failed);
  if (OpenResult rows = loadRows(loaded, why); rows != OpenResult::Ok) return rows;

  upsert_ = db_.prepare(
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  remove_ = db_.prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll_ = db_.prepare("DELETE FROM prefs");
  if (!upsert_.valid() || !remove_.valid() || !removeAll_.valid()) return failure(OpenResult::Damaged);
  return OpenResult::Ok;
}

Prefs::OpenResult Prefs::loadRows(Map& loaded, std::string& why) {
  SqliteStatement select = db_.prepare("SELECT key, type, value FROM prefs");
  if (!select.valid()) {
    why = db_.errorMessage();
    return OpenResult::Damaged;
  }
  int rc;
  while ((rc = select.step()) == SQLITE_ROW) {
    std::string key(select.columnText(0));
    std::optional<PrefType> type = prefTypeFromName(select.columnText(1));
    int column = select.columnType(2);
    std::optional<PrefValue> value;
    if (type == PrefType::Int && column == SQLITE_INTEGER) {
      int64_t v = select.columnInt(2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(v);
    } else if (type == PrefType::Float && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
      value = static_cast<float>(select.columnDouble(2));
    } else if (type == PrefType::Float && column == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
    } else if (type == PrefType::String && (column == SQLITE_TEXT || column == SQLITE_BLOB)) {
      value = std::string(select.columnText(2));
    }
    if (!value) {
      // Left in the file untouched; the next write of the key replaces it.
      logLine("prefs: ignoring the unreadable entry " + shortKey(key) + " of the preference file");
      continue;
    }
    loaded.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    why = db_.errorMessage();
    return isDamageCode(rc) || isDamageCode(db_.errorCode()) ? OpenResult::Damaged : OpenResult::Failed;
  }
  return OpenResult::Ok;
}

void Prefs::close() { closeFile(); }

void Prefs::closeFile() {
  upsert_ = {};
  remove_ = {};
  removeAll_ = {};
  db_.close();
  file_.clear();
}

const PrefValue* Prefs::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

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
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  return write(key, it->second);
}

bool Prefs::write(std::string_view key, const PrefValue& value) {
  if (!db_.isOpen()) return true;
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
  if (!db_.isOpen()) return true;
  remove_.bindText(1, key);
  return runWrite(remove_, "delete " + shortKey(key));
}

bool Prefs::deleteAll() {
  values_.clear();
  if (!db_.isOpen()) return true;
  return runWrite(removeAll_, "delete every key");
}

bool Prefs::runWrite(SqliteStatement& stmt, std::string_view what) {
  int rc = stmt.step();
  std::string error = rc == SQLITE_DONE ? std::string() : db_.errorMessage();
  stmt.reset();
  if (rc == SQLITE_DONE) return true;
  logLine("prefs: cannot " + std::string(what) + " in " + file_.string() + ": " + error);
  return false;
}

bool Prefs::save() {
  if (!db_.isOpen()) return true;
  if (db_.exec("PRAGMA wal_checkpoint(PASSIVE)") == SQLITE_OK) return true;
  logLine("prefs: cannot flush " + file_.string() + ": " + db_.errorMessage());
  return false;
}

std::vector<PrefEntry> Prefs::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

}  // namespace tumble
