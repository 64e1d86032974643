// SPDX-License-Identifier: MIT
// The treasure chest: forcing by luck and day, the mimic and the explosion, the magic
// key, every content by its draw, equipping, and giving up back to the finder's code.
#include <climits>

#include "game/scene/FrameNodes.h"
#include "engine/Sprite.h"
#include "game/places/Places.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
constexpr int kReturn = 1990;  // the finder's code in these tests: the bottom of darkness
// The text of the closed chest. It appears on finding one, which findChest checks for each test
// that uses it.
const Lines kChestText = {"これは……宝箱がある！", "しかし罠があるかもしれない。", "無理やり開けることもできそうだが…。", ""};
const Labels kChestLabels = {"こじあける", "", "", "", "魔法の鍵を使う", "", "", "あきらめる"};
// Runs parallel to kChestLabels: slot i holds the code behind button i + 1. So choose(1) forces
// with 2001, choose(5) uses the key with 2005 and choose(8) gives up to kReturn. A -1 goes with an
// empty label.
const Codes kChestCodes = {2001, -1, -1, -1, 2005, -1, -1, kReturn};

struct ChestTest : BattleFixture {
  // A chest found by a scene that returns to kReturn.
  void findChest() {
    // The return code is handed over here, and the tests meet it again on the last button, in
    // kBattleReturn and on the way out of the content scenes.
    goTakarabako(*h.game, kReturn);
    // A failed ASSERT leaves this helper only; the calling test still runs on.
    ASSERT_EQ(h.text(), kChestText);
  }
  [[nodiscard]] std::string chestPicture() const {
    // A missing chest yields an empty name, so a test fails on the comparison and not on a null
    // pointer.
    auto* box = h.findAs<engine::Sprite>(kChestName);
    return box ? box->imageName() : "";
  }
};

TEST_F(ChestTest, AClosedChestAndItsThreeChoices) {
  start();
  // A leftover item is planted so that the zero expected below proves that finding a chest drops
  // an earlier offer.
  h.prefs.setInt(storekey::kChestItem, 7);
  h.audio.clear();
  findChest();
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), kReturn);
  EXPECT_EQ(h.prefs.getInt(storekey::kChestItem), 0);
  // The stored state as these tests see it: 1 is a closed chest, 2 an open one, 0 none.
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 1);
  EXPECT_EQ(chestPicture(), "hako_c.png");
  auto* box = h.find(kChestName);
  EXPECT_EQ(box->position(), (engine::Vec2{480, 360}));
  EXPECT_EQ(box->zOrder(), kChestZ);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 120);
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_jan.mp3"}));
  EXPECT_EQ(h.labels(), kChestLabels);
  EXPECT_EQ(h.codes(), kChestCodes);

  // Giving up goes back to the finder; the closed chest stays on screen.
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(h.text()[0], "お前は闇の底に辿り着いた……。");
  EXPECT_EQ(chestPicture(), "hako_c.png");
}

TEST_F(ChestTest, ForcingDependsOnLuckAndDay) {
  // The rows come in pairs around the limit: draw + 2 × luck - 2 × day must be above 40. With luck
  // 10 on day 30, draw 80 gives 40 and fails, while 81 gives 41 and opens.
  const struct {
    int luck;
    int day;
    long draw;
    bool opens;
  } cases[] = {
      {10, 30, 80, false}, {10, 30, 81, true},  // dice = r + 20 - 60
      {20, 1, 2, false},   {20, 1, 3, true},    // dice = r + 38
      {5, 1, 33, true},    {5, 1, 32, false},   // dice = r + 8
  };
  for (const auto& c : cases) {
    start(0, 20, 5, 5, c.luck, c.day);
    findChest();
    ScriptedRandom rnd({c.draw, 1});  // a failure draws once more: 1 is no mimic
    ASSERT_TRUE(h.choose(1));
    if (c.opens) {
      EXPECT_EQ(h.text(), (Lines{"見事……こじ開けることができた。", "宝箱が口を開いていく――。", "", ""})) << c.draw;
      EXPECT_EQ(h.buttons(), (Buttons{{5, "中を見る", 2006}}));
      EXPECT_EQ(h.prefs.getInt(storekey::kChest), 2);
      EXPECT_EQ(chestPicture(), "hako_o.png");
      // Opening must swap the picture of the one chest, not lay a second node of the same name
      // over it.
      EXPECT_EQ(h.findAll(kChestName).size(), 1u);
      // The second scripted number is left over, which shows that a successful force makes no draw
      // for the mimic.
      EXPECT_EQ(rnd.remaining(), 1u);
    } else {
      EXPECT_EQ(h.text()[0], "変な音がした……") << c.draw;
      EXPECT_EQ(h.codes(), onlyCode(5, 2003));
      EXPECT_EQ(rnd.remaining(), 0u);
    }
  }
}

TEST_F(ChestTest, OneFailedForceInSevenIsAMimic) {
  // 0 and 7 are multiples of seven and bring the mimic; 1 and 6 are their neighbours and do not.
  for (const long draw : {0L, 7L, 1L, 6L}) {
    start(0, 20, 5, 5, 0, 10);
    findChest();
    // With luck 0 on day 10 the first draw gives 0 + 0 - 20, far below the limit, so the force
    // fails and the second draw decides.
    ScriptedRandom rnd({0, draw});
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    const bool mimic = draw % 7 == 0;
    if (!mimic) {
      EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boxmiss.mp3"}));
      EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 120);
      EXPECT_EQ(h.labels(), onlyLabel(5, "あ……"));
      continue;
    }
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_mimic.mp3"}));
    // Every button leads to the fight, so the player cannot back out. Button 3, pressed below, was
    // an empty one on the closed chest.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(h.labels()[i], "ミミック！");
      EXPECT_EQ(h.codes()[i], 2002);
    }
    ASSERT_TRUE(h.choose(3));
    EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 62);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), kReturn);
    // The chest is cleared as the battle begins, so neither the stored state nor the screen still
    // holds it during the fight.
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
    EXPECT_FALSE(h.hasNode(kChestName));
  }
}

TEST_F(ChestTest, TheMimicBattleReturnsToTheFindersCode) {
  start(0, 20, 50);
  findChest();
  // Enters the mimic's code directly, which spares the test the failed force and its two draws.
  h.game->event(2002);
  DungeonData::setNowMonsterATK(2);
  // Installed after the battle has begun, so these numbers are kept for the attack below.
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(h.choose(1));
  h.advance(1.2);
  ASSERT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.text()[0], "お前は闇の底に辿り着いた……。");
}

TEST_F(ChestTest, TheExplosionHurtsByMaximumLifeAndDay) {
  const struct {
    long draw;
    int damage;
    bool dies;
  } cases[] = {{0, 7, false}, {3, 10, true}, {1, 8, true}};  // 30 / 4 = 7, plus 0..3 on day 3
  for (const auto& c : cases) {
    start(0, 30, 5, 5, 5, 3);
    // Life 8 sits at the edge of the damages: 7 leaves 1, 8 lands exactly on zero and already
    // kills, and 10 would go below zero but the stored life stops at 0.
    DungeonData::setNowHP(8);
    findChest();
    ScriptedRandom rnd({0, 1, c.draw});  // the force fails (0 + 10 - 6), no mimic, the blast
    ASSERT_TRUE(h.choose(1));
    h.audio.clear();
    // Button 5 is the single choice after a failed force and carries code 2003, the explosion.
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_bakuhatu.mp3"}));
    // The failed force had set this curtain to 120; the blast has to take it back to 0.
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
    EXPECT_FALSE(h.hasNode(kChestName));
    EXPECT_EQ(DungeonData::getNowHP(), c.dies ? 0 : 8 - c.damage);
    EXPECT_EQ(h.labelText(kLifeName), c.dies ? " 0 / 30 " : " 1 / 30 ");
    const std::string shown = "お前は" + std::to_string(c.damage) + "のダメージを受けた！";
    if (c.dies) {
      EXPECT_EQ(h.text(), (Lines{"宝箱が勢い良く爆ぜたッ！", "痛み……ッ！", shown, "あぁ、死んでしまった！"}));
      EXPECT_EQ(h.buttons(), (Buttons{{5, "終わった…", kGameOver}}));
      EXPECT_EQ(h.game->currentMusic(), 99);
    } else {
      EXPECT_EQ(h.text(), (Lines{"宝箱が勢い良く爆ぜたッ！", "", "痛み――ッ！", shown}));
      EXPECT_EQ(h.buttons(), (Buttons{{5, "次へ", kReturn}}));
    }
  }
}

TEST_F(ChestTest, TheMagicKey) {
  start();
  DungeonData::setKey(1);
  findChest();
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(DungeonData::getKey(), 0);
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_openbox.mp3"}));
  EXPECT_EQ(chestPicture(), "hako_o.png");
  EXPECT_EQ(h.findAll(kChestName).size(), 1u);
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 2);
  EXPECT_EQ(h.labelText(kKeyCountTag), " : 0");
  // The key ends at the same code as a successful force, so the contents are drawn in one place
  // for both ways.
  EXPECT_EQ(h.codes(), onlyCode(5, 2006));

  // Without a key: the same chest, the same choices.
  findChest();
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), (Lines{"だが無い……。", "", "", ""}));
  EXPECT_EQ(h.labels(), kChestLabels);
  EXPECT_EQ(h.codes(), kChestCodes);
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 1);
}

TEST_F(ChestTest, ContentsByTheirShare) {
  // Most kinds are tried at both ends of their share of the draw: weapons 0 to 249, armours to
  // 499, fragments to 649, elixir to 749, key to 799, gold to 989, the great hoard to 999. A
  // boundary moved by one fails a row.
  const struct {
    long r;
    Draws more;  // the draws the content makes
    std::string firstLine;
    Codes codes;
  } cases[] = {
      {0, {1, 0}, "開けると中には武器が入っていた。", {-1, 2012, -1, -1, -1, kReturn, -1, -1}},
      {249, {1, 0}, "開けると中には武器が入っていた。", {-1, 2012, -1, -1, -1, kReturn, -1, -1}},
      {250, {1, 0}, "開けると中には防具が入っていた。", {-1, 2011, -1, -1, -1, kReturn, -1, -1}},
      {499, {1, 0}, "開けると中には防具が入っていた。", {-1, 2011, -1, -1, -1, kReturn, -1, -1}},
      {500, {2}, "【闇の欠片】を 12 つ手に入れた。", onlyCode(5, kReturn)},  // day 10 + 2
      {649, {0}, "【闇の欠片】を 10 つ手に入れた。", onlyCode(5, kReturn)},
      {650, {}, "エリクサーを手に入れた！", onlyCode(5, kReturn)},
      {749, {}, "エリクサーを手に入れた！", onlyCode(5, kReturn)},
      {750, {}, "これは……【魔法の鍵】だ。", onlyCode(5, kReturn)},
      {799, {}, "これは……【魔法の鍵】だ。", onlyCode(5, kReturn)},
      {800, {0}, "金だ！中には金貨が何枚も入っていた。", onlyCode(5, kReturn)},
      {989, {4}, "金だ！中には金貨が何枚も入っていた。", onlyCode(5, kReturn)},
      {990, {0}, "金貨！それも、とんでもない量だ……！", onlyCode(5, kReturn)},
      {999, {14}, "金貨！それも、とんでもない量だ……！", onlyCode(5, kReturn)},
  };
  for (const auto& c : cases) {
    start(0, 20, 5, 5, 5, 10);
    findChest();
    DungeonData::setKey(1);
    // The key opens the chest without a draw, so the script below starts with the draw for the
    // content.
    ASSERT_TRUE(h.choose(5));
    const int money = DungeonData::getMoney();
    ScriptedRandom rnd(join({{c.r}, c.more}));
    ASSERT_TRUE(h.choose(5));
    // Together with the overrun check this fixes the exact number of draws: none left over and
    // none missing.
    EXPECT_EQ(rnd.remaining(), 0u) << c.r;
    EXPECT_FALSE(rnd.overrun()) << c.r;
    EXPECT_EQ(h.text()[0], c.firstLine) << c.r;
    EXPECT_EQ(h.codes(), c.codes) << c.r;
    // The content scene shows no chest, and neither does a resume of it.
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
    EXPECT_FALSE(h.hasNode(kChestName));
    if (c.r >= 800) {
      // 15 × day + (draw % 5) × day, or 45 × day + (draw % 15) × day, on day 10.
      const int gold = c.r < 990 ? 150 + static_cast<int>(c.more[0]) * 10 : 450 + static_cast<int>(c.more[0]) * 10;
      EXPECT_EQ(DungeonData::getMoney(), money + gold) << c.r;
      const Lines shown = h.text();
      // The two gold scenes put the amount on different lines, so both are joined before the
      // search. The leading space keeps 190 from matching inside a longer number such as 1190.
      EXPECT_NE((shown[1] + shown[2]).find(" " + std::to_string(gold) + " ゴールド"), std::string::npos) << c.r;
    }
  }
  // The largest amounts of day 10: 190 and 590.
  EXPECT_EQ(h.text()[2], "合計 590 ゴールド手に入れた！");
}

TEST_F(ChestTest, ADayAtTheEndsOfTheRangeStopsThere) {
  // Only a hand-edited save holds such a day. The lowest day makes forcing certain.
  start(0, 20, 5, 5, 5, INT_MIN);
  findChest();
  // Twice the lowest day does not fit an int, so a plain int product could not be relied on here.
  // One draw of 0 must be enough to open.
  ScriptedRandom force({0});
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[0], "見事……こじ開けることができた。");

  // The highest day gives the most fragments there are.
  start(0, 20, 5, 5, 5, INT_MAX);
  findChest();
  DungeonData::setKey(1);
  ASSERT_TRUE(h.choose(5));
  // 500 picks the fragments and 2 is added to the day. INT_MAX + 2 would overflow, so the amount
  // has to stop at 2147483647.
  ScriptedRandom souls({500, 2});
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text()[0], "【闇の欠片】を 2147483647 つ手に入れた。");
}

TEST_F(ChestTest, EquippingWhatTheChestOffered) {
  start(0, 20, 5, 5, 5, 1);
  findChest();
  DungeonData::setKey(1);
  ASSERT_TRUE(h.choose(5));
  ScriptedRandom rnd({0, 1, 2});  // a weapon: item 1 + 2 % 4 = 3 on day 1
  ASSERT_TRUE(h.choose(5));
  // The offered item waits in the store until the player decides; equipping takes it from there
  // and sets it back to 0.
  ASSERT_EQ(h.prefs.getInt(storekey::kChestItem), 3);
  h.audio.clear();
  ASSERT_TRUE(h.choose(2));
  EXPECT_EQ(DungeonData::getWeapon(), 3);
  EXPECT_EQ(h.text()[0], "【尖った石】を装備した！");
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_soubi.mp3"}));
  EXPECT_EQ(h.labelText(kWeaponNameTag), "尖った石");
  EXPECT_EQ(h.prefs.getInt(storekey::kChestItem), 0);
  EXPECT_EQ(h.codes(), onlyCode(5, kReturn));

  // An armour, equipped the same way.
  h.prefs.setInt(storekey::kChestItem, 1);
  // The stored number does not tell a weapon from an armour; the code does. 2012 puts it in the
  // weapon's slot, 2011 in the armour's.
  h.game->event(2011);
  EXPECT_EQ(DungeonData::getArmor(), 1);
  EXPECT_EQ(h.text()[0], "【マフラー】を装備した！");
  EXPECT_EQ(h.prefs.getInt(storekey::kChestItem), 0);
}

TEST_F(ChestTest, ALairsChestGivenUpLeavesNothingAtTheHub) {
  start();
  // Code 2000 opens a chest whose finder is the hub, so giving up leads to kHub.
  h.game->event(2000);
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), kHub);
  EXPECT_EQ(h.codes()[7], kHub);
  ASSERT_TRUE(h.choose(8));
  // Unlike giving up to kReturn, where the closed chest stays in view, arriving at the hub removes
  // it. The return code itself is left as it was.
  EXPECT_FALSE(h.hasNode(kChestName));
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), kHub);
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
}

TEST_F(ChestTest, CodesWithoutAScene) {
  start();
  // Gaps between the chest's own codes; each must end in the logged error.
  for (const int code : {2004, 2007, 2008, 2009}) {
    h.game->event(code);
    EXPECT_TRUE(h.logged("event ERROR code = " + std::to_string(code)));
  }
}
}  // namespace
