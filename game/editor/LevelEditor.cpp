/*
 * Turns keyboard, mouse and button input into edits of the level held by the current
 * `EditorSession`. A frame's `update` first deals with a window close and open panels, then hands
 * the keys to `typing` or `keys`, then runs `pointer`, then rewrites the labels; `lateUpdate`
 * copies the session's view to the camera. A drag starts in `press`, which stores a snapshot in
 * `before_`, is recomputed from that snapshot while the pointer moves, and is reported as one
 * change by `finishGesture`. Edits made in one go, such as placing or pasting, pass through the
 * session's `change` instead. Piece references are list positions, so code that removes or moves
 * entries also has to renew the selection.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/editor/EditorCanvas.h"
#include "game/editor/EditorSession.h"
#include "game/ui/ModalGate.h"
#include "game/ui/ShopCoinUI.h"

namespace tumble {

using nlohmann::json;

namespace {

/// Pixels around a handle or a thin piece that still pick it.
constexpr float kHandlePixels = 10;
constexpr float kPickPixels = 6;
/// Pixels the pointer moves before a press on a piece drags it.
constexpr float kDragPixels = 3;
/// How far the rotation knob stands off its piece, in pixels.
constexpr float kReachPixels = 34;
/// The longest name, in bytes (a file name keeps well inside every file system's limit).
constexpr size_t kMaxNameBytes = 60;
/// The menu scene, which opens on the level list when the editor is left.
constexpr const char* kMenuSceneName = "menu";

// Held, or pressed in this frame: a quick Ctrl+Z can go down and up within one slow frame.
bool modifier(const Input& in, const char* left, const char* right) {
  return in.keyHeld(left) || in.keyHeld(right) || in.keyPressed(left) || in.keyPressed(right);
}
bool ctrlHeld(const Input& in) { return modifier(in, "Left Ctrl", "Right Ctrl"); }
bool shiftHeld(const Input& in) { return modifier(in, "Left Shift", "Right Shift"); }

// Pops bytes from the end until one that does not have the form 10xxxxxx has gone. For "é" (C3
// A9), A9 masks to 0x80 and the loop goes on, then C3 masks to 0xC0 and it stops, so no half
// character is left behind. An empty string is left alone.
void dropLastCharacter(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;  // the lead byte of a UTF-8 character, or a plain one
  }
}

}  // namespace

EditorSession& LevelEditor::session() const { return EditorSession::current(); }

// Without a camera the pixels are returned unchanged, matching the scale of one pixel per unit
// that `pointer` falls back to.
Vec2 LevelEditor::toLevel(Vec2 screen) const {
  if (!camera) return screen;
  Vec3 w = camera->screenToWorld(screen);
  return {w.x, w.y};
}

// `theme_` equal to the number of looks means that the level's theme is none of the listed ones. A
// level without a theme member reads as null here. The direct call of `lateUpdate` puts the camera
// on the session's view before any pointer position is converted with it.
void LevelEditor::start() {
  EditorSession& s = session();
  theme_ = s.looks.size();
  json theme = s.document.data().value("theme", json());
  for (size_t i = 0; i < s.looks.size(); ++i)
    if (s.looks[i].theme == theme) theme_ = i;
  lateUpdate();
  refreshTexts();
}

bool LevelEditor::modalOpen() const {
  return (helpPanel && helpPanel->activeInHierarchy()) || (leavePanel && leavePanel->activeInHierarchy());
}

// Switches back on only what `update` switched off; a counter that was already inactive was never
// stored.
void LevelEditor::onDestroy() {
  if (hiddenCoins_) hiddenCoins_->setActive(true);
}

void LevelEditor::update() {
  // Closing the window with unsaved changes asks first, as leaving the editor does.
  Engine& engine = Engine::current();
  // Without a leave panel there is no way to ask, so the quit is let through. When the panel is
  // already open, a window close only sets `quitting_`, which turns the pending answer into one
  // that quits.
  if (engine.quitRequested() && session().started() && session().unsaved() && leavePanel) {
    engine.cancelQuit();
    quitting_ = true;
    if (!leavePanel->activeInHierarchy()) ModalGate::current().open(*leavePanel);
  }
  // Looked for in each frame, so a counter that becomes active later is hidden too. The active
  // check keeps `hiddenCoins_` pointing at the one switched off here.
  if (SceneObject* coins = Engine::current().scenes().findWithTag(ShopCoinUI::kTag); coins && coins->activeSelf()) {
    coins->setActive(false);
    hiddenCoins_ = coins;
  }
  // An open panel takes all input: a drag under way is dropped, and neither shortcuts nor canvas
  // presses act behind it.
  if (modalOpen()) {
    gesture_ = Gesture::None;
    return;
  }
  // One or the other, so that a G or H typed into the name does not also toggle the grid or open
  // the help.
  if (editingName_) typing();
  else keys();
  pointer();
  refreshTexts();
}

// The session's view is the master copy and the camera follows it, so code that changes the view
// and needs `toLevel` in the same frame must call this first. `reach` turns the knob's pixel
// distance into level units: 34 pixels at 17 pixels per unit are 2 units. The lower limit keeps a
// zero scale from dividing.
void LevelEditor::lateUpdate() {
  EditorSession& s = session();
  if (!camera) return;
  camera->transform().setPosition({s.view.centre.x, s.view.centre.y, -10});
  camera->size = s.view.halfHeight;
  if (canvas) canvas->reach = kReachPixels / std::max(camera->pixelsPerUnit(), 1e-3f);
}

// The Ctrl commands form one chain, so at most one of them runs in a frame; the keys below it are
// tested on their own.
void LevelEditor::keys() {
  Input& in = Engine::current().service<Input>();
  EditorSession& s = session();
  bool ctrl = ctrlHeld(in);
  if (ctrl && in.keyPressed("Z")) shiftHeld(in) ? Redo() : Undo();
  else if (ctrl && in.keyPressed("Y")) Redo();
  else if (ctrl && in.keyPressed("C")) copySelection();
  else if (ctrl && in.keyPressed("V")) paste({2, 2});
  else if (ctrl && in.keyPressed("D")) {
    // Duplicating goes through the clipboard and so replaces what was copied before.
    copySelection();
    paste({2, 2});
  } else if (ctrl && in.keyPressed("A")) {
    s.selection = s.document.pieces();
  } else if (ctrl && in.keyPressed("S")) {
    Save();
  }
  // Keys that are no letters work whatever modifier is held with them (a quick Ctrl+A then
  // Delete can share one frame).
  if (in.keyPressed("Delete") || in.keyPressed("Backspace")) deleteSelection();
  if (in.keyPressed("F1")) ShowHelp();
  if (in.keyPressed("Home")) s.frameAll();
  // A smaller half height is a closer view: from 10, one press zooms in to 8, and the opposite key
  // goes back to 10. Both stop at the view's limits.
  if (in.keyPressed("=") || in.keyPressed("Keypad +")) s.view.halfHeight = std::max(EditorView::kMinHalfHeight, s.view.halfHeight / 1.25f);
  if (in.keyPressed("-") || in.keyPressed("Keypad -")) s.view.halfHeight = std::min(EditorView::kMaxHalfHeight, s.view.halfHeight * 1.25f);
  if (!ctrl) {
    if (in.keyPressed("G")) ToggleGrid();
    if (in.keyPressed("[")) stepField(-1);
    if (in.keyPressed("]")) stepField(1);
    if (in.keyPressed("H")) ShowHelp();
  }
  // Escape undoes one layer per press: first the armed piece, then the selection, and only with
  // neither left does it leave the editor.
  if (in.keyPressed("Escape")) {
    if (armed_) armed_.reset();
    else if (!s.selection.empty()) s.selection.clear();
    else Back();
  }
}

// Edits the document's name in place while the field is open; the change is reported once, when
// editing ends, with the state `EditName` stored.
void LevelEditor::typing() {
  Input& in = Engine::current().service<Input>();
  EditorSession& s = session();
  // As a text field does, the first key typed after the click replaces the whole name.
  if (nameFresh_ && (!in.typedText().empty() || in.keyPressed("Backspace") || in.keyPressed("Delete"))) {
    s.document.name.clear();
    nameFresh_ = false;
  } else if (in.keyPressed("Backspace")) {
    dropLastCharacter(s.document.name);
  }
  // The limit counts bytes, not characters. The cast matters where `char` is signed: the bytes of
  // a non-ASCII letter would be negative there and be dropped along with the control characters.
  for (char c : in.typedText())
    if (s.document.name.size() < kMaxNameBytes && static_cast<unsigned char>(c) >= 0x20) s.document.name += c;
  // Escape ends the typing and keeps the new name. `keys` does not run in this frame, so the same
  // press cannot also clear the selection or leave.
  if (in.keyPressed("Return") || in.keyPressed("Keypad Enter") || in.keyPressed("Escape") || in.keyPressed("Tab")) {
    editingName_ = false;
    if (s.document.name != nameBefore_) s.changed("rename", before_);
  }
}

// A second call while the field is open must not store the half-typed name as the one to compare
// with and go back to.
void LevelEditor::EditName() {
  if (editingName_) return;
  editingName_ = true;
  nameFresh_ = true;
  nameBefore_ = session().document.name;
  before_ = {session().document, session().selection};
}

// Decides what a press means, in a fixed order: the interface, an armed piece, a handle of the
// selected piece, a piece, and last the empty canvas. Only some of these start a gesture; after
// the others `gesture_` stays `None` and `pointer` has nothing to follow.
void LevelEditor::press(Vec2 p, Vec2 lv, bool shift, float ppu) {
  EditorSession& s = session();
  UISystem& ui = Engine::current().service<UISystem>();
  pressScreen_ = p;
  pressLevel_ = lv;
  moved_ = false;
  // Has to come before the branches below, because a rename and a drag share `before_` and
  // starting a drag overwrites it.
  if (editingName_) {
    editingName_ = false;
    if (s.document.name != nameBefore_) s.changed("rename", before_);
  }
  if (SceneObject* hit = ui.hitTest(p)) {
    // The hit may be a picture or text inside a tile, so its parents are searched as well. A press
    // on any interface object ends here and never reaches the canvas behind it.
    for (const SceneObject* o = hit; o; o = o->parent())
      if (auto it = tiles.find(o); it != tiles.end()) {
        dragging_ = it->second;
        gesture_ = Gesture::FromPalette;
      }
    return;
  }
  if (armed_) {
    place(*armed_, lv);
    armed_.reset();
    return;
  }
  // Handles exist for a single selected piece and are tested before the pieces, so one that lies
  // over another piece can still be grabbed. The distance is compared in pixels, which keeps the
  // target equally large at any zoom: 0.4 units at 20 pixels per unit are 8 pixels, inside the 10
  // allowed.
  if (s.selection.size() == 1 && s.document.has(s.selection.front())) {
    for (const Handle& h : handlesOf(s.document, s.selection.front(), kReachPixels / ppu)) {
      if (Vec2::distance(h.at, lv) * ppu > kHandlePixels) continue;
      gesture_ = Gesture::Handle;
      handle_ = h;
      grabbed_ = s.selection.front();
      grabbedPiece_ = s.document.piece(grabbed_);
      before_ = {s.document, s.selection};
      return;
    }
  }
  std::optional<PieceRef> piece = pieceAt(s.document, lv, kPickPixels / ppu);
  // Shift keeps the old selection, and the band then adds to it.
  if (!piece) {
    if (!shift) s.selection.clear();
    gesture_ = Gesture::Band;
    before_ = {s.document, s.selection};
    return;
  }
  // Shift on a selected piece takes it out and starts no drag. A plain press on a selected piece
  // leaves the selection as it is, so that several pieces can be dragged by one of them.
  auto at = std::find(s.selection.begin(), s.selection.end(), *piece);
  if (shift && at != s.selection.end()) {
    s.selection.erase(at);
    return;
  }
  if (at == s.selection.end()) {
    if (!shift) s.selection.clear();
    s.selection.push_back(*piece);
  }
  gesture_ = Gesture::Move;
  grabbed_ = *piece;
  grabbedAnchor_ = shapeOf(s.document, *piece).anchor;
  moving_.clear();
  // Copies of the pieces as they were at the press; `pointer` shifts these originals, not the
  // pieces already shifted in the frame before.
  for (const PieceRef& ref : s.selection) moving_.push_back({ref, s.document.piece(ref)});
  before_ = {s.document, s.selection};
}

// Runs the gesture under way: zoom and pan first, then a new press, then the drag's effect at the
// current position, and last the release. A press and its release can therefore both be handled in
// one frame.
void LevelEditor::pointer() {
  Engine& engine = Engine::current();
  Input& in = engine.service<Input>();
  UISystem& ui = engine.service<UISystem>();
  EditorSession& s = session();
  Vec2 p = in.pointerPosition();
  Vec2 lv = toLevel(p);
  float ppu = camera ? std::max(camera->pixelsPerUnit(), 1e-3f) : 1.0f;
  Vec2 previous = lastPointer_;
  lastPointer_ = p;
  // A slow frame can hold the end of one drag and the press of the next click: the drag ends
  // where the pointer was last seen, before the new press is taken.
  if (in.pointerPressed() && gesture_ != Gesture::None && gesture_ != Gesture::Pan) finishGesture(toLevel(previous), previous);

  // The wheel zooms about the point under the pointer.
  if (in.wheel().y != 0 && !ui.pointerOverUI()) {
    // One wheel step up takes a half height of 10 to 8.5, one step down to about 11.8.
    s.view.halfHeight = std::clamp(s.view.halfHeight * std::pow(0.85f, in.wheel().y), EditorView::kMinHalfHeight,
                                   EditorView::kMaxHalfHeight);
    // The first call gives the camera the new size, so that `toLevel(p)` tells where the pointer
    // would now lie. Moving the centre by the difference brings the old point back under it, and
    // the second call applies that before `lv` is read again.
    lateUpdate();
    s.view.centre += lv - toLevel(p);
    lateUpdate();
    lv = toLevel(p);
  }
  // The right button pans.
  if (in.secondaryPressed() && gesture_ == Gesture::None) {
    gesture_ = Gesture::Pan;
    pressScreen_ = p;
    grabbedAnchor_ = s.view.centre;
  }
  if (gesture_ == Gesture::Pan) {
    Vec2 d = p - pressScreen_;
    // The centre moves against the pointer so that the level follows it: 40 pixels to the right at
    // 20 pixels per unit move the centre 2 units left. Screen y grows downwards and level y
    // upwards, hence the changed sign.
    s.view.centre = grabbedAnchor_ - Vec2{d.x, -d.y} / ppu;
    if (!in.secondaryDown()) gesture_ = Gesture::None;
    return;
  }

  if (in.pointerPressed()) {
    // Where it went down: in a slow frame the pointer may have moved on, or come up, since.
    Vec2 at = in.lastTouchPosition();
    press(at, toLevel(at), shiftHeld(in), ppu);
  }
  if (gesture_ == Gesture::None) return;
  // Stays set for the rest of the gesture, so a piece can be dragged away and back to within the
  // threshold.
  if (Vec2::distance(p, pressScreen_) > kDragPixels) moved_ = true;
  // Followed to where the pointer is now, also in the frame it comes up in.
  {
    if (gesture_ == Gesture::Move && moved_) {
      // The whole way since the press, not the step since the last frame. With snapping, the
      // grabbed piece's anchor decides: if it stood at 1.3, is dragged by 0.9 and snaps to 2, all
      // moving pieces shift by 0.7 and keep their distances.
      Vec2 delta = lv - pressLevel_;
      if (s.snap.on) delta = s.snap.point(grabbedAnchor_ + delta) - grabbedAnchor_;
      // Starting again from the snapshot keeps shifts and rounding from adding up over the frames.
      s.document = before_.document;
      for (const auto& [ref, piece] : moving_) s.document.setPiece(ref, movedPiece(s.document.kind(ref), piece, delta));
    } else if (gesture_ == Gesture::Handle && handle_) {
      // Works from the snapshot as well: the handle's first place and the piece's first JSON go in
      // with the current pointer, so the result does not depend on the path taken.
      s.document = before_.document;
      s.document.setPiece(grabbed_, draggedHandle(s.document.kind(grabbed_), grabbedPiece_, *handle_, handle_->at, lv, s.snap));
    } else if (gesture_ == Gesture::Band && canvas && moved_) {
      canvas->band = std::make_pair(pressLevel_, lv);
    }
  }
  // The second test ends the gesture even when no release is reported while the button is already
  // up.
  if (in.pointerReleased() || !in.pointerDown()) finishGesture(lv, p);
}

// Clears `gesture_` first, then completes what was going on. `before_` still holds the state at
// the press, so a whole drag is passed on as one change.
void LevelEditor::finishGesture(Vec2 at, Vec2 screen) {
  EditorSession& s = session();
  Gesture g = gesture_;
  gesture_ = Gesture::None;
  switch (g) {
    case Gesture::Move:
      // A press without a drag has only selected the piece, so there is no edit to report.
      if (!moved_) break;
      if (grabbed_.list == PieceRef::List::Obstacles) {
        // An obstacle goes to the group whose third of the bounds it is dropped in.
        PieceRef to = s.document.moveObstacle(grabbed_, obstacleGroupAt(s.document, at.x));
        // The obstacle now has another group or index, and entries behind its old place may have
        // moved up, so the selection is replaced by the new reference.
        s.selection = {to};
      }
      s.changed("move", before_);
      break;
    case Gesture::Handle:
      s.changed("shape", before_);
      handle_.reset();
      break;
    case Gesture::Band:
      if (canvas) canvas->band.reset();
      if (moved_) {
        for (const PieceRef& ref : piecesInside(s.document, pressLevel_, at))
          if (std::find(s.selection.begin(), s.selection.end(), ref) == s.selection.end()) s.selection.push_back(ref);
      }
      break;
    case Gesture::FromPalette: {
      UISystem& ui = Engine::current().service<UISystem>();
      // A tile that is merely clicked, or dropped back on the interface, places nothing here.
      if (dragging_ && (moved_ || Vec2::distance(screen, pressScreen_) > kDragPixels) && !ui.hitTest(screen))
        place(*dragging_, at);
      dragging_.reset();
      break;
    }
    default: break;
  }
}

// The group comes from the snapped position, the one the piece really gets. The new piece becomes
// the whole selection, so its handles can be grabbed by the next press.
void LevelEditor::place(const PaletteEntry& entry, Vec2 at) {
  EditorSession& s = session();
  Vec2 spot = s.snap.point(at);
  s.change("add", [&](LevelDocument& doc, std::vector<PieceRef>& selection) {
    size_t group = entry.kind == PieceKind::Obstacle ? obstacleGroupAt(doc, spot.x) : 0;
    selection = {doc.add(entry.kind, newPiece(entry.kind, spot, entry.type), group)};
  });
}

void LevelEditor::Arm(const PaletteEntry& entry) { armed_ = entry; }

void LevelEditor::stepField(int steps) {
  EditorSession& s = session();
  if (s.selection.size() != 1 || !s.document.has(s.selection.front())) return;
  PieceRef ref = s.selection.front();
  s.change("field", [&](LevelDocument& doc, std::vector<PieceRef>&) {
    doc.setPiece(ref, steppedField(doc.kind(ref), doc.piece(ref), steps));
  });
}

// The selection goes as one list, because removing entries singly would shift the indices of those
// still to come. It is cleared afterwards since the old references may name other pieces; starts
// and bounds stay in the level but are deselected too.
void LevelEditor::deleteSelection() {
  EditorSession& s = session();
  if (s.selection.empty()) return;
  s.change("delete", [](LevelDocument& doc, std::vector<PieceRef>& selection) {
    doc.remove(selection);
    selection.clear();
  });
}

// The starts and the bounds are left out because a level has just one of each. The pieces are
// stored as JSON with their group, so they can be pasted after the originals are gone. An empty
// selection empties the clipboard.
void LevelEditor::copySelection() {
  EditorSession& s = session();
  s.clipboard.clear();
  for (const PieceRef& ref : s.selection)
    if (LevelDocument::removable(ref) && s.document.has(ref))
      s.clipboard.push_back({s.document.kind(ref), s.document.piece(ref), ref.group});
}

// The clipboard itself moves on by the offset after a paste: with {2, 2}, the first copy lies 2
// units from the original and the second 4. The pasted pieces become the selection.
void LevelEditor::paste(Vec2 offset) {
  EditorSession& s = session();
  if (s.clipboard.empty()) return;
  s.change("paste", [&](LevelDocument& doc, std::vector<PieceRef>& selection) {
    selection.clear();
    for (const EditorSession::Copied& c : s.clipboard) selection.push_back(doc.add(c.kind, movedPiece(c.kind, c.piece, offset), c.group));
  });
  // A second paste lands beside the first.
  for (EditorSession::Copied& c : s.clipboard) c.piece = movedPiece(c.kind, c.piece, offset);
}

void LevelEditor::Undo() { session().undo(); }
void LevelEditor::Redo() { session().redo(); }
void LevelEditor::ToggleGrid() { session().snap.on = !session().snap.on; }

void LevelEditor::NextTheme() {
  EditorSession& s = session();
  // One more state than there are looks: with three, the index runs 0, 1, 2, 3 and back to 0,
  // where 3 is the plain look with no theme and a fixed sky colour. It advances before the change
  // because the lambda reads it.
  theme_ = (theme_ + 1) % (s.looks.size() + 1);
  s.change("theme", [&](LevelDocument& doc, std::vector<PieceRef>&) {
    if (theme_ < s.looks.size()) doc.setLook(s.looks[theme_].theme, s.looks[theme_].background);
    else doc.setLook(nullptr, "#8fc9e8");
  });
}

void LevelEditor::ShowHelp() {
  if (helpPanel) ModalGate::current().open(*helpPanel);
}

void LevelEditor::HideHelp() {
  if (helpPanel) helpPanel->setActive(false);
}

void LevelEditor::Test() {
  EditorSession& s = session();
  s.status.clear();
  if (!s.test()) s.status = tr("editcannottest");
}

void LevelEditor::Save() {
  EditorSession& s = session();
  SaveOutcome out = s.save();
  const LanguagePack& pack = selectedLangpack();
  s.status.clear();
  if (out.saved) s.status = pack.format("editsaved", {s.document.name});
  else if (!out.problems.empty()) s.status.clear();  // the problems show instead
  else if (out.refusal == SaveOutcome::Refusal::NoName) s.status = pack.text("editnoname");
  else if (out.refusal == SaveOutcome::Refusal::NameTaken) s.status = pack.text("edittaken");
  else s.status = pack.format("editcannotsave", {out.error});
}

// An earlier window close may have set `quitting_`; leaving by this way goes to the menu, so it is
// reset.
void LevelEditor::Back() {
  quitting_ = false;
  if (session().unsaved() && leavePanel) ModalGate::current().open(*leavePanel);
  else leave();
}

// Whether the save worked is read from the unsaved state. If it failed, the question closes and
// the editor stays, with the reason in the status line.
void LevelEditor::SaveAndLeave() {
  Save();
  if (session().unsaved()) Stay();
  else leave();
}

void LevelEditor::LeaveWithoutSaving() { leave(); }

// Also forgets a window close that was waiting for the answer, so that a later leave does not quit
// the game.
void LevelEditor::Stay() {
  quitting_ = false;
  if (leavePanel) leavePanel->setActive(false);
}

void LevelEditor::leave() {
  if (leavePanel) leavePanel->setActive(false);
  // The unsaved state has to be read before the session is closed. Closing comes before the quit
  // request because `update` holds a quit back for a started session with unsaved changes.
  logLine(std::string("the editor is left") + (session().unsaved() ? " without saving" : ""));
  session().close();
  if (quitting_) {
    Engine::current().requestQuit();
    return;
  }
  if (GameFlowData* flow = GameFlowData::instance()) flow->loadLevelsList = true;
  Engine::current().scenes().load(kMenuSceneName);
}

// Several texts compete for the status line. From strongest to weakest: the name being typed, an
// armed piece, a piece dragged from the palette, a level problem, the session's status, the
// selected piece's number, and the general hint.
void LevelEditor::refreshTexts() {
  EditorSession& s = session();
  const LanguagePack& pack = selectedLangpack();
  if (nameLabel) nameLabel->setText(pack.format("editname", {s.document.name + (editingName_ ? "|" : "")}));
  if (themeLabel)
    themeLabel->setText(pack.format("edittheme", {theme_ < s.looks.size() ? s.looks[theme_].name : pack.text("editthemeplain")}));
  if (gridLabel) gridLabel->setText(pack.text(s.snap.on ? "editgridon" : "editgridoff"));
  if (!statusLabel) return;
  std::string line = s.status;
  // The first problem is shown unless a later one belongs to a selected piece, so selecting a
  // faulty piece brings up its own message.
  const LevelProblem* shown = nullptr;
  for (const LevelProblem& p : s.problems) {
    bool selected = p.piece && std::find(s.selection.begin(), s.selection.end(), *p.piece) != s.selection.end();
    if (!shown || selected) shown = &p;
    if (selected) break;
  }
  if (shown) {
    line = pack.format("editproblem", {shown->problem});
  } else if (s.selection.size() == 1 && s.document.has(s.selection.front()) && s.status.empty()) {
    // The selected piece's own number, which [ and ] step.
    PieceRef ref = s.selection.front();
    nlohmann::json piece = s.document.piece(ref);
    if (std::optional<PieceField> f = fieldOf(s.document.kind(ref), piece)) {
      float v = numberOf(piece, f->key, f->fallback);
      // Rounding to thousandths first gives a short figure: the float 0.1, which widens to
      // 0.10000000149, is written as 0.1.
      std::string figure = f->whole ? std::to_string(static_cast<int>(std::lround(v))) : nlohmann::json(tidy(v)).dump();
      line = pack.format("editfield", {f->key, figure});
    }
  }
  if (editingName_) line = pack.text("edittypename");
  else if (armed_) line = pack.format("editplace", {pack.text(armed_->textKey)});
  else if (gesture_ == Gesture::FromPalette && dragging_) line = pack.format("editplace", {pack.text(dragging_->textKey)});
  if (line.empty()) line = pack.text("edithint");
  statusLabel->setText(line);
}

}  // namespace tumble
