#pragma once
// What the hazards share with the rest of the scene: the player's sound and slow-motion switches,
// single plays of a clip, the meteor-impact effect and the bomb kit.
#include <memory>

#include "engine/core/Math.h"

namespace tumble {

class AudioClip;
class AudioSource;
class SceneObject;

namespace hazard {

/// The player's sound setting.
bool soundOn();
/// The player's slow-motion setting.
bool slowOn();
/// Plays `clip` once on `source` when both exist and the sound setting is on.
void playOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
/// The same, heard from where `at` is on screen (a shared source such as the blasts').
void playOnceAt(AudioSource* source, const std::shared_ptr<AudioClip>& clip, const Vec3& at);
void showMeteorEffect(const Vec3& position);
/// Sets off the bomb kit on `o`, if it carries one; true when it did.
bool setOffBomb(SceneObject& o);

}  // namespace hazard
}  // namespace tumble
