#pragma once
// The level editor's state across scenes: the level being edited, its undo history, the selection,
// the view, the grid, the file it came from, the copied pieces, and the way to the gameplay scene
// and back for "Test". An engine service, so it outlives the editor scene while a test plays.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "game/data/LevelEntry.h"
#include "game/editor/EditHistory.h"
#include "game/editor/LevelSave.h"
#include "game/editor/PieceGeometry.h"

namespace tumble {

class Engine;

/// The name the editor scene is registered under.
inline constexpr const char* kEditorScene = "editor";

/// The part of the level the canvas shows.
struct EditorView {
  Vec2 centre{40, 6};
  /// Half the height shown, level units.
  float halfHeight = 24;
  static constexpr float kMinHalfHeight = 4, kMaxHalfHeight = 400;
};

class EditorSession : public EngineService {
 public:
  /// The current engine's session (made on first use).
  static EditorSession& current();
  /// The session of the current engine if one was made, else null.
  static EditorSession* find();

  /// Where saved levels go: the data folder's levels/.
  std::filesystem::path levelsFolder;
  /// The built-in levels' themes the theme button goes through, by the level's name.
  struct Look {
    std::string name;
    nlohmann::json theme, background;
  };
  std::vector<Look> looks;

  /// The pack's keys of a new level's name and of a copy's ("{0} copy").
  static constexpr const char* kNewNameKey = "editnewname";
  static constexpr const char* kCopyNameKey = "editcopyname";

  /// Starts on a new level from the starting template.
  void startNew();
  /// Opens `file`: one of the levels folder is edited in place, any other (a built-in level, a file
  /// elsewhere) as a copy that is saved to the levels folder. False, with `error`, when the file
  /// can't be read or is no JSON object.
  bool open(const std::filesystem::path& file, std::string& error);
  /// Names a copy that `open` made "<name> copy" in the pack in use. Called by the editor's scene,
  /// once the start's language is settled (a file is opened before the first scene is built).
  void nameTheCopy();
  /// Whether a level is being edited (after startNew or open).
  bool started() const { return started_; }
  /// The editor is left: the next one starts afresh.
  void close() { started_ = false; }
  /// Shows the whole level.
  void frameAll();

  LevelDocument document;
  std::vector<PieceRef> selection;
  EditHistory history;
  EditorView view;
  Snap snap;
  /// The file this level was opened from (in the levels folder) or last saved to; empty for a new
  /// level or a copy.
  std::filesystem::path ownFile;
  /// The problems of the last save that found any, until the level changes.
  std::vector<LevelProblem> problems;
  /// A line for the status bar (what was saved, why not).
  std::string status;
  /// Pieces copied with Ctrl+C.
  struct Copied {
    PieceKind kind;
    nlohmann::json piece;
    size_t group = 0;
  };
  std::vector<Copied> clipboard;

  /// Applies a change made by `edit` to the document as one step of the history.
  template <class Edit>
  void change(const std::string& what, Edit&& edit) {
    EditState before{document, selection};
    edit(document, selection);
    changed(what, std::move(before));
  }
  /// Records the step from `before` to the document and selection as they are now.
  void changed(const std::string& what, EditState before);
  void undo();
  void redo();
  /// Whether the level differs from what was last saved (a new level: from its template).
  bool unsaved() const { return !(document == saved_); }

  /// Checks and writes the level; on success it joins (or updates) the level list of this run.
  SaveOutcome save();

  /// "Test": registers the level as it stands and hands it to the gameplay scene, which is loaded;
  /// false (with `status` saying why) when the level does not read.
  bool test();
  /// Whether a test plays now; the gameplay scene's way out comes back to the editor then.
  bool testing() const { return testing_; }
  /// Called as a run leaves the gameplay scene: during a test, keeps what the player rode and goes
  /// back to the editor scene (true); false otherwise.
  bool returnFromTest();

  /// The entry of the level list a saved level has in this run, if any.
  const LevelEntry* listedEntry() const { return listed_; }

 private:
  void selectionFromProblems();
  bool started_ = false;
  bool testing_ = false;
  bool listening_ = false;
  LevelDocument saved_;
  /// The name of the level opened as a copy, until the copy is named in the start's language.
  std::optional<std::string> copyOf_;
  LevelEntry testEntry_;
  int testDoll_ = 0, testVehicle_ = -1, testKit_ = -1;
  /// Entries of the levels saved in this run, kept at fixed addresses for the level list.
  std::deque<LevelEntry> savedEntries_;
  const LevelEntry* listed_ = nullptr;
};

/// Loads the gameplay scene playing `level` (its template registered): the one place the editor
/// hands a level to a run.
void handLevelToGameplay(const LevelEntry& level);

}  // namespace tumble
