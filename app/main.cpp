// The tumble executable: the game in a window, or headless with no display. Each command lives in
// a file of its own and is added here.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/CheckContentCommand.h"
#include "app/EditCommand.h"
#include "app/ExploreCommand.h"
#include "app/ManualPage.h"
#include "app/MonkeyCommand.h"
#include "app/OptionChecks.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/WindowCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// CLI11 keeps references to the fields of `o` and writes them during the parse, so `o` has to live
// at least until the parse is over.
void addSharedOptions(CLI::App& app, AppOptions& o) {
  app.add_option("--log", o.logFile, "Write the log to this file (default: tumble.log in the data folder)");
  app.add_flag("--verbose", o.verbose, "Also write the log to standard error");
  app.add_flag("--stats", o.stats,
               "At exit, print the frame-time median and 99th percentile, physics steps per second and peak memory");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress (default $XDG_DATA_HOME/tumble)");
  app.add_option("--content", o.contentDir, "Folder of the game's content");
  app.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(seedNumber());
  app.add_option("--frames", o.frames, "Frames to draw before a screenshot")->check(wholeNumber(1, INT32_MAX));
  app.add_option("--screenshot", o.screenshot, "Draw without a display and save the last frame as PNG");
  app.add_option("--input", o.inputScript, "Scripted taps and keys");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--face", o.face, "A PNG or JPEG picture for the doll's face (kept in the data folder)");
  app.add_flag_function("--no-vsync", [&o](int64_t) { o.vsync = false; },
                        "Draw frames as fast as they come, not at the screen's refresh");
  app.add_option_function<std::string>(
      "--size", [&o](const std::string& s) {
        // CLI11 reports a ValidationError as a usage error, so the program stops before a command
        // runs: "8x720" is refused because its width is under 16.
        if (!parseWindowSize(s, o.width, o.height)) throw CLI::ValidationError("--size", "expects WxH, such as 1280x720");
      }, "Window or screenshot size in pixels, WxH (default 1280x720)");
  app.add_option("--channel", o.channel, "Desktop host: emulate this store channel");
  app.add_option("--age", o.age, "Desktop host: age rating to report");
  app.add_option("--rewards", o.rewards, "Desktop host: reward flag, on or off")->check(CLI::IsMember({"on", "off"}));
  app.add_flag("--no-test-mode", o.noTestMode, "Desktop host: behave as a store build");
  app.add_option("--video-seconds", o.videoSeconds, "Desktop host: length of an emulated video")
      ->check(secondsUpTo(3600));
  app.add_option("--ads-config", o.adsConfig, "Address of the remote advertising configuration for this run")
      ->check([](const std::string& url) {
        // A CLI11 check accepts by returning an empty string and refuses by returning the message
        // to show.
        return url.starts_with("https://") || url.starts_with("http://") ? "" : "expects an http:// or https:// address";
      });
  app.add_option("--system-lang", o.systemLang, "Override the system language (de, it, ru, es, ...)");
  app.add_option("--date", o.date, "Override the local date (YYYY-MM-DD)")->check(localDate());
}

/// The game's diagnostic lines go to a log file, and to standard error only when asked, so the
/// terminal shows what the player asked for (a tally, a table, a message). The tools `prefs` and
/// `check-content` report through the log, so they keep standard error.
void routeLog(const CLI::App& app, const AppOptions& o) {
  bool tool = app.got_subcommand("prefs") || app.got_subcommand("check-content");
  if (!tool && !o.verbose) tumble::log::setStderr(false);
  // A file named by --log is used whatever the command, the tools and the monkey included, and
  // then no data folder is resolved or created.
  if (!o.logFile.empty()) {
    tumble::log::openFile(o.logFile);
    return;
  }
  if (tool) return;
  // The monkey's starts log into its own folder; it touches no data folder itself.
  if (app.got_subcommand("monkey")) return;
  std::filesystem::path dir = resolveDataDir(o);
  std::error_code ec;
  // The error_code overload keeps a folder that cannot be made from throwing out of the parse
  // callback this runs in.
  std::filesystem::create_directories(dir, ec);
  tumble::log::openFile((dir / "tumble.log").string(), tumble::log::FileMode::Replace);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tumble: a rag doll launched through hazard levels"};
  app.set_version_flag("--version", std::string("tumble ") + TUMBLE_VERSION);
  AppOptions options;
  addSharedOptions(app, options);
  // Lets a command pass options it does not know up to the app, so `tumble gallery --frames 10`
  // works. Subcommands copy this setting when they are created, so it must come before the
  // add...Command calls below.
  app.fallthrough();
  // CLI11 runs this after reading the whole command line and before the final callbacks of the
  // commands and of the app, so these start with the log routed, the random numbers seeded and the
  // two "set" flags known.
  app.parse_complete_callback([&] {
    routeLog(app, options);
    tumble::Random::seedAll(options.seed);
    // Tells a value the user typed from the default, even when the two numbers are equal.
    options.framesSet = app.count("--frames") > 0;
    // Full screen counts as a chosen size too, although it leaves width and height untouched.
    options.sizeSet = app.count("--size") > 0 || app.count("--fullscreen") > 0;
  });
  // The app's callback below writes its result here through a reference, and so can each command,
  // which is handed the same variable. It must therefore outlive the parse.
  int exitCode = EXIT_SUCCESS;
  addCheckContentCommand(app, options, exitCode);
  addPlayCommand(app, options, exitCode);
  addEditCommand(app, options, exitCode);
  addExploreCommand(app, options, exitCode);
  addPrefsCommand(app, options, exitCode);
  addReplayCommand(app, options, exitCode);
  addMonkeyCommand(app, options, exitCode);
  addGalleryCommand(app, options, exitCode);
  addManualOptionsFlag(app);
  app.callback([&] {
    // CLI11 runs the app's own callback after those of the commands as well. Without this return,
    // `tumble gallery` would go on to open the menu once the gallery closed.
    if (!app.get_subcommands().empty()) return;
    // A screenshot is drawn headless, so it takes the window path even with no display. With
    // neither a screenshot nor a display, the headless demo is played instead.
    bool window = !options.screenshot.empty() || displayAvailable();
    exitCode = window ? openMenuInWindow(options) : playHeadlessDemo(options);
  });
  // The commands run inside this macro. On a parse error it returns from main with CLI11's own
  // code, and --help and --version leave the same way, so exitCode is returned only after a parse
  // that went through.
  CLI11_PARSE(app, argc, argv);
  return exitCode;
}
