// Every content file the check reads, broken by a number no double holds: one line naming the
// file, the line and the column, and no abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/GameContent.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes back unchanged, so that writing the result to the same path restores
// the file exactly.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ContentJson, ANumberBeyondADoubleInAnyCheckedFileIsOneLineNamingTheFileAndPlace) {
  // The process id keeps two runs at the same time out of each other's folder, and a folder left
  // behind under the same id is cleared first. The test rewrites files, so it works on this copy
  // and leaves the content in the source tree alone.
  fs::path dir = fs::temp_directory_path() / ("tumble-content-json-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(kContent, dir, fs::copy_options::recursive);
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // The walk gives files in no set order, so sorting makes each run go through them alike. The
  // list is complete before the first file is rewritten.
  std::sort(files.begin(), files.end());
  // Sprites and language packs are read by their own libraries, tested beside them.
  const std::regex firstNumber(R"((:\s*\[?\s*)-?\d+(\.\d+)?)");
  size_t checked = 0;
  for (const fs::path& file : files) {
    std::string name = fs::relative(file, dir).string();
    if (name.starts_with("sprites/") || name.starts_with("lang/")) continue;
    SCOPED_TRACE(name);
    std::string original = readText(file);
    std::smatch m;
    if (!std::regex_search(original, m, firstNumber)) continue;
    std::string broken = original;
    // Group 1 holds the colon, the spaces and an opening bracket if there is one. It is put back,
    // and just the number gives way: ": [12.5" becomes ": [1e999".
    broken.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)), m[1].str() + "1e999");
    // The stream is a temporary, closed at the end of the statement, so the broken text is on disk
    // before checkContent reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
    ContentCheckResult result = checkContent(dir);
    // Restored before the next turn, so each check meets a single broken file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    ++checked;
    bool named = false;
    for (const ContentProblem& p : result.problems)
      named = named || (p.file == name && p.path == "/" && p.problem.starts_with("not valid JSON at line ") &&
                        p.problem.ends_with("number overflow parsing '1e999'"));
    EXPECT_TRUE(named) << (result.problems.empty() ? "no problem" : result.problems[0].text());
  }
  // Files without a matching number are skipped above. This floor keeps the test from passing
  // after it has checked next to nothing.
  EXPECT_GT(checked, 40u);
  fs::remove_all(dir);
}

TEST(ContentJson, TheGameLoadsOnWithOneLineWhenAFileHoldsANumberBeyondADouble) {
  fs::path dir = fs::temp_directory_path() / ("tumble-content-load-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(kContent, dir, fs::copy_options::recursive);
  for (const char* name : {"physics.json", "levels/level3.json", "effects/DollBlood.json", "kits/kit2.json",
                           "poses/UFO.json", "vehicles/ufo.json"}) {
    SCOPED_TRACE(name);
    std::string original = readText(dir / name);
    size_t digit = original.find_first_of("0123456789");
    ASSERT_NE(digit, std::string::npos);
    std::string broken = original;
    // The run of digits and points that starts at the first digit is replaced, so "0.25," becomes
    // "1e999,". A minus sign before it stays.
    broken.replace(digit, broken.find_first_not_of("0123456789.", digit) - digit, "1e999");
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << broken;
    Engine engine;
    LogCapture log;
    log::setStderr(false);
    ContentProblems problems;
    loadGameContent(engine, dir, problems, "");
    log::setStderr(true);
    bool said = false;
    // The message may come back in the problem list or as a log line, and either one counts.
    for (const ContentProblem& p : problems) said = said || p.text().starts_with(std::string(name) + ": /: not valid JSON");
    for (const std::string& line : log.lines()) said = said || line.starts_with(std::string(name) + ": /: not valid JSON");
    EXPECT_TRUE(said);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << original;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tumble::test
