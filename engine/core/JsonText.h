#pragma once
// Parsing JSON text without exceptions escaping: every failure of the library, a syntax error or
// a number beyond a double's range ("1e999"), and a document nested too deep to be handled safely
// becomes one message with its line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tumble {

/// Arrays and objects inside each other, at most: content nests a handful deep.
inline constexpr size_t kMaxJsonDepth = 100;

/// The parsed document, or none with `error` set to "not valid JSON at line L, column C: what".
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
/// The parsed file, read through `readTextFile` (at most kMaxContentFileBytes); none with `error`
/// set to that reader's problem, "the file is empty" (nothing but blanks) or the text of
/// `parseJson`. Never throws.
std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace tumble
