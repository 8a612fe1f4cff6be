/*
 * Answers whether a body is held up by ground, directly or through others. The contact callbacks
 * maintain `touchGround` and `colliding`, and the search reads them together with the links. One
 * visited list runs through the whole recursion, so a caller starts each search with an empty one.
 */
#include "game/ragdoll/GroundDetector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {
bool visited(const std::vector<GroundDetector*>& list, const GroundDetector* gd) {
  return std::find(list.begin(), list.end(), gd) != list.end();
}
}  // namespace

void GroundDetector::start() {
  touchGround = false;
  colliding = nullptr;
}

void GroundDetector::AddLink(GroundDetector* gd) {
  if (!gd) return;
  for (const auto& l : listNext)
    if (l.get() == gd) return;
  listNext.emplace_back(gd);
}

bool GroundDetector::CheckForGrounded(std::vector<GroundDetector*>& listChekedGD) {
  if (visited(listChekedGD, this)) return false;
  // Marked before the neighbours are asked; two parts touching each other would otherwise call
  // each other without end.
  listChekedGD.push_back(this);
  if (touchGround) return true;
  for (size_t i = 0; i < listNext.size(); ++i) {
    GroundDetector* next = listNext[i].get();
    if (next && next->CheckForGrounded(listChekedGD)) return true;
  }
  GroundDetector* other = colliding.get();
  return other && !visited(listChekedGD, other) && other->CheckForGrounded(listChekedGD);
}

void GroundDetector::onCollisionEnter(const Collision& collision) {
  if (touchGround || !collision.object) return;
  SceneObject& other = *collision.object;
  touchGround = other.getComponent<Ground>() != nullptr;
  GroundDetector* gd = other.getComponent<GroundDetector>();
  // A struck object without its own detector is represented by its direct parent's; the lookup
  // goes no higher.
  if (!gd && other.parent()) gd = other.parent()->getComponent<GroundDetector>();
  colliding = gd;
}

void GroundDetector::onCollisionExit(const Collision& collision) {
  colliding = nullptr;
  if (touchGround && collision.object && collision.object->getComponent<Ground>()) touchGround = false;
}

}  // namespace tumble
