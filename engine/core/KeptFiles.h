#pragma once
// A process that plays many runs on the same content, each in an engine of its own (the
// explorer's workers), reads each file of that content once: while a folder is kept, the bytes of
// a file under it read once (`readTextFile`), and what JSON made of them (`loadJsonFile`), are
// given again for the same path without touching the disk. Only for a folder nothing writes to
// while the process lives; nothing is kept by default.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tumble {

/// Keeps what is read under `folder` from now on; an empty path stops keeping and forgets it all.
void keepFilesUnder(const std::filesystem::path& folder);

/// What `readTextFile` and `loadJsonFile` ask of the kept files: none where the file is not kept.
namespace kept {
std::optional<std::string> bytes(const std::filesystem::path& file);
void keepBytes(const std::filesystem::path& file, const std::string& bytes);
std::optional<nlohmann::json> json(const std::filesystem::path& file);
void keepJson(const std::filesystem::path& file, const nlohmann::json& value);
}  // namespace kept

}  // namespace tumble
