// SPDX-License-Identifier: MIT
// The two houses without a light in the window: the one where a giant spider waits
// above three hiding places, and the one where a sick man begs for an elixir and
// repays it with a stronger body unless his chest was taken first.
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

// The scenes of this place, in the order they are defined below.
static void spiderHouse(GameScene& g, int code);
static void sickManHouse(GameScene& g, int code);

namespace {
// The spider house.
constexpr int kSpiderKnock = 1421;
constexpr int kSpiderDoor = 1422;
constexpr int kSpiderLivingRoom = 1423;
constexpr int kSpiderFight = 1424;
constexpr int kSpiderAfter = 1425;
constexpr int kSpiderWebs = 1426;
constexpr int kWardrobe = 1427;
constexpr int kCupboard = 1428;
constexpr int kKitchen = 1429;

// The sick man's house.
constexpr int kSickKnock = 1441;
constexpr int kSickDoor = 1442;
constexpr int kSickMan = 1443;
constexpr int kSickChest = 1444;
constexpr int kGiveElixir = 1445;
constexpr int kThanks = 1446;
constexpr int kAnswer = 1447;
constexpr int kBlessLife = 1448;
constexpr int kBlessAttack = 1449;
constexpr int kBlessDefence = 1450;
constexpr int kSleeps = 1451;

constexpr int kSpiderMonster = 70;
// Both houses use this picture and the three texts below, so until the living room a first visit
// does not tell the player which house he has found.
constexpr const char* kEmptyHousePicture = "h_9.jpg";
constexpr const char* kSmoke = "smoker.plist";

constexpr const char* kKnockNoAnswer = "お前はドアを二度三度と叩いた。^しかし返事はなく、中で物音などもしないのだ。";
constexpr const char* kDoorOpens =
    "鍵は掛かっていないようだ。^お前はゆっくりとドアを開いた。^……それでも何も反応がない……。^"
    "こういう家もあるのだろうが……。";
constexpr const char* kNobodyHome =
    "闇にひっそりと民家がたたずんでいた。^窓に灯りはなく、中に人の気配はない。^留守……だろうか……？";
// The %s takes the name of the raised statistic, so the three blessings share one text. It must
// remain the only placeholder, since formatText is given one argument.
constexpr const char* kBlessingFmt = "男は呪文を唱える……！^「ヴォァァァ！」不思議――ッ！^お前の%sの基礎値が上昇した！";

}  // namespace

// Registers two places with a handler each. The codes of a place must go to the handler that has
// their cases: a code sent to the other one would fall into its default and show nothing new.
void addEmptyHouseScenes(SceneTable& table) {
  table.addPlace(place::kSpiderHouse, {kSpiderKnock, kSpiderDoor, kSpiderLivingRoom, kSpiderFight, kSpiderAfter, kSpiderWebs,
             kWardrobe, kCupboard, kKitchen},
            &spiderHouse);
  table.addPlace(place::kSickHouse, {kSickKnock, kSickDoor, kSickMan, kSickChest, kGiveElixir, kThanks, kAnswer, kBlessLife,
             kBlessAttack, kBlessDefence, kSleeps},
            &sickManHouse);
}

static void spiderHouse(GameScene& g, int code) {
  // Used both right after the fight and on later visits. The searches that find nothing set no
  // buttons, so this menu stays and the next hiding place can be tried.
  const auto searchMenu = [&g] {
    g.setButtons({{1, "タンスをあさる", kWardrobe},
                  {2, "戸棚をあさる", kCupboard},
                  {3, "台所をあさる", kKitchen},
                  {8, "闇へ戻る", kHub}});
  };

  switch (code) {
    case place::kSpiderHouse:
      setScenery(g, kEmptyHousePicture, "", kSmoke);
      g.setBGM(music::kQuiet);
      g.playSound("se_walk0.mp3");
      // After the fight has begun once, the entry leads to the webs and bypasses the door and the
      // living room, the only way to the spider. That is what prevents a second fight.
      if (DungeonData::eventFlagCheck(dayflag::kSpiderFought)) {
        g.setTextBox("巨大蜘蛛など二度と見たくない……。");
        g.setButtons({{1, "中に入る", kSpiderWebs}, {8, "闇へ戻る", kHub}});
      } else {
        g.setTextBox(kNobodyHome);
        g.setButtons({{1, "ノックする", kSpiderKnock}, {2, "中に入る", kSpiderDoor}, {8, "闇へ戻る", kHub}});
      }
      break;

    case kSpiderKnock:
      g.playSound("se_knock.mp3");
      g.setTextBox2(kKnockNoAnswer);
      // Replaces the entry buttons so that knocking is no longer offered, while the code of the
      // door stays the same.
      g.setButtons({{2, "中に入る", kSpiderDoor}, {8, "闇へ戻る", kHub}});
      break;

    case kSpiderDoor:
      g.playSound("se_door2.mp3");
      g.refreshFade(200, 0);
      g.setTextBox(kDoorOpens);
      g.setButtons({{1, "居間を探す", kSpiderLivingRoom}, {8, "闇へ戻る", kHub}});
      break;

    case kSpiderLivingRoom:
      g.playSound("se_sagasu.mp3");
      g.setBGM(music::kHub);
      g.playSound("se_horror.mp3");
      g.setSubSprite("s_12.png");
      g.setTextBox("ガザザザ――ッ！^居間の奥で何かが動いた――ッ！^天井を何かが這う、来るッ！^あの脚は――");
      // There is no way back to the hub from this point; the living room always ends in the fight.
      g.setButtons({{5, "巨大蜘蛛ッ！", kSpiderFight}});
      break;

    case kSpiderFight:
      // Set before the battle starts, so the mark does not depend on how the battle ends or on
      // reaching kSpiderAfter. The hermit's house does the opposite and sets its flag in the scene
      // after the fight.
      DungeonData::eventFlagOn(dayflag::kSpiderFought);
      BattleStart(g, kSpiderMonster, kSpiderAfter);
      break;

    case kSpiderAfter:
      setScenery(g, kEmptyHousePicture, "", "");
      g.setBGM(music::kQuiet);
      g.refreshFade(100, 0);
      g.setTextBox(
          "住人は巨大蜘蛛の犠牲になったようだ……。^何とも恐ろしい世界だ。^だがどんな世界だって似たようなものだろう。^"
          "きっと蜘蛛が何かに置き変わるだけだ。");
      searchMenu();
      break;

    // Serves two routes: coming in again after the fight, and coming back from the cupboard's
    // chest. It therefore puts up the search menu itself and does not count on buttons from an
    // earlier scene.
    case kSpiderWebs:
      g.refreshFade(100, 0);
      g.setParticle("");
      g.playSound("se_door2.mp3");
      g.setTextBox("いたるところに蜘蛛の巣が張られている。^触れれば逃れられまい……。");
      searchMenu();
      break;

    case kWardrobe:
      g.playSound("se_sagasu.mp3");
      // Each hiding place has its own flag, so emptying one leaves the other two available. The
      // find is handed out only when alreadySearched answers false.
      if (alreadySearched(dayflag::kSpiderWardrobe)) {
        g.setTextBox2("もうここには何もない……。");
      } else {
        oneKeyGet(g);
      }
      break;

    case kCupboard:
      g.playSound("se_sagasu.mp3");
      if (alreadySearched(dayflag::kSpiderCupboard)) {
        g.setTextBox2("この辺りは探し尽くした……。");
      } else {
        // The chest has scenes of its own, so it is given the code to come back to. kSpiderWebs
        // fits because it restores the search menu; kSpiderAfter would tell the story of the
        // victim again.
        goTakarabako(g, kSpiderWebs);
      }
      break;

    case kKitchen:
      g.playSound("se_sagasu.mp3");
      if (alreadySearched(dayflag::kSpiderKitchen)) {
        g.setTextBox2("もう何もない……。");
      } else {
        oneElixorGet(g);
      }
      break;

    default:
      break;
  }
}

static void sickManHouse(GameScene& g, int code) {
  switch (code) {
    case place::kSickHouse:
      setScenery(g, kEmptyHousePicture, "", kSmoke);
      g.setBGM(music::kQuiet);
      g.playSound("se_walk0.mp3");
      // Two scenes close the house: kAnswer when the man is angry and kSleeps after a blessing.
      // Either way the hub is the only button left, so neither the elixir trade nor the chest can
      // be repeated.
      if (DungeonData::eventFlagCheck(dayflag::kSickHouseShut)) {
        g.playSound("se_door.mp3");
        g.setTextBox(
            "民家がある。だが不思議だ。^お前はこの家に入ろうという気を起こせない。^"
            "何か、呪文をかけられたのかもしれない……。");
        g.setButtons({{8, "闇へ戻る", kHub}});
      } else {
        g.setTextBox(kNobodyHome);
        g.setButtons({{1, "ノックする", kSickKnock}, {2, "中に入る", kSickDoor}, {8, "闇へ戻る", kHub}});
      }
      break;

    case kSickKnock:
      g.playSound("se_knock.mp3");
      g.setTextBox2(kKnockNoAnswer);
      g.setButtons({{2, "中に入る", kSickDoor}, {8, "闇へ戻る", kHub}});
      break;

    case kSickDoor:
      g.playSound("se_door2.mp3");
      g.refreshFade(200, 0);
      g.setTextBox(kDoorOpens);
      g.setButtons({{1, "居間を探す", kSickMan}, {8, "闇へ戻る", kHub}});
      break;

    case kSickMan:
      g.playSound("vo_28.mp3");
      g.refreshFade(100, 0);
      g.setSubSprite("s_13.png");
      g.setTextBox("そこには男がうずくまっていた。^^男^「たのむ…エリクサー…おれい…かならず…」");
      // The order of the choices matters: opening the chest first costs the reward, and once the
      // elixir is given no later scene leads back to the chest.
      g.setButtons({{1, "エリクサーを渡す", kGiveElixir}, {5, "タンスをあさる", kSickChest}, {8, "闇へ戻る", kHub}});
      break;

    case kSickChest:
      // Besides guarding the chest, this flag decides the man's mood, as kAnswer reads it. Using
      // another flag here would let the player take both the chest and the blessing.
      if (alreadySearched(dayflag::kSickChest)) {
        g.playSound("se_sagasu.mp3");
        g.setTextBox("もう何もなさそうだ……。");
      } else {
        goTakarabako(g, kSickMan);
      }
      break;

    case kGiveElixir:
      // Without an elixir only the text changes; the buttons of kSickMan stay, so the player can
      // still open the chest or leave.
      if (DungeonData::getElixor() > 0) {
        // The elixir is spent before the man's answer is known, and the angry answer does not give
        // it back. A bag of 1 goes to 0; the check above keeps the count from falling below zero.
        DungeonData::setElixor(DungeonData::getElixor() - 1);
        // No later scene of the house refreshes the read-outs on the angry path.
        g.refreshStatusLabels();
        g.playSound("se_bin.mp3");
        g.setTextBox("お前は男にエリクサーを渡した。^すると、すごい！男がみるみる回復していく");
        g.setButtons({{5, "次へ", kThanks}});
      } else {
        g.playSound("se_soubi.mp3");
        g.setTextBox2("だが、無いのだ……。");
      }
      break;

    case kThanks:
      g.setSubSprite("s_14.png");
      g.playSound("vo_29.mp3");
      g.setTextBox("男^「感謝……オレ……死ぬ所だった……^……何か、お礼、したい……」");
      g.setButtons({{5, "次へ", kAnswer}});
      break;

    case kAnswer:
      // A man whose chest was emptied answers with anger instead of magic.
      if (DungeonData::eventFlagCheck(dayflag::kSickChest)) {
        // This path ends at the hub without passing kSleeps, so the house has to be closed here.
        DungeonData::eventFlagOn(dayflag::kSickHouseShut);
        g.playSound("se_arrest.mp3");
        g.playSound("vo_30.mp3");
        g.setTextBox(
            "男^「けど…オマエ…オレの宝箱…奪った…!!^怒り！ ソレ、お礼の、代わり！！^お礼、オシマイ……カエレ！」");
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.setTextBox(
            "男^「オレ、魔法、つかえる。すごい、使える。^えらべ。オレ、オマエ、強くする！^なに、つよくしたい？」");
        g.playSound("vo_30.mp3");
        // No button leads back to the hub, so a blessing has to be chosen. All three go on to
        // kSleeps, which closes the house and so limits the reward to one.
        g.setButtons({{1, "生命力", kBlessLife}, {2, "攻撃力", kBlessAttack}, {3, "防御力", kBlessDefence}});
      }
      break;

    // The blessing raises the stored base value, not the level-scaled statistic.
    case kBlessLife:
      g.playSound("se_vamp2.mp3");
      g.setTextBox(formatText(kBlessingFmt, "生命力"));
      // Reads the stored value and writes it back one higher: 20 becomes 21. Starting from
      // getMaxHP would write the level scaling into the base, and it would then be scaled again.
      // At the top of the int range satAdd stays there instead of wrapping to a negative life.
      DungeonData::setMaxHP(engine::satAdd(DungeonData::storedMaxHP(), 1));
      g.refreshAll();
      g.setButtons({{5, "次へ", kSleeps}});
      break;

    case kBlessAttack:
      g.playSound("se_vamp2.mp3");
      g.setTextBox(formatText(kBlessingFmt, "攻撃力"));
      // The same pairing as for life: storedATK is read and setBaseATK writes, so only the base
      // moves by one.
      DungeonData::setBaseATK(engine::satAdd(DungeonData::storedATK(), 1));
      g.refreshAll();
      g.setButtons({{5, "次へ", kSleeps}});
      break;

    case kBlessDefence:
      g.playSound("se_vamp2.mp3");
      g.setTextBox(formatText(kBlessingFmt, "防御力"));
      // storedDEF and setBaseDEF belong together in the same way; mixing in a scaled value would
      // raise the base by more than one.
      DungeonData::setBaseDEF(engine::satAdd(DungeonData::storedDEF(), 1));
      g.refreshAll();
      g.setButtons({{5, "次へ", kSleeps}});
      break;

    case kSleeps:
      // Closing waits until the blessing has been given.
      DungeonData::eventFlagOn(dayflag::kSickHouseShut);
      g.playSound("vo_30.mp3");
      g.setTextBox("男^「オレ、つかれた！　寝る！^お礼、オシマイ……カエレ！」");
      g.setButtons({{8, "闇へ戻る", kHub}});
      break;

    default:
      break;
  }
}
