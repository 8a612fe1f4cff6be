#pragma once
// The two loading covers, made once for the whole process: the scene loader's (a dark screen with
// the real load's progress bar) and the scene-change cover (a level's picture with a bar that
// fills at a fixed pace). Every scene builder calls this (through ensureEveryScreenObjects).
namespace tumble {

/// Draw orders: the scene-change cover over the popups, the loader's over it; the host's overlay
/// stays over both.
inline constexpr int kLoadingShowOrder = 70;
inline constexpr int kLoadUIAsyncOrder = 80;

void ensureLoadingCovers();

}  // namespace tumble
