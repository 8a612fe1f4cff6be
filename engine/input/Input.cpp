/*
 * Builds the pointer, key, wheel, text and file-drop state that the game reads during a frame.
 * beginFrame clears what lasts one frame, passes due pad events to the scripted pad, drains SDL's
 * queue, then applies the other due script events and, last, the simulated ones. Devices, script
 * and simulate calls meet in apply, which works out presses and releases in one place; focus and
 * the device's wheel turns are set directly in handle.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"

namespace tumble {

// SDL needs a NUL-terminated name, which a string_view does not promise, hence the copy.
KeyCode Input::keyCode(std::string_view name) { return SDL_GetKeyFromName(std::string(name).c_str()); }

// The pad is attached before the script is stored, so a failure leaves a script that is already
// playing, and its place in it, as they were.
bool Input::setScript(InputScript script, std::string* error) {
  std::string why;
  if (script.usesPad() && !gamepads_.attachScripted(why)) {
    if (error) *error = "the script's pad lines cannot play: " + why;
    return false;
  }
  script_ = std::move(script);
  // Events whose frame has already gone by are not dropped: the next beginFrame applies them
  // together. A tap at 30 in a script set at frame 50 gives a press and a release in the same
  // frame.
  scriptNext_ = 0;
  return true;
}

void Input::keyChange(KeyCode key, bool down) { apply({down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp, {}, key}); }

// True on the last frame itself: with lastFrame 90, a frameCount of 90 is enough. With a script
// but no engine the answer is false.
bool Input::scriptFinished() const {
  Engine* e = Engine::currentOrNull();
  return !script_ || (e && e->time().frameCount >= script_->lastFrame());
}

// The simulate calls only queue: pending_ waits for the next beginFrame, which replays it in call
// order after the devices and the script.
void Input::simulatePointerDown(Vec2 p) { pending_.push_back({ScriptEvent::Kind::PointerDown, p, 0}); }
void Input::simulatePointerMove(Vec2 p) { pending_.push_back({ScriptEvent::Kind::PointerMove, p, 0}); }
void Input::simulatePointerUp(Vec2 p) { pending_.push_back({ScriptEvent::Kind::PointerUp, p, 0}); }
void Input::simulateKey(KeyCode key, bool down) {
  pending_.push_back({down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp, {}, key});
}

void Input::simulateFileDrop(std::filesystem::path file) {
  pending_.push_back({ScriptEvent::Kind::FileDrop, {}, 0, std::move(file)});
}

// A pressed or released flag is set only when the held state really changes, so a second down or a
// stray up sets none, though it may still move the pointer. A down and an up within one frame
// leave pressed_ and released_ both true and down_ false.
void Input::apply(const Change& c) {
  switch (c.kind) {
    case ScriptEvent::Kind::FileDrop:
      dropped_.push_back(c.file);
      break;
    case ScriptEvent::Kind::PointerDown:
      position_ = lastTouch_ = c.position;
      if (!down_) pressed_ = true;
      down_ = true;
      break;
    case ScriptEvent::Kind::PointerMove:
      position_ = c.position;
      break;
    case ScriptEvent::Kind::PointerUp:
      position_ = c.position;
      if (down_) released_ = true;
      down_ = false;
      break;
    case ScriptEvent::Kind::KeyDown:
      // insert tells whether the key was new. Keyboard, pad and script share held_, so a key held
      // by two of them is pressed once and released by the first to let go.
      if (held_.insert(c.key).second) pressedKeys_.insert(c.key);
      break;
    case ScriptEvent::Kind::KeyUp:
      if (held_.erase(c.key)) releasedKeys_.insert(c.key);
      break;
    case ScriptEvent::Kind::SecondaryDown:
      position_ = c.position;
      if (!secondaryDown_) secondaryPressed_ = true;
      secondaryDown_ = true;
      break;
    case ScriptEvent::Kind::SecondaryUp:
      position_ = c.position;
      if (secondaryDown_) secondaryReleased_ = true;
      secondaryDown_ = false;
      break;
    case ScriptEvent::Kind::Text:
      // A Change has no text field, so typed text travels in its file. Several pieces in one frame
      // are joined in order.
      typed_ += c.file.string();
      break;
    case ScriptEvent::Kind::Wheel:
      wheel_.y += c.value;
      break;
    case ScriptEvent::Kind::PadButton:
    case ScriptEvent::Kind::PadAxis:
      break;  // set on the scripted pad before the devices are read (beginFrame)
  }
}

// Clearing has to come before the polling and the script, since both add to the same state.
void Input::beginFrame() {
  pressed_ = released_ = false;
  secondaryPressed_ = secondaryReleased_ = false;
  pressedKeys_.clear();
  // Simulated turns gathered since the last frame start this frame's total, and emptying the store
  // keeps them from counting again in the next. Device and script turns are added on top.
  wheel_ = pendingWheel_;
  pendingWheel_ = {};
  releasedKeys_.clear();
  dropped_.clear();
  typed_.clear();
  // The script's pad lines go to the scripted pad first: SDL reports them with the devices, in
  // this frame, as it does a real pad's.
  std::vector<const ScriptEvent*> due;
  if (script_) {
    uint64_t frame = Engine::current().time().frameCount;
    auto& ev = script_->events();
    // Relies on the events being sorted by frame, as the cursor never looks back. The <= also
    // picks up events of frames that were skipped.
    while (scriptNext_ < ev.size() && ev[scriptNext_].frame <= frame) {
      const ScriptEvent& s = ev[scriptNext_++];
      if (s.kind == ScriptEvent::Kind::PadButton) gamepads_.setScriptedButton(s.key, s.value != 0);
      else if (s.kind == ScriptEvent::Kind::PadAxis) gamepads_.setScriptedAxis(s.key, s.value);
      else due.push_back(&s);
    }
  }
  pollDevices();
  // due points into the events of script_, so the script must not be replaced between the
  // gathering above and this loop.
  for (const ScriptEvent* s : due) apply({s->kind, s->position, s->key, s->path, s->value});
  // The loop walks a list of its own. The clear is needed because a moved-from vector is not
  // promised to be empty.
  auto changes = std::move(pending_);
  pending_.clear();
  for (auto& c : changes) apply(c);
}

void Input::pollDevices() {
  // Without SDL's event subsystem there is no queue to read; script and simulated input still
  // work.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

// Scales window points, or a touch's fractions from 0 to 1, to drawing-surface pixels. In a window
// 800 points wide with a 1600-pixel output, x 100 becomes 100 * 1600 / 800 = 200, and a normalised
// 0.5 becomes 800.
Vec2 Input::toPixels(uint32_t windowId, float x, float y, bool normalised) const {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  // An id that names no window falls back to the window under the mouse; with neither, the
  // coordinates go back unscaled.
  if (!w) w = SDL_GetMouseFocus();
  if (!w) return {x, y};
  int ww = 1, wh = 1, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_Renderer* r = SDL_GetRenderer(w);
  // With no renderer, or no size from it, a pixel is taken to equal a window point, so the scale
  // is 1.
  if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0) {
    pw = ww;
    ph = wh;
  }
  if (normalised) return {x * pw, y * ph};
  return {x * pw / std::max(ww, 1), y * ph / std::max(wh, 1)};
}

void Input::handle(const SDL_Event& e) {
  // Controllers get the first look. An event they take ends here, and any key changes it stands
  // for have already gone through keyChange to apply.
  if (gamepads_.handle(e, [this](KeyCode key, bool down) { keyChange(key, down); })) return;
  switch (e.type) {
    case SDL_QUIT:
      Engine::current().requestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_ = false;
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) apply({ScriptEvent::Kind::KeyDown, {}, e.key.keysym.sym});
      break;
    case SDL_KEYUP:
      apply({ScriptEvent::Kind::KeyUp, {}, e.key.keysym.sym});
      break;
    // Touches also arrive as mouse events from SDL; those are skipped so a tap counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
        apply({ScriptEvent::Kind::SecondaryDown,
               toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false), 0});
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        apply({ScriptEvent::Kind::PointerDown,
               toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false), 0});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
        apply({ScriptEvent::Kind::SecondaryUp,
               toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false), 0});
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        apply({ScriptEvent::Kind::PointerUp,
               toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false), 0});
      break;
    case SDL_MOUSEWHEEL: {
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // A flipped wheel (natural scrolling) reports reversed signs, which the factor undoes.
      wheel_ += Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        apply({ScriptEvent::Kind::PointerMove,
               toPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false), 0});
      break;
    case SDL_FINGERDOWN:
      // The first finger owns the pointer until it lifts, and others are ignored meanwhile. The
      // optional, not the id's value, says whether a finger is held, so an id of 0 works too.
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        apply({ScriptEvent::Kind::PointerDown, toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true), 0});
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId)
        apply({ScriptEvent::Kind::PointerMove, toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true), 0});
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        finger_.reset();
        apply({ScriptEvent::Kind::PointerUp, toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true), 0});
      }
      break;
    case SDL_TEXTINPUT:
      apply({ScriptEvent::Kind::Text, {}, 0, std::filesystem::path(e.text.text)});
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        apply({ScriptEvent::Kind::FileDrop, {}, 0, std::filesystem::path(e.drop.file)});
        // SDL hands the string over with the event, so it is freed here, after the path has been
        // copied out of it.
        SDL_free(e.drop.file);
      }
      break;
    default:
      break;
  }
}

}  // namespace tumble
