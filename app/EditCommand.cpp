/*
 * Opens the editor scene in a window or headless, through a set-up callback handed to the window
 * runner. The callback sets up the game, registers the scenes and then opens the requested file in
 * the current editor session. A false return reports that set-up failed.
 */
#include "app/EditCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameSetup.h"
#include "app/PrefsCommand.h"
#include "app/WindowCommand.h"
#include "game/data/UserLevelFolder.h"
#include "game/editor/EditorSession.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"

void setUpEditor(tumble::Engine& engine, const AppOptions& options) {
  tumble::registerEditorScene(engine, resolveDataDir(options) / tumble::kUserLevelFolder);
}

void addEditCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  // Shared because both callbacks outlive this function.
  auto file = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("edit", "Make a level of your own, or edit one (a built-in level opens as a copy)");
  cmd->add_option("FILE", *file, "The level file to edit (default: a new level)");
  cmd->callback([&options, &exitCode, file] {
    // Checked before any engine work; a screenshot run needs no display.
    if (options.screenshot.empty() && !displayAvailable()) {
      std::cerr << "There is no display: use --screenshot FILE to draw the editor without one.\n";
      exitCode = EXIT_FAILURE;
      return;
    }
    exitCode = runSceneWindow(options, tumble::kEditorScene, [&options, file](tumble::Engine& engine) {
      if (!setUpGame(engine, options)) return false;
      // The gameplay and menu scenes are registered beside the editor, so their names are known to
      // this engine too.
      tumble::registerGameplayScene(engine);
      tumble::registerMenuScene(engine);
      setUpEditor(engine, options);
      tumble::EditorSession& session = tumble::EditorSession::current();
      // Without a file the session is left as it is.
      if (file->empty()) return true;
      std::string error;
      if (!session.open(*file, error)) {
        std::cerr << "tumble edit: " << error << "\n";
        return false;
      }
      return true;
    });
  });
}
