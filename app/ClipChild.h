#pragma once
// The maker of the end screen's clips: `tumble replay RECORD --video CLIP` run as a process of its
// own at a lower priority, so that nothing of the game (its generator, its store, its engine) is
// shared and the game keeps its processor. Its last error line is the reason a clip failed.
#include "app/AppOptions.h"
#include "game/replay/ClipSaver.h"

/// A maker that runs this executable with the game's content and data folders and its log.
tumble::ClipMaker childProcessClipMaker(const AppOptions& options);
