#pragma once
// Typed reading of one JSON content file. Every problem found is recorded with the file name and
// the JSON path, and reading goes on, so one pass reports all that is wrong with a file (the first
// hundred of them are listed; the rest are counted).
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/ContentProblem.h"

namespace tumble {

class ContentReader {
 public:
  /// `file` is the name problems are reported under.
  ContentReader(std::string file, ContentProblems& problems);

  /// Reads and parses the file at `path`; none (with a problem) when it is missing, unreadable or
  /// not valid JSON.
  std::optional<nlohmann::json> readFile(const std::filesystem::path& path);
  /// Parses `text`; none (with a problem naming the line and column) when it is not valid JSON, or
  /// when it is longer than a file may be (kMaxContentFileBytes).
  std::optional<nlohmann::json> parse(std::string_view text);

  void problem(const std::string& path, std::string what);
  /// Records a problem for every member of `object` not in `known` (a misspelt key is not silently
  /// ignored).
  void rejectUnknownMembers(const nlohmann::json& object, const std::string& path,
                            std::initializer_list<std::string_view> known);

  /// The member `key` of `object`, which must be a JSON object; with a problem when it is missing.
  const nlohmann::json* member(const nlohmann::json& object, const std::string& path, const char* key);
  std::optional<int> integer(const nlohmann::json& object, const std::string& path, const char* key,
                             int64_t min = INT32_MIN, int64_t max = INT32_MAX);
  /// A string that is not empty.
  std::optional<std::string> text(const nlohmann::json& object, const std::string& path, const char* key);
  const nlohmann::json* array(const nlohmann::json& object, const std::string& path, const char* key);
  const nlohmann::json* object(const nlohmann::json& object, const std::string& path, const char* key);
  /// True when the array or object `list` holds at most `limit` entries; else records a problem at
  /// `path` naming how many `what` ("hazards") it holds and the limit.
  bool withinLimit(const nlohmann::json& list, const std::string& path, size_t limit, const char* what);
  /// True when `value` is an object; else records a problem at `path`.
  bool expectObject(const nlohmann::json& value, const std::string& path);

  const std::string& file() const { return file_; }
  /// Number of problems found so far in this file, listed or not.
  size_t problemCount() const { return count_; }

  /// "/a/b" + "c" = "/a/b/c", escaped as JSON pointers escape '~' and '/'.
  static std::string child(const std::string& path, std::string_view key);
  static std::string child(const std::string& path, size_t index);
  /// "an integer", "a string", ...
  static std::string describe(const nlohmann::json& value);
  /// A figure as the problems print it: "2.5", not "2.500000".
  static std::string figure(float value);

 private:
  std::string file_;
  ContentProblems& problems_;
  size_t count_ = 0;
};

}  // namespace tumble
