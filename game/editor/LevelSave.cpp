/*
 * Writes a level to its file after checking it, and ties the problems found to pieces of the
 * document. `saveLevel` turns the level's name into a file name, checks the text, looks for a file
 * already there, makes the folder and writes last, so a failure before that point leaves an
 * existing file as it was. `checkLevel` can be used without saving and relies on `pieceOfPath` to
 * read the problems' paths.
 */
#include "game/editor/LevelSave.h"

#include <charconv>

#include "engine/core/OutputFile.h"
#include "game/data/UserLevelFolder.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

namespace {

/// The parts of a JSON pointer ("/terrain/3/box" is terrain, 3, box).
std::vector<std::string> partsOf(const std::string& path) {
  // A path that does not begin with a slash gives no parts, and a slash at the end gives an empty
  // last part.
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < path.size() && path[at] == '/') {
    size_t next = path.find('/', at + 1);
    parts.push_back(path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    if (next == std::string::npos) break;
    at = next;
  }
  return parts;
}

// The whole string must be digits: "12" gives 12, while "3x", "-1", an empty string and a number
// too large for `size_t` give nothing.
std::optional<size_t> indexOf(const std::string& s) {
  size_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

// Only the leading parts count, so a problem deep inside a piece still finds it:
// "/terrain/3/box/size" is terrain entry 3. A list named without an index belongs to no piece.
std::optional<PieceRef> pieceOfPath(const std::string& path) {
  using L = PieceRef::List;
  std::vector<std::string> p = partsOf(path);
  if (p.empty()) return std::nullopt;
  const std::string& head = p[0];
  if (head == "vehicleSpawn") return PieceRef{L::VehicleStart};
  if (head == "noVehicleSpawn") return PieceRef{L::DollStart};
  if (head == "xBound" || head == "yBound") return PieceRef{L::Bounds};
  std::optional<size_t> i = p.size() > 1 ? indexOf(p[1]) : std::nullopt;
  if (!i) return std::nullopt;
  if (head == "terrain") return PieceRef{L::Terrain, *i};
  if (head == "hazards") return PieceRef{L::Hazards, *i};
  if (head == "placers") return PieceRef{L::Placers, *i};
  if (head == "obstacles") {
    std::optional<size_t> k = p.size() > 2 ? indexOf(p[2]) : std::nullopt;
    // The path names the group first, the reference takes it last: "/obstacles/1/4" becomes index
    // 4 in group 1.
    if (k) return PieceRef{L::Obstacles, *k, *i};
  }
  return std::nullopt;
}

// Reads back the very text a save would write. A problem whose path names an entry the document
// does not have keeps its message but loses its piece, so callers can use `piece` without testing
// it again.
std::vector<LevelProblem> checkLevel(const LevelDocument& doc, const std::string& shownAs) {
  ContentProblems problems;
  readLevelText(doc.text(), shownAs, problems);
  std::vector<LevelProblem> out;
  for (const ContentProblem& p : problems) {
    std::optional<PieceRef> piece = pieceOfPath(p.path);
    if (piece && !doc.has(*piece)) piece.reset();
    out.push_back({piece, p.path, p.problem});
  }
  return out;
}

// "My Level!" becomes "My_Level.json", and "../a" becomes "a.json", since dots and slashes are
// dropped. Different names can end up the same, as "a b" and "a_b" do.
std::optional<std::string> levelFileName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (latin || c == '-' || c == '_') out += static_cast<char>(c);
    else if (c == ' ') out += '_';
    // Bytes of letters beyond ASCII (a name in Cyrillic or Chinese); never a separator or a dot.
    else if (c >= 0x80) out += static_cast<char>(c);
  }
  while (!out.empty() && out.front() == '_') out.erase(out.begin());
  while (!out.empty() && out.back() == '_') out.pop_back();
  if (out.empty()) return std::nullopt;
  // A name long enough for any title, well inside every file system's limit of 255 bytes.
  if (out.size() > 120) return std::nullopt;
  return out + ".json";
}

SaveOutcome saveLevel(const LevelDocument& doc, const std::filesystem::path& folder,
                      const std::filesystem::path& ownFile) {
  SaveOutcome outcome;
  std::optional<std::string> name = levelFileName(doc.name);
  if (!name) {
    outcome.refusal = SaveOutcome::Refusal::NoName;
    outcome.error = "the level needs a name of letters or digits";
    return outcome;
  }
  outcome.file = folder / *name;
  outcome.problems = checkLevel(doc, (std::filesystem::path(kUserLevelFolder) / *name).string());
  // Returns with `refusal` not set; the list of problems is itself the reason.
  if (!outcome.problems.empty()) return outcome;
  std::error_code ec;
  // `symlink_status` does not follow links, so a link whose target is gone still counts as taken.
  bool taken = std::filesystem::exists(std::filesystem::symlink_status(outcome.file, ec));
  // The level's own file may be overwritten. `equivalent` compares the files rather than the
  // spelling of their paths; if it fails it returns false, and the name then counts as taken.
  if (taken && !(!ownFile.empty() && std::filesystem::equivalent(outcome.file, ownFile, ec))) {
    outcome.refusal = SaveOutcome::Refusal::NameTaken;
    outcome.error = "another level is called " + doc.name + " already";
    return outcome;
  }
  // A folder that exists already is no error, and success clears what the checks above may have
  // left in `ec`.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    outcome.refusal = SaveOutcome::Refusal::CannotWrite;
    outcome.error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return outcome;
  }
  std::string why;
  if (!writeOutputFile(outcome.file, doc.text(), why)) {
    outcome.refusal = SaveOutcome::Refusal::CannotWrite;
    outcome.error = "cannot write " + outcome.file.string() + ": " + why;
    return outcome;
  }
  outcome.saved = true;
  return outcome;
}

}  // namespace tumble
