#pragma once
// Base of every catalogue item (doll, vehicle, kit, prop): its id within its category, its price in
// coins and its display names. The catalogue's pools hold one detached InstantiateObject per item
// as that item's template: it carries the catalogue's values and names the engine template that
// builds the item's object tree; `create` builds it and hands the values to the created item.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tumble {

class SceneObject;

class InstantiateObject : public Behaviour {
 public:
  int id = 0;
  /// Coins to buy the item; 0 means free (never listed in the menu shop).
  int price = 0;
  /// Display name in English.
  std::string itemName;
  /// Display name in Chinese; the items that switch their display name with the language use this.
  std::string itemNameZH;
  /// Display names in Russian, German, Spanish and Italian, by language code, where the catalogue
  /// gives them.
  std::map<std::string, std::string, std::less<>> localNames;
  /// Name of the engine template that builds the item ("doll0", "vehicle3").
  std::string templateName;

  /// Creates the item from `templateName` at a world pose (the creation step of every component
  /// has run when it returns) and copies id, price, names and template name onto the created
  /// root's InstantiateObject, if it has one. Null, with a log line, when the template is unknown.
  SceneObject* create(const Vec3& position = {}, const Quat& rotation = {}) const;
  /// False when no template of that name loaded (its file failed; the problems were said at start):
  /// such an item is never offered, so no coins go on a choice that builds nothing.
  bool templateLoaded() const;
  /// Copies the catalogue values (id, price, names, template name) from `from`.
  void copyCatalogueValues(const InstantiateObject& from);
};

}  // namespace tumble
