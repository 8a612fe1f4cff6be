#pragma once
// What the level editor's palette offers: every terrain kind of the level format, every hazard of
// the content's catalogue of hazards, the two obstacles and the prop placer, each with its
// language-pack name and a picture drawn from what it is (a hazard's from its own sprites).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/editor/LevelDocument.h"

namespace tumble {

class EditorCanvas;
struct Sprite;

struct PaletteEntry {
  PieceKind kind = PieceKind::Box;
  /// A hazard's type, an obstacle's kind; empty for the rest.
  std::string type;
  /// The language-pack key of its name.
  std::string textKey;
};

std::vector<PaletteEntry> paletteEntries();

/// The entry's picture (`size` pixels), made on first use and kept in the sprite library.
std::shared_ptr<Sprite> palettePicture(const PaletteEntry& entry, EditorCanvas& canvas, Vec2 size);

}  // namespace tumble
