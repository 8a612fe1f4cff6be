#include "engine/core/JsonText.h"

#include "engine/core/KeptFiles.h"
#include "engine/core/TextFile.h"

namespace tumble {

namespace {

std::optional<nlohmann::json> parseJsonFile(const std::filesystem::path& file, std::string& error);

// Where the text first nests deeper than the limit, or npos. The library builds a document of any
// depth without recursion, but writing one out again (`dump`), copying or comparing it recurses
// once a level: a file of a million '[' would overflow the stack there.
size_t tooDeepAt(std::string_view text) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// "line L, column C" of the byte at `at` (both from 1), for an editor.
std::string lineAndColumn(std::string_view text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's own document builder, told to keep the position and text of a failure instead of
// throwing: its out-of-range error for "1e999" carries no position of its own.
struct DocumentBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using json_sax_dom_parser::json_sax_dom_parser;
  size_t failedAt = 0;
  std::string failure;

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& ex) {
    failedAt = position;
    failure = ex.what();
    return false;
  }
};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error) {
  if (size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
    error = "not valid JSON at " + lineAndColumn(text, deep) + ": arrays and objects nest deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  nlohmann::json doc;
  DocumentBuilder builder(doc, false);
  if (nlohmann::json::sax_parse(text, &builder) && builder.failure.empty()) return doc;
  std::string what = builder.failure;
  if (auto at = what.find("syntax error"); at != std::string::npos)
    what = what.substr(at);
  else if (auto end = what.find("] "); end != std::string::npos)
    what = what.substr(end + 2);
  // The library counts the position from 1: the byte where parsing stopped is the one before it.
  error = "not valid JSON at " + lineAndColumn(text, builder.failedAt > 0 ? builder.failedAt - 1 : 0) + ": " + what;
  return std::nullopt;
}

std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& file, std::string& error) {
  if (auto value = kept::json(file)) return value;
  std::optional<nlohmann::json> value = parseJsonFile(file, error);
  if (value) kept::keepJson(file, *value);
  return value;
}

namespace {

std::optional<nlohmann::json> parseJsonFile(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = readTextFile(file, kMaxContentFileBytes, error);
  if (!text) return std::nullopt;
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
    error = "the file is empty";
    return std::nullopt;
  }
  return parseJson(*text, error);
}

}  // namespace

}  // namespace tumble
