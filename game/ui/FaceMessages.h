#pragma once
// What the player reads after handing the doll a face: worn, worn but not kept, or why the picture
// was refused, in the language in use.
#include <string>

#include "game/ragdoll/PhotoFace.h"

namespace tumble {

std::string faceMessage(const FaceOutcome& outcome);
/// The face was taken off.
std::string faceRemovedMessage();

}  // namespace tumble
