#pragma once
// The engine's fixed frame time in the tests: 1/60 s a frame.

namespace tumble::test {

inline constexpr int kFps = 60;

}  // namespace tumble::test
