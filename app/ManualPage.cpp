#include "app/ManualPage.h"

#include <cctype>
#include <iostream>
#include <vector>

namespace {

/// Text as roff reads it literally: backslashes and hyphens escaped, a leading dot or quote kept
/// from reading as a request.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

/// "INT" of "INT:a whole number from 0 to 9"; empty for a flag.
std::string valueName(const CLI::Option& o) {
  if (o.get_items_expected_max() == 0) return {};
  std::string type = o.get_type_name();
  return type.substr(0, type.find(':'));
}

void writeOptions(std::string& out, const CLI::App& app) {
  for (const CLI::Option* o : app.get_options()) {
    // Hidden options have no group; --help is said once, below.
    if (o->get_group().empty() || !o->nonpositional() || o == app.get_help_ptr()) continue;
    out += ".TP\n\\fB" + roff(o->get_name(false, true)) + "\\fR";
    if (std::string value = valueName(*o); !value.empty()) out += " \\fI" + roff(value) + "\\fR";
    out += "\n" + roff(o->get_description()) + "\n";
  }
}

std::vector<const CLI::App*> shownCommands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* s) { return !s->get_group().empty(); });
}

/// A command's heading with the values it takes in order ("tumble prefs get KEY"), its
/// description and options, then the commands under it.
void writeCommand(std::string& out, const CLI::App& command, const std::string& above) {
  std::string name = above + " " + command.get_name();
  std::string usage = name;
  for (const CLI::Option* o : command.get_options())
    if (!o->nonpositional()) {
      std::string value = o->get_name(true);
      for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      usage += " " + value;
    }
  out += ".SS \"" + roff(usage) + "\"\n" + roff(command.get_description()) + "\n";
  writeOptions(out, command);
  for (const CLI::App* sub : shownCommands(command)) writeCommand(out, *sub, name);
}

}  // namespace

std::string manualOptions(const CLI::App& app) {
  std::string out = ".SH COMMANDS\n";
  out += "Without a command, \\fBtumble\\fR opens the game in a window (a headless demo without a display).\n";
  for (const CLI::App* sub : shownCommands(app)) writeCommand(out, *sub, "tumble");
  out += ".SH OPTIONS\nThese options go with every command.\n";
  out += ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nEvery command and option; after a command, that command's own.\n";
  writeOptions(out, app);
  return out;
}

void addManualOptionsFlag(CLI::App& app) {
  app.add_flag_callback("--manual-options",
                        [&app] {
                          std::cout << manualOptions(app);
                          throw CLI::Success();
                        })
      ->group("")
      ->trigger_on_parse();
}
