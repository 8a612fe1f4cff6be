#pragma once
// The catalogue ids of the vehicles whose rules differ from the wheeled ones.

namespace tumble::test {

inline constexpr int kBall = 1, kCannon = 3, kFashionCar = 4, kUFO = 6, kMissile = 10;

}  // namespace tumble::test
