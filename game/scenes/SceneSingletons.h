#pragma once
// The objects every scene of the game places first: the host bridge with the text table's first
// use (so the channel's language is stored before the catalogue chooses its language pack), the
// advertising controller (which fetches the remote configuration as each scene starts), the
// catalogue and player data (kept from the first scene on), the host's reward receiver and
// screen-state relay.
namespace tumble {

void placeSceneSingletons();

}  // namespace tumble
