#include "engine/core/JsonText.h"

#include <fstream>
#include <sstream>

namespace tumble {

namespace {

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
  nlohmann::json doc;
  DocumentBuilder builder(doc, false);
  if (nlohmann::json::sax_parse(text, &builder) && builder.failure.empty()) return doc;
  // Line and column of the byte where parsing stopped, for an editor.
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < builder.failedAt && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::string what = builder.failure;
  if (auto at = what.find("syntax error"); at != std::string::npos)
    what = what.substr(at);
  else if (auto end = what.find("] "); end != std::string::npos)
    what = what.substr(end + 2);
  error = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
  return std::nullopt;
}

std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::exists(file, ec) ? "not a regular file" : "the file is missing";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) {
    error = "the file is empty";
    return std::nullopt;
  }
  return parseJson(text.str(), error);
}

}  // namespace tumble
