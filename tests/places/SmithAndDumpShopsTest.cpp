// SPDX-License-Identifier: MIT
// The weapon smithy and the armourer's hut: the way in, the shelf of the day, buying
// with enough gold and without, stealing by luck, the threat that changes nothing, and
// a noticed theft that ends in a fight and shuts the shop for the day.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;
using Sounds = std::vector<std::string>;

const Lines kClosed = {"さすがに戻れまい……。", "命は大切にするべきだ……。", "", ""};
const Labels kBackOnly = {"", "", "", "", "", "", "", "闇へ戻る"};

// What a test needs to know of each shop.
struct ShopCase {
  // The other scene codes of a shop are counted from this one: + 1 is inside, + 2 the shelf, + 3
  // the threat, and + 19 the fight after a noticed theft.
  int entry;
  const char* flag;
  // Decides in name() and equipped() whether an item number means armour or a weapon, as the two
  // tables share the same numbers.
  bool armour;
  // The opponent when a theft is noticed, which differs between the shops.
  int monster;
};
const ShopCase kSmithy = {1131, dayflag::kSmithy, false, 64};
const ShopCase kArmourer = {1151, dayflag::kArmoury, true, 65};

struct ShopsTest : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // The variant shifts the second and third items on the shelf and can be read back with
  // DungeonData::getRND(). The day is set after newRun(), so the new run cannot overwrite it.
  void start(int day, int variant = 0, int money = 10, int luck = 5) {
    h.prefs.setBool(storekey::kContinue, false);
    h.newRun(0, 20, 5, 5, luck, money, variant);
    DungeonData::setDay(day);
    h.advance(5);
  }
  // Walks in from the map to the shelf.
  void toShelf(const ShopCase& shop) {
    // Passes through entry and entry + 1 to the shelf at entry + 2. A failed press ends this
    // helper but not the test that called it.
    h.game->event(shop.entry);
    ASSERT_TRUE(h.choose(1));  // 中へ入る
    ASSERT_TRUE(h.choose(1));  // 売って
  }
  static std::string name(const ShopCase& shop, int item) {
    return shop.armour ? DungeonData::getArmorName(item) : DungeonData::getWeaponName(item);
  }
  static int equipped(const ShopCase& shop) { return shop.armour ? DungeonData::getArmor() : DungeonData::getWeapon(); }
};

TEST_F(ShopsTest, TheWayInShowsEachShop) {
  const struct {
    int entry;
    const char* back;
    const char* sub;
    const char* open;
    const char* inside;
    const char* ask;
  } cases[] = {
      {1131, "h_1.jpg", "s_1.png", "小屋がある。壁には剣のマークが刻まれている。", "鍛冶屋", "武器を売って"},
      {1151, "h_2.jpg", "s_2.png", "鉄のにおいがした。この小屋からだ。", "鎧屋", "防具を売って"},
  };
  for (const auto& c : cases) {
    start(1);
    h.audio.clear();
    h.game->event(c.entry);
    EXPECT_EQ(h.audio.effects(), Sounds{"se_walk0.mp3"});
    EXPECT_EQ(h.game->currentMusic(), 4);
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), c.back);
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 10);
    // The smoke belongs to the outside; the check for kParticleTag further down shows that it is
    // gone once the player is indoors.
    EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
    EXPECT_EQ(h.text()[0], c.open);
    EXPECT_EQ(h.text()[3], "闇の中で商売など成立するのだろうか……。");
    EXPECT_EQ(h.labels(), (Labels{"中へ入る", "", "", "", "", "", "", "闇に戻る"}));
    EXPECT_EQ(h.codes(), (Codes{c.entry + 1, -1, -1, -1, -1, -1, -1, 999}));

    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.audio.effects(), Sounds{"se_door.mp3"});
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), c.sub);
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 80);
    EXPECT_FALSE(h.hasNode(kParticleTag));
    EXPECT_EQ(h.text()[0], c.inside);
    EXPECT_EQ(h.labels(), (Labels{c.ask, "", "", "", "襲撃する", "", "", "闇に戻る"}));
    EXPECT_EQ(h.codes(), (Codes{c.entry + 2, -1, -1, -1, c.entry + 3, -1, -1, 999}));
  }
}

TEST_F(ShopsTest, TheShelfGrowsWithTheDay) {
  // Up to day 89 slot 1 holds the item numbered like the day, and slots 2 and 3 hold day + variant
  // + 4 and + 8, at most 99. Day 10 with variant 2 gives 10, 16 and 20. Prices are the day times
  // 10, 30 and 70, with 50 for the armourer's third. On day 90 the shelf is 93, 94, 95 at 3000,
  // 5000, 5000, whatever the variant.
  const struct {
    ShopCase shop;
    int day;
    int variant;
    int items[3];
    int prices[3];
  } cases[] = {
      {kSmithy, 10, 2, {10, 16, 20}, {100, 300, 700}},
      {kArmourer, 10, 2, {10, 16, 20}, {100, 300, 500}},
      {kSmithy, 1, 0, {1, 5, 9}, {10, 30, 70}},
      {kSmithy, 89, 0, {89, 93, 97}, {890, 2670, 6230}},
      {kSmithy, 90, 3, {93, 94, 95}, {3000, 5000, 5000}},
      {kArmourer, 90, 1, {93, 94, 95}, {3000, 5000, 5000}},
      {kSmithy, 89, 3, {89, 96, 99}, {890, 2670, 6230}},  // one past the table: the last item
      {kArmourer, 89, 3, {89, 96, 99}, {890, 2670, 4450}},
  };
  for (const auto& c : cases) {
    start(c.day, c.variant);
    // Makes sure that the run really has the variant the expected items were worked out from.
    ASSERT_EQ(DungeonData::getRND(), c.variant);
    toShelf(c.shop);
    // Kept so that the loop can check that turning down an offer brings back the very same shelf.
    const Labels shelf = h.labels();
    const int base = c.shop.entry;
    EXPECT_EQ(shelf, (Labels{name(c.shop, c.items[0]), name(c.shop, c.items[1]), name(c.shop, c.items[2]), "",
                             "襲撃する", "", "", "闇に戻る"}))
        << base << " day " << c.day;
    EXPECT_EQ(h.codes(), (Codes{base + 4, base + 8, base + 12, -1, base + 3, -1, -1, 999}));
    for (int slot = 0; slot < 3; ++slot) {
      h.audio.clear();
      ASSERT_TRUE(h.choose(slot + 1));
      EXPECT_EQ(h.audio.effects(), Sounds{"se_soubi.mp3"});
      EXPECT_EQ(h.text(), (Lines{"【" + name(c.shop, c.items[slot]) + "】を手に取った。",
                                 "値段は……金貨 " + std::to_string(c.prices[slot]) + " 枚のようだが。", "", "さて……。"}))
          << base << " day " << c.day << " slot " << slot;
      // Slots take four codes each. For the smithy's third slot the offer is 1131 + 4 + 8 = 1143,
      // buying is 1144 and stealing 1145.
      const int offer = base + 4 + 4 * slot;
      EXPECT_EQ(h.labels(), (Labels{"購入する", "", "", "", "盗む", "", "", "やめておく"}));
      EXPECT_EQ(h.codes(), (Codes{offer + 1, -1, -1, -1, offer + 2, -1, -1, base + 2}));
      // Puts the item back and returns to the shelf, which the next pass of the loop needs to
      // press another slot.
      ASSERT_TRUE(h.choose(8));  // やめておく
      ASSERT_EQ(h.labels(), shelf);
    }
  }
}

TEST_F(ShopsTest, BuyingTakesThePriceAndEquipsTheItem) {
  // Money equals the price in each row, so the purchase must go through on equality and leave 0.
  // The armourer's third item on day 10 is 10 + 0 + 8 = 18, at 10 × 50 = 500.
  const struct {
    ShopCase shop;
    int day;
    int slot;
    int item;
    int money;  // exactly the price
    const char* middle;
  } cases[] = {
      {kSmithy, 10, 0, 10, 100, "……強いのだろうか？"},
      {kSmithy, 90, 1, 94, 5000, "……強いのだろうか？"},
      {kArmourer, 90, 1, 94, 5000, "……強いのだろうか？"},
      {kArmourer, 10, 2, 18, 500, "……頑丈だろうか？"},
  };
  for (const auto& c : cases) {
    start(c.day, 0, c.money);
    toShelf(c.shop);
    ASSERT_TRUE(h.choose(c.slot + 1));
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));  // 購入する
    EXPECT_EQ(equipped(c.shop), c.item) << c.shop.entry << " slot " << c.slot;
    EXPECT_EQ(DungeonData::getMoney(), 0);
    EXPECT_EQ(h.audio.effects(), Sounds{"se_coin.mp3"});
    EXPECT_EQ(h.text(), (Lines{"男から【" + name(c.shop, c.item) + "】を購入した。", c.middle,
                               "試してみる必要はありそうだ。", ""}));
    EXPECT_EQ(h.labels(), kBackOnly);
    EXPECT_EQ(h.codes()[7], 999);
    // An honest purchase leaves the shop open for the rest of the day.
    EXPECT_FALSE(DungeonData::eventFlagCheck(c.shop.flag));
  }
}

TEST_F(ShopsTest, ShortOfGoldChangesNothingButOffersTheft) {
  for (const ShopCase& shop : {kSmithy, kArmourer}) {
    // One gold piece short of the 100 that slot 1 costs on day 10, the closest case that must be
    // refused.
    start(10, 0, 99);
    const int before = equipped(shop);
    toShelf(shop);
    ASSERT_TRUE(h.choose(1));  // slot 1 costs 100
    const Lines offer = h.text();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.text(), (Lines{"お金が足りない……。", "", "", ""}));
    EXPECT_EQ(DungeonData::getMoney(), 99);
    EXPECT_EQ(equipped(shop), before);
    // The buy button is gone after the refusal, but stealing the same item and putting it back are
    // still on offer.
    EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "盗む", "", "", "やめておく"}));
    EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, shop.entry + 6, -1, -1, shop.entry + 2}));
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)),
              offer[0]);  // the reply is not kept for resume
  }
}

TEST_F(ShopsTest, StealingSucceedsByLuck) {
  // A theft works when luck plus the draw exceeds 50, 70 or 90 for slots 1, 2 and 3. For slot 1, 5
  // + 45 = 50 is noticed and 5 + 46 = 51 succeeds. For slot 2, 20 + 50 = 70 is noticed and 20 + 51
  // = 71 succeeds.
  const struct {
    ShopCase shop;
    int slot;
    int luck;
    long r;
    bool stolen;
  } cases[] = {
      {kSmithy, 0, 51, 0, true},    {kSmithy, 0, 5, 45, false},   {kSmithy, 0, 5, 46, true},
      {kSmithy, 1, 0, 70, false},   {kSmithy, 1, 0, 71, true},    {kSmithy, 2, 0, 90, false},
      {kSmithy, 2, 0, 91, true},    {kArmourer, 0, 51, 0, true},  {kArmourer, 1, 20, 50, false},
      {kArmourer, 1, 20, 51, true}, {kArmourer, 2, 0, 90, false}, {kArmourer, 2, 0, 99, true},
  };
  for (const auto& c : cases) {
    start(10, 2, 0, c.luck);
    // Works the item out from day 10 and variant 2: slot 0 is 10 itself, slot 1 is 10 + 2 + 4 = 16
    // and slot 2 is 20.
    const int item = c.slot == 0 ? 10 : 10 + 2 + 4 * c.slot;
    toShelf(c.shop);
    ASSERT_TRUE(h.choose(c.slot + 1));
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));  // 盗む
    EXPECT_EQ(h.audio.effects(), Sounds{"se_tariri.mp3"});
    // The first press on 盗む opens a warning and rolls nothing. The theft itself is one code
    // further on, at prompt + 1.
    const int prompt = c.shop.entry + 6 + 4 * c.slot;
    EXPECT_EQ(h.labels(), (Labels{"盗む", "", "", "", "やめておく", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{prompt + 1, -1, -1, -1, c.shop.entry + 2, -1, -1, -1}));
    EXPECT_EQ(h.text()[1], "失敗したら戦闘は免れないが……。");

    // Scripted after the warning, so the single number goes to the theft.
    ScriptedRandom rnd({c.r});
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(rnd.drawn(), 1u);
    // Checked before the branch because the player ends up wearing the item even when the theft is
    // noticed.
    EXPECT_EQ(equipped(c.shop), item) << c.shop.entry << " slot " << c.slot << " r " << c.r;
    EXPECT_EQ(DungeonData::getMoney(), 0);
    if (c.stolen) {
      EXPECT_EQ(h.audio.effects(), Sounds{"se_soubi.mp3"}) << c.r;
      EXPECT_EQ(h.text()[0], "闇の世界で盗みなどかわいいものだ。");
      EXPECT_EQ(h.labels(), kBackOnly);
      EXPECT_EQ(h.codes()[7], 999);
    } else {
      EXPECT_EQ(h.audio.effects(), Sounds{"se_arrest.mp3"}) << c.r;
      EXPECT_EQ(h.game->currentMusic(), 99);
      EXPECT_EQ(h.text()[2], "装備は手にとった！だが気づかれた！");
      EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "逃げねば…!!", "", "", ""}));
      // The three slots share one way out, entry + 19, which is 1150 for the smithy and 1170 for
      // the armourer.
      EXPECT_EQ(h.codes()[4], c.shop.entry + 19);
    }
    // Being noticed does not yet shut the shop; the flag is set when the player presses on into
    // the fight.
    EXPECT_FALSE(DungeonData::eventFlagCheck(c.shop.flag));
  }
}

TEST_F(ShopsTest, EachShopSpeaksOfItsOwnSmith) {
  // {prompt, stolen, noticed} per slot of the armourer; the smithy says 鍛冶屋 throughout.
  const struct {
    ShopCase shop;
    int slot;
    const char* prompt;
    const char* stolenEnd;
    const char* noticedWho;
  } cases[] = {
      {kSmithy, 0, "鍛冶屋は作業に集中しているようだ。", "】を手に入れたのだ。", "鍛冶屋"},
      {kSmithy, 2, "鍛冶屋は作業に集中しているようだ。", "】を手に入れたのだ。", "鍛冶屋"},
      {kArmourer, 0, "防具屋は作業に集中しているようだ。", "】を手に入れたのだ。", "防具屋"},
      {kArmourer, 1, "防具屋は作業に集中しているようだ。", "】を手に入れたのだ。", "防具屋"},
      {kArmourer, 2, "鎧屋は作業に集中しているようだ。", "】を装備したのだ。", "鎧屋"},
  };
  for (const auto& c : cases) {
    for (bool stolen : {true, false}) {
      // With luck 0 the draw 99 clears the highest limit, 90, and the draw 0 fails the lowest, 50.
      // One pair of draws therefore covers any slot.
      start(10, 0, 0, 0);
      toShelf(c.shop);
      ASSERT_TRUE(h.choose(c.slot + 1));
      ASSERT_TRUE(h.choose(5));
      EXPECT_EQ(h.text()[0], c.prompt);
      ScriptedRandom rnd({stolen ? 99L : 0L});
      ASSERT_TRUE(h.choose(1));
      // Read after the theft, when the item is already equipped in both outcomes, so the slot's
      // item number need not be worked out here.
      const std::string item = name(c.shop, equipped(c.shop));
      if (stolen) {
        EXPECT_EQ(h.text()[2], "つまり【" + item + c.stolenEnd) << c.shop.entry << " " << c.slot;
      } else {
        const std::string who = c.noticedWho;
        EXPECT_EQ(h.text(), (Lines{who, "「……！」", "装備は手にとった！だが気づかれた！",
                                   "……" + who + "がハンマーで襲い来るッ！"}))
            << c.shop.entry << " " << c.slot;
      }
    }
  }
}

TEST_F(ShopsTest, ThreateningOnlyShowsTheSmithsGlare) {
  const struct {
    ShopCase shop;
    const char* first;
  } cases[] = {{kSmithy, "男はお前の殺気を感じ取ったようだ。"}, {kArmourer, "防具屋は恐ろしい殺気を漂わせた。"}};
  for (const auto& c : cases) {
    start(5);
    h.game->event(c.shop.entry);
    ASSERT_TRUE(h.choose(1));
    const Lines inside = h.text();
    // The second pass moves on to the shelf with button 1 after two threats, which also shows that
    // the threats left the buttons working.
    for (int from : {0, 1}) {  // from inside, then from the shelf
      if (from == 1) {
        ASSERT_TRUE(h.choose(1));
      }
      const Labels labels = h.labels();
      const Codes codes = h.codes();
      const Lines kept = h.text();
      // Threatens twice because the reply replaces the text on screen; the second press must find
      // the same buttons and give the same answer.
      for (int again = 0; again < 2; ++again) {
        h.audio.clear();
        ASSERT_TRUE(h.choose(5));
        EXPECT_EQ(h.audio.effects(), Sounds{"se_daan.mp3"});
        EXPECT_EQ(h.text()[0], c.first);
        EXPECT_EQ(h.text()[3], "とても勝てる気がしない……。");
        EXPECT_EQ(h.labels(), labels);
        EXPECT_EQ(h.codes(), codes);
        EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
        // The store still holds the text from before the threat, so the glare is shown but not
        // kept.
        EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), kept[0]);
      }
    }
    EXPECT_EQ(inside[1], "「……」");
  }
}

TEST_F(ShopsTest, ANoticedTheftEndsInAFightAndShutsTheShopForTheDay) {
  for (const ShopCase& shop : {kSmithy, kArmourer}) {
    start(10, 0, 0, 0);
    toShelf(shop);
    ASSERT_TRUE(h.choose(3));
    ASSERT_TRUE(h.choose(5));
    {
      // Luck 0 plus 90 does not exceed the limit of 90 for slot 3, so this is the highest draw
      // that is still noticed.
      ScriptedRandom rnd({90});
      ASSERT_TRUE(h.choose(1));
    }
    // The stolen item, 10 + 0 + 8 = 18, is kept although the theft was noticed.
    EXPECT_EQ(equipped(shop), 18);
    ASSERT_TRUE(h.choose(5));  // 逃げねば…!!
    // Set as the fight begins, so the outcome has no say in whether the shop is shut.
    EXPECT_TRUE(DungeonData::eventFlagCheck(shop.flag));
    EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), shop.monster);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 999);

    // Whatever became of the fight, the smith will not have the player back today.
    h.prefs.setBool(storekey::kBattle, false);
    h.game->event(shop.entry);
    EXPECT_EQ(h.text(), kClosed) << shop.entry;
    EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "闇に戻る"}));
    EXPECT_EQ(h.codes()[7], 999);
    EXPECT_EQ(h.game->currentMusic(), 4);

    // Clears the day's flags, after which the same entry code opens the shop again.
    DungeonData::resetYamis();
    h.game->event(shop.entry);
    EXPECT_EQ(h.labels()[0], "中へ入る");
  }
}

TEST_F(ShopsTest, TheOtherShopStaysOpenAfterAFight) {
  start(3);
  // Sets the smithy's flag by hand. The armourer must ignore it, and the check on 1131 afterwards
  // shows that it did take effect.
  DungeonData::eventFlagOn(dayflag::kSmithy);
  h.game->event(1151);
  EXPECT_EQ(h.labels()[0], "中へ入る");
  h.game->event(1131);
  EXPECT_EQ(h.text(), kClosed);
}

}  // namespace
