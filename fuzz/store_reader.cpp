// The preference store's reader over any bytes at prefs.db, as the game reads one: through
// SQLite, and page by page when SQLite finds the file damaged; and the page-by-page recovery over
// the bytes themselves, whatever SQLite makes of them. The rows that can be read, or word that the
// file is damaged; never a crash, a hang or memory without bound.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "ScratchFile.h"
#include "engine/platform/PrefRows.h"
#include "engine/platform/SqliteDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tumble::PrefRows recovered =
      tumble::recoverPrefRowsFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)recovered;

  // A journal left by the last input would be read with this one.
  for (const char* side : {"prefs.db-wal", "prefs.db-shm", "prefs.db-journal"})
    std::filesystem::remove(tumble::fuzz::scratchFolder() / side);
  const std::filesystem::path file = tumble::fuzz::writeScratch("prefs.db", data, size);
  tumble::SqliteDatabase db;
  if (db.open(file, tumble::SqliteDatabase::Mode::ReadOnly) != 0) return 0;
  tumble::PrefRows rows = tumble::readPrefRows(db);
  if (rows.damaged) rows = tumble::recoverPrefRows(file);
  return 0;
}
