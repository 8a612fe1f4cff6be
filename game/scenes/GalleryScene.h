#pragma once
// "gallery": one screen with every widget of the UI toolkit, the vector shapes, sorting, flips,
// particles, a trail, and Latin and Chinese text, for screenshots and a look at the toolkit.
// Pressing "Press me" turns the lamp under it green; a tap on no widget writes where it landed.
namespace tumble {
class Engine;
void registerGalleryScene(Engine& engine);
}  // namespace tumble
