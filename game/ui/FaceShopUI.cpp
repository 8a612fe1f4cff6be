#include "game/ui/FaceShopUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/FaceCard.h"
#include "game/ui/MenuShopUI.h"

namespace tumble {

namespace {

/// A picture's name cut to fit its card, at a character boundary.
std::string cardName(const std::string& name) {
  constexpr size_t kLetters = 14;
  size_t letters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xc0) == 0x80) continue;
    if (++letters > kLetters) return name.substr(0, i) + "…";
  }
  return name;
}

}  // namespace

void FaceShopUI::awake() {
  Ref<FaceShopUI> self(this);
  listener_ = PhotoFace::current().changed.add([self] {
    if (self) self->refresh();
  });
}

void FaceShopUI::onDestroy() {
  if (listener_) PhotoFace::current().changed.remove(listener_);
}

void FaceShopUI::ShowShopFaces() {
  MenuShopUI* s = shop.get();
  if (!s || !s->grid || !cardTemplate) return;
  s->ClearGrid();
  if (s->menuPanel) s->menuPanel->setActive(false);
  if (s->shopdialog) s->shopdialog->setActive(true);
  s->SetButton(kButton);
  Transform& grid = s->grid->transform();
  FaceCard& none = cardTemplate(grid);
  if (none.labelName) none.labelName->setText(selectedLangpack().text("noface"));
  PhotoFace& faces = PhotoFace::current();
  std::vector<std::filesystem::path> pictures = faces.pictures();
  // A face given by `--face` or dropped on the window is none of the folder's pictures: its own
  // card shows it worn.
  const std::string worn = faces.worn() ? faces.wornName() : std::string();
  bool listed = std::any_of(pictures.begin(), pictures.end(), [&worn](const std::filesystem::path& file) {
    return std::string(PhotoFace::kFolder) + "/" + file.filename().string() == worn;
  });
  if (!worn.empty() && !listed) {
    FaceCard& card = cardTemplate(grid);
    card.wornElsewhere = worn;
    if (card.labelName) card.labelName->setText(cardName(std::filesystem::path(worn).stem().string()));
  }
  for (const auto& file : pictures) {
    FaceCard& card = cardTemplate(grid);
    card.file = file;
    if (card.labelName) card.labelName->setText(cardName(file.stem().string()));
  }
  if (hint) {
    std::filesystem::path folder = faces.facesFolder();
    hint->setText(folder.empty() ? std::string() : fillPlaceholders(selectedLangpack().text("faceshint"), {folder.string()}));
  }
  startRoutine(layOutNextFrame());
}

Routine FaceShopUI::layOutNextFrame() {
  co_await nextFrame();
  if (shop) shop->resetPos();
}

void FaceShopUI::refresh() {
  if (!shop || !shop->grid) return;
  PhotoFace& faces = PhotoFace::current();
  bool dropped = false;
  for (auto& child : shop->grid->object().children())
    if (auto* card = child->getComponent<FaceCard>()) {
      // Another face replaced the one worn from elsewhere: there is nothing left to show on its card.
      if (!card->wornElsewhere.empty() && child->activeSelf() &&
          !(faces.worn() && faces.wornName() == card->wornElsewhere)) {
        child->setActive(false);
        dropped = true;
      }
      card->refresh();
    }
  if (dropped) shop->grid->reposition();
}

void FaceShopUI::update() {
  // The hint belongs to the faces' list: another category's list clears the grid of cards.
  bool showing = false;
  if (shop && shop->grid)
    for (auto& child : shop->grid->object().children())
      if (child->getComponent<FaceCard>()) {
        showing = true;
        break;
      }
  if (hint) hint->object().setActive(showing);
}

}  // namespace tumble
