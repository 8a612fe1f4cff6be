#pragma once
// Joins physics and drawing: bodies, and everything that rides on them, are drawn at their
// interpolated physics poses, so motion is smooth when frames and physics steps differ.
namespace tumble {
class Renderer;
}

/// Installs the pose provider on `renderer`.
void installInterpolatedPoses(tumble::Renderer& renderer);
