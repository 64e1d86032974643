// SPDX-License-Identifier: MIT
// Character creation: the dice and their order of draws for every job, the number
// labels, the job page with its locks and unlocking with souls, and starting a run
// with exactly the numbers shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/scene/QuitQuestion.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"

namespace {
using C = CharaMakeScene2;

// Uses the plain engine harness, because these tests begin before any run exists. The screen
// pointer is not an owner: it is good only as long as the scene holding it is alive, so it must
// not be used once the adventure screen has taken over.
struct CharaMakeTest : ::testing::Test {
  engine::testing::Harness h;
  C* screen = nullptr;

  void open() {
    auto scene = C::createScene();
    // The pointer is taken before the scene is moved into the harness, since the local variable
    // cannot be relied on afterwards.
    screen = dynamic_cast<C*>(scene->children().front().get());
    h.run(std::move(scene));
  }
  // The number shown by label 1100 + i (money, life, attack, defence, luck).
  int shown(int i) const {
    const std::string text = h.labelText(C::kNumberTag + i);
    const size_t at = text.find("】 ");
    // atoi stops at the first character that is not a digit, so "【所持金】 12 G" gives 12. A missing
    // label, or one without the bracket, gives -1, which no real roll in these tests shows.
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string("】 ").size());
  }
  void toJobPage() { ASSERT_TRUE(h.press(C::kJobTag)); }
  // Must run before open, so that the job page is built with slots 1 to 5 already free. Slots 6
  // and 7 have no price and are left alone.
  void unlockAll() {
    for (int s = 1; s <= 5; ++s) h.prefs.setBool(storekey::kJobUnlocked + std::to_string(s), true);
  }
  size_t effectCount(const std::string& file) const {
    const auto fx = h.audio.effects();
    return static_cast<size_t>(std::count(fx.begin(), fx.end(), file));
  }
};

// Draw values chosen so that taking any two dice in the other order changes a number.
const std::vector<long> kDraws = {7, 22, 13, 41, 5, 30, 17, 9, 26, 11, 38, 3, 19,
                                  27, 14, 33, 8, 29, 46, 21, 12, 35, 6, 43, 10};

TEST_F(CharaMakeTest, DiceDrawsInTheOrderOfTheRulesForEveryJob) {
  // Worked out by hand from the rules, one draw after another.
  const struct {
    int job;
    int money, life, attack, defence, luck, variant;
    // The number of draws this job takes. A roll with the right results but an extra draw would
    // still shift whatever is drawn after it.
    size_t draws;
  } cases[] = {
      {0, 12, 16, 6, 6, 21, 3, 14},
      {1, 12, 16, 10, 9, 9, 3, 15},
      {2, 1, 44, 14, 31, 3, 3, 20},
      {3, 26, 22, 6, 8, 8, 3, 16},
      {4, 12, 44, 20, 19, 5, 3, 17},
      {5, 12, 59, 18, 29, 2, 3, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    // Each job gets its own harness, so one case's screen and stored values cannot affect the
    // next.
    engine::testing::Harness fresh;
    for (int s = 1; s <= 5; ++s) fresh.prefs.setBool(storekey::kJobUnlocked + std::to_string(s), true);
    // The screen rolls once for job 0 when it opens, then again when a job is chosen.
    std::vector<long> script(14, 0);
    // The zeros feed the roll made on opening, and the chosen values start at the roll under test.
    // The greediest job takes 20 of the 25, so no case runs past the end.
    script.insert(script.end(), kDraws.begin(), kDraws.end());
    // Has to exist before the scene is created, because the opening roll already draws from it.
    ScriptedRandom random(script);
    auto scene = C::createScene();
    auto* s = dynamic_cast<C*>(scene->children().front().get());
    fresh.run(scene);
    // Confirms that the opening roll used up exactly the zeros. If it took more or fewer, each
    // expected number below would be computed from the wrong draws.
    ASSERT_EQ(random.drawn(), 14u);
    // Job 0 is already chosen when the screen opens, so the dice button rolls it again. The others
    // are rolled by picking their slot, which is why they need the unlock flags.
    if (c.job == 0) {
      ASSERT_TRUE(fresh.press(C::kDiceTag));
    } else {
      ASSERT_TRUE(fresh.press(C::kJobTag));
      ASSERT_TRUE(fresh.press(C::kSlotTag + c.job));
      EXPECT_EQ(s->getChosenJob(), c.job);
    }
    EXPECT_EQ(random.drawn(), 14u + c.draws);
    EXPECT_FALSE(random.overrun());
    EXPECT_EQ(s->getMoney(), c.money);
    EXPECT_EQ(s->getLife(), c.life);
    EXPECT_EQ(s->getAttack(), c.attack);
    EXPECT_EQ(s->getDefence(), c.defence);
    EXPECT_EQ(s->getLuck(), c.luck);
    EXPECT_EQ(s->getVariant(), c.variant);
    EXPECT_EQ(fresh.labelText(C::kNumberTag + 0), "【所持金】 " + std::to_string(c.money) + " G");
    EXPECT_EQ(fresh.labelText(C::kNumberTag + 1), "【生命力】 " + std::to_string(c.life));
    EXPECT_EQ(fresh.labelText(C::kNumberTag + 2), "【攻撃力】 " + std::to_string(c.attack));
    EXPECT_EQ(fresh.labelText(C::kNumberTag + 3), "【防御力】 " + std::to_string(c.defence));
    EXPECT_EQ(fresh.labelText(C::kNumberTag + 4), "【　運　】 " + std::to_string(c.luck));
  }
}

// Two rolls have been made by the time the labels are checked, one on opening and one by the
// button. A single node for each tag shows that the old labels are replaced, not drawn over.
TEST_F(CharaMakeTest, NumberLabelsAreLaidOutOncePerRoll) {
  open();
  const struct {
    int i;
    engine::Vec2 at;
  } cases[] = {{0, {40, 230}}, {1, {40, 175}}, {2, {40, 120}}, {3, {240, 120}}, {4, {240, 175}}};
  ASSERT_TRUE(h.press(C::kDiceTag));
  EXPECT_TRUE(h.logged("ダイス"));
  // One sound for two rolls: the roll on opening is silent.
  EXPECT_EQ(effectCount("se_dice.mp3"), 1u);
  // Indices 0 to 2 run down the left column in steps of 55. On the right, luck (4) is above
  // defence (3), so the position order is not the index order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(h.findAll(C::kNumberTag + c.i).size(), 1u);
    auto* label = h.findAs<engine::Label>(C::kNumberTag + c.i);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position(), c.at);
    EXPECT_EQ(label->fontName(), "ao-22.fnt");
    EXPECT_EQ(label->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(label->scale(), 1.35f);
    EXPECT_EQ(label->opacity(), 190);
  }
}

TEST_F(CharaMakeTest, TheAthleteAlwaysStartsWithZeroToFourGold) {
  h.prefs.setBool(storekey::indexed(storekey::kJobUnlocked, 2), true);
  // The seed makes the 300 rolls the same on each run. It is set before open because the opening
  // roll draws too.
  srand48(20240611);
  open();
  toJobPage();
  ASSERT_TRUE(h.press(C::kSlotTag + 2));
  ASSERT_EQ(screen->getChosenJob(), 2);
  h.advance(0.2);  // the job page slides out of the way
  bool sawZero = false, sawFour = false;
  // The label is read before the button is pressed, so the first value checked is the roll made by
  // choosing the job.
  for (int roll = 0; roll < 300; ++roll) {
    const int money = shown(0);
    ASSERT_GE(money, 0);
    ASSERT_LE(money, 4);
    sawZero |= money == 0;
    sawFour |= money == 4;
    ASSERT_TRUE(h.press(C::kDiceTag));
  }
  // Both ends must turn up, otherwise a narrower range such as 1 to 3 would pass the bounds above.
  EXPECT_TRUE(sawZero && sawFour);
}

TEST_F(CharaMakeTest, TooFewSoulsOpenTheDialogWithTheCost) {
  // One soul short of the price of 100, the closest balance that must still be refused.
  DungeonData::setTamashi(99);
  open();
  toJobPage();
  ASSERT_TRUE(h.press(C::kSlotTag + 1));
  EXPECT_TRUE(h.logged("unlock chara 1"));
  EXPECT_EQ(effectCount("se_pera.mp3"), 1u);
  EXPECT_EQ(DungeonData::getTamashi(), 99);
  EXPECT_FALSE(h.prefs.getBool(storekey::indexed(storekey::kJobUnlocked, 1)));
  auto* caution = h.findAs<engine::Sprite>(C::kCautionTag);
  ASSERT_NE(caution, nullptr);
  EXPECT_EQ(caution->imageName(), "caution0.png");
  auto* cost = h.findAs<engine::Label>(C::kCautionCostTag);
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->string(), "100");
  EXPECT_EQ(cost->fontName(), "white-tamasi.fnt");
  EXPECT_EQ(cost->color(), (engine::Color3{20, 20, 20}));

  // While it is shown the other slots are dead and out of reach.
  EXPECT_FALSE(screen->isTouchable());
  // Slot 0 is free and would normally be chosen, so the failed press is due to the dialog alone.
  EXPECT_FALSE(h.press(C::kSlotTag));
  EXPECT_EQ(effectCount("se_button.mp3"), 1u);  // only the page change so far

  ASSERT_TRUE(h.press(C::kCautionCloseTag));
  EXPECT_EQ(effectCount("se_pera.mp3"), 2u);
  EXPECT_FALSE(h.hasNode(C::kCautionTag));
  EXPECT_FALSE(h.hasNode(C::kCautionCostTag));
  EXPECT_FALSE(h.hasNode(C::kCautionMenuTag));
  EXPECT_TRUE(screen->isTouchable());
  EXPECT_EQ(DungeonData::getTamashi(), 99);
}

TEST_F(CharaMakeTest, EnoughSoulsUnlockWithoutSelecting) {
  // Exactly the price, so this also checks that an equal balance is enough and that it falls to 0.
  DungeonData::setTamashi(100);
  open();
  EXPECT_TRUE(h.hasNode(C::kLockTag + 1));
  EXPECT_EQ(h.labelText(C::kCostTag + 1), "100");
  EXPECT_EQ(h.labelText(C::kCostTag + 5), "6666");
  EXPECT_TRUE(h.hasNode(C::kLockTag + 7));    // slots 6 and 7 are locked pictures
  EXPECT_FALSE(h.hasNode(C::kCostTag + 7));  // with no price
  EXPECT_FALSE(h.hasNode(C::kLockTag));      // slot 0 is always open
  toJobPage();

  ASSERT_TRUE(h.press(C::kSlotTag + 1));
  EXPECT_EQ(DungeonData::getTamashi(), 0);
  EXPECT_TRUE(h.prefs.getBool(storekey::indexed(storekey::kJobUnlocked, 1)));
  EXPECT_EQ(effectCount("se_open.mp3"), 1u);
  EXPECT_FALSE(h.hasNode(C::kLockTag + 1));
  EXPECT_FALSE(h.hasNode(C::kCostTag + 1));
  EXPECT_FALSE(h.hasNode(C::kCostBadgeTag + 1));
  EXPECT_TRUE(h.hasNode(C::kLockTag + 2));
  // The slot menu is still a single node after the unlock; a second one on top would answer the
  // same presses twice.
  EXPECT_EQ(h.findAll(C::kSlotMenuTag).size(), 1u);
  EXPECT_EQ(screen->getChosenJob(), 0);  // the unlock does not choose the job

  // The burst grows and fades over a second, then goes.
  auto* burst = h.findAs<engine::Sprite>(CharaMakeScene2::kBurstName);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->imageName(), "whiteburst");
  EXPECT_EQ(burst->zOrder(), 30000);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(burst->scale(), 15.0f);
  // This makes 1.1 s since the unlock, past the end of the burst and past the next redraw of the
  // balance. The burst node is gone from here on, so its pointer must not be used again.
  h.advance(0.6);
  EXPECT_FALSE(h.hasNode(CharaMakeScene2::kBurstName));

  // The balance on screen follows within a second.
  EXPECT_EQ(h.labelText(C::kSoulLabelTag), "x 0");

  // The same slot again, now free: this press selects the job and takes no more souls.
  ASSERT_TRUE(h.press(C::kSlotTag + 1));
  EXPECT_EQ(screen->getChosenJob(), 1);
  EXPECT_EQ(DungeonData::getTamashi(), 0);
  auto* picture = h.findAs<engine::Sprite>(CharaMakeScene2::kJobPictureName);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageName(), "job1");
  EXPECT_EQ(h.findAs<engine::Sprite>(CharaMakeScene2::kJobTextName)->imageName(), "CharaMake_1");
}

TEST_F(CharaMakeTest, PagesSlideAndOnlyTheShownPageCanBeReached) {
  open();
  auto* jobPage = h.find(C::kJobPageTag);
  ASSERT_NE(jobPage, nullptr);
  // The waiting page is parked at x 2000, beyond the 960 wide screen, so its slots exist but
  // cannot be pressed.
  EXPECT_EQ(jobPage->position(), (engine::Vec2{2000, 0}));
  EXPECT_FALSE(h.press(C::kSlotTag));

  toJobPage();
  EXPECT_EQ(jobPage->position(), (engine::Vec2{0, 0}));
  // The job page is in place as soon as the button is pressed, but the sheet needs a moment to
  // slide out before its dice are out of reach.
  h.advance(0.2);
  EXPECT_FALSE(h.press(C::kDiceTag));
  // Four slots to a row, 240 apart from x 120, with the second row 230 lower. Slot 5 is the second
  // in its row: 120 + 240 = 360, at y 130.
  EXPECT_EQ(h.find(C::kSlotTag + 0)->position(), (engine::Vec2{120, 360}));
  EXPECT_EQ(h.find(C::kSlotTag + 3)->position(), (engine::Vec2{840, 360}));
  EXPECT_EQ(h.find(C::kSlotTag + 5)->position(), (engine::Vec2{360, 130}));

  // A slot with no price only sounds the boo. No dialog opens and the page stays, so the next slot
  // can be pressed at once.
  ASSERT_TRUE(h.press(C::kSlotTag + 6));
  EXPECT_EQ(effectCount("se_boo.mp3"), 1u);
  ASSERT_TRUE(h.press(C::kSlotTag + 3));  // locked, not enough souls: the dialog
  ASSERT_TRUE(h.press(C::kCautionCloseTag));

  ASSERT_TRUE(h.press(C::kSlotTag));
  EXPECT_EQ(screen->getChosenJob(), 0);
  h.advance(0.2);
  EXPECT_EQ(jobPage->position(), (engine::Vec2{2000, 0}));
  EXPECT_FALSE(h.press(C::kSlotTag));
  EXPECT_TRUE(h.press(C::kDiceTag));
}

TEST_F(CharaMakeTest, SoulBalanceIsRedrawnEverySecond) {
  DungeonData::setTamashi(40);
  open();
  EXPECT_EQ(h.labelText(C::kSoulLabelTag), "x 40");
  DungeonData::addTamashi(260);
  // Stops just short of the second since opening: the new balance of 300 is already stored, but
  // the label still shows 40. The last hundredth brings the redraw.
  h.advance(0.99);
  EXPECT_EQ(h.labelText(C::kSoulLabelTag), "x 40");
  h.advance(0.01);
  EXPECT_EQ(h.labelText(C::kSoulLabelTag), "x 300");
  EXPECT_EQ(h.findAll(C::kSoulLabelTag).size(), 1u);
  EXPECT_EQ(h.findAll(C::kSoulBadgeTag).size(), 1u);
}

TEST_F(CharaMakeTest, StartingWritesExactlyTheNumbersOnScreen) {
  unlockAll();
  // Souls and the record belong to the player and not to the run, so they are given values here
  // that starting a new run must leave as they are.
  DungeonData::setTamashi(7);
  DungeonData::setRecord(9);
  h.prefs.setBool(storekey::kFirstGame, true);
  // The title music is set playing so that the test can see the start put an end to it.
  h.audio.playMusic("bgm_title.mp3", true);
  open();
  toJobPage();
  ASSERT_TRUE(h.press(C::kSlotTag + 4));
  h.advance(0.2);
  ASSERT_TRUE(h.press(C::kDiceTag));
  // Read from the labels and not from the getters, so the stored run is compared with what the
  // player saw. The variant has no label and comes from the screen itself.
  const int money = shown(0), life = shown(1), attack = shown(2), defence = shown(3), luck = shown(4);
  const int variant = screen->getVariant();

  ASSERT_TRUE(h.press(C::kStartTag));
  EXPECT_FALSE(h.audio.isMusicPlaying() && h.audio.currentMusic() == "bgm_title.mp3");
  EXPECT_EQ(effectCount("se_walkaway.mp3"), 1u);
  EXPECT_EQ(DungeonData::getJob(), 4);
  EXPECT_EQ(h.prefs.getInt(storekey::kMoney), money);
  EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), life);
  EXPECT_EQ(h.prefs.getInt(storekey::kLife), life);
  EXPECT_EQ(h.prefs.getInt(storekey::kBaseAttack), attack);
  EXPECT_EQ(h.prefs.getInt(storekey::kBaseDefence), defence);
  EXPECT_EQ(h.prefs.getInt(storekey::kLuck), luck);
  EXPECT_EQ(h.prefs.getInt(storekey::kRandom), variant);
  EXPECT_EQ(h.prefs.getInt(storekey::kLevel), 1);
  EXPECT_EQ(DungeonData::getTamashi(), 7);
  EXPECT_EQ(DungeonData::getRecord(), 9);

  // The walk into the darkness takes 3.5 s; the creation screen is dead meanwhile.
  EXPECT_FALSE(screen->isTouchable());
  // Just before the middle of the 3.5 s change, at 1.75 s, the old screen is still the visible
  // one. The next 1.76 s bring the total to 3.5 s and finish it.
  h.advance(1.74);
  EXPECT_EQ(h.director.visibleScene()->children().front().get(), screen);
  h.advance(1.76);
  ASSERT_FALSE(h.director.inTransition());
  auto* game = dynamic_cast<GameScene*>(h.director.runningScene()->children().front().get());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));  // the adventure screen began the run
}

TEST_F(CharaMakeTest, BackOnTheJobPageReturnsToTheSheetAsChoosingAJobDoes) {
  unlockAll();
  open();
  toJobPage();
  ASSERT_TRUE(h.press(C::kSlotTag + 2));  // the athlete: back on the sheet with it
  h.advance(0.5);
  toJobPage();
  h.advance(0.5);
  // Back returns with the job kept and the numbers rolled again, the same draws as
  // choosing the job, and no quit question.
  std::vector<long> script(20, 1);
  // Created only now, so the earlier rolls do not count. Twenty values are what job 2 takes for
  // one roll, as the table of draws above shows, so drawn() must reach exactly 20.
  ScriptedRandom random(script);
  h.key(engine::kKeyBack);
  EXPECT_FALSE(QuitQuestion::isOpen());
  EXPECT_EQ(random.drawn(), 20u);
  EXPECT_EQ(screen->getChosenJob(), 2);
  h.advance(0.5);
  EXPECT_EQ(h.find(C::kJobPageTag)->position(), (engine::Vec2{2000, 0}));
  EXPECT_TRUE(h.press(C::kDiceTag));
  // On the sheet, back asks.
  h.key(engine::kKeyBack);
  EXPECT_TRUE(QuitQuestion::isOpen());
}

TEST_F(CharaMakeTest, BackKeyAsksWhetherToQuit) {
  open();
  h.key(engine::kKeyBack);
  EXPECT_TRUE(QuitQuestion::isOpen());
  // The question by itself ends nothing; only its yes does.
  EXPECT_FALSE(h.director.hasEnded());
  ASSERT_TRUE(h.press(QuitQuestion::kYesTag));
  EXPECT_TRUE(h.director.hasEnded());
}
}  // namespace
