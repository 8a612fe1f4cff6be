/*
 * Turns prop files into templates and builds props from them. registerPropTemplates passes
 * readPropFile to the folder reader and adds a template for each definition it gets back; running
 * that template calls buildProp, which leaves the hazards to buildHazard.
 */
#include "game/levels/PropTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ContentFolder.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/Prop.h"

namespace tumble {

SceneObject& buildProp(const PropDefinition& definition, Transform* parent) {
  // The hazard's own object is the root here, with no object around it. front() needs at least one
  // hazard, so a nameless definition must not come with an empty list.
  if (definition.name.empty()) return buildHazard(definition.hazards.front(), parent);
  SceneObject& o = SceneObject::create(definition.name, parent);
  o.addComponent<Prop>();
  for (const PropPicture& p : definition.pictures) {
    SceneObject& picture = SceneObject::create(p.sprite, &o.transform());
    picture.transform().setLocalPosition(p.at);
    auto& sr = picture.addComponent<SpriteRenderer>();
    sr.setSprite(p.sprite);
    sr.setSize(p.size);
    sr.sortingOrder = p.sortingOrder;
  }
  // Crates and other hazards are children: a blast destroys a crate, never the prop, so the placer
  // renews them every run.
  for (const LevelHazard& h : definition.hazards) buildHazard(h, &o.transform());
  return o;
}

int registerPropTemplates(Engine& engine, const std::filesystem::path& contentDir) {
  registerHazardTemplates(engine.templates());
  return readContentFolder(contentDir / "props", "props", readPropFile, [&](const std::string& name, PropDefinition d) {
    // The builder owns its definition by move, as it runs after this callback has returned.
    engine.templates().add(name, nlohmann::json::object(),
                           [d = std::move(d)](const nlohmann::json&, Transform* parent) -> SceneObject& {
                             return buildProp(d, parent);
                           });
  });
}

}  // namespace tumble
