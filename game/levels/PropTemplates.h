#pragma once
// The hazard props of the catalogue ("prop0" .. "prop9": arrow turret, blade turret, saw, piston,
// bumper, bouncing ball, steam vent, boxing glove, explosive crates, meteor cloud) and the
// projectile, explosive and effect templates the hazards create.
#include <filesystem>
#include <string>
#include <vector>

namespace tumble {

class Engine;

/// Registers the prop templates and the hazard templates they and the levels use.
void registerPropTemplates(Engine& engine, const std::filesystem::path& contentDir);
/// The names of the prop templates `registerPropTemplates` registers.
std::vector<std::string> propTemplateNames(const std::filesystem::path& contentDir);

}  // namespace tumble
