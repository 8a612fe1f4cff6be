#pragma once
// The age-rating pictures of the channel buttons, drawn from shapes: a badge in the rating's
// colour with its age and a plus in segment digits, for every age the host reports below 18.
#include <array>

namespace tumble {

class SpriteLibrary;

inline constexpr std::array<int, 3> kRatedAges = {8, 12, 16};

/// Adds "My/Textrues/8", "My/Textrues/12" and "My/Textrues/16" to `sprites`.
void drawAgePictures(SpriteLibrary& sprites);

}  // namespace tumble
