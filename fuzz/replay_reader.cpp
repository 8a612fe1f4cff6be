// The replay reader over any text: a record, or a reason it is refused; never a crash, a hang or
// memory without bound. Each input is read as it is and, when it is a JSON object, once more with
// its check made anew: the check stops accidents, not edits, so every field must be bounded by
// the reader itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/replay/ReplayRecord.h"

namespace {

void readBack(const std::string& text) {
  std::string error;
  std::optional<tumble::ReplayRecord> record = tumble::parseReplay(text, error);
  if (!record) return;
  // What is taken is written out and read again the same: no field is accepted that the writer
  // cannot give back.
  std::string again;
  std::optional<tumble::ReplayRecord> second = tumble::parseReplay(record->toText(), again);
  if (!second || !(*second == *record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readBack(text);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!j.is_object()) return 0;
  j.erase("check");
  j["check"] = tumble::replayCheck(j.dump());
  readBack(j.dump());
  return 0;
}
