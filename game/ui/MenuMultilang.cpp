/*
 * Pairs each caption label with its Chinese and common keys in one table, then walks the table
 * once to set the texts from the given pack.
 */
#include "game/ui/MenuMultilang.h"

#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"

namespace tumble {

void MenuMultilang::ChangeLanguage(const LanguagePack& langpack) {
  struct Caption {
    Ref<Label>* label;
    const char* chinese;
    const char* common;
  };
  // The table holds the address of each label's Ref, so unset labels can be listed too and are
  // skipped in the loop. For lbtap, the Chinese pack is asked for "点击开始" with "taptostart" as the
  // second key; other packs are asked for "taptostart" alone.
  const Caption captions[] = {{&lbtap, "点击开始", "taptostart"},
                              {&lbshopcoin, "购物币", "shopcoin"},
                              {&lbtitledaily, "每日登录奖励", "dailyloginreward"},
                              {&lbtitleachie, "成绩", "achievements"},
                              {&lbearnedachie, "取得的成就", "achievementsearned"},
                              {&lbtitleselectmap, "选择关卡", "selectlevel"},
                              {&lbchar, "玩偶", "doll"},
                              {&lbveh, "交通工具", "vehicle"},
                              {&lbkit, "道具", "prop"},
                              {&lbprop, "箱子", "kit"}};
  // The pack decides, not "lang": a toggle since the start changes the text table only.
  bool chinese = langpack.code() == "zh";
  for (const Caption& c : captions)
    if (*c.label) (*c.label)->setText(chinese ? langpack.text(c.chinese, c.common) : langpack.text(c.common));
}

}  // namespace tumble
