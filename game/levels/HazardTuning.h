#pragma once
// content/hazards.json: the figures of the hazards every level and prop shares, the crate of
// explosives, the turrets' blade and arrow, and the shower's meteor. Read with the content; each
// hazard built takes its figures from here and holds them.
#include <filesystem>
#include <memory>

#include "game/core/BlastDef.h"
#include "game/data/ContentProblem.h"

namespace tumble {

inline constexpr const char* kHazardTuningFile = "hazards.json";

struct HazardTuning {
  BlastDef crate{12, 260, 6, 0.5f};
  BlastDef blade{15, 140, 4, 0.3f};
  BlastDef meteor{12, 120, 4.5f, 0.3f};
  /// World units per second of a shot blade and of an arrow.
  float bladeSpeed = 28;
  float arrowSpeed = 40;
};

/// The tuning of the file in `contentDir`; none, with its problems added, when anything in it is
/// wrong (the hazards keep the built-in figures).
std::shared_ptr<const HazardTuning> readHazardTuning(const std::filesystem::path& contentDir,
                                                     ContentProblems& problems);
/// Makes `tuning` the one every hazard built from now on in this engine takes.
void useHazardTuning(std::shared_ptr<const HazardTuning> tuning);
/// The tuning in use: the content's once read, else the built-in one.
const HazardTuning& hazardTuning();

}  // namespace tumble
