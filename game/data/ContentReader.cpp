/*
 * Turns JSON text into a document and checks its values one at a time, recording each failure
 * under the file's name and a JSON pointer. A caller gets a document from readFile or parse, then
 * passes its objects with their paths to the typed getters. Those go through member, which reports
 * a missing key, and add their own check of type or range. A failed getter returns null or nullopt
 * and does not throw, so the caller can go on to the next key. The recorded problems go to the
 * caller's list, which must outlive the reader.
 */
#include "game/data/ContentReader.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "game/data/ContentLimits.h"

namespace tumble {

void logProblems(const ContentProblems& problems) {
  for (const ContentProblem& p : problems) logLine(p.text());
}

ContentReader::ContentReader(std::string file, ContentProblems& problems)
    : file_(std::move(file)), problems_(problems) {}

// The first 100 problems are listed, the 101st adds one closing notice in its place, and later
// ones only raise the count. That is why count_ goes up on every call, whether or not anything was
// pushed.
void ContentReader::problem(const std::string& path, std::string what) {
  // A file of a million broken entries would otherwise hold a million lines in memory.
  if (count_ < contentlimits::kProblemsListed)
    problems_.push_back({file_, path.empty() ? "/" : path, std::move(what)});
  else if (count_ == contentlimits::kProblemsListed)
    problems_.push_back(
        {file_, "/",
         "more problems follow, not listed: mend these " + std::to_string(contentlimits::kProblemsListed) + " first"});
  ++count_;
}

bool ContentReader::withinLimit(const nlohmann::json& list, const std::string& path, size_t limit, const char* what) {
  if (list.size() <= limit) return true;
  problem(path, "holds " + std::to_string(list.size()) + " " + what + ", more than the " + std::to_string(limit) +
                    " it may hold");
  return false;
}

std::optional<nlohmann::json> ContentReader::readFile(const std::filesystem::path& path) {
  std::string error;
  std::optional<nlohmann::json> doc = loadJsonFile(path, error);
  if (!doc) problem("/", error);
  return doc;
}

std::optional<nlohmann::json> ContentReader::parse(std::string_view text) {
  // Checked before parsing, so that an oversized text costs no parsing time or memory.
  if (text.size() > kMaxContentFileBytes) {
    problem("/", "the text holds " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxContentFileBytes) + " a file may hold");
    return std::nullopt;
  }
  std::string error;
  std::optional<nlohmann::json> doc = parseJson(text, error);
  if (!doc) problem("/", error);
  return doc;
}

void ContentReader::rejectUnknownMembers(const nlohmann::json& object, const std::string& path,
                                         std::initializer_list<std::string_view> known) {
  // A value of another type is passed over here; reporting it is left to expectObject or the
  // caller.
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool isKnown = false;
    for (std::string_view k : known) isKnown = isKnown || k == it.key();
    if (!isKnown) problem(child(path, it.key()), "unknown key");
  }
}

// The pointer returned leads into the caller's document, so it is good only while that document
// lives and is not changed.
const nlohmann::json* ContentReader::member(const nlohmann::json& object, const std::string& path, const char* key) {
  if (!object.is_object()) return nullptr;  // the caller has reported the object itself
  auto it = object.find(key);
  if (it == object.end()) {
    problem(child(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

// Checks type, then signed range, then the caller's bounds, and reports only the first that fails.
// The bounds are inclusive.
std::optional<int> ContentReader::integer(const nlohmann::json& object, const std::string& path, const char* key,
                                          int64_t min, int64_t max) {
  const nlohmann::json* v = member(object, path, key);
  if (!v) return std::nullopt;
  std::string at = child(path, key);
  // True for signed and unsigned integers alike; a figure written as 3.0 is a floating-point
  // number and is refused.
  if (!v->is_number_integer()) {
    problem(at, "expected an integer, found " + describe(*v));
    return std::nullopt;
  }
  // Unsigned values above the signed range read as negative through get<int64_t>.
  if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    // The value does not fit int64_t, so it is printed through dump() as the document holds it.
    problem(at, "must be at most " + std::to_string(max) + ", found " + v->dump());
    return std::nullopt;
  }
  int64_t value = v->get<int64_t>();
  if (value < min) {
    problem(at, "must be at least " + std::to_string(min) + ", found " + std::to_string(value));
    return std::nullopt;
  }
  if (value > max) {
    problem(at, "must be at most " + std::to_string(max) + ", found " + std::to_string(value));
    return std::nullopt;
  }
  // The cast keeps the value only while min and max lie within the range of int, as the defaults
  // do; a caller passing wider bounds would lose that.
  return static_cast<int>(value);
}

std::optional<std::string> ContentReader::text(const nlohmann::json& object, const std::string& path,
                                               const char* key) {
  const nlohmann::json* v = member(object, path, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    problem(child(path, key), "expected a string, found " + describe(*v));
    return std::nullopt;
  }
  std::string s = v->get<std::string>();
  if (s.empty()) {
    problem(child(path, key), "must not be empty");
    return std::nullopt;
  }
  return s;
}

const nlohmann::json* ContentReader::array(const nlohmann::json& object, const std::string& path, const char* key) {
  const nlohmann::json* v = member(object, path, key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    problem(child(path, key), "expected an array, found " + describe(*v));
    return nullptr;
  }
  return v;
}

const nlohmann::json* ContentReader::object(const nlohmann::json& object, const std::string& path, const char* key) {
  const nlohmann::json* v = member(object, path, key);
  if (!v) return nullptr;
  return expectObject(*v, child(path, key)) ? v : nullptr;
}

bool ContentReader::expectObject(const nlohmann::json& value, const std::string& path) {
  if (value.is_object()) return true;
  problem(path, "expected an object, found " + describe(value));
  return false;
}

// The root may be given as "/" or as an empty path; both yield a single leading slash, so
// child("/", "a/b") is "/a~1b". Escaping goes character by character, so the '~' it writes is not
// escaped a second time.
std::string ContentReader::child(const std::string& path, std::string_view key) {
  std::string out = path == "/" ? "" : path;
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string ContentReader::child(const std::string& path, size_t index) { return child(path, std::to_string(index)); }

// std::to_string gives six decimals. Trimming zeros stops at the decimal point, so 100 goes from
// "100.000000" to "100." and then "100", keeping its own zeros. A figure too small for six
// decimals prints as "0", or "-0" when negative.
std::string ContentReader::figure(float value) {
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string ContentReader::describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a floating-point number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unexpected value";
  }
}

}  // namespace tumble
