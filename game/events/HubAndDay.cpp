// The hub (the eight places of the day) and the bottom of darkness, where a day
// ends: sleep, the night ambush every fifth day, the dream with its three choices,
// waking into the next day, and retirement.
#include <algorithm>
#include <array>
#include <climits>

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/screens/GameScene.h"
#include "game/screens/HallOfFame.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
// Draws the hub, whose eight buttons lead to the places of the day, and runs the night that closes
// that day. Every scene is a number and its buttons carry the number of the next scene, so control
// passes from code to code through the scene table. A night runs from the bottom of darkness to
// sleep, sometimes through a battle, and then to the dream. From there souls or rest lead to
// waking, which advances the day and returns to the hub, while retirement ends the run.
// DungeonData holds the day, life and map these scenes share.
constexpr int kYamiNoSoko = 1990;
constexpr int kSleep = 1991;
constexpr int kAmbush = 1992;
constexpr int kDream = 1993;
constexpr int kGatherSouls = 1994;
constexpr int kRest = 1995;
constexpr int kWake = 1996;
constexpr int kRetireAsk = 1997;
constexpr int kRetire = 1998;

constexpr int kAmbushEvery = 5;  // days 5, 10, 15, ... are ambushed in their sleep
constexpr int kAmbushMonsterShift = 3;
constexpr int kCursedBlade = 60;  // "★妖刀ムラマサ": rest heals only a little
constexpr double kRestHeal = 0.9;
constexpr double kCursedRestHeal = 0.1;
constexpr int kRetireSoulsPerDay = 3;

// The particle of the dream is drawn above the sub picture (14), below the frame.
constexpr int kParticleTag = 66666;
constexpr int kDreamSmokeZ = 15;

// Every body contains exactly three ^ marks, so the hint that hub() appends always becomes the
// fourth segment. Keep that count when adding or editing a body.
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

engine::Preferences& prefs() { return engine::Preferences::shared(); }

// Stops at the first slot not yet found; hub() uses the result to choose between the exploring
// hint and the sleeping hint.
bool allFound() {
  for (int i = 0; i < DungeonData::kYamiSlots; ++i) {
    if (!DungeonData::isFounded(i)) return false;
  }
  return true;
}
}  // namespace

// A new day scene needs its code in this list as well as a case in dayCycle().
void GameScene::addDayCycleScenes(SceneTable& table) {
  table.add(kHub, &GameScene::hub);
  table.add({kYamiNoSoko, kSleep, kAmbush, kDream, kGatherSouls, kRest, kWake, kRetireAsk, kRetire},
            &GameScene::dayCycle);
}

void GameScene::hub(int /*code*/) {
  deleteTextBox();
  // One-shot flag: the first hub drawn while it is set skips the footstep sound, and clearing it
  // here lets later visits play it.
  if (quietFirstHub) {
    quietFirstHub = false;
  } else {
    playSound("se_walk0.mp3");
  }
  for (const char* leftover : {"spr_mob", "箱", "rou"}) removeChildByName(leftover);
  // These three values are rewritten on every visit, so what another scene stored in them does not
  // outlast the return to the hub.
  prefs().setInt("ルレ残", -1);
  prefs().setInt("宝箱", 0);
  prefs().setInt("boxkey", kHub);
  setPlaceChoice(true);

  setBGM(0);
  setBackSprite("b_0.jpg");
  setSubSprite("");
  setParticle("smoker.plist");

  engine::log("aa: %s", DungeonData::getYamiText().c_str());
  const auto names = DungeonData::getYamiNames();
  std::array<std::string, kChoiceCount> l;
  std::array<int, kChoiceCount> c{};
  // Slot i supplies button i. A slot not yet found shows only the kUnexplored label but still
  // carries its real scene code, so choosing it works the same way.
  for (int i = 0; i < kChoiceCount; ++i) {
    l[i] = DungeonData::isFounded(i) ? names[i] : kUnexplored;
    c[i] = DungeonData::getYamiCode(i);
  }
  setButtons(l[0], c[0], l[1], c[1], l[2], c[2], l[3], c[3], l[4], c[4], l[5], c[5], l[6], c[6], l[7], c[7]);

  // The remainder picks the body: a draw of 37 gives index 7 of the ten.
  const auto body = static_cast<size_t>(randomDraw() % static_cast<long>(kHubBodies.size()));
  setTextBox(std::string(kHubBodies[body]) + (allFound() ? kHintSleep : kHintUnexplored));
  refreshFade(0, 0);
}

void GameScene::dayCycle(int code) {
  switch (code) {
    case kYamiNoSoko:
      playSound("se_kaze.mp3");
      playSound("se_walk0.mp3");
      setBGM(9);
      setParticle("smoker.plist");
      setBackSprite("b_12.jpg");
      setTextBox(
          "お前は闇の底に辿り着いた……。^漆黒の闇、しかし不思議とお前の心が安らぐ。^"
          "安らかな眠気がお前をいざなおうとしている。^（※眠ると１日経過します!!）");
      setButtons({{1, "もう少し探索する", kHub}, {5, "ここで眠ろう……", kSleep}});
      break;

    case kSleep:
      refreshFade(200, 0);
      // The day has not advanced yet, so the night of day 5 is ambushed and that of day 6 is not.
      // Both branches end in kDream, the ambush by way of the battle.
      if (DungeonData::getDay() % kAmbushEvery == 0) {
        playSound("se_mons.mp3");
        setTextBox("何か来る……!!^^眠りにつくお前を、黒い影が襲う――ッ！");
        setButtons({{5, "たたかう！", kAmbush}});
      } else {
        playSound("se_yami.mp3");
        setTextBox(
            "お前は冷たい地面に身を横たえた。^闇がお前の身体を静かに包み込んでいく。^"
            "まぶたが重い……。^やがて、眠りが優しくお前を連れ去った――。");
        setButtons({{5, "眠る", kDream}});
      }
      break;

    case kAmbush:
      // The second argument is the scene that follows the battle, so the dream continues as on a
      // quiet night.
      BattleStart(getMonster() + kAmbushMonsterShift, kDream);
      break;

    case kDream: {
      setBGM(10);
      setParticle("");
      setBackSprite("b_13.jpg");
      // The position must be set before the move, because addChild takes over the pointer and
      // smoke cannot be used afterwards.
      auto smoke = engine::ParticleSystem::create("smoker.plist");
      smoke->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 100);
      addChild(std::move(smoke), kDreamSmokeZ, kParticleTag);
      setTextBox(
          "奇妙な夢を見た……。^お前は六日間で世界を創造した神だった。^"
          "遥かな高みから、お前は己の世界を見下ろす。^黒い霧に覆われた、その世界を――。");
      setButtons({{1, "闇を取り除く", kGatherSouls}, {5, "一休みする", kRest}, {8, "引退する", kRetireAsk}});
      // Coming back from the ambush the gate may still be closed: open it now.
      buttonWait2(0);
      break;
    }

    case kGatherSouls: {
      refreshFade(230, 0);
      const int day = DungeonData::getDay();
      // The reward equals the day number: 7 souls on day 7, where retiring would give 21.
      DungeonData::addTamashi(day);
      refreshAll();
      playSound("se_kakera.mp3");
      setTextBox(
          formatText("【闇の欠片】を%dつ手にする夢を見た。^しかし手に入れると同時、欠片は砕けて散った。^"
                     "欠片は白い光になって世界に溶けた。^そこで、お前の目が覚めたのだった。",
                     day));
      setButtons({{5, "起きる", kWake}});
      break;
    }

    case kRest: {
      refreshFade(230, 0);
      const bool cursed = DungeonData::getWeapon() == kCursedBlade;
      // The share is taken from maximum life, not from what is missing, and its fraction is cut
      // off. With a maximum of 250 it is 225, or 25 with the cursed blade. The long long type
      // keeps the sum below from overflowing before saturate narrows it.
      const auto heal =
          static_cast<long long>(static_cast<double>(DungeonData::getMaxHP()) * (cursed ? kCursedRestHeal : kRestHeal));
      DungeonData::setNowHP(engine::saturate(DungeonData::getNowHP() + heal));
      refreshAll();
      playSound("se_heal.mp3");
      std::string text =
          "お前は世界の上に身を横たえ、しばし休んだ。^静かな安らぎがお前を満たしていく。^身体の傷が癒えていった……。";
      if (cursed) text += "^しかし武器のせいで少しだけではあった。";
      setTextBox(text);
      setButtons({{5, "起きる", kWake}});
      break;
    }

    case kWake:
      setBGM(0);
      playSound("se_walk0.mp3");
      playSound("se_tariri.mp3");
      refreshFade(0, 0);
      setBackSprite("b_0.jpg");
      setTextBox(
          "目が覚めると、見知らぬ景色が広がっていた。^眠っている間に、闇が流れたのだろうか。^"
          "黒い霧は昨日よりも深く見える……。^今日もまた、闇を歩かねばならない。");
      // The new map belongs to the new day: its pool and cleared marks follow the increment.
      DungeonData::setDay(engine::satAdd(DungeonData::getDay(), 1));
      refreshAll();
      DungeonData::resetYamis();
      // Formatted after setDay, so the button names the day that is starting.
      setButtons({{5, formatText("%d日目の闇へ", DungeonData::getDay()), kHub}});
      break;

    case kRetireAsk:
      playSound("se_tariri.mp3");
      setTextBox(
          "夢に吸い込まれる。身体が闇に溶けようとしている。^二度と目が覚めないかもしれない。^^"
          "3倍の【闇の欠片】が手に入りますが消滅します。");
      // Backing out replays the dream scene, so gathering souls or resting can still be chosen.
      setButtons({{1, "やっぱやめる", kDream}, {5, "引退する", kRetire}});
      break;

    case kRetire: {
      refreshFade(250, 0);
      playSound("se_kakera.mp3");
      // The run is over before its last button: closing now must not resume it.
      prefs().setBool("isContinue", false);
      // Computed once so that the amount credited and the amount shown agree; satMul limits the
      // product instead of letting it wrap.
      const int souls = engine::satMul(kRetireSoulsPerDay, DungeonData::getDay());
      DungeonData::addTamashi(souls);
      HallOfFame::recordEnd(true);
      refreshAll();
      setTextBox(
          formatText("身体が闇に溶解していく。^霧となって世界に解けていった。^^……闇の欠片を%dつ手に入れた。", souls));
      setButtons({{5, "終わる", kGameOver}});
      break;
    }

    default:
      break;
  }
}
