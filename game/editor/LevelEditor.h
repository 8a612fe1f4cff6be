#pragma once
// The level editor's controller in the editor scene: the mouse on the canvas (select, drag, the
// handles, the rubber band, the right button's pan, the wheel's zoom, pieces dragged in from the
// palette), the keys (undo, redo, copy, delete, the grid, the help), the name typed in its field,
// the theme, and the buttons' Test, Save and Back with the question before unsaved changes are
// left. The level, its history and the view live in the `EditorSession`.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EditorPalette.h"
#include "game/editor/PieceGeometry.h"

namespace tumble {

class Camera;
class EditorCanvas;
class Label;
class SceneObject;
class EditorSession;

class LevelEditor : public Behaviour {
 public:
  Ref<Camera> camera;
  Ref<EditorCanvas> canvas;
  Ref<Label> nameLabel, themeLabel, gridLabel, statusLabel;
  Ref<SceneObject> helpPanel, leavePanel;
  /// The palette's tiles, by their object.
  std::map<const SceneObject*, PaletteEntry> tiles;

  // The buttons.
  void Test();
  void Save();
  void Back();
  void Undo();
  void Redo();
  void ToggleGrid();
  void NextTheme();
  void ShowHelp();
  void HideHelp();
  void EditName();
  /// The leave question's answers.
  void SaveAndLeave();
  void LeaveWithoutSaving();
  void Stay();
  /// Arms `entry`: the next press on the canvas places one there.
  void Arm(const PaletteEntry& entry);

  /// Where the pointer at `screen` lies in the level.
  Vec2 toLevel(Vec2 screen) const;

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  enum class Gesture { None, Move, Handle, Band, Pan, FromPalette };
  void pointer();
  /// A press of the left button at `p` (pixels), `lv` in the level.
  void press(Vec2 p, Vec2 lv, bool shift, float ppu);
  void keys();
  void typing();
  void place(const PaletteEntry& entry, Vec2 at);
  /// Ends the drag under way with the pointer at `at` in the level, `screen` on the screen.
  void finishGesture(Vec2 at, Vec2 screen);
  void deleteSelection();
  /// Steps the selected piece's own number (see PieceField).
  void stepField(int steps);
  void copySelection();
  void paste(Vec2 offset);
  void refreshTexts();
  void leave();
  bool modalOpen() const;
  EditorSession& session() const;

  Gesture gesture_ = Gesture::None;
  EditState before_;
  Vec2 pressScreen_, pressLevel_;
  /// Where the pointer was in the frame before.
  Vec2 lastPointer_;
  std::optional<Handle> handle_;
  PieceRef grabbed_;
  nlohmann::json grabbedPiece_;
  Vec2 grabbedAnchor_;
  std::vector<std::pair<PieceRef, nlohmann::json>> moving_;
  std::optional<PaletteEntry> armed_, dragging_;
  bool moved_ = false;
  bool editingName_ = false;
  /// The leave question came from closing the window: leaving quits the game.
  bool quitting_ = false;
  /// The name field was just clicked: what is typed first replaces the name.
  bool nameFresh_ = false;
  std::string nameBefore_;
  size_t theme_ = 0;
  /// The coin counter a run leaves standing, kept out of the editor's way while it is open.
  Ref<SceneObject> hiddenCoins_;
};

}  // namespace tumble
