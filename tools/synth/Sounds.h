#pragma once
// The game's sounds, each drawn from a seed. One-shots come back finished (at rest at both ends,
// no DC) but not normalised; loops come back as exact loops.
#include <cstdint>

#include "tools/synth/Dsp.h"

namespace tumble::synth {

// Impacts.cpp
/// How one take of a thud is built; takes differ in body, squash, knock and slap.
struct ThudShape {
  double length = 0.22;
  double startHz = 150, endHz = 58;  ///< the body's pitch as the impact squashes it
  double squash = 0.03;              ///< seconds of the pitch drop
  double bodyTau = 0.05;
  double knockRatio = 2.6;  ///< the higher knock over the body
  float knock = 0.35f;
  double slapHz = 1800;
  float slap = 0.9f;
};
/// A body hitting something: a soft thump with a higher knock and a little slap.
Signal hitThud(uint64_t seed, const ThudShape& shape);
/// A vehicle part hitting something: a thud with a damped ring of its panel at `ringHz`.
Signal vehicleHit(uint64_t seed, const ThudShape& shape, double ringHz);
/// A bone snapping: a few dry, bright cracks with a woody ring, above the thud it comes with.
Signal boneCrack(uint64_t seed);
/// A vehicle part tearing off: a metal crash with ringing panels and rattling debris.
Signal crash(uint64_t seed);
/// A rubber bumper: a springy "boing".
Signal bounce(uint64_t seed);
/// An arrow sticking into something: a wooden thunk and a shaft that quivers.
Signal arrowHit(uint64_t seed);

// Voices.cpp
struct ScreamShape {
  double length = 1.7;
  double baseHz = 360, riseHz = 200, sagHz = 55;
  double vibrato = 0.045, vibratoHz = 6.3;
  double vowelTurn = 1.1;  ///< seconds before the mouth starts to close
  bool endsInOo = false;
};
/// The doll's long cartoon scream while flying: a vowel "aah" with growing vibrato.
Signal scream(uint64_t seed, const ScreamShape& shape);
struct OuchShape {
  double startHz = 330, jumpHz = 140, fallHz = 210;
  double voicedEnd = 0.3;
  float ch = 0.3f;  ///< how much "ch" follows the "ow"
};
/// The doll's "ouch" on a hard hit: "ow" gliding down into a "ch".
Signal ouch(uint64_t seed, const OuchShape& shape);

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

/// A firework's fuse before the launch: a sizzling hiss full of sparks, an exact loop.
Signal fuse(uint64_t seed);
/// The doll leaving: a rising, then falling rush of air.
Signal launchWhoosh(uint64_t seed);

// Ambience.cpp
/// Air rushing past a falling body, an exact loop; the game follows the doll's speed with it.
Signal wind(uint64_t seed);
/// The quiet air of an open level: a soft breeze with the odd far-off bird, an exact loop.
Signal ambienceOpen(uint64_t seed);
/// The hum of a level of machines and metal: mains hum, a far-off clank, an exact loop.
Signal ambienceWorks(uint64_t seed);
/// The end of a run: a short bright jingle up to a held chord.
Signal endSting(uint64_t seed);

// Music.cpp
/// The menu music: eight cheerful bars (bass, chords, lead, drums), an exact loop.
Signal menuMusic(uint64_t seed);

}  // namespace tumble::synth
