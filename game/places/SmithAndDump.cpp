// SPDX-License-Identifier: MIT
// The garbage dump: a heap that can be searched again and again. Most searches find
// nothing, some heal a little, pay a few coins, teach something or hide a chest, and
// a few hurt: crows, a needle, or a heap that blows up. The dump never runs dry, so
// it keeps no day flag. The smithies share this registration (SmithAndDumpShops.cpp).
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

// The scenes of this place, in the order they are defined below.
static void garbageDump(GameScene& g, int code);
static void garbageSearch(GameScene& g, long r);

namespace {
constexpr int kSearch = 1129;
constexpr int kDumpAgain = 1130;  // where the dump's chest and its explosion lead back to

// The smithy and the armourer: entry, inside, shelf, threat, four codes per slot of
// the shelf, and the fight.
constexpr int kSmithyEntries[] = {place::kWeaponShop, place::kArmourShop};
constexpr int kSmithyCodes = 16;
constexpr int kSmithyFight = 19;

constexpr float kSearchHold = 0.66f;
constexpr int kCatHeal = 3;

}  // namespace

void addSmithScenes(SceneTable& table) {
  table.addPlace(place::kDump, {kSearch, kDumpAgain}, &garbageDump);
  for (int entry : kSmithyEntries) {
    table.addPlace(entry, {entry + kSmithyFight}, &smithy);
    for (int step = 1; step < kSmithyCodes; ++step) table.add(entry + step, &smithy);
  }
}

static void garbageDump(GameScene& g, int code) {
  const auto searchButtons = [&g] { g.setButtons({{1, "ゴミをあさる", kSearch}, {8, "闇に戻る", kHub}}); };
  // A chest left behind by an earlier search goes with the scene.
  const auto clearChest = [&g] {
    g.removeChildByName(kChestName);
    prefs().setInt(storekey::kChest, storekey::kChestNone);
  };

  switch (code) {
    case place::kDump:
      g.refreshFade(0, 0);
      clearChest();
      g.playSound("se_karasu.mp3");
      setScenery(g, "b_11.png", "", "smoker.plist");
      g.setTextBox("歩いていると開けた土地に出た。^そして前に広がるゴミの山……。^いったい誰が捨てたというのだろうか。");
      searchButtons();
      break;

    case kDumpAgain:
      g.refreshFade(0, 0);
      g.playSound("se_karasu.mp3");
      setScenery(g, "b_11.png", "", "part_storm2.plist");
      clearChest();
      g.setTextBox("ゴミは、ここにある。");
      searchButtons();
      break;

    case kSearch:
      g.refreshFade(0, 0);
      garbageSearch(g, randomDraw() % 1000);
      break;

    default:
      break;
  }
}

static void garbageSearch(GameScene& g, long r) {
  // Nothing but a sound and a text; the search buttons come back after the hold.
  const auto nothing = [&g](const char* sound, const char* text) {
    g.buttonWait(kSearchHold);
    g.playSound(sound);
    g.setTextBox(text);
  };
  const auto money = [&g](const char* text, int gold) {
    g.buttonWait(kSearchHold);
    g.setTextBox(text);
    addMoney(g, gold);
  };
  const auto talkingCat = [&g](const char* text, double share) {
    g.playSound("se_neko.mp3");
    g.buttonWait(kSearchHold);
    const int gained = static_cast<int>(DungeonData::getReqExp(DungeonData::getDay()) * share + 3.0);
    DungeonData::expPlus(gained);
    g.refreshAll();
    g.setTextBox(formatText(text, gained));
  };

  if (r <= 59) {
    nothing("se_dog.mp3", "ゴミをあさった。^……しかし何も見つからなかった。^時間だけが虚しく過ぎていった…。");
  } else if (r <= 119) {
    nothing("se_flog.mp3",
            "ゴミをあさった。^突然、ゴミの中からカエルが飛び出した！^思わず声を上げてしまった……。^"
            "……心臓に悪い。");
  } else if (r <= 239) {
    nothing("se_dog2.mp3",
            "ゴミをあさった。^……しかし何も見つからなかった。^ここには野犬の群れが住み着いているようだ。");
  } else if (r <= 379) {
    nothing("se_warai2.mp3",
            "ゴミをあさった。^ふと気づくと、怪しげな男がこちらを見ている。^「ヒヒヒ……ゴミあさりとは、お似合いだ」^"
            "男は笑いながら闇に消えていった……。");
  } else if (r <= 419) {
    nothing("se_dog2.mp3",
            "ゴミをあさった。^犬たちがけたたましく吠えている。^ここは自分たちの縄張りだと^言わんばかりだ……。");
  } else if (r <= 539) {
    g.buttonWait(kSearchHold);
    g.playSound("se_neko.mp3");
    DungeonData::setNowHP(engine::satAdd(DungeonData::getNowHP(), kCatHeal));
    g.refreshAll();
    g.setTextBox("ゴミをあさった。^何も見つからなかったが、猫があらわれ、^すこしだけ癒やされた気分になった。");
  } else if (r <= 599) {
    nothing("se_dog3.mp3", "ゴミをあさった。^しかし何も出てこない。^犬の遠吠えだけがただ、闇に響き渡る。");
  } else if (r <= 659) {
    g.buttonWait(kSearchHold);
    g.playSound("se_karasu.mp3");
    const int damage = static_cast<int>(DungeonData::getMaxHP() * 0.05 + 1.0);
    DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
    g.refreshAll();
    if (DungeonData::getNowHP() > 0) {
      g.setTextBox("しまった！カラスの巣だ！^お前は大量のカラスに襲われた！^……^ダメージを受けてしまった……。");
    } else {
      g.setBGM(music::kDread);
      showDeath(g, "しまった！ここはカラスの巣ッ！^集団でお前を突いてくる！^……^あぁ……死んでしまった……！", 8,
                  "終わった……");
    }
  } else if (r <= 719) {
    g.deleteTextBox();
    nothing("se_aka.mp3",
            "ゴミをあさった。^……どこからか赤ん坊の泣き声が聞こえる。^あたりを見回しても誰もいない。^"
            "幻聴……だったのだろうか。");
  } else if (r <= 799) {
    money("ゴミをあさった。^探せばあるものだ……！^^なんと1Gを手に入れたのだった。", 1);
  } else if (r <= 829) {
    money("ゴミをあさった。^探せばあるものだ……ッ！^^なんと10Gを手に入れたのだった。", 10);
  } else if (r <= 831) {
    money("ゴミをあさった。^僥倖だ……！^^なんと100Gを手に入れたのだった。", 100);
  } else if (r <= 849) {
    // The needle only ever scratches: it leaves at least 1 point of life.
    g.deleteTextBox();
    g.buttonWait(kSearchHold);
    g.playSound("se_sasu.mp3");
    if (DungeonData::getNowHP() >= 2) {
      DungeonData::setNowHP(DungeonData::getNowHP() - 1);
      g.refreshAll();
    }
    g.setTextBox("ゴミをあさった。^痛ッ！^ゴミの中に紛れていた針で指を切ってしまった。^……血がにじんでいる。");
  } else if (r <= 869) {
    talkingCat("猫^「いい心がけじゃ。経験値をやろう」^猫がしゃべった！^お前は%dの経験値を頂いたのだ……。", 0.2);
  } else if (r <= 874) {
    talkingCat("猫^「そのあさりっぷり！見事じゃ！」^猫がしゃべった！^お前は%dの経験値を頂いたのだ……。", 0.5);
  } else if (r <= 919) {
    goTakarabako(g, kDumpAgain);
  } else {
    g.buttonWait(kSearchHold);
    g.playSound("se_bakuhatu.mp3");
    g.refreshFade(0, 100);
    const int damage = static_cast<int>(DungeonData::getMaxHP() * 0.25 + 3.0);
    DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
    g.refreshAll();
    if (DungeonData::getNowHP() > 0) {
      g.setTextBox("突然ゴミが爆発――ッ！^痛み――ッ！^^お前は大ダメージを受けた！");
      g.setButtons({{5, "次へ……", kDumpAgain}});
    } else {
      showDeath(g, 
          "突然ゴミが大爆発――ッ！^お前は甚大なダメージを受けた！^……ダメだ……起き上がれない……。^"
          "闇のゴミ捨て場…意識が遠のいていく――。",
          8, "終わった……");
      g.setBGM(music::kDread);
    }
  }
}
