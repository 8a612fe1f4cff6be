#pragma once
// The small vocabulary the gameplay screens are built from: groups, panels, labels and buttons in
// one palette, so every screen of the run looks of a piece.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Fonts.h"

namespace tumble {

class Label;
class SceneObject;
class Transform;
class UISprite;

namespace hud {

inline const Color kInk = Color::fromHex("#ffffff");
inline const Color kDimInk = Color::fromHex("#b8c3d3");
inline const Color kGold = Color::fromHex("#ffd24a");
inline const Color kPink = Color::fromHex("#ff5a8a");
inline const Color kDark = Color::fromHex("#1d2633");

/// An empty object under `parent` at `at` (design units from the parent's origin).
SceneObject& node(const std::string& name, Transform& parent, Vec2 at = {});
/// A node whose widget fills its parent, so the anchors of its children see the whole screen.
SceneObject& group(const std::string& name, Transform& parent);
/// A sliced sprite on `o`.
UISprite& panel(SceneObject& o, const std::string& sprite, Vec2 size, Color tint = Color::white());
/// A full-screen dim layer that also takes the taps meant for what is under a dialog.
SceneObject& dimmer(Transform& parent, float alpha = 0.55f);
/// A hidden dialog under `parent`: a dim layer and a panel of `size` in the middle. Returns the
/// panel's object ("Card"); the dialog is its parent.
SceneObject& dialogCard(Transform& parent, const std::string& name, Vec2 size);

/// A click action that calls `op` on `target` while it lives.
template <class T>
std::function<void()> bindTo(T& target, void (T::*op)()) {
  Ref<T> t(&target);
  return [t, op] {
    if (t) (t.get()->*op)();
  };
}
Label& text(Transform& parent, const std::string& name, const std::string& t, Vec2 at, int size, Color color = kInk,
            TextAlign align = TextAlign::Center, Vec2 pivot = {0.5f, 0.5f});

struct ButtonLook {
  std::string sprite = "ui_button";
  std::string pressedSprite = "ui_button_pressed";
};
inline const ButtonLook kBlue{};
inline const ButtonLook kGrey{"ui_button_off", "ui_button_off"};
inline const ButtonLook kGreen{"hud_go", "hud_go_pressed"};
inline const ButtonLook kOrange{"hud_orange", "hud_orange_pressed"};

/// A rounded button with a caption at `at` in its parent; the caption label is returned through
/// `caption` when asked for (the language pack fills it later).
SceneObject& button(Transform& parent, const std::string& name, const std::string& captionText, Vec2 size,
                    std::function<void()> onClick, Vec2 at = {}, const ButtonLook& look = kBlue,
                    Label** caption = nullptr);
/// The same, kept at `anchor` of the parent's rectangle plus `offset`.
/// Binds a desktop key to the button: the key taps it when a tap could ("Space", "Escape",
/// "Return").
SceneObject& withKey(SceneObject& button, const char* key);
SceneObject& anchoredButton(Transform& parent, const std::string& name, const std::string& captionText, Vec2 size,
                            std::function<void()> onClick, Vec2 anchor, Vec2 offset, const ButtonLook& look = kBlue,
                            Label** caption = nullptr);
SceneObject& hidden(SceneObject& o);

}  // namespace hud
}  // namespace tumble
