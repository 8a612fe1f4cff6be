#pragma once
// The game's effects as content: every content/effects/<Name>.json is the template <Name>, an
// object with one child per emitter, each a particle system with its own picture, timing, motion,
// size and colour over life. The effect's root is placed where the effect shows; its emitters sit
// at their offsets in the root's frame, so a rotated effect throws its particles along its turn.
//
// File: {"emitters": [{"name", "sprite", "order", "offset", "duration", "loop", "rate",
// "bursts": [[time, count], ...], "lifetime", "speed", "direction", "spread", "radius", "size",
// "color": [start, end], "gravity", "spin", "max"}]}; lifetime, speed, size and spin are a number
// or [low, high] (size: [start, end]); colours "#rrggbb" or "#rrggbbaa".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/ContentProblem.h"

namespace tumble {

class Engine;

struct EmitterDefinition {
  std::string name = "Emitter";
  /// Sprite of every particle; empty: the renderer's soft dot.
  std::string sprite;
  int order = 30;
  Vec3 offset;
  ParticleSettings settings;
};

struct EffectDefinition {
  std::vector<EmitterDefinition> emitters;
};

/// Reads one effect file; none, with its problems added, when it is broken.
std::optional<EffectDefinition> readEffectFile(const std::filesystem::path& file, ContentProblems& problems);

/// Registers one template per effect file under `contentDir`/effects, named by the file's stem;
/// a broken file registers nothing and logs its problems. Returns the number registered.
/// Call after the doll templates: the blood effects here replace the doll's built-in ones.
int registerEffectTemplates(Engine& engine, const std::filesystem::path& contentDir);

/// Registers `definition` as the template `name`.
void registerEffectTemplate(Engine& engine, const std::string& name, EffectDefinition definition);

}  // namespace tumble
