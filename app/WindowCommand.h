#pragma once
// The window's main loop and the headless screenshot run, for any scene: plain `tumble` (the demo
// scene for now) and `tumble gallery`.
#include <any>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

namespace tumble {
class Engine;
class Renderer;
}

/// Whether a window can be opened here (a display, and not SDL's dummy driver).
bool displayAvailable();
/// Reads "WxH" (each 16 to 16384) for `--size`.
bool parseWindowSize(const std::string& text, int& width, int& height);
/// Points the engine at the content and opens its drawing (a window, or headless) as the options
/// say, with the doll's poses drawn between physics steps; null, with the reason said, when it
/// cannot draw.
tumble::Renderer* openGameRenderer(tumble::Engine& engine, const AppOptions& o, bool headless);

/// Runs `scene` in a window until it is closed, or with `--screenshot` draws it headless for the
/// frames asked (or until the `--input` script ends), saves the last frame and returns. `setUp`
/// registers the scene and what it needs once the drawing is open; false stops with a failure.
/// The scene's load carries what `request` gives once `setUp` is done (see Scene::request).
int runSceneWindow(const AppOptions& options, const std::string& scene,
                   const std::function<bool(tumble::Engine&)>& setUp, const std::function<std::any()>& request = {});
/// `tumble gallery`: every widget, the shapes, particles, Latin and Chinese text.
void addGalleryCommand(CLI::App& app, const AppOptions& options, int& exitCode);
