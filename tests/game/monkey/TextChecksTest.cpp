// The text checks on a small screen: a caption grown wider than its button, a text past the
// screen's edge, a word cut by its wrapping label and a title under a stamp are faults once they
// last; a text of another language than the
// pack's is one; and the matcher that tells a pack's texts from others, on a table of cases.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/monkey/TextFitCheck.h"
#include "game/monkey/TextLanguageCheck.h"
#include "game/scenes/HudWidgets.h"

namespace tumble::test {
namespace {

// Gives each test an opened renderer, English as the system language and an empty UI root to hang
// buttons and texts on.
struct TextChecksTest : ::testing::Test {
  Engine engine;
  SceneObject* root = nullptr;

  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test's body from running, so no test goes on without an
    // open renderer.
    ASSERT_TRUE(engine.service<Renderer>().open(RendererConfig{}));
    SystemInfo::shared().overrideLanguage("en");
    engine.service<Renderer>().sprites().setFolder(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content" / "sprites");
    root = &SceneObject::create("UI Root");
    root->addComponent<UIRoot>();
  }
  // Returns the caption's label rather than the button, so a test can change its text or scale
  // later. The width of 160 is quoted in an expected fault text; change both together.
  Label& button(const std::string& caption, Vec2 at = {}) {
    Label* label = nullptr;
    hud::button(root->transform(), "Button", caption, {160, 50}, {}, at, hud::kBlue, &label);
    return *label;
  }
  // Inspects after every frame and gathers all faults in one list, so a size of 1 over many frames
  // also proves that a lasting fault is not repeated.
  std::vector<MonkeyFault> watch(MonkeyCheck& check, int frames) {
    std::vector<MonkeyFault> faults;
    for (int i = 0; i < frames; ++i) {
      engine.runFrames(1);  // drawn, so laid out
      check.inspect(faults);
    }
    return faults;
  }
};

TEST_F(TextChecksTest, ACaptionGrownWiderThanItsButtonIsAFaultOnceItLasts) {
  TextFitCheck check(std::make_unique<MeasuredTextFit>());
  Label& caption = button("Reward ready!");
  EXPECT_TRUE(watch(check, 40).empty()) << "a caption that fits";
  // A pulse left at its largest: the caption keeps to its room in its own units, not on screen.
  caption.transform().setLocalScale({1.8f, 1.8f, 1});
  // Stops one frame short of the limit. The fault then falls in the first of the next 20 frames,
  // and the other 19 must not report it again.
  EXPECT_TRUE(watch(check, TextFitCheck::kLastingFrames - 1).empty()) << "not yet for a third of a second";
  std::vector<MonkeyFault> faults = watch(check, 20);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].check, "text-fit");
  EXPECT_NE(faults[0].what.find("\"Reward ready!\""), std::string::npos) << faults[0].what;
  EXPECT_NE(faults[0].what.find("past its button Button of 160 units"), std::string::npos) << faults[0].what;
  caption.transform().setLocalScale({1, 1, 1});
  EXPECT_TRUE(watch(check, 40).empty()) << "back to its size, it is gone";
}

// Both faults appear in the same frame and last equally long, so watching exactly kLastingFrames
// is enough to get the two of them, the edge text first as it was created first.
TEST_F(TextChecksTest, ATextPastTheScreensEdgeAndAWordWiderThanItsWrappingLabelAreFaults) {
  TextFitCheck check(std::make_unique<MeasuredTextFit>());
  Label& edge = hud::text(root->transform(), "Ready", "Reward ready!", {600, 0}, 30);
  Label& wrapped = hud::text(root->transform(), "Message", "Unbreakablewordthatgoeson", {0, -200}, 30);
  wrapped.overflow = LabelOverflow::Wrap;
  // The word has no space to break at and is far too wide for 120 units at size 30, so wrapping
  // can only split it between letters.
  wrapped.size = {120, 40};
  std::vector<MonkeyFault> faults = watch(check, TextFitCheck::kLastingFrames);
  for (const MonkeyFault& f : faults) SCOPED_TRACE(f.what);
  ASSERT_EQ(faults.size(), 2u) << (faults.empty() ? "" : faults[0].what);
  EXPECT_NE(faults[0].what.find("the screen's edge"), std::string::npos) << faults[0].what;
  EXPECT_NE(faults[1].what.find("cuts a word between its letters"), std::string::npos) << faults[1].what;
  // An empty text can no longer pass the edge, and the new message has spaces to wrap at, so both
  // faults must end.
  edge.setText("");
  wrapped.setText("Short words break");
  EXPECT_TRUE(watch(check, 40).empty());
}

TEST_F(TextChecksTest, ATitleRunningUnderAStampDrawnOverItIsAFaultAnOverlayOverTheWholeCardIsNot) {
  TextFitCheck check(std::make_unique<MeasuredTextFit>());
  SceneObject& card = hud::node("Card", root->transform());
  hud::panel(card, "ui_panel", {640, 480});
  Label& title = hud::text(card.transform(), "Title", "Run over", {0, 205}, 36);
  // Taken about its centre, the stamp spans x 123 to 293 and y 169 to 219 on the card. The title's
  // y of 205 lies within that height, so its length alone decides whether it runs underneath.
  SceneObject& stamp = hud::node("NewBest", card.transform(), {208, 194});
  hud::panel(stamp, "hud_badge", {170, 50});
  // Added last and as large as the card, this overlay covers the title completely, yet it must not
  // count as something the title runs under.
  hud::panel(hud::node("Lock", card.transform()), "ui_bar", {640, 480}).color = Color{0, 0, 0, 0.5f};
  EXPECT_TRUE(watch(check, 40).empty()) << "a short title leaves the stamp alone";
  title.setText("La carrera ha terminado del todo");
  std::vector<MonkeyFault> faults = watch(check, TextFitCheck::kLastingFrames);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("runs under NewBest"), std::string::npos) << faults[0].what;
}

TEST_F(TextChecksTest, ATextOfAnotherLanguageThanThePacksIsAFault) {
  // The entries cover a plain text, one with a placeholder and one with plural forms. "Day 3",
  // "Earn 1 coin" and "Earn 30 coins" therefore have to be recognised by their fixed words, while
  // "+500" passes without any entry because it holds only a sign and figures.
  recordLangpack(std::make_shared<const LanguagePack>(
      std::map<std::string, std::string, std::less<>>{
          {"play", "Play"}, {"day", "Day {0}"}, {"earn", "Earn {0, plural, one {# coin} other {# coins}}"}},
      "en"));
  TextLanguageCheck check(std::make_unique<PackTextOrigin>("overseas"));
  button("Play");
  button("Day 3", {0, 100});
  button("+500", {0, -100});
  button("Earn 1 coin", {-300, 0});
  button("Earn 30 coins", {-300, 100});
  Label& wrong = button("开始游戏", {0, 200});
  std::vector<MonkeyFault> faults = watch(check, TextLanguageCheck::kLastingFrames);
  // Six buttons were shown and only the Chinese one may be reported.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("\"开始游戏\""), std::string::npos) << faults[0].what;
  wrong.setText("Play");
  EXPECT_TRUE(watch(check, 20).empty());
}

TEST_F(TextChecksTest, AfterTheLanguageToggleTheTextTableMayShowTheOtherLanguage) {
  // A Chinese start on a Chinese device, toggled to English: the table's texts show English (it has
  // no column of the device's own for the toggle to choose), the pack stays Chinese.
  engine.resources().addText("lang/table", "watch=观看视频=Watch video=Смотреть видео=Video ansehen");
  SystemInfo::shared().overrideLanguage("zh");
  Prefs::shared().setString("lang", "en");
  recordLangpack(std::make_shared<const LanguagePack>(
      std::map<std::string, std::string, std::less<>>{{"play", "开始游戏"}}, "zh"));
  TextLanguageCheck check(std::make_unique<PackTextOrigin>("hw"));
  button("开始游戏");
  button("观看视频", {0, 100});
  button("Watch video", {0, -100});
  Label& german = button("Video ansehen", {0, 200});
  std::vector<MonkeyFault> faults = watch(check, TextLanguageCheck::kLastingFrames);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("\"Video ansehen\""), std::string::npos) << faults[0].what;
  german.setText("");
  EXPECT_TRUE(watch(check, 20).empty());
}

// The pack has no texts and no label is shown, so its language "en" is all there is to judge. One
// inspect call is enough: this fault does not have to last. The same pack passes under "overseas".
TEST_F(TextChecksTest, APackOtherThanTheStartsRulesChooseIsAFault) {
  recordLangpack(std::make_shared<const LanguagePack>(std::map<std::string, std::string, std::less<>>{}, "en"));
  std::vector<MonkeyFault> faults;
  TextLanguageCheck chinese(std::make_unique<PackTextOrigin>("vivo"));
  chinese.inspect(faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("choose \"zh\""), std::string::npos) << faults[0].what;
  // inspect adds to the list it is given, so the first check's fault has to go before the second
  // is judged.
  faults.clear();
  TextLanguageCheck english(std::make_unique<PackTextOrigin>("overseas"));
  english.inspect(faults);
  EXPECT_TRUE(faults.empty());
}

// A shown text, the fixed wording a pack offers for it, and whether the text counts as made from
// that wording.
struct Composition {
  const char* text;
  std::vector<std::string> pieces;
  bool fromPieces;
};

// What the pieces do not cover may be figures, signs or a path, but no other words: "Day 3" leaves
// only 3 and passes, while "Bicycle Fahrrad" leaves Bicycle and fails. A piece that is merely part
// of a longer word, as Level in "Levels", does not count in an alphabetic script.
TEST(PackTextOrigin, TellsAPacksTextsWithFiguresAndSignsFromOthers) {
  const Composition cases[] = {
      {"Day 3", {"Day"}, true},
      {"Today", {"Day"}, false},  // a piece is a whole word in an alphabetic script
      {"Levels", {"Level"}, false},
      {"Score: 1234", {"Score"}, true},
      {"+500", {}, true},
      {"04:59", {}, true},
      {"看视频 x10", {"看视频"}, true},
      {"第3天", {"第", "天"}, true},  // Chinese runs words together
      {"选择关卡", {"Select level"}, false},
      {"Fahrrad", {"Fahrrad", "Bicycle"}, true},
      {"Bicycle Fahrrad", {"Fahrrad"}, false},
      {"Поместите PNG в /tmp/data/faces", {"Поместите PNG в"}, true},  // a path is no language's
      {"Новый предмет", {"Новый", "предмет"}, true},
      {"Reward ready!", {"ready!"}, false},
  };
  for (const Composition& c : cases)
    EXPECT_EQ(PackTextOrigin::composedOf(c.text, c.pieces), c.fromPieces) << c.text;
}

}  // namespace
}  // namespace tumble::test
