// The manual page the build writes (packaging/tumble.6) against what `--help` lists: every
// command and every option of each is in it, and it reads without a warning from groff.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "e2e/RunTumble.h"

namespace tumble::test {
namespace {

/// The long options one `--help` lists ("  --level INT ...": the first word of an option line).
std::set<std::string> helpOptions(const std::string& help) {
  std::set<std::string> out;
  static const std::regex line(R"(^  (?:-\w,)?(--[a-z][a-z0-9-]*))");
  std::istringstream in(help);
  for (std::string l; std::getline(in, l);)
    if (std::smatch m; std::regex_search(l, m, line)) out.insert(m[1]);
  return out;
}

/// The commands under "Subcommands:" of one `--help`.
std::vector<std::string> helpCommands(const std::string& help) {
  std::vector<std::string> out;
  size_t at = help.find("Subcommands:\n");
  if (at == std::string::npos) return out;
  std::istringstream in(help.substr(at + 13));
  static const std::regex line(R"(^  ([a-z][a-z0-9-]*)\s)");
  for (std::string l; std::getline(in, l) && !l.empty();)
    if (std::smatch m; std::regex_search(l, m, line)) out.push_back(m[1]);
  return out;
}

std::string roffed(const std::string& option) { return std::regex_replace(option, std::regex("-"), "\\-"); }

TEST(ManualPage, ListsEveryCommandAndOptionThatHelpDoes) {
  std::string page = readFile(std::filesystem::path(TUMBLE_BINARY_DIR) / "packaging" / "tumble.6");
  ASSERT_FALSE(page.empty()) << "the build writes packaging/tumble.6";
  // Every command, nested ones too ("prefs set"), each with the options its own --help lists.
  std::vector<std::string> commands{""};
  size_t checked = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    Result help = runTumble(commands[i] + " --help");
    ASSERT_EQ(help.exitCode, 0) << commands[i];
    if (!commands[i].empty()) {
      EXPECT_NE(page.find(".SS \"tumble " + roffed(commands[i])), std::string::npos) << commands[i];
    }
    for (const std::string& sub : helpCommands(help.out)) commands.push_back((commands[i].empty() ? "" : commands[i] + " ") + sub);
    for (const std::string& option : helpOptions(help.out)) {
      EXPECT_NE(page.find("\\fB" + roffed(option)), std::string::npos) << "tumble " << commands[i] << " " << option;
      ++checked;
    }
  }
  EXPECT_GE(commands.size(), 8u) << "the commands were read from --help";
  EXPECT_GT(checked, 40u) << "the options were read from --help";
  EXPECT_EQ(page.find("manual\\-options"), std::string::npos) << "the hidden option stays hidden";
}

TEST(ManualPage, ReadsWithoutWarnings) {
  std::string page = (std::filesystem::path(TUMBLE_BINARY_DIR) / "packaging" / "tumble.6").string();
  FILE* p = popen(("groff -man -Tutf8 -ww -z " + shellQuoted(page) + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace tumble::test
