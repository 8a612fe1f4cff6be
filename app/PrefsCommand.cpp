/*
 * Lists, prints, changes and clears the keys of the saved-progress store from the command line.
 * Parsing fills one shared argument struct, and the callback of the chosen subcommand hands it to
 * `run` with the action's name. `run` opens the store, for reading only when nothing will change,
 * warns if a game holds the folder, and carries out the action. Before a write, `valueFor` settles
 * which type the text is stored as, or refuses it with a reason. Results go to standard output,
 * complaints to standard error, and the exit code goes back through `exitCode`.
 */
#include "app/PrefsCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/host/GOAD.h"

namespace {

// `list` prints one line per key, so tabs, line breaks and backslashes inside keys and values are
// written as \t, \n, \r and \\.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The backslash is escaped too, which keeps the output unambiguous: a real tab prints as \t,
      // while a backslash followed by the letter t prints as \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

const char* typeWord(tumble::PrefType type) {
  switch (type) {
    case tumble::PrefType::Int: return "a 32-bit int";
    case tumble::PrefType::Float: return "a float";
    case tumble::PrefType::String: return "a string";
  }
  return "";
}

// The advertising settings hold what the remote configuration may give them, and no more: a
// hand-set NaN or a negative timing is no setting the game could have received.
bool withinGameBounds(const std::string& key, const tumble::PrefValue& v) {
  using tumble::GOAD;
  namespace keys = tumble::prefkeys;
  // std::get throws when the variant holds another type, so a value must be parsed as its key's
  // stored type before it gets here, as `valueFor` does.
  if (key == keys::TimeShowAds.name) return !GOAD::timeShowAdsProblem(std::get<float>(v));
  if (key == keys::OpenAdsOnAwake.name) return !GOAD::openAdsProblem(std::get<int32_t>(v));
  return true;
}

// Describes the range of a key that `withinGameBounds` has turned down. Whatever is not
// TimeShowAds is called a switch, so another bounded key needs a branch in both functions.
std::string boundsWord(const std::string& key) {
  if (key == tumble::prefkeys::TimeShowAds.name)
    return "seconds from 0 to " + std::to_string(static_cast<int>(tumble::GOAD::kMaxTimeShowAds));
  // The closing comma belongs to the sentence built around it: "holds a switch, 0 or 1, in the
  // game".
  return "a switch, 0 or 1,";
}

// A key the game knows holds the type the game reads it as, whatever the flag or the text: a value
// of another type would read as absent. Without a type flag an unknown new key's type follows the
// text (an integer, else a decimal number, else a string) and an existing one keeps its type.
std::optional<tumble::PrefValue> valueFor(const tumble::Prefs& prefs, const std::string& key, const std::string& text,
                                          std::optional<tumble::PrefType> asked, std::string& why) {
  using tumble::PrefType;
  // For a known key a type flag can only agree with the stored type; it never changes it.
  if (std::optional<PrefType> known = tumble::prefkeys::storedTypeOf(key)) {
    if (asked && *asked != *known) {
      why = key + " holds " + typeWord(*known) + " in the game, not " + typeWord(*asked);
      return std::nullopt;
    }
    std::optional<tumble::PrefValue> v = tumble::parsePrefValue(text, *known);
    if (!v) why = key + " holds " + typeWord(*known) + " in the game; '" + text + "' is not one";
    if (v && !withinGameBounds(key, *v)) {
      why = key + " holds " + boundsWord(key) + " in the game; '" + text + "' is not one";
      return std::nullopt;
    }
    // Empty when the text did not parse, with `why` already filled in.
    return v;
  }
  std::optional<PrefType> type = asked;
  if (!type) {
    if (const tumble::PrefValue* old = prefs.find(key)) type = tumble::prefTypeOf(*old);
  }
  if (!type) {
    // Int is tried before float, so text that reads as both is stored as an int.
    if (auto v = tumble::parsePrefValue(text, PrefType::Int)) return v;
    // These three spellings become strings under a new key even if they parse as floats. With
    // --float, or over an existing float, this test is not reached.
    bool numeric = text != "nan" && text != "inf" && text != "-inf";
    if (auto v = tumble::parsePrefValue(text, PrefType::Float); v && numeric) return v;
    return tumble::PrefValue(text);
  }
  std::optional<tumble::PrefValue> v = tumble::parsePrefValue(text, *type);
  if (!v) {
    // The hint is added only when the type came from the value already stored; a user who gave a
    // flag has made that choice.
    why = "'" + text + "' is not " + typeWord(*type) +
          (asked ? "" : " (the key holds one; --string or another type flag replaces it)");
  }
  return v;
}

// One instance serves all the subcommands: `get` and `set` both write their KEY into `key`, and
// only one of them can be chosen per command line.
struct PrefsArgs {
  std::string key;
  std::string value;
  bool asInt = false, asFloat = false, asString = false;
};

// Carries out one action and returns the process exit code. Whatever is not list, get or set falls
// through to the removal of all keys at the end, so a new action needs its own branch before that
// point.
int run(const AppOptions& options, const std::string& action, const PrefsArgs& args) {
  std::filesystem::path dir = resolveDataDir(options);
  tumble::Prefs prefs;
  // Reading repairs and moves nothing: a damaged file stays for the game to recover.
  bool reading = action == "list" || action == "get";
  if (!(reading ? prefs.openForReading(dir) : prefs.open(dir))) {
    std::cerr << "tumble prefs: cannot " << (reading ? "read" : "open") << " the preference store in " << dir.string()
              << "\n";
    return EXIT_FAILURE;
  }
  std::string holder;
  // The lock is only asked about, not taken, and the change goes ahead after the warning.
  if (!reading && tumble::DataFolderLock::isHeld(dir, &holder))
    std::cerr << "tumble prefs: a game (" << holder << ") is running on this saved progress: it will not see this "
                 "change, and may write over it\n";
  if (action == "list") {
    for (const tumble::PrefEntry& e : prefs.entries())
      std::cout << escaped(e.key) << '\t' << tumble::prefTypeName(tumble::prefTypeOf(e.value)) << '\t'
                << escaped(tumble::formatPrefValue(e.value)) << '\n';
    return EXIT_SUCCESS;
  }
  if (action == "get") {
    const tumble::PrefValue* v = prefs.find(args.key);
    if (!v) {
      std::cerr << "tumble prefs get: no key " << args.key << "\n";
      return EXIT_FAILURE;
    }
    // Printed without the escaping of `list`, as there is a single value and no columns to keep
    // apart.
    std::cout << tumble::formatPrefValue(*v) << '\n';
    return EXIT_SUCCESS;
  }
  if (action == "set") {
    std::optional<tumble::PrefType> asked;
    // The parser lets at most one of these flags through. With none, `asked` stays empty, which
    // tells `valueFor` to work out the type itself.
    if (args.asInt) asked = tumble::PrefType::Int;
    if (args.asFloat) asked = tumble::PrefType::Float;
    if (args.asString) asked = tumble::PrefType::String;
    std::string why;
    std::optional<tumble::PrefValue> v = valueFor(prefs, args.key, args.value, asked, why);
    if (!v) {
      std::cerr << "tumble prefs set: " << why << "\n";
      return EXIT_FAILURE;
    }
    return prefs.set(args.key, std::move(*v)) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  // Counted before the removal, for the message below.
  size_t removed = prefs.size();
  if (!prefs.deleteAll()) return EXIT_FAILURE;
  std::cout << "removed " << removed << (removed == 1 ? " key" : " keys") << " from " << prefs.filePath().string()
            << "\n";
  return EXIT_SUCCESS;
}

}  // namespace

std::filesystem::path resolveDataDir(const AppOptions& options) {
  return options.dataDir.empty() ? tumble::Prefs::defaultDataDir() : std::filesystem::path(options.dataDir);
}

void addPrefsCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  CLI::App* prefs = app.add_subcommand("prefs", "Read and edit the saved progress (the preference store)");
  prefs->require_subcommand(1);
  // The callbacks run after this function has returned, so each holds a share of the arguments.
  // `options` and `exitCode` are captured by reference and must outlive the parsing.
  auto args = std::make_shared<PrefsArgs>();
  auto bind = [&options, &exitCode, args](CLI::App* sub, std::string action) {
    sub->callback([&options, &exitCode, args, action] { exitCode = run(options, action, *args); });
  };

  bind(prefs->add_subcommand("list", "Print every key: key, tab, type (int, float or string), tab, value"), "list");

  CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY; exit 1 when it is absent");
  get->add_option("KEY", args->key, "The key")->required();
  bind(get, "get");

  CLI::App* set = prefs->add_subcommand(
      "set", "Store VALUE under KEY. A key the game knows takes the type the game reads it as; for another key, "
             "without a type flag an existing key keeps its type and a new one is an int, a float or a string, as "
             "VALUE reads");
  set->add_option("KEY", args->key, "The key")->required();
  set->add_option("VALUE", args->value, "The value")->required();
  CLI::Option* asInt = set->add_flag("--int", args->asInt, "Store a 32-bit integer");
  CLI::Option* asFloat = set->add_flag("--float", args->asFloat, "Store a float");
  CLI::Option* asString = set->add_flag("--string", args->asString, "Store a string");
  // Three exclusions cover every pair of the type flags.
  asInt->excludes(asFloat)->excludes(asString);
  asFloat->excludes(asString);
  bind(set, "set");

  bind(prefs->add_subcommand("reset", "Remove every key"), "reset");
}
