/*
 * Checks what parseJson and loadJsonFile return and the exact wording of their errors. Each
 * failure must give a false result and a message that names the line and column, both counted from
 * 1. Good text must give a document and leave the error empty. The depth limit is tried from both
 * sides, one level over it and exactly on it.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonText.h"

namespace tumble::test {
namespace {

TEST(JsonText, EveryFailureOfTheLibraryIsOneMessageWithItsLineAndColumn) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // Columns count from 1 within their line. A number that overflows is reported at its last
  // character: in "[-1e999]" that is column 7. Text that ends too soon is reported one past its
  // end: "{"a": [1, 2" has 11 characters and gives column 12.
  const Case cases[] = {
      {"a syntax error", "{\n  \"a\": [1, oops]\n}", "not valid JSON at line 2, column 12: syntax error"},
      {"a number beyond a double", "{\"a\":\n  [0, 1e999]}", "not valid JSON at line 2, column 11: number overflow parsing '1e999'"},
      {"a negative one", "[-1e999]", "not valid JSON at line 1, column 7: number overflow parsing '-1e999'"},
      {"an end too soon", "{\"a\": [1, 2", "not valid JSON at line 1, column 12: syntax error"},
      {"nothing at all", "", "not valid JSON at line 1, column 1: syntax error"},
      {"a byte that is no UTF-8", "[\"\xff\"]", "not valid JSON at line 1, column 3: syntax error"},
      {"text after the document", "{} {}", "not valid JSON at line 1, column 4: syntax error"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseJson(c.text, error)) << c.name;
    // Just the beginning is compared, so more detail may follow it.
    EXPECT_TRUE(error.starts_with(c.error)) << c.name << ": " << error;
  }
}

TEST(JsonText, ValidTextReadsAsTheLibraryReadsItAndAByteOrderMarkIsSkipped) {
  std::string error;
  auto doc = parseJson("\xEF\xBB\xBF{\"a\": [1, 2.5, 1e308], \"b\": \"\xE4\xB8\xAD\"}", error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ((*doc)["a"][1].get<double>(), 2.5);
  EXPECT_EQ((*doc)["a"][2].get<double>(), 1e308);
  EXPECT_EQ((*doc)["b"].get<std::string>(), "\xE4\xB8\xAD");
  EXPECT_TRUE(error.empty());
}

TEST(JsonText, AFileThatIsMissingOrAFolderSaysSo) {
  std::string error;
  EXPECT_FALSE(loadJsonFile("/nonexistent/file.json", error));
  EXPECT_EQ(error, "the file is missing");
  EXPECT_FALSE(loadJsonFile(TUMBLE_SOURCE_DIR, error));
  EXPECT_EQ(error, "a folder, not a file");
}

// The library reads any depth without recursion, but writing a document out again recurses once a
// level: a replay of a million '[' crashed on its check.
TEST(JsonText, ADocumentNestedTooDeepIsRefusedWithWhereItGoesTooDeep) {
  std::string error;
  std::string deep = "{\"a\":\n" + std::string(1000000, '[') + std::string(1000000, ']') + "}";
  EXPECT_FALSE(parseJson(deep, error));
  EXPECT_EQ(error, "not valid JSON at line 2, column 100: arrays and objects nest deeper than 100 levels");
  // Exactly 100 levels: 99 arrays around one object. The escaped quote checks that a text is not
  // taken to end early, which would make the brackets after it count.
  std::string deepest = std::string(99, '[') + "{\"[\": \"{{{\\\"[[\"}" + std::string(99, ']');
  auto doc = parseJson(deepest, error);
  ASSERT_TRUE(doc) << "brackets inside texts do not count: " << error;
  EXPECT_FALSE(doc->dump().empty());
}

}  // namespace
}  // namespace tumble::test
