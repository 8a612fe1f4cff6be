#include "game/editor/EditorSession.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/TextFile.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/UserLevelFolder.h"
#include "game/fx/GameTimeManager.h"
#include "game/levels/LevelTemplates.h"
#include "game/run/GameController.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/LevelPicture.h"
#include "game/ui/LoadUIAsync.h"

namespace tumble {

namespace {

/// The template the level under test is registered as; it is never listed.
constexpr const char* kTestTemplate = "editortest";
/// The level id of the level under test: its best score is kept apart from every listed level's.
constexpr int kTestLevelID = kFirstUserLevelID - 1;
/// The fixed step runs play at, as the level select starts them.
constexpr double kRunFixedStep = 0.02;
/// The scene a test plays in.
constexpr const char* kGameplaySceneName = "gameplay";
/// The largest level file the editor opens, as the content reader reads.
constexpr size_t kMaxLevelBytes = size_t{4} << 20;

/// The level's name from its file ("big_drop.json" is "big drop"), as the level list shows it.
std::string nameOfFile(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

/// The view that shows every piece of `doc`.
EditorView framing(const LevelDocument& doc) {
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const PieceRef& ref : doc.pieces()) {
    PieceShape s = shapeOf(doc, ref);
    lo = {std::min(lo.x, s.min.x), std::min(lo.y, s.min.y)};
    hi = {std::max(hi.x, s.max.x), std::max(hi.y, s.max.y)};
  }
  EditorView v;
  if (lo.x > hi.x) return v;
  v.centre = (lo + hi) * 0.5f;
  // The canvas is about 16:9 less the palette; a little room around the level.
  v.halfHeight = std::clamp(std::max((hi.y - lo.y) * 0.6f, (hi.x - lo.x) * 0.36f), EditorView::kMinHalfHeight,
                            EditorView::kMaxHalfHeight);
  // The palette covers the left 150 of the screen's 720 design units of height: the level is
  // centred in what is left.
  v.centre.x -= 75.0f * 2 * v.halfHeight / 720.0f;
  return v;
}

}  // namespace

EditorSession& EditorSession::current() {
  Engine& engine = Engine::current();
  if (auto* s = engine.findService<EditorSession>()) return *s;
  return engine.installService(std::make_unique<EditorSession>());
}

EditorSession* EditorSession::find() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->findService<EditorSession>() : nullptr;
}

void EditorSession::startNew() {
  // The first name is the pack's ("我的关卡", "My level"), numbered on when a level has it already.
  const std::string first = selectedLangpack().text(kNewNameKey);
  std::string name = first;
  std::error_code ec;
  for (int n = 2; n < 1000; ++n) {
    std::optional<std::string> file = levelFileName(name);
    if (!file || !std::filesystem::exists(levelsFolder / *file, ec)) break;
    name = first + " " + std::to_string(n);
  }
  document = LevelDocument::startingTemplate(name);
  saved_ = document;
  copyOf_.reset();
  ownFile.clear();
  selection.clear();
  history.clear();
  problems.clear();
  status.clear();
  view = framing(document);
  started_ = true;
}

void EditorSession::nameTheCopy() {
  if (!copyOf_) return;
  document.name = saved_.name = fillPlaceholders(selectedLangpack().text(kCopyNameKey), {*copyOf_});
  copyOf_.reset();
}

bool EditorSession::open(const std::filesystem::path& file, std::string& error) {
  std::string why;
  std::optional<std::string> text = readTextFile(file, kMaxLevelBytes, why);
  if (!text) {
    error = "cannot read " + file.string() + ": " + why;
    return false;
  }
  bool own = sameFolder(file.parent_path(), levelsFolder);
  std::optional<LevelDocument> doc = LevelDocument::fromText(*text, nameOfFile(file), why);
  if (!doc) {
    error = file.string() + ": " + why;
    return false;
  }
  document = std::move(*doc);
  saved_ = document;
  ownFile = own ? file : std::filesystem::path();
  if (!own) copyOf_ = document.name;
  selection.clear();
  history.clear();
  problems = checkLevel(document, file.string());
  status.clear();
  view = framing(document);
  started_ = true;
  return true;
}

void EditorSession::frameAll() { view = framing(document); }

void EditorSession::changed(const std::string& what, EditState before) {
  if (!(before.document == document)) problems.clear();
  history.record(what, std::move(before), EditState{document, selection});
}

void EditorSession::undo() {
  if (const EditState* s = history.undo()) {
    document = s->document;
    selection = s->selection;
    problems.clear();
  }
}

void EditorSession::redo() {
  if (const EditState* s = history.redo()) {
    document = s->document;
    selection = s->selection;
    problems.clear();
  }
}

void EditorSession::selectionFromProblems() {
  selection.clear();
  for (const LevelProblem& p : problems)
    if (p.piece && std::find(selection.begin(), selection.end(), *p.piece) == selection.end())
      selection.push_back(*p.piece);
}

SaveOutcome EditorSession::save() {
  SaveOutcome out = saveLevel(document, levelsFolder, ownFile);
  problems = out.problems;
  if (!out.problems.empty()) {
    logLine("the level " + document.name + " was not saved: " + problems.front().path + ": " + problems.front().problem +
            (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
    selectionFromProblems();
    return out;
  }
  if (!out.saved) {
    logLine("the level " + document.name + " was not saved: " + out.error);
    return out;
  }
  ownFile = out.file;
  saved_ = document;
  logLine("saved the level " + document.name + " as " + out.file.string());

  // The level list of this run shows it at once, with a picture of it as it is now.
  ContentProblems readBack;
  std::optional<LevelDefinition> definition = readLevelFileAt(out.file, out.file.string(), readBack);
  GameFlowData* flow = GameFlowData::instance();
  if (!definition) return out;
  LevelEntry entry = flow ? userLevelEntry(out.file, flow->catalogue()) : userLevelEntry(out.file, Catalogue{});
  const LevelEntry* listed = nullptr;
  if (flow)
    for (const LevelEntry* level : flow->levelList)
      if (level->userMade && level->levelName == entry.levelName) listed = level;
  if (!listed) {
    // Not in the list yet: an id no listed level has.
    auto taken = [&](int id) {
      return flow && std::any_of(flow->levelList.begin(), flow->levelList.end(),
                                 [id](const LevelEntry* l) { return l->levelID == id; });
    };
    while (taken(entry.levelID)) ++entry.levelID;
    entry.templateName = "userlevel" + std::to_string(entry.levelID);
    savedEntries_.push_back(entry);
    listed = &savedEntries_.back();
    if (flow) flow->levelList.push_back(listed);
  }
  listed_ = listed;
  registerLevelTemplate(Engine::current(), *listed, std::move(*definition));
  levelPicture(*listed, LevelItemUI::pictureName(listed->levelID), true);
  return out;
}

bool EditorSession::test() {
  ContentProblems read;
  std::optional<LevelDefinition> definition = readLevelText(document.text(), document.name, read);
  if (!definition) {
    problems = checkLevel(document, document.name);
    selectionFromProblems();
    return false;
  }
  testEntry_ = LevelEntry{};
  testEntry_.levelID = kTestLevelID;
  testEntry_.price = -1;
  testEntry_.levelName = testEntry_.levelZhName = document.name;
  testEntry_.templateName = kTestTemplate;
  testEntry_.userMade = true;
  Engine& engine = Engine::current();
  registerLevelTemplate(engine, testEntry_, std::move(*definition));
  testing_ = true;
  // The run plays at its own pace whatever the menu's slow-motion setting was.
  GameTimeManager::setSpeed(1, kRunFixedStep);
  GameController::wayOut = [] {
    EditorSession* s = EditorSession::find();
    return s && s->returnFromTest();
  };
  if (!listening_) {
    listening_ = true;
    engine.scenes().sceneLoaded.add([](Scene& scene) {
      EditorSession* s = EditorSession::find();
      if (!s || !s->testing_ || scene.name() != kGameplaySceneName) return;
      // The run rides what the last test rode.
      if (GameController* gc = GameController::instance()) {
        gc->lastDollID = s->testDoll_;
        gc->lastVehicleID = s->testVehicle_;
        gc->lastKitID = s->testKit_;
      }
    });
  }
  handLevelToGameplay(testEntry_);
  return true;
}

bool EditorSession::returnFromTest() {
  if (!testing_) return false;
  testing_ = false;
  if (GameController* gc = GameController::instance()) {
    testDoll_ = gc->lastDollID;
    testVehicle_ = gc->lastVehicleID;
    testKit_ = gc->lastKitID;
  }
  Engine::current().scenes().load(kEditorScene);
  return true;
}

void handLevelToGameplay(const LevelEntry& level) { playLevel(level); }

}  // namespace tumble
