#include "app/MonkeyStart.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/CheckContentCommand.h"
#include "app/GameSetup.h"
#include "app/MonkeyReplays.h"
#include "app/WindowCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/host/Health.h"
#include "game/monkey/CoinFloorCheck.h"
#include "game/monkey/CoinLedgerCheck.h"
#include "game/monkey/ModalCheck.h"
#include "game/monkey/MonkeyMoves.h"
#include "game/monkey/ReplayMatchCheck.h"
#include "game/monkey/ScreenName.h"
#include "game/monkey/TextFitCheck.h"
#include "game/monkey/TextLanguageCheck.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HealthScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/ModalGate.h"

namespace {

using namespace tumble;

/// The channel the game's host bridge reports: "none" in its test mode, else the desktop host's,
/// which is "xiaomi" when none is given (engine/platform/DesktopHost.h).
std::string reportedChannel(const AppOptions& o) {
  if (!o.noTestMode) return "none";
  return o.channel.empty() ? "xiaomi" : o.channel;
}
// How often a start writes how far it got.
constexpr uint64_t kReachedEvery = 30;

/// Plays the monkey's moves: at the start of each frame, before the input is read, it decides the
/// next move when the last is done and gives the input what a script would give it in this frame.
class MonkeyHands : public EngineService {
 public:
  MonkeyHands(uint64_t seed, const std::filesystem::path& script) : moves_(seed), script_(script) {}

  void beginFrame() override {
    Engine& engine = Engine::current();
    uint64_t frame = engine.time().frameCount;
    if (frame >= next_) {
      MonkeyMove move = moves_.next(frame, engine.findService<UISystem>());
      for (const std::string& line : move.script) {
        std::string error;
        // The move goes in as the script's own line reads back, so the script replays it exactly.
        std::optional<InputScript> parsed = InputScript::parse(line, "monkey", error);
        if (!parsed) {
          logLine("monkey: a move that is no script line: " + error);
          continue;
        }
        script_ << line << "\n";
        for (const ScriptEvent& e : parsed->events()) pending_.push_back(e);
      }
      script_.flush();
      std::stable_sort(pending_.begin(), pending_.end(),
                       [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
      next_ = frame + static_cast<uint64_t>(std::max(1, move.length));
    }
    Input& input = engine.service<Input>();
    while (!pending_.empty() && pending_.front().frame <= frame) {
      const ScriptEvent& e = pending_.front();
      switch (e.kind) {
        case ScriptEvent::Kind::PointerDown: input.simulatePointerDown(e.position); break;
        case ScriptEvent::Kind::PointerMove: input.simulatePointerMove(e.position); break;
        case ScriptEvent::Kind::PointerUp: input.simulatePointerUp(e.position); break;
        case ScriptEvent::Kind::KeyDown: input.simulateKey(e.key, true); break;
        case ScriptEvent::Kind::KeyUp: input.simulateKey(e.key, false); break;
        case ScriptEvent::Kind::FileDrop: input.simulateFileDrop(e.path); break;
        case ScriptEvent::Kind::PadButton:
        case ScriptEvent::Kind::PadAxis:
        case ScriptEvent::Kind::SecondaryDown:
        case ScriptEvent::Kind::SecondaryUp:
        case ScriptEvent::Kind::Wheel:
        case ScriptEvent::Kind::Text: break;  // the monkey's moves play no gamepad, right button or wheel
      }
      pending_.pop_front();
    }
  }
  // Before the input reads its devices and script.
  int order() const override { return -300; }

  /// Ends the script at the frame the start stopped.
  void finish(uint64_t frames) {
    script_ << frames << " end\n";
    script_.flush();
  }

 private:
  MonkeyMoves moves_;
  std::ofstream script_;
  std::deque<ScriptEvent> pending_;
  uint64_t next_ = 1;
};

/// Runs the checks once a frame is drawn and writes down what they find, each fault once.
class MonkeyEyes : public EngineService {
 public:
  explicit MonkeyEyes(const std::filesystem::path& folder)
      : folder_(folder), faults_(folder / "faults.jsonl"), screens_(folder / "screens.txt") {
    // Screens are counted from the first scene on (before it the engine's empty scene is active).
    Engine::current().scenes().sceneLoaded.add([this](Scene&) { sceneLoaded_ = true; });
  }

  void add(std::unique_ptr<MonkeyCheck> check) { checks_.push_back(std::move(check)); }
  LastPress lastPress() const { return press_; }

  void draw() override {
    Engine& engine = Engine::current();
    uint64_t frame = engine.time().frameCount;
    bool drawn = !engine.pacing().skipAhead;
    UISystem* ui = engine.findService<UISystem>();
    // The frame was just laid out by its drawing, so asking where the press went lays out nothing new.
    if (Input* input = engine.findService<Input>(); drawn && ui && input && input->pointerPressed())
      press_ = {ui->hitTest(input->pointerPosition()), frame};
    std::vector<MonkeyFault> found;
    for (auto& check : checks_)
      if (drawn || !check->looksAtScreen()) check->inspect(found);
    std::string screen = drawn || screen_.empty() ? screenName(panels_) : screen_;
    if (sceneLoaded_ && screen != screen_ && seenScreens_.insert(screen).second) {
      screens_ << screen << "\n";
      screens_.flush();
    }
    screen_ = screen;
    for (const MonkeyFault& f : found) {
      if (!reported_.insert(f.check + "|" + f.key).second) continue;
      nlohmann::json j = {{"frame", frame}, {"check", f.check}, {"key", f.key}, {"what", f.what}, {"screen", screen}};
      faults_ << j.dump() << "\n";
      faults_.flush();
    }
    if (frame % kReachedEvery == 0) reached(frame);
  }
  // After everything is drawn.
  int order() const override { return 300; }

  void reached(uint64_t frame) const {
    std::ofstream(folder_ / "reached") << frame << "\n";
  }

 private:
  std::filesystem::path folder_;
  std::ofstream faults_, screens_;
  std::vector<std::unique_ptr<MonkeyCheck>> checks_;
  DimmedModalPanels panels_;
  std::set<std::string> reported_, seenScreens_;
  std::string screen_;
  bool sceneLoaded_ = false;
  LastPress press_;
};

bool wanted(const MonkeyStartOptions& s, const std::string& check) {
  return std::find(s.checks.begin(), s.checks.end(), check) != s.checks.end();
}

int runMonkeyStart(const AppOptions& o, const MonkeyStartOptions& s) {
  std::filesystem::path folder = s.folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::optional<InputScript> script;
  if (!o.inputScript.empty()) {
    std::string error;
    script = InputScript::load(o.inputScript, error);
    if (!script) {
      std::cerr << error << "\n";
      return EXIT_FAILURE;
    }
  }
  // As `tumble --screenshot FILE --input SCRIPT` sets the game up (runSceneWindow's headless path
  // with openMenuInWindow's scenes, the focus kept to the open modal), so that command plays this
  // start again; the monkey's services come last.
  Engine engine;
  Renderer* opened = openGameRenderer(engine, o, true);
  if (!opened) return EXIT_FAILURE;
  Renderer& renderer = *opened;
  auto& input = engine.service<Input>();
  // Headless, no controller is heard unless the script plays a pad, and the monkey's play none:
  // the pad's buttons need no keys.
  if (std::string why; script && !input.setScript(*script, &why)) {
    std::cerr << why << "\n";
    return EXIT_FAILURE;
  }
  // The coin ledger reads the log from the first launch's starting balance on.
  auto ledger = std::make_unique<LoggedCoinLedger>();
  if (!setUpGame(engine, o)) return EXIT_FAILURE;
  registerGameplayScene(engine);
  registerMenuScene(engine);
  registerHealthScene(engine);
  engine.service<UISystem>().focusScope = [&engine]() -> SceneObject* {
    auto* gate = engine.findService<ModalGate>();
    std::vector<SceneObject*> open = gate ? gate->openModals() : std::vector<SceneObject*>{};
    return open.empty() ? nullptr : open.back();
  };

  MonkeyHands* hands = script ? nullptr : &engine.installService(std::make_unique<MonkeyHands>(s.movesSeed, folder / "input.script"));
  MonkeyEyes& eyes = engine.installService(std::make_unique<MonkeyEyes>(folder));
  if (wanted(s, "modal"))
    eyes.add(std::make_unique<ModalCheck>(std::make_unique<DimmedModalPanels>(), [&eyes] { return eyes.lastPress(); }));
  if (wanted(s, "text-language"))
    eyes.add(std::make_unique<TextLanguageCheck>(
        std::make_unique<PackTextOrigin>(reportedChannel(o))));
  if (wanted(s, "text-fit")) eyes.add(std::make_unique<TextFitCheck>(std::make_unique<MeasuredTextFit>()));
  if (wanted(s, "coins")) eyes.add(std::make_unique<CoinFloorCheck>());
  if (wanted(s, "coin-log")) eyes.add(std::make_unique<CoinLedgerCheck>(std::move(ledger)));
  if (wanted(s, "replay"))
    eyes.add(std::make_unique<ReplayMatchCheck>(std::make_unique<ReplayCommandReproduction>(folder / "runs", o)));

  engine.scenes().load(Health::kScene);
  int frames = o.framesSet || !script ? o.frames : static_cast<int>(std::max<uint64_t>(script->lastFrame(), 1));
  int played = 0;
  // A game that asks to quit (its exit button) ends the start, as the window would.
  while (played < frames && !engine.quitRequested()) {
    engine.runFrames(1);
    ++played;
  }
  if (hands) hands->finish(static_cast<uint64_t>(played));
  eyes.reached(static_cast<uint64_t>(played));
  if (std::string why; !renderer.saveScreenshot((folder / "last.png").string(), &why))
    std::cerr << "Cannot save the last frame: " << why << "\n";
  return EXIT_SUCCESS;
}

}  // namespace

const std::vector<std::string>& monkeyCheckNames() {
  static const std::vector<std::string> names = {"crash", "modal", "text-language", "text-fit",
                                                 "coins", "coin-log", "replay"};
  return names;
}

void addMonkeyStartCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  auto s = std::make_shared<MonkeyStartOptions>();
  CLI::App* cmd = app.add_subcommand("monkey-start", "One start of the game under the monkey (the monkey runs it)");
  cmd->group("");  // the monkey's own: not listed
  cmd->add_option("--out", s->folder, "Folder of what the start played and found")->required();
  cmd->add_option("--moves", s->movesSeed, "Seed of the monkey's moves");
  cmd->add_option("--checks", s->checks, "Checks to run")->delimiter(',')->check(CLI::IsMember(monkeyCheckNames()));
  cmd->callback([&options, &exitCode, s] { exitCode = runMonkeyStart(options, *s); });
}
