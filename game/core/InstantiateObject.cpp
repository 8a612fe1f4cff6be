/*
 * Turns a catalogue entry into a live object tree: the engine builds the named template, then the
 * entry's values are copied onto the root's own item component.
 */
#include "game/core/InstantiateObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace tumble {

bool InstantiateObject::templateLoaded() const { return Engine::current().templates().has(templateName); }

SceneObject* InstantiateObject::create(const Vec3& position, const Quat& rotation) const {
  SceneObject* root = Engine::current().templates().instantiate(templateName, position, rotation);
  if (!root) return nullptr;
  // The components' creation step has already run, so it did not see these values.
  if (auto* item = root->getComponent<InstantiateObject>()) item->copyCatalogueValues(*this);
  return root;
}

void InstantiateObject::copyCatalogueValues(const InstantiateObject& from) {
  id = from.id;
  price = from.price;
  itemName = from.itemName;
  itemNameZH = from.itemNameZH;
  localNames = from.localNames;
  templateName = from.templateName;
}

}  // namespace tumble
