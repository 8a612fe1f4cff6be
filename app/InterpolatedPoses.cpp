/*
 * Gives the renderer a function that poses each drawn transform, taking objects on an
 * interpolating body along with that body's smoothed pose.
 */
#include "app/InterpolatedPoses.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

void installInterpolatedPoses(tumble::Renderer& renderer) {
  using namespace tumble;
  renderer.setPoseProvider([](const Transform& t) {
    DrawPose pose{t.position(), t.rotation(), t.lossyScale()};
    const Rigidbody* body = t.object().getComponentInParent<Rigidbody>();
    if (!body || !body->isActiveAndEnabled() || body->interpolation() == Interpolation::None) return pose;
    // The object's offset from its body, carried to where the body is drawn.
    const Transform& bt = body->transform();
    // The turn from the body's current rotation to its drawn one; when the two are equal, the
    // offset is moved but not turned.
    Quat turn = body->interpolatedRotation() * bt.rotation().inverse();
    pose.position = body->interpolatedPosition() + turn * (pose.position - bt.position());
    pose.rotation = turn * pose.rotation;
    return pose;
  });
}
