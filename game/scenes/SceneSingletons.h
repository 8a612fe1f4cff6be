#pragma once
// The objects every scene of the game places first: the catalogue and player data (kept from
// the first scene on), the host's reward receiver and screen-state relay, and the host bridge.
namespace tumble {

void placeSceneSingletons();

}  // namespace tumble
