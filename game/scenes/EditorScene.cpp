/*
 * Registers the level editor's scene and builds its objects on each load. The EditorSession is not
 * part of the scene: it holds the levels folder, the looks and the level being edited, and
 * buildEditor fills in whatever it lacks before placing any object. The LevelEditor component is
 * the hub, since the buttons call its methods and it receives pointers to the camera, canvas,
 * labels, tiles and dialogs. Positions are worked out for a screen of 1280 by 720, with the bar on
 * top, the palette at the left and the status line at the bottom.
 */
#include "game/scenes/EditorScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/TextFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"
#include "game/data/Catalogue.h"
#include "game/data/DisplayName.h"
#include "game/data/LanguagePack.h"
#include "game/editor/EditorCanvas.h"
#include "game/editor/EditorPalette.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/SceneSingletons.h"
#include "game/ui/ModalGate.h"

namespace tumble {

using namespace hud;

namespace {

constexpr float kBarHeight = 56;
constexpr Vec2 kTile{64, 50};
// Tiles of 64 by 50 in cells of 70 by 56 leave 6 between them both ways.
constexpr Vec2 kCell{70, 56};
constexpr Vec2 kPicture{56, 40};
/// The help's lines, by language-pack key.
const char* const kHelpLines[] = {"edithelp_drag", "edithelp_select", "edithelp_handles", "edithelp_pan",
                                  "edithelp_undo", "edithelp_copy", "edithelp_delete", "edithelp_grid",
                                  "edithelp_field", "edithelp_home", "edithelp_save", "edithelp_escape"};

/// The built-in levels' looks, read once from their files.
void readLooks(EditorSession& s) {
  // The looks stay in the session, so opening the editor again reads no files; if none were found,
  // the next opening tries again.
  if (!s.looks.empty()) return;
  std::shared_ptr<const Catalogue> catalogue = loadedCatalogue();
  if (!catalogue) return;
  const std::filesystem::path& content = Engine::current().resources().contentRoot();
  for (const LevelEntry& level : catalogue->levels) {
    // Levels made by users lend no look; only the built-in ones do.
    if (level.userMade) continue;
    std::string why;
    // Files are read up to 4 MiB (4 << 20 bytes). The reason for a failure is not used: a level
    // that cannot be read just offers no look.
    std::optional<std::string> text = readTextFile(content / "levels" / (level.templateName + ".json"), size_t{4} << 20, why);
    if (!text) continue;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so fails the next test.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("theme")) continue;
    // The theme is required by the test above, while a missing background becomes a null value.
    s.looks.push_back({displayName(level), doc["theme"], doc.value("background", nlohmann::json())});
  }
}

Label& barButton(Transform& root, const std::string& name, Vec2 size, std::function<void()> onClick, Vec2 anchor,
                 Vec2 offset, const ButtonLook& look, const std::string& caption = {}) {
  // Filled in by anchoredButton. It is returned so that buildEditor can hand the name, theme and
  // grid labels, created without a caption, to the LevelEditor.
  Label* label = nullptr;
  anchoredButton(root, name, caption, size, std::move(onClick), anchor, offset, look, &label);
  label->fontSize = 20;
  return *label;
}

void buildPalette(Transform& root, LevelEditor& editor, EditorCanvas& canvas) {
  SceneObject& back = node("Palette", root);
  // The height is 720 - 56 - 36 = 628 and the centre lies 10 below the middle, so the panel runs
  // from the bar's lower edge at 664 down to 36 above the bottom.
  panel(back, "ui_panel", {kCell.x * 2 + 12, 720 - kBarHeight - 36}).anchorTo({0, 0.5f}, {kCell.x + 6, -10});
  std::vector<PaletteEntry> entries = paletteEntries();
  Ref<LevelEditor> e(&editor);
  for (size_t i = 0; i < entries.size(); ++i) {
    // A copy, which the click handler captures in turn, as the vector is gone once this function
    // returns.
    const PaletteEntry entry = entries[i];
    // Two columns, filled row by row from the top left corner. Entry 3 is in column 1 of row 1: x
    // = 35 + 6 + 70 = 111 and y = -56 - 12 - 28 - 56 = -152.
    Vec2 at{kCell.x * 0.5f + 6 + kCell.x * static_cast<float>(i % 2), -kBarHeight - 12 - kCell.y * 0.5f - kCell.y * static_cast<float>(i / 2)};
    SceneObject& tile = anchoredButton(
        root, "Tile_" + entry.textKey, "", kTile,
        [e, entry] {
          if (e) e->Arm(entry);
        },
        {0, 1}, at, kGrey);
    UISprite& picture = node("Picture", tile.transform()).addComponent<UISprite>();
    // The canvas is passed in for the picture, so it has to be created before the palette.
    picture.setSprite(palettePicture(entry, canvas, kPicture));
    picture.size = kPicture;
    editor.tiles[&tile] = entry;
  }
}

SceneObject& buildHelp(Transform& root, LevelEditor& editor) {
  SceneObject& card = dialogCard(root, "EditorHelp", {860, 640});
  SceneObject& dialog = *card.parent();
  markPanel(dialog);
  Transform& t = card.transform();
  text(t, "Title", tr("edithelptitle"), {0, 276}, 34, kGold);
  // Twelve lines at steps of 38 run from 222 down to -196. The Close button's top is at -244, so a
  // thirteenth line, centred at -234 and 30 high, would run into it.
  float y = 222;
  for (const char* key : kHelpLines) {
    Label& l = text(t, key, tr(key), {-400, y}, 21, kInk, TextAlign::Left, {0, 0.5f});
    l.size = {800, 30};
    y -= 38;
  }
  withKey(button(t, "Close", tr("editclose"), {180, 56}, bindTo(editor, &LevelEditor::HideHelp), {0, -272}, kBlue),
          "Escape");
  return dialog;
}

SceneObject& buildLeaveQuestion(Transform& root, LevelEditor& editor) {
  SceneObject& card = dialogCard(root, "LeaveEditor", {720, 320});
  SceneObject& dialog = *card.parent();
  markPanel(dialog);
  Transform& t = card.transform();
  text(t, "Title", tr("editleavetitle"), {0, 110}, 34, kGold);
  Label& q = text(t, "Question", tr("editleavequestion"), {0, 40}, 24, kInk);
  q.overflow = LabelOverflow::Wrap;
  q.size = {640, 70};
  Label* caption = nullptr;
  button(t, "SaveAndLeave", tr("editsaveleave"), {210, 60}, bindTo(editor, &LevelEditor::SaveAndLeave), {-230, -90}, kGreen,
         &caption);
  caption->fontSize = 20;
  button(t, "Leave", tr("editleave"), {210, 60}, bindTo(editor, &LevelEditor::LeaveWithoutSaving), {0, -90}, kOrange,
         &caption);
  caption->fontSize = 20;
  // Escape is tied to staying, so pressing it neither leaves the editor nor drops unsaved work.
  withKey(button(t, "Stay", tr("editstay"), {210, 60}, bindTo(editor, &LevelEditor::Stay), {230, -90}, kBlue, &caption),
          "Escape");
  caption->fontSize = 20;
  return dialog;
}

void buildEditor(Scene&) {
  placeSceneSingletons();
  EditorSession& session = EditorSession::current();
  readLooks(session);
  // A new level is started here, not before the scene: its name is in the start's language.
  if (!session.started()) session.startNew();
  session.nameTheCopy();

  SceneObject& cameraObject = SceneObject::create("Main Camera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.background = Color::fromHex("#8fc9e8");
  EditorCanvas& canvas = SceneObject::create("Canvas").addComponent<EditorCanvas>();
  // Far below zero, to keep the drawn level behind the bar, the palette and the dialogs.
  canvas.sortingOrder = -1000;

  SceneObject& rootObject = SceneObject::create("UI Root");
  rootObject.addComponent<UIRoot>();
  Transform& root = rootObject.transform();
  LevelEditor& editor = SceneObject::create("LevelEditor").addComponent<LevelEditor>();
  editor.camera = &camera;
  editor.canvas = &canvas;

  SceneObject& bar = node("Bar", root);
  panel(bar, "ui_panel", {1280, kBarHeight}, Color{0.11f, 0.15f, 0.2f, 0.92f}).anchorTo({0.5f, 1}, {0, -kBarHeight / 2});
  // Offsets are taken from the top edge, so -28 is the middle of the bar, shared by all its
  // buttons.
  float y = -kBarHeight / 2;
  // The x offsets are button centres: this one covers 10 to 290 and Theme starts at 295. The left
  // group ends with Help at 905, and the right group, anchored to the right edge, begins with Test
  // at 925, so only 20 units are free between them.
  editor.nameLabel = &barButton(root, "Name", {280, 44}, bindTo(editor, &LevelEditor::EditName), {0, 1}, {150, y}, kGrey);
  editor.themeLabel = &barButton(root, "Theme", {230, 44}, bindTo(editor, &LevelEditor::NextTheme), {0, 1}, {410, y}, kGrey);
  editor.gridLabel = &barButton(root, "Grid", {116, 44}, bindTo(editor, &LevelEditor::ToggleGrid), {0, 1}, {590, y}, kGrey);
  barButton(root, "Undo", {96, 44}, bindTo(editor, &LevelEditor::Undo), {0, 1}, {701, y}, kBlue, tr("editundo"));
  barButton(root, "Redo", {96, 44}, bindTo(editor, &LevelEditor::Redo), {0, 1}, {802, y}, kBlue, tr("editredo"));
  barButton(root, "Help", {50, 44}, bindTo(editor, &LevelEditor::ShowHelp), {0, 1}, {880, y}, kBlue, "?");
  barButton(root, "Test", {110, 44}, bindTo(editor, &LevelEditor::Test), {1, 1}, {-300, y}, kGreen, tr("edittest"));
  barButton(root, "Save", {110, 44}, bindTo(editor, &LevelEditor::Save), {1, 1}, {-185, y}, kOrange, tr("editsave"));
  barButton(root, "Back", {110, 44}, bindTo(editor, &LevelEditor::Back), {1, 1}, {-70, y}, kGrey, tr("editback"));

  buildPalette(root, editor, canvas);

  SceneObject& status = node("Status", root);
  // The panel is 1280 - 140 - 24 = 1116 wide and centred at 640 + 76 = 716, so it covers 158 to
  // 1274 and starts 6 to the right of the palette, which ends at 152.
  panel(status, "ui_panel", {1280 - kCell.x * 2 - 24, 40}, Color{0.11f, 0.15f, 0.2f, 0.85f})
      .anchorTo({0.5f, 0}, {kCell.x + 6, 22});
  // Beside its panel, not in it: a panel's tint dims what it holds.
  Label& line = text(root, "StatusLine", "", {}, 20, kInk);
  line.anchorTo({0.5f, 0}, {kCell.x + 6, 22});
  line.size = {1280 - kCell.x * 2 - 60, 34};
  editor.statusLabel = &line;

  // The editor receives the whole dialogs, not their cards, so that showing or hiding one takes
  // everything in it along.
  editor.helpPanel = &buildHelp(root, editor);
  editor.leavePanel = &buildLeaveQuestion(root, editor);
}

}  // namespace

void registerEditorScene(Engine& engine, const std::filesystem::path& levelsFolder) {
  // Only registers the builder; it runs when the scene is loaded, by which time the levels folder
  // below is set.
  engine.scenes().registerScene(kEditorScene, buildEditor);
  EditorSession& session = EditorSession::current();
  session.levelsFolder = levelsFolder;
}

void openEditorOnNewLevel() {
  EditorSession& session = EditorSession::current();
  // The session outlives the change of scene, so the level started here is there when buildEditor
  // asks for the current session.
  session.startNew();
  Engine::current().scenes().load(kEditorScene);
}

}  // namespace tumble
