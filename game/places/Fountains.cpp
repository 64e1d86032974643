// SPDX-License-Identifier: MIT
// The fountains and the fallen adventurer: a healing fountain good for a few drinks a
// day, a strange fountain drunk from once a day (poison, healing or vigour), and the
// remains of an adventurer to search or pray over once a day.
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"

// The scenes of this place, in the order they are defined below.
static void fountain(GameScene& g, int code);
static void strangeFountain(GameScene& g, int code);
static void remains(GameScene& g, int code);

namespace {
constexpr int kFountainDrink = 1101;
constexpr int kStrangeDrink = 1103;
constexpr int kSearchRemains = 1105;
constexpr int kPray = 1106;
constexpr int kUndeadFight = 1107;

// Used by both fountains, each with its own test for being empty: a counter for the healing one, a
// flag for the strange one.
constexpr const char* kDriedUp = "泉は枯れてしまっている……。";

constexpr double kFountainHeal = 0.3;
constexpr double kStrangeHeal = 0.9;
constexpr long kHealSpread = 5;    // heal + draw % 5
constexpr long kPoisonSpread = 2;  // damage + draw % 2
constexpr long kStrangeOutcomes = 10;
constexpr long kPoisonBelow = 6;  // draws 0..5 poison, 6..8 heal, 9 vigour
constexpr long kHealBelow = 9;
constexpr int kFullLife = 9999;  // setNowHP clamps it to the new maximum

constexpr long kSearchOutcomes = 4;
constexpr long kStash = 0;  // two keys and an elixir at once, without refusal
constexpr long kElixir = 1;
constexpr long kKey = 2;
constexpr int kStashKeys = 2;
constexpr int kGoldPerDay = 20;
constexpr long kGoldSpread = 15;

constexpr long kPrayOutcomes = 3;
constexpr long kUndead = 0;
constexpr long kStrongerArm = 1;
constexpr int kUndeadMonster = 63;  // the adventurer's ghost

// Life changed by an amount; a hand-edited life must not overflow, setNowHP clamps the rest.
void addLife(long long amount) { DungeonData::setNowHP(engine::saturate(DungeonData::getNowHP() + amount)); }

// A heal of a share of the maximum life plus a small draw, truncated toward zero.
int drawHeal(double share) {
  // With a maximum life of 47 and a share of 0.3 this is 14.1 plus 0 to 4, which truncates to 14
  // to 18. The maximum comes from getMaxHP, not from the stored base that the permanent gains
  // raise.
  const double heal =
      static_cast<double>(DungeonData::getMaxHP()) * share + static_cast<double>(randomDraw() % kHealSpread);
  return engine::truncToInt(heal);
}
}  // namespace

// Entry codes and inner codes share a handler per place. The ghost fight is registered too,
// because it is reached by a button like any other scene.
void addFountainScenes(SceneTable& table) {
  table.addPlace(place::kFountain, {kFountainDrink}, &fountain);
  table.addPlace(place::kStrangeFountain, {kStrangeDrink}, &strangeFountain);
  table.addPlace(place::kRemains, {kSearchRemains, kPray, kUndeadFight}, &remains);
}

static void fountain(GameScene& g, int code) {
  switch (code) {
    case place::kFountain:
      setScenery(g, "b_9.png", "", "part_storm2.plist");
      // The counter is tested on every visit, and drinking leads back here. With one drink left,
      // the next visit finds zero and shows the dried-up text with only the way out.
      if (DungeonData::getFountainDrinks() > 0) {
        g.playSound("se_rever.mp3");
        g.refreshFade(0, 70);
        g.setTextBox("眼前に小さな光がちらついた。^――泉だっ！^手で触れてみると生命力を感じる……。");
        g.setButtons({{1, "水を飲む", kFountainDrink}, {8, "闇に戻る", kHub}});
      } else {
        g.refreshFade(80, 0);
        g.setTextBox(kDriedUp);
        g.setButtons({{8, "闇に戻る", kHub}});
      }
      break;

    case kFountainDrink: {
      g.playSound("se_potion.mp3");
      // No test for zero is made in this case: the button that leads here is offered only while
      // drinks remain.
      DungeonData::setFountainDrinks(engine::satSub(DungeonData::getFountainDrinks(), 1));
      // The drawn amount is kept for the text. When life is nearly full the clamp lets in less
      // than the message names.
      const int heal = drawHeal(kFountainHeal);
      addLife(heal);
      g.refreshAll();
      g.setTextBox(formatText(
          "神秘の水を喉へと流し込んだ。^不思議――ッ!!^お前の身体の傷が癒えていく。^%dのLIFEが回復した。", heal));
      g.setButtons({{5, "次へ", place::kFountain}, {8, "闇に戻る", kHub}});
      break;
    }

    default:
      break;
  }
}

static void strangeFountain(GameScene& g, int code) {
  switch (code) {
    case place::kStrangeFountain:
      setScenery(g, "b_10.png", "", "part_storm2.plist");
      if (DungeonData::eventFlagCheck(dayflag::kStrangeFountain)) {
        g.refreshFade(120, 0);
        g.setTextBox(kDriedUp);
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.playSound("se_rever2.mp3");
        g.refreshFade(0, 0);
        g.setTextBox(
            "霧の奥に、小さな泉が湧いていた。^水は毒々しい色に濁っている……。^"
            "だが、どこか不思議な力を感じる。^飲んでみるべきだろうか……。");
        g.setButtons({{1, "水を飲む", kStrangeDrink}, {8, "闇に戻る", kHub}});
      }
      break;

    case kStrangeDrink: {
      // Raised before the outcome is drawn, so poison, healing and vigour all use up the one
      // drink, and the way on finds the fountain dry.
      DungeonData::eventFlagOn(dayflag::kStrangeFountain);
      g.playSound("se_potion.mp3");
      // One draw of 0 to 9 gives poison in 6 cases of 10, healing in 3 and vigour in 1.
      const long outcome = randomDraw() % kStrangeOutcomes;
      if (outcome < kPoisonBelow) {
        g.playSound("se_daan.mp3");
        // A third of the maximum life, rounded down, plus 0 or 1: with a maximum of 50 the damage
        // is 16 or 17.
        const int damage = DungeonData::getMaxHP() / 3 + static_cast<int>(randomDraw() % kPoisonSpread);
        addLife(-static_cast<long long>(damage));
        g.refreshAll();
        // Tested on the life as stored after the clamp, not on a sum worked out here.
        if (DungeonData::getNowHP() > 0) {
          g.setTextBox(formatText("――まずいッ！^苦味がお前の身体を襲う！^%dのダメージを受けた！", damage));
          g.setButtons({{5, "次へ", place::kStrangeFountain}});
        } else {
          g.setBGM(music::kDread);
          showDeath(g, 
              formatText("――まずいッ！^苦味がお前の身体を襲う！^%dのダメージを受けた！^そして死んでしまった！", damage),
              5, "終わった…");
        }
      } else if (outcome < kHealBelow) {
        // With a maximum of 47 this is 42.3 plus 0 to 4, so 42 to 46 after truncation.
        const int heal = drawHeal(kStrangeHeal);
        addLife(heal);
        g.refreshAll();
        g.setTextBox(
            formatText("その水を喉へと流し込んだ。^水は神秘の力を持っていたようだ。^"
                       "お前の身体の傷が癒えていく。^%dのLIFEが回復した。",
                       heal));
        g.setButtons({{5, "次へ", place::kStrangeFountain}, {8, "闇に戻る", kHub}});
      } else {
        // The gain is added to the stored maximum, since that is the value setMaxHP writes. It
        // must come before the heal below, which is clamped to the maximum and would otherwise
        // miss the new point.
        DungeonData::setMaxHP(engine::satAdd(DungeonData::storedMaxHP(), 1));
        DungeonData::setNowHP(kFullLife);
        g.refreshAll();
        g.setTextBox(
            "なんだこの水は……。^身体の底から力がみなぎってくる！^LIFEの最大値が上昇した！^さらに体力が全回復した！");
        g.setButtons({{5, "次へ", place::kStrangeFountain}, {8, "闇に戻る", kHub}});
      }
      break;
    }

    default:
      break;
  }
}

static void remains(GameScene& g, int code) {
  switch (code) {
    case place::kRemains:
      g.setSubSprite("");
      g.setParticle("smoker.plist");
      g.setBGM(music::kRemains);
      // Searching and praying raise the same flag, so the player gets one or the other, not both.
      if (DungeonData::eventFlagCheck(dayflag::kRemains)) {
        g.setBackSprite("b_0.jpg");
        g.refreshFade(100, 0);
        g.setTextBox("この辺りにはもう何もない……。");
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.setBackSprite("e_0.jpg");
        g.playSound("se_karasu.mp3");
        g.playSound("se_ton.mp3");
        g.setTextBox(
            "歩くお前のつま先が、何かに当たった。^――冒険者の骸だ。朽ちて数十年は経つだろう。^"
            "だが、その遺品には誰も手をつけていない。^……どうするべきだろうか。");
        g.setButtons({{1, "遺品をあさる", kSearchRemains}, {2, "祈りを捧げる", kPray}, {8, "放置する", kHub}});
      }
      break;

    case kSearchRemains: {
      g.playSound("se_sagasu.mp3");
      // Set before the draw, so the remains are used up whatever is found.
      DungeonData::eventFlagOn(dayflag::kRemains);
      // Every find ends with the same single way out; the helper keeps the four branches alike.
      const auto back = [&g] { g.setButtons({{8, "闇に戻る", kHub}}); };
      // Four outcomes of equal chance: 0 the stash, 1 an elixir, 2 a key, and 3 falls to the
      // default, which is gold.
      switch (randomDraw() % kSearchOutcomes) {
        case kKey:
          oneKeyGet(g);
          back();
          break;
        case kElixir:
          oneElixorGet(g);
          back();
          break;
        case kStash:
          g.setTextBox("……。^エリクサーが1つ。^魔法の鍵が2本……。^……持てるだけ持って行こう……。");
          back();
          g.playSound("se_key.mp3");
          g.playSound("se_bin.mp3");
          // The stock caps silently: the text tells of the find whatever was kept.
          DungeonData::setKey(engine::satAdd(DungeonData::getKey(), kStashKeys));
          // Elixir and keys are raised directly here, without the helpers that the single finds
          // use, so one text can cover the whole stash.
          DungeonData::setElixor(engine::satAdd(DungeonData::getElixor(), 1));
          g.refreshAll();
          break;
        default: {
          // Twenty gold per day less 0 to 14, so day 3 gives 46 to 60. The cast comes before the
          // product, which keeps a very large day from overflowing an int.
          const long long gold =
              static_cast<long long>(kGoldPerDay) * DungeonData::getDay() - randomDraw() % kGoldSpread;
          const int found = engine::saturate(gold);
          addMoney(g, found);
          g.setTextBox(
              formatText("ポケットに金貨の袋を見つけた。^当然、そこには金貨が入っている……。^"
                         "誰だって地獄までは金を持っていけないものだ。^……%dゴールド手に入れた。",
                         found));
          back();
          break;
        }
      }
      break;
    }

    case kPray: {
      DungeonData::eventFlagOn(dayflag::kRemains);
      // Each of the three answers has the same chance: the ghost, one point of attack, or two
      // points of maximum life.
      const long answer = randomDraw() % kPrayOutcomes;
      if (answer == kUndead) {
        g.playSound("se_mimic.mp3");
        g.refreshFade(200, 0);
        g.setSubSprite("e_1.png");
        g.setTextBox(
            "お前は祈りを捧げた――。^^するとどうだろう、骸がガラと起き上がり――、^アンデッドと化して襲いかかってきた！");
        // The ghost leaves no retreat: the only button starts the fight.
        g.setButtons({{5, "そんな…！", kUndeadFight}});
      } else if (answer == kStrongerArm) {
        g.playSound("se_heal.mp3");
        // The point goes onto the stored base attack, so the gain is permanent and not tied to
        // what is worn.
        DungeonData::setBaseATK(engine::satAdd(DungeonData::storedATK(), 1));
        g.refreshAll();
        g.setTextBox("お前は祈りを捧げた……。^なぜだろう、腕に力が湧いてくる。^^攻撃力がほんの少しだけ上昇した。");
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.playSound("se_heal.mp3");
        // Only the maximum grows; current life is left as it was, unlike the vigour of the strange
        // fountain, which also heals.
        DungeonData::setMaxHP(engine::satAdd(DungeonData::storedMaxHP(), 2));
        g.refreshAll();
        g.setTextBox("お前は祈りを捧げた……。^なぜだろう、胸に力が湧いてくる。^^最大LIFEがほんの少しだけ上昇した。");
        g.setButtons({{8, "闇に戻る", kHub}});
      }
      break;
    }

    case kUndeadFight:
      g.refreshFade(0, 0);
      g.setSubSprite("");
      // After the battle the run comes back to the remains. Their flag was set by the prayer, so
      // that visit shows an empty place and cannot be searched.
      BattleStart(g, kUndeadMonster, place::kRemains);
      break;

    default:
      break;
  }
}
