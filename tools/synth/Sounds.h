#pragma once
// The game's sounds, each drawn from a seed. One-shots come back finished (at rest at both ends,
// no DC) but not normalised; loops come back as exact loops.
#include <cstdint>

#include "tools/synth/Dsp.h"

namespace tumble::synth {

// Impacts.cpp
/// A body hitting something: a soft low thump with a little slap; `variant` 0..2 from light to heavy.
Signal hitThud(uint64_t seed, int variant);
/// A bone snapping: a few dry cracks with a woody ring.
Signal boneCrack(uint64_t seed);
/// A vehicle part tearing off: a metal crash with ringing panels and rattling debris.
Signal crash(uint64_t seed);
/// A rubber bumper: a springy "boing".
Signal bounce(uint64_t seed);
/// An arrow sticking into something: a wooden thunk and a shaft that quivers.
Signal arrowHit(uint64_t seed);

// Voices.cpp
/// The doll's long cartoon scream while flying: a vowel "aah" with growing vibrato.
Signal scream(uint64_t seed);
/// The doll's "ouch" on a hard hit: "ow" gliding down into a "ch".
Signal ouch(uint64_t seed);

// Machines.cpp
/// A motor at idle, an exact loop; the game raises its pitch as the vehicle speeds up.
Signal engineLoop(uint64_t seed);
/// A big blast: a roaring, darkening boom with crackle.
Signal explosion(uint64_t seed);
/// A cannon shot: a punchy boom with a short bright crack.
Signal cannonShot(uint64_t seed);
/// A spinning blade biting: a grinding whir that slows a little.
Signal sawActive(uint64_t seed);
/// A bow shot: a string twang with a whoosh.
Signal arrowShot(uint64_t seed);

// Music.cpp
/// The menu music: eight cheerful bars (bass, chords, lead, drums), an exact loop.
Signal menuMusic(uint64_t seed);

}  // namespace tumble::synth
