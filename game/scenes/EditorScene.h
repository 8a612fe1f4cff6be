#pragma once
// The level editor's scene: the canvas over the level being edited, the palette down the left, the
// bar of the level's name, theme, grid, undo, redo, help, Test, Save and Back along the top, the
// status line at the bottom, the keys' help and the question before unsaved changes are left.
#include <filesystem>
#include <string>

namespace tumble {

class Engine;

/// Registers the editor scene ("editor"); `levelsFolder` is where saved levels go (the data
/// folder's levels/).
void registerEditorScene(Engine& engine, const std::filesystem::path& levelsFolder);

/// Opens the editor on a new level (from the level list's "Create").
void openEditorOnNewLevel();

}  // namespace tumble
