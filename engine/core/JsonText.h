#pragma once
// Parsing JSON text without exceptions escaping: every failure of the library, a syntax error or
// a number beyond a double's range ("1e999"), becomes one message with its line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tumble {

/// The parsed document, or none with `error` set to "not valid JSON at line L, column C: what".
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
/// The parsed file; none with `error` set to "the file is missing", "not a regular file" (a folder,
/// a FIFO: reading it could block), "the file cannot be read", "the file is empty" (nothing but
/// blanks) or the text of `parseJson`.
std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace tumble
