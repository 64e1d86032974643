// SPDX-License-Identifier: MIT
// The hub (the eight places of the day) and the bottom of darkness, where a day
// ends: sleep, the night ambush every fifth day, the dream with its three choices,
// waking into the next day, and retirement.
#include <array>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/state/HallOfFame.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/ContentTables.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceTables.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

// The scenes of this place, in the order they are defined below.
static void hub(GameScene& g, int /*code*/);
static void dayCycle(GameScene& g, int code);

namespace {
constexpr int kSleep = 1991;
constexpr int kAmbush = 1992;
constexpr int kDream = 1993;
constexpr int kGatherSouls = 1994;
constexpr int kRest = 1995;
constexpr int kWake = 1996;
constexpr int kRetireAsk = 1997;
constexpr int kRetire = 1998;

constexpr int kAmbushEvery = 5;  // days 5, 10, 15, ... are ambushed in their sleep
// Added to the number that getMonster returns, so the night attacker is taken three entries
// further on. Changes to the order of the monsters must keep that entry valid.
constexpr int kAmbushMonsterShift = 3;
// Share of the maximum life, not of the missing life, that a rest gives back. With a maximum of 55
// it heals 49, the fraction being dropped; the cursed share below heals 5.
constexpr double kRestHeal = 0.9;
constexpr double kCursedRestHeal = 0.1;
constexpr int kRetireSoulsPerDay = 3;

// The particle of the dream is drawn above the sub picture (14), below the frame.
constexpr int kDreamSmokeZ = 15;

// Each text contains exactly three ^ marks, padded at the end where it is short, so the hint that
// hub appends always follows the third. A new text needs the same count. The array size must match
// as well: a missing entry would be a null pointer, from which hub would build a std::string.
constexpr std::array<const char*, 10> kHubBodies = {
    "どこから探索するべきだろう。^^^",
    "お前は今、闇の中心に居る。^右に行くことも左に行くことも自由だ。^^",
    "ここでじっとしていても埒があかぬ。^とにかくどこかへ行くべきだろう。^^",
    "この黒い霧はいったい何なのか。^別に何かが燃えているわけでも無いのに。^^",
    "闇の中にお前は立っている。^お前を束縛するものなど何もない。^己の行動は、己で決めることができる。^",
    "闇のいたるところに何かがある。^^^",
    "悪夢の中に取り残されたかのようだ。^しかしここが現実なのだということを、^お前の直感は確信していた。^",
    "何処へ行くも自由だ。何をするも自由だ。^ただし今は闇の中にいる……。^^",
    "闇は続いている。^^^",
    "理不尽を常と思えれば、理不尽はないのだろう。^どんな世界であれ、生きていくためには、^何かしらの覚悟は不可欠だ。^",
};
constexpr const char* kHintUnexplored = "【ヒント】未探索のエリアがあるようだ。";
constexpr const char* kHintSleep = "【ヒント】闇の底で眠ることができる。";

// Stops at the first place not yet found. The answer only selects the hint in the hub; it does not
// control whether the player may sleep.
bool allFound() {
  for (int i = 0; i < DungeonData::kDarkPlaces; ++i) {
    if (!DungeonData::isFounded(i)) return false;
  }
  return true;
}
}  // namespace

// The hub is added on its own because it has a single code and ignores the one it is given. The
// scenes of the night share dayCycle, which needs the code to choose the step.
void addDayCycleScenes(SceneTable& table) {
  table.add(kHub, &hub);
  table.addPlace(place::kBottomOfDarkness, {kSleep, kAmbush, kDream, kGatherSouls, kRest, kWake, kRetireAsk, kRetire}, &dayCycle);
}

static void hub(GameScene& g, int /*code*/) {
  g.deleteTextBox();
  if (g.takeQuietFirstHub()) {
  } else {
    g.playSound("se_walk0.mp3");
  }
  // The hub can be reached from many scenes, so it removes by name what a battle, a chest or a
  // revolver game may have left on the stage. The stored values that follow are reset for the same
  // reason: no chest or game may still count as open here.
  for (const char* leftover : {kEnemyName, kChestName, kRevolverName}) g.removeChildByName(leftover);
  prefs().setInt(storekey::kChambersLeft, storekey::kNoRevolverGame);
  prefs().setInt(storekey::kChest, storekey::kChestNone);
  prefs().setInt(storekey::kChestReturn, kHub);
  g.setPlaceChoice(true);

  g.setBGM(music::kHub);
  setScenery(g, "b_0.jpg", "", "smoker.plist");

  engine::trace("aa: %s", DungeonData::getYamiText().c_str());
  const auto names = DungeonData::getDarkPlaceNames();
  std::array<std::string, kChoiceCount> l;
  std::array<int, kChoiceCount> c{};
  // An unexplored place hides only its name. Its button carries the real code, so choosing it
  // works like choosing a known one.
  for (int i = 0; i < kChoiceCount; ++i) {
    l[i] = DungeonData::isFounded(i) ? names[i] : kUnexplored;
    c[i] = DungeonData::getYamiCode(i);
  }
  // The eight pairs are written out by hand, so a change of kChoiceCount must be followed here; a
  // smaller count would make the last indices run past the arrays.
  g.setButtons(l[0], c[0], l[1], c[1], l[2], c[2], l[3], c[3], l[4], c[4], l[5], c[5], l[6], c[6], l[7], c[7]);

  // The size is cast to long to keep the remainder in signed arithmetic. With ten texts the index
  // runs from 0 to 9.
  const auto body = static_cast<size_t>(randomDraw() % static_cast<long>(kHubBodies.size()));
  g.setTextBox(std::string(kHubBodies[body]) + (allFound() ? kHintSleep : kHintUnexplored));
  g.refreshFade(0, 0);
}

static void dayCycle(GameScene& g, int code) {
  switch (code) {
    case place::kBottomOfDarkness:
      g.playSound("se_kaze.mp3");
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kBottomOfDarkness);
      g.setParticle("smoker.plist");
      g.setBackSprite("b_12.jpg");
      g.setTextBox(
          "お前は闇の底に辿り着いた……。^漆黒の闇、しかし不思議とお前の心が安らぐ。^"
          "安らかな眠気がお前をいざなおうとしている。^（※眠ると１日経過します!!）");
      // Nothing has been changed yet, so the player can still turn back and explore.
      g.setButtons({{1, "もう少し探索する", kHub}, {5, "ここで眠ろう……", kSleep}});
      break;

    case kSleep:
      g.refreshFade(200, 0);
      // This tests the day that is ending, since the count moves on only in kWake. On day 10 the
      // ambush comes first; on day 11 the sleep leads directly to the dream.
      if (DungeonData::getDay() % kAmbushEvery == 0) {
        g.playSound("se_mons.mp3");
        g.setTextBox("何か来る……!!^^眠りにつくお前を、黒い影が襲う――ッ！");
        g.setButtons({{5, "たたかう！", kAmbush}});
      } else {
        g.playSound("se_yami.mp3");
        g.setTextBox(
            "お前は冷たい地面に身を横たえた。^闇がお前の身体を静かに包み込んでいく。^"
            "まぶたが重い……。^やがて、眠りが優しくお前を連れ去った――。");
        g.setButtons({{5, "眠る", kDream}});
      }
      break;

    case kAmbush:
      // The battle is given kDream as its next scene, so the ambushed night joins the quiet one
      // there and offers the same three choices.
      BattleStart(g, getMonster() + kAmbushMonsterShift, kDream);
      break;

    // Reached from quiet sleep, from the ambush and from a declined retirement, so it sets music,
    // picture and buttons itself whatever was shown before.
    case kDream: {
      g.setBGM(music::kDream);
      g.setParticle("");
      g.setBackSprite("b_13.jpg");
      // Built by hand because this smoke needs its own position and depth. The position is set
      // before the move: afterwards the scene owns the node and smoke must not be used.
      auto smoke = engine::ParticleSystem::create("smoker.plist");
      smoke->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2 + 100);
      g.addChild(std::move(smoke), kDreamSmokeZ, kParticleTag);
      g.setTextBox(
          "奇妙な夢を見た……。^お前は六日間で世界を創造した神だった。^"
          "遥かな高みから、お前は己の世界を見下ろす。^黒い霧に覆われた、その世界を――。");
      g.setButtons({{1, "闇を取り除く", kGatherSouls}, {5, "一休みする", kRest}, {8, "引退する", kRetireAsk}});
      // Coming back from the ambush the gate may still be closed: open it now.
      g.buttonWait2(0);
      break;
    }

    case kGatherSouls: {
      g.refreshFade(230, 0);
      // Kept in a local so that the amount credited and the amount in the text are the same: 7 on
      // day 7. Choosing this gives up the healing of kRest, as both lead only to waking.
      const int day = DungeonData::getDay();
      DungeonData::addTamashi(day);
      g.refreshAll();
      g.playSound("se_kakera.mp3");
      g.setTextBox(
          formatText("【闇の欠片】を%dつ手にする夢を見た。^しかし手に入れると同時、欠片は砕けて散った。^"
                     "欠片は白い光になって世界に溶けた。^そこで、お前の目が覚めたのだった。",
                     day));
      g.setButtons({{5, "起きる", kWake}});
      break;
    }

    case kRest: {
      g.refreshFade(230, 0);
      const bool cursed = DungeonData::getWeapon() == kCursedBlade;
      // Computed in double, then cut to a whole long long, so the sum with the present life is
      // also formed in the wider type before it is saturated.
      const auto heal =
          static_cast<long long>(static_cast<double>(DungeonData::getMaxHP()) * (cursed ? kCursedRestHeal : kRestHeal));
      // A hand-edited life must not overflow; setNowHP clamps to the maximum anyway.
      DungeonData::setNowHP(engine::saturate(DungeonData::getNowHP() + heal));
      g.refreshAll();
      g.playSound("se_heal.mp3");
      std::string text =
          "お前は世界の上に身を横たえ、しばし休んだ。^静かな安らぎがお前を満たしていく。^身体の傷が癒えていった……。";
      if (cursed) text += "^しかし武器のせいで少しだけではあった。";
      g.setTextBox(text);
      g.setButtons({{5, "起きる", kWake}});
      break;
    }

    case kWake:
      g.setBGM(music::kHub);
      g.playSound("se_walk0.mp3");
      g.playSound("se_tariri.mp3");
      g.refreshFade(0, 0);
      g.setBackSprite("b_0.jpg");
      g.setTextBox(
          "目が覚めると、見知らぬ景色が広がっていた。^眠っている間に、闇が流れたのだろうか。^"
          "黒い霧は昨日よりも深く見える……。^今日もまた、闇を歩かねばならない。");
      // The new map belongs to the new day: its pool and cleared marks follow the increment.
      DungeonData::setDay(engine::satAdd(DungeonData::getDay(), 1));
      g.refreshAll();
      DungeonData::resetYamis();
      // The label reads the day after the increment, so a night on day 4 offers the darkness of
      // day 5.
      g.setButtons({{5, formatText("%d日目の闇へ", DungeonData::getDay()), kHub}});
      break;

    case kRetireAsk:
      g.playSound("se_tariri.mp3");
      g.setTextBox(
          "夢に吸い込まれる。身体が闇に溶けようとしている。^二度と目が覚めないかもしれない。^^"
          "3倍の【闇の欠片】が手に入りますが消滅します。");
      // Asking costs nothing: refusing returns to the dream with the other two choices still open.
      g.setButtons({{1, "やっぱやめる", kDream}, {5, "引退する", kRetire}});
      break;

    case kRetire: {
      g.refreshFade(250, 0);
      g.playSound("se_kakera.mp3");
      // The run is over before its last button: closing now must not resume it.
      prefs().setBool(storekey::kContinue, false);
      // Three times what kGatherSouls would give for the same day: 21 instead of 7 on day 7. One
      // value serves both the credit and the text.
      const int souls = engine::satMul(kRetireSoulsPerDay, DungeonData::getDay());
      DungeonData::addTamashi(souls);
      HallOfFame::recordEnd(true);
      g.refreshAll();
      g.setTextBox(
          formatText("身体が闇に溶解していく。^霧となって世界に解けていった。^^……闇の欠片を%dつ手に入れた。", souls));
      g.setButtons({{5, "終わる", kGameOver}});
      break;
    }

    default:
      break;
  }
}
