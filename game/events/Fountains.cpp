// The fountains and the fallen adventurer: a healing fountain good for a few drinks a
// day, a strange fountain drunk from once a day (poison, healing or vigour), and the
// remains of an adventurer to search or pray over once a day.
#include <algorithm>
#include <climits>

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
constexpr int kFountain = 1100;
constexpr int kFountainDrink = 1101;
constexpr int kStrangeFountain = 1102;
constexpr int kStrangeDrink = 1103;
constexpr int kRemains = 1104;
constexpr int kSearchRemains = 1105;
constexpr int kPray = 1106;
constexpr int kUndeadFight = 1107;

// Raised on drinking from the strange fountain, and tested on arrival to show it dried up.
constexpr const char* kStrangeFlag = "dizumi";
// Shared by searching and praying, so doing either one uses up the remains.
constexpr const char* kRemainsFlag = "mukuro";
constexpr const char* kDriedUp = "泉は枯れてしまっている……。";

constexpr double kFountainHeal = 0.3;
constexpr double kStrangeHeal = 0.9;
constexpr long kHealSpread = 5;    // heal + draw % 5
constexpr long kPoisonSpread = 2;  // damage + draw % 2
constexpr long kStrangeOutcomes = 10;
constexpr long kPoisonBelow = 6;  // draws 0..5 poison, 6..8 heal, 9 vigour
constexpr long kHealBelow = 9;
constexpr int kFullLife = 9999;  // setNowHP clamps it to the new maximum
constexpr int kDeathMusic = 99;
constexpr int kRemainsMusic = 3;
constexpr const char* kBaseMaxHp = "MHP";
constexpr const char* kBaseAtk = "ATK";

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

engine::Preferences& prefs() { return engine::Preferences::shared(); }

// Life changed by an amount; a hand-edited life must not overflow, setNowHP clamps the rest.
void addLife(long long amount) { DungeonData::setNowHP(engine::saturate(DungeonData::getNowHP() + amount)); }

// A heal of a share of the maximum life plus a small draw, truncated toward zero.
int drawHeal(double share) {
  // The fraction is kept until the draw has been added. With 205 life and a share of 0.3 this is
  // 61.5 + 0..4, which truncates to 61 to 65.
  const double heal =
      static_cast<double>(DungeonData::getMaxHP()) * share + static_cast<double>(randomDraw() % kHealSpread);
  return engine::truncToInt(heal);
}

// The stored base of a statistic (not the level-scaled value the getters give).
int storedBase(const char* key) { return prefs().getInt(key); }
}  // namespace

void GameScene::addFountainScenes(SceneTable& table) {
  // One handler for each place. The scenes of a place return to its first code, which looks at the
  // stored count or flag again and so decides what is still on offer.
  table.add({kFountain, kFountainDrink}, &GameScene::fountain);
  table.add({kStrangeFountain, kStrangeDrink}, &GameScene::strangeFountain);
  table.add({kRemains, kSearchRemains, kPray, kUndeadFight}, &GameScene::remains);
}

void GameScene::fountain(int code) {
  switch (code) {
    case kFountain:
      setBackSprite("b_9.png");
      setSubSprite("");
      setParticle("part_storm2.plist");
      // The count of drinks left is tested on every arrival, so coming back after the last drink
      // shows the dry fountain, with the hub as the only way on.
      if (DungeonData::getIzukai() > 0) {
        playSound("se_rever.mp3");
        refreshFade(0, 70);
        setTextBox("眼前に小さな光がちらついた。^――泉だっ！^手で触れてみると生命力を感じる……。");
        setButtons({{1, "水を飲む", kFountainDrink}, {8, "闇に戻る", kHub}});
      } else {
        refreshFade(80, 0);
        setTextBox(kDriedUp);
        setButtons({{8, "闇に戻る", kHub}});
      }
      break;

    case kFountainDrink: {
      playSound("se_potion.mp3");
      // One drink is used up whether or not any life was missing. The button leading here is
      // offered by kFountain only while the count is above zero.
      DungeonData::setIzukai(engine::satSub(DungeonData::getIzukai(), 1));
      const int heal = drawHeal(kFountainHeal);
      // The text reports the amount drawn, while the life gained can be smaller because setNowHP
      // stops at the maximum.
      addLife(heal);
      refreshAll();
      setTextBox(formatText(
          "神秘の水を喉へと流し込んだ。^不思議――ッ!!^お前の身体の傷が癒えていく。^%dのLIFEが回復した。", heal));
      setButtons({{5, "次へ", kFountain}, {8, "闇に戻る", kHub}});
      break;
    }

    default:
      break;
  }
}

void GameScene::strangeFountain(int code) {
  switch (code) {
    case kStrangeFountain:
      setBackSprite("b_10.png");
      setSubSprite("");
      setParticle("part_storm2.plist");
      // Once drunk from, the fountain offers only the way back to the hub.
      if (flagCheck(kStrangeFlag)) {
        refreshFade(120, 0);
        setTextBox(kDriedUp);
        setButtons({{8, "闇に戻る", kHub}});
      } else {
        playSound("se_rever2.mp3");
        refreshFade(0, 0);
        setTextBox(
            "霧の奥に、小さな泉が湧いていた。^水は毒々しい色に濁っている……。^"
            "だが、どこか不思議な力を感じる。^飲んでみるべきだろうか……。");
        setButtons({{1, "水を飲む", kStrangeDrink}, {8, "闇に戻る", kHub}});
      }
      break;

    case kStrangeDrink: {
      // Raised before the outcome is drawn, so poison, healing and vigour all use up the fountain.
      // The buttons that lead back to it then find it dry.
      flagOn(kStrangeFlag);
      playSound("se_potion.mp3");
      const long outcome = randomDraw() % kStrangeOutcomes;
      if (outcome < kPoisonBelow) {
        playSound("se_daan.mp3");
        // A third of the maximum life, rounded down, plus 0 or 1: with 100 life the damage is 33
        // or 34.
        const int damage = DungeonData::getMaxHP() / 3 + static_cast<int>(randomDraw() % kPoisonSpread);
        // Widened before the sign is changed, so the subtraction inside addLife is done in long
        // long.
        addLife(-static_cast<long long>(damage));
        refreshAll();
        // Asked after the damage has been stored. A survivor is led back to the fountain, now dry,
        // and reaches the hub from there.
        if (DungeonData::getNowHP() > 0) {
          setTextBox(formatText("――まずいッ！^苦味がお前の身体を襲う！^%dのダメージを受けた！", damage));
          setButtons({{5, "次へ", kStrangeFountain}});
        } else {
          setBGM(kDeathMusic);
          showDeath(
              formatText("――まずいッ！^苦味がお前の身体を襲う！^%dのダメージを受けた！^そして死んでしまった！", damage),
              5, "終わった…");
        }
      } else if (outcome < kHealBelow) {
        const int heal = drawHeal(kStrangeHeal);
        addLife(heal);
        refreshAll();
        setTextBox(
            formatText("その水を喉へと流し込んだ。^水は神秘の力を持っていたようだ。^"
                       "お前の身体の傷が癒えていく。^%dのLIFEが回復した。",
                       heal));
        setButtons({{5, "次へ", kStrangeFountain}, {8, "闇に戻る", kHub}});
      } else {
        // One is added to the stored base, not to what getMaxHP returns. Writing the level-scaled
        // value back would build the scaling into the base itself.
        DungeonData::setMaxHP(engine::satAdd(storedBase(kBaseMaxHp), 1));
        // Has to follow the new maximum: filled up beforehand, life would be clamped to the old
        // one and end up short of full.
        DungeonData::setNowHP(kFullLife);
        refreshAll();
        setTextBox(
            "なんだこの水は……。^身体の底から力がみなぎってくる！^LIFEの最大値が上昇した！^さらに体力が全回復した！");
        setButtons({{5, "次へ", kStrangeFountain}, {8, "闇に戻る", kHub}});
      }
      break;
    }

    default:
      break;
  }
}

void GameScene::remains(int code) {
  switch (code) {
    case kRemains:
      setSubSprite("");
      setParticle("smoker.plist");
      setBGM(kRemainsMusic);
      // Both the search and the prayer raise this flag, so whichever was chosen, a return finds
      // bare ground with its own background and no choice but the hub.
      if (flagCheck(kRemainsFlag)) {
        setBackSprite("b_0.jpg");
        refreshFade(100, 0);
        setTextBox("この辺りにはもう何もない……。");
        setButtons({{8, "闇に戻る", kHub}});
      } else {
        setBackSprite("e_0.jpg");
        playSound("se_karasu.mp3");
        playSound("se_ton.mp3");
        setTextBox(
            "歩くお前のつま先が、何かに当たった。^――冒険者の骸だ。朽ちて数十年は経つだろう。^"
            "だが、その遺品には誰も手をつけていない。^……どうするべきだろうか。");
        setButtons({{1, "遺品をあさる", kSearchRemains}, {2, "祈りを捧げる", kPray}, {8, "放置する", kHub}});
      }
      break;

    case kSearchRemains: {
      playSound("se_sagasu.mp3");
      // Raised before the draw, so the remains are spent whatever turns up.
      flagOn(kRemainsFlag);
      // Called by all four finds, so each ends with the hub as its only way on.
      const auto back = [this] { setButtons({{8, "闇に戻る", kHub}}); };
      // Four equally wide cases: 0 is the stash, 1 an elixir, 2 a key, and the remaining 3 falls
      // to the default, which is gold.
      switch (randomDraw() % kSearchOutcomes) {
        case kKey:
          oneKeyGet();
          back();
          break;
        case kElixir:
          oneElixorGet();
          back();
          break;
        case kStash:
          setTextBox("……。^エリクサーが1つ。^魔法の鍵が2本……。^……持てるだけ持って行こう……。");
          back();
          playSound("se_key.mp3");
          playSound("se_bin.mp3");
          // The stock caps silently: the text tells of the find whatever was kept.
          DungeonData::setKey(engine::satAdd(DungeonData::getKey(), kStashKeys));
          DungeonData::setElixor(engine::satAdd(DungeonData::getElixor(), 1));
          refreshAll();
          break;
        default: {
          // Twenty gold per day less 0..14: on day 10 that is 186 to 200, on day 1 it is 6 to 20.
          // The product is formed in long long and narrowed by saturate afterwards.
          const long long gold =
              static_cast<long long>(kGoldPerDay) * DungeonData::getDay() - randomDraw() % kGoldSpread;
          const int g = engine::saturate(gold);
          addMoney(g);
          setTextBox(
              formatText("ポケットに金貨の袋を見つけた。^当然、そこには金貨が入っている……。^"
                         "誰だって地獄までは金を持っていけないものだ。^……%dゴールド手に入れた。",
                         g));
          back();
          break;
        }
      }
      break;
    }

    case kPray: {
      // Raised before the answer is known. The undead fight relies on this as well, since it
      // returns to kRemains.
      flagOn(kRemainsFlag);
      const long answer = randomDraw() % kPrayOutcomes;
      // One answer in three wakes the dead, one raises the attack, and the last raises the maximum
      // life.
      if (answer == kUndead) {
        playSound("se_mimic.mp3");
        refreshFade(200, 0);
        setSubSprite("e_1.png");
        setTextBox(
            "お前は祈りを捧げた――。^^するとどうだろう、骸がガラと起き上がり――、^アンデッドと化して襲いかかってきた！");
        // The fight is the only choice offered; there is no button to the hub.
        setButtons({{5, "そんな…！", kUndeadFight}});
      } else if (answer == kStrongerArm) {
        playSound("se_heal.mp3");
        // Goes through the stored base for the same reason as the maximum life: the getters give
        // scaled values.
        DungeonData::setBaseATK(engine::satAdd(storedBase(kBaseAtk), 1));
        refreshAll();
        setTextBox("お前は祈りを捧げた……。^なぜだろう、腕に力が湧いてくる。^^攻撃力がほんの少しだけ上昇した。");
        setButtons({{8, "闇に戻る", kHub}});
      } else {
        playSound("se_heal.mp3");
        // Raises the stored base by two. Unlike the vigour of the strange fountain, no refill of
        // the current life follows.
        DungeonData::setMaxHP(engine::satAdd(storedBase(kBaseMaxHp), 2));
        refreshAll();
        setTextBox("お前は祈りを捧げた……。^なぜだろう、胸に力が湧いてくる。^^最大LIFEがほんの少しだけ上昇した。");
        setButtons({{8, "闇に戻る", kHub}});
      }
      break;
    }

    case kUndeadFight:
      refreshFade(0, 0);
      setSubSprite("");
      // The fight returns to kRemains. The prayer has already raised the flag, so the scene there
      // shows that nothing is left and the ghost cannot be called a second time.
      BattleStart(kUndeadMonster, kRemains);
      break;

    default:
      break;
  }
}
