/*
 * Builds the screens' widgets out of scene objects and components. The larger helpers start from
 * node, which creates an object under its parent at a local position, and then add sprites,
 * labels, colliders or click actions to it. They return references to live objects, so a caller
 * can go on adjusting or wiring what it has just made. A dialog is put together from hidden,
 * dimmer and panel, while both kinds of button come from makeButton.
 */
#include "game/scenes/HudWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"

namespace tumble::hud {

SceneObject& node(const std::string& name, Transform& parent, Vec2 at) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

SceneObject& group(const std::string& name, Transform& parent) {
  SceneObject& o = node(name, parent);
  o.addComponent<Widget>().stretch();
  return o;
}

UISprite& panel(SceneObject& o, const std::string& sprite, Vec2 size, Color tint) {
  auto& s = o.addComponent<UISprite>();
  s.setSprite(sprite);
  // A sliced sprite stretches its middle and keeps its corners, so one picture serves panels and
  // buttons of many sizes.
  s.type = SpriteType::Sliced;
  s.size = size;
  s.color = tint;
  return s;
}

SceneObject& dialogCard(Transform& parent, const std::string& name, Vec2 size) {
  // The dialog is switched off, not the card, so a caller shows or hides the whole thing, dim
  // layer included, through the returned card's parent.
  SceneObject& dialog = hidden(node(name, parent));
  dialog.addComponent<Widget>().stretch();
  dimmer(dialog.transform());
  SceneObject& card = node("Card", dialog.transform());
  panel(card, "ui_panel", size);
  return card;
}

SceneObject& dimmer(Transform& parent, float alpha) {
  SceneObject& o = node("Dim", parent);
  auto& s = o.addComponent<UISprite>();
  s.setSprite("ui_bar");
  s.color = Color{0.04f, 0.06f, 0.09f, alpha};
  // Wider than any window shape, so the dim layer reaches every edge.
  s.size = {4000, 4000};
  o.addComponent<UICollider>();
  return o;
}

Label& text(Transform& parent, const std::string& name, const std::string& t, Vec2 at, int size, Color color,
            TextAlign align, Vec2 pivot) {
  auto& l = node(name, parent, at).addComponent<Label>();
  l.setText(t);
  l.fontSize = size;
  l.color = color;
  l.alignment = align;
  l.pivot = pivot;
  return l;
}

namespace {
SceneObject& makeButton(Transform& parent, const std::string& name, const std::string& captionText, Vec2 size,
                        std::function<void()> onClick, Vec2 at, const ButtonLook& look, Label** caption) {
  SceneObject& o = node(name, parent, at);
  panel(o, look.sprite, size);
  auto& b = o.addComponent<Button>();
  // The resting picture is the one panel has just set, so the button looks the same before its
  // first press and after it.
  b.normalSprite = look.sprite;
  b.pressedSprite = look.pressedSprite;
  b.onClick.add(std::move(onClick));
  // The caption is 40% of the button's height, rounded down: 116 high gives 46, 64 gives 25.
  // Callers that want another size set fontSize afterwards.
  Label& l = text(o.transform(), "Caption", captionText, {0, 2}, static_cast<int>(size.y * 0.4f));
  if (caption) *caption = &l;
  return o;
}
}  // namespace

SceneObject& button(Transform& parent, const std::string& name, const std::string& captionText, Vec2 size,
                    std::function<void()> onClick, Vec2 at, const ButtonLook& look, Label** caption) {
  return makeButton(parent, name, captionText, size, std::move(onClick), at, look, caption);
}

SceneObject& anchoredButton(Transform& parent, const std::string& name, const std::string& captionText, Vec2 size,
                            std::function<void()> onClick, Vec2 anchor, Vec2 offset, const ButtonLook& look,
                            Label** caption) {
  SceneObject& o = makeButton(parent, name, captionText, size, std::move(onClick), {}, look, caption);
  // The sprite is there because makeButton goes through panel. The position passed above is left
  // at zero, as the anchor places the button.
  o.getComponent<UISprite>()->anchorTo(anchor, offset);
  return o;
}

SceneObject& withKey(SceneObject& button, const char* key) {
  button.addComponent<KeyShortcut>().key = key;
  return button;
}

SceneObject& hidden(SceneObject& o) {
  o.setActive(false);
  return o;
}

}  // namespace tumble::hud
