// SPDX-License-Identifier: MIT
// The samurai, vault, horde and clerics: four places of the day map met once a day.
// The samurai wants all the gold or a fight; the hidden vault opens to a magic key
// onto five chests; a horde of three must all be beaten before leaving; and a
// travelling cleric heals, unless he is the man who looks just like him.
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/DayFlags.h"
#include "game/state/ContentTables.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"

// The scenes of this place, in the order they are defined below.
static void samurai(GameScene& g, int code);
static void vault(GameScene& g, int code);
static void horde(GameScene& g, int code);
static void cleric(GameScene& g, int code);
static void clericSearch(GameScene& g, int base);

namespace {
constexpr int kSamuraiWhat = 1261;
constexpr int kSamuraiRefuse = 1262;
constexpr int kSamuraiPay = 1263;
constexpr int kSamuraiFight = 1264;
constexpr int kSamuraiWon = 1265;
constexpr int kSamuraiBlade = 1266;

constexpr int kVaultKey = 1271;
constexpr int kVaultHall = 1272;
// Chest codes run on from this one without a gap: vault() turns 1273 to 1277 into chests 1 to 5 by
// subtraction.
constexpr int kVaultChest1 = 1273;
constexpr int kVaultChests = 5;
// vault() checks a chest number against kVaultChests and then indexes the flag array with it, so a
// change to one count without the other must stop the build.
static_assert(std::size(dayflag::kVaultChests) == kVaultChests);

// The three monsters take consecutive codes, and horde() uses the offset from this one as the
// index of the monster's flag.
constexpr int kHordeMonster1 = 1281;
constexpr int kHordeLeave = 1284;
// Button slot of each monster, by the same index as its flag; slot 8 is kept for leaving.
constexpr int kHordeButtons[] = {1, 4, 5};


constexpr int kSamuraiMonster = 66;
constexpr int kClericMonster = 67;
constexpr int kFalseClericMonster = 68;
constexpr int kFullLife = 9999;  // clamped to the maximum
constexpr const char* kClericPicture = "b_3.jpg";

// One of the six fog backdrops, drawn as the scene begins.
std::string randomBack() { return formatText("b_%ld.jpg", randomDraw() % 6); }
}  // namespace

void addSamuraiScenes(SceneTable& table) {
  table.addPlace(place::kSamurai, {kSamuraiWhat, kSamuraiRefuse, kSamuraiPay, kSamuraiFight, kSamuraiWon, kSamuraiBlade}, &samurai);
  table.addPlace(place::kVault, {kVaultKey, kVaultHall, 1273, 1274, 1275, 1276, 1277}, &vault);
  table.addPlace(place::kHorde, {1281, 1282, 1283, kHordeLeave}, &horde);
  table.addPlace(place::kTrueCleric, {1291, 1292, 1293, 1294, 1295, 1296}, &cleric);
  // Two codes more than the true cleric has: steps 7 and 8, the fight after the burn and its win,
  // belong to the impostor alone.
  table.addPlace(place::kFalseCleric, {1301, 1302, 1303, 1304, 1305, 1306, 1307, 1308}, &cleric);
}

// The talk scenes leave the day flag alone; paying or fighting sets it. Neither kSamuraiWhat nor
// kSamuraiRefuse offers a way back to the hub, so the encounter ends in one of those two.
static void samurai(GameScene& g, int code) {
  switch (code) {
    case place::kSamurai: {
      const std::string back = randomBack();
      g.setParticle("smoker.plist");
      g.setBackSprite(back);
      if (DungeonData::eventFlagCheck(dayflag::kSamurai)) {
        g.setSubSprite("");
        g.setBGM(music::kHub);
        g.setTextBox("何もいない……。");
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.setSubSprite("s_8.png");
        g.setBGM(music::kDread);
        g.playSound("se_horror.mp3");
        g.setTextBox("サムライ^「お待ちくだされ……」");
        g.setButtons({{5, "何だ", kSamuraiWhat}});
      }
      break;
    }

    case kSamuraiWhat:
      g.setTextBox("サムライ^「失敬、旅の人。大変恐縮ではあるのですが…、^有り金を全て置いていってはもらえませんか？」");
      g.setButtons({{1, "置いていく", kSamuraiPay}, {5, "断ると言ったら？", kSamuraiRefuse}});
      break;

    case kSamuraiRefuse:
      g.playSound("se_horror.mp3");
      g.setTextBox("サムライ^「さもなくば斬る――ッ!!」");
      g.setButtons({{1, "置いていく", kSamuraiPay}, {5, "やってみろ", kSamuraiFight}});
      break;

    case kSamuraiPay:
      DungeonData::eventFlagOn(dayflag::kSamurai);
      // The whole balance is the price: with 350 gold, payMoney adds -350 and the balance becomes
      // 0. addMoney also plays the coin sound and refreshes the read-out, so the scene does
      // neither.
      payMoney(g, DungeonData::getMoney());
      g.setTextBox(
          "サムライ^「お優しい方だ…感謝いたします…。^旅のご無事をお祈りします。では……失礼」^"
          "お前は有り金を全て取られたのだ…。");
      g.setButtons({{5, "仕方ない…", kHub}});
      break;

    case kSamuraiFight:
      // Set before the battle takes over, so the samurai counts as met whatever comes of the
      // fight. kSamuraiWon is the code handed over for afterwards.
      DungeonData::eventFlagOn(dayflag::kSamurai);
      BattleStart(g, kSamuraiMonster, kSamuraiWon);
      break;

    case kSamuraiWon: {
      const std::string back = randomBack();
      g.setParticle("smoker.plist");
      g.setBackSprite(back);
      g.setSubSprite("");
      g.setBGM(music::kHub);
      // Three times in four the blade is left behind; otherwise his gold.
      if (randomDraw() % 4 != 0) {
        g.playSound("se_tariri.mp3");
        g.setTextBox(
            "死闘を終えたお前は目を奪われた。^地面に刺さったサムライのカタナに。^何か魔性の力を感じる……。^"
            "これは、妖刀かもしれないのだ。");
        g.setButtons({{1, "装備する", kSamuraiBlade}, {8, "立ち去る", kHub}});
      } else {
        // 25 gold a day plus 0 to 38: on day 4 a draw of 50 gives 100 + 11 = 111. The LL keeps the
        // product from overflowing int before saturate brings the sum back to one.
        const int gold = engine::saturate(25LL * DungeonData::getDay() + randomDraw() % 39);
        addMoney(g, gold);
        g.setTextBox(
            formatText("辻斬との厳しい戦いに勝利した……。^金貨が散らばっている――。^^%dゴールド手に入れた", gold));
        g.setButtons({{8, "立ち去る", kHub}});
      }
      break;
    }

    case kSamuraiBlade:
      // The blade is equipped here and not in kSamuraiWon, which just offers it; walking away
      // leaves the current weapon as it is. refreshAll follows the change so that the screen shows
      // it.
      DungeonData::setWeapon(kCursedBlade);
      g.refreshAll();
      g.playSound("se_issen0.mp3");
      g.setTextBox("恐ろしい力を感じる……。^こんなものを持っていいのだろうか。^^……お前は妖刀ムラマサを装備した。");
      g.setButtons({{8, "立ち去る", kHub}});
      break;

    default:
      break;
  }
}

// The gate and each chest have their own day flags. The hall is offered through enterOrLeave,
// which runs once the gate flag is on, and again as the code a chest leads back to.
static void vault(GameScene& g, int code) {
  const auto enterOrLeave = [&g] { g.setButtons({{1, "中へ入る", kVaultHall}, {8, "闇へ戻る", kHub}}); };

  switch (code) {
    case place::kVault:
      g.refreshFade(50, 0);
      g.setBackSprite("b_14.png");
      g.setBGM(music::kVault);
      g.setParticle("smoker.plist");
      g.playSound("se_walk0.mp3");
      g.setSubSprite("");
      // An opened gate stays open for the day, so a second visit skips the key and goes straight
      // to the choice of entering.
      if (DungeonData::eventFlagCheck(dayflag::kVaultGate)) {
        g.setTextBox("扉は既に開かれている。");
        enterOrLeave();
      } else {
        g.playSound("se_jan.mp3");
        g.setTextBox(
            "重々しい扉を見つけた。^隠されていたようで、危うく通り過ぎる所だった。^何か隠されているに違いない……^"
            "だが普通の方法では開けられそうにない。");
        g.setButtons({{1, "魔法の鍵を使う", kVaultKey}, {8, "闇へ戻る", kHub}});
      }
      break;

    case kVaultKey:
      // The key only has to be held: the gate does not use it up.
      if (DungeonData::getKey() > 0) {
        DungeonData::eventFlagOn(dayflag::kVaultGate);
        g.playSound("se_open.mp3");
        g.setTextBox(
            "お前は魔法の鍵を使用した。^重々しい扉が少しずつ開いていく。^もう何百年も放置されていたかのようだ。^"
            "中にはいったい何が……");
        enterOrLeave();
      } else {
        g.playSound("se_soubi.mp3");
        g.setTextBox2("しかし鍵がないのだ……。");
      }
      break;

    case kVaultHall:
      g.playSound("se_mizuiseki.mp3");
      g.setBackSprite("b_15.png");
      g.refreshFade(80, 0);
      g.playSound("se_walk1.mp3");
      g.setTextBox(
          "長い水の通路を抜けると、広い空間に出た。^すごい――ッ！宝の山だ！^よりどりみどり^"
          "誰も手をつけていない遺跡だったのだ！");
      // All five chests are listed on each visit, opened or not; a spent one is caught when its
      // code arrives in the default branch.
      g.setButtons({{1, "宝箱1", 1273},
                    {2, "宝箱2", 1274},
                    {3, "宝箱3", 1275},
                    {4, "宝箱4", 1276},
                    {5, "宝箱5", 1277},
                    {8, "闇へ戻る", kHub}});
      break;

    default: {
      const int chest = code - kVaultChest1 + 1;
      // Other codes end up in this branch too, so the range is checked before chest - 1 indexes
      // the flags: 1273 gives index 0, 1277 gives index 4.
      if (chest < 1 || chest > kVaultChests) break;
      // Marked before the chest opens: forced, unlocked or given up, it is spent.
      if (alreadySearched(dayflag::kVaultChests[chest - 1])) {
        g.setTextBox2("もう空っぽだ……。");
        break;
      }
      goTakarabako(g, kVaultHall);
      break;
    }
  }
}

// The scene is a loop: the entry lists the monsters left, a choice marks one and starts its
// battle, and the battle is given the entry code to come back to. The loop ends through
// kHordeLeave once all the flags are on.
static void horde(GameScene& g, int code) {
  const auto allFought = [&g] {
    for (const char* flag : dayflag::kHordeMonsters) {
      if (!DungeonData::eventFlagCheck(flag)) return false;
    }
    return true;
  };

  switch (code) {
    case place::kHorde: {
      const std::string back = randomBack();
      g.setParticle("smoker.plist");
      g.setBackSprite(back);
      g.setSubSprite("");
      // This flag comes on in kHordeLeave and not with the last monster. After the third fight the
      // entry therefore still draws the horde scene, with the leave button alone.
      if (DungeonData::eventFlagCheck(dayflag::kHorde)) {
        g.setBGM(music::kHub);
        g.playSound("se_walk0.mp3");
        g.setTextBox("先ほどはあぶないところだった……。^モンスターの大群はもういない。");
        g.setButtons({{8, "闇へ戻る", kHub}});
        break;
      }
      g.setBGM(music::kHorde);
      g.playSound("se_arrest.mp3");
      g.playSound("se_walk0.mp3");
      g.setTextBox(
          "突如、周囲に殺気が立ち込める。^不覚――！ どうやら囲まれてしまったようだ。^"
          "抜け出すには全て倒す必要がありそうだ……！");
      // A beaten monster leaves its button empty.
      std::vector<Choice> choices;
      for (int i = 0; i < 3; ++i) {
        // With the second monster's flag on, the list holds slot 1 with code 1281, slot 5 with
        // code 1283 and slot 8. The others keep their slots and numbers because both come from i,
        // not from the position in the list.
        if (!DungeonData::eventFlagCheck(dayflag::kHordeMonsters[i]))
          choices.push_back({kHordeButtons[i], formatText("モンスター%d", i + 1), kHordeMonster1 + i});
      }
      choices.push_back({8, "闇へ戻る", kHordeLeave});
      g.setButtons(choices);
      break;
    }

    case kHordeLeave:
      // The leave button is shown from the start, so the condition is tested here; a refusal
      // changes no flag and sets no new buttons.
      if (allFought()) {
        DungeonData::eventFlagOn(dayflag::kHorde);
        g.event(kHub);
      } else {
        g.playSound("se_arrest.mp3");
        g.setTextBox2("先にモンスターをなんとかせねばならない!");
      }
      break;

    default: {
      const int monster = code - kHordeMonster1;
      if (monster < 0 || monster >= 3) break;
      // The mark must come before the battle: the entry scene reads it on return, and without it
      // the same monster would be offered again and leaving would stay barred.
      DungeonData::eventFlagOn(dayflag::kHordeMonsters[monster]);
      BattleStart(g, getMonster(), place::kHorde);
      break;
    }
  }
}

// Both men share these scenes, with each step an offset from the man's own entry code. They are
// told apart by range alone, so the true cleric's codes must all stay below place::kFalseCleric.
static void cleric(GameScene& g, int code) {
  const bool impostor = code >= place::kFalseCleric;
  const int entry = impostor ? place::kFalseCleric : place::kTrueCleric;
  const char* flag = impostor ? dayflag::kFalseCleric : dayflag::kTrueCleric;
  const int fight = entry + 1;
  const int won = entry + 2;
  const int search = entry + 3;
  const int trust = entry + 4;
  const int closeEyes = entry + 5;
  const int spell = entry + 6;
  const int burnedFight = entry + 7;  // the impostor's only
  const int burnedWon = entry + 8;
  const auto quietAfterFight = [&g] {
    setScenery(g, kClericPicture, "", "smoker.plist");
    g.setBGM(music::kHub);
  };

  switch (code - entry) {
    case 0:
      if (DungeonData::eventFlagCheck(flag)) {
        setScenery(g, kClericPicture, "", "smoker.plist");
        g.playSound("se_walk0.mp3");
        g.setTextBox("この辺りには何もないようだ……。");
        g.setButtons({{8, "闇へ戻る", kHub}});
      } else {
        // Music, pictures, text and buttons are the same for both men; a difference here would
        // give the impostor away before the player chooses.
        g.setBGM(music::kClerics);
        setScenery(g, kClericPicture, "s_10.png", "smoker.plist");
        g.playSound("se_walk0.mp3");
        g.setTextBox(
            "歩いていると、男が話しかけてきた。^^「私は修行中の聖職者…君の傷を癒してあげよう」^"
            "男は好意的に微笑んでいるが……");
        // Walking away sets no flag, so he can be met again the same day; trusting or attacking
        // him uses up the meeting.
        g.setButtons({{1, "お願いします", trust}, {5, "襲撃する", fight}, {8, "立ち去る", kHub}});
      }
      break;

    case 1:
      DungeonData::eventFlagOn(flag);
      BattleStart(g, impostor ? kFalseClericMonster : kClericMonster, won);
      break;

    case 2:
      quietAfterFight();
      g.setTextBox(
          "男との死闘に勝利した……。^この闇の中、話しかけてくる側も悪いのだ……。^"
          "誰が善人で誰が悪人かなどわかるはずもない。");
      g.setButtons({{1, "何か探す", search}, {8, "闇へ戻る", kHub}});
      break;

    case 3:
      // The argument is the flat part of the larger gold find, so the true cleric's search can pay
      // 20 more.
      clericSearch(g, impostor ? 30 : 50);
      break;

    case 4:
      // Marked on consent, before the spell is cast, so the healing or the burn cannot be had
      // twice in a day. The steps after this one no longer touch the flag.
      DungeonData::eventFlagOn(flag);
      g.setTextBox("聖職者^「いいでしょう…では目を閉じてください」");
      g.setButtons({{1, "閉じる", closeEyes}});
      break;

    case 5:
      g.refreshFade(250, 0);
      g.setTextBox("聖職者^「よぅし行きますよ……」^^男は呪文を詠唱しはじめた……。");
      g.setButtons({{5, "頼む", spell}});
      break;

    case 6:
      g.refreshFade(0, 0);
      if (!impostor) {
        g.playSound("se_heal.mp3");
        DungeonData::setNowHP(kFullLife);
        g.refreshAll();
        g.setTextBox("お前の身体があたたかな光に包まれた！^^聖職者^「それでは私は失礼します、お気をつけて…」");
        g.setButtons({{5, "感謝する", kHub}});
        break;
      }
      g.playSound("se_hidan.mp3");
      g.playSound("se_fire.mp3");
      g.setBGM(music::kDread);
      {
        // The trick is to fight him, not to end the run: the burn leaves at least 1.
        const auto damage =
            static_cast<int>(DungeonData::getMaxHP() * 0.2 + static_cast<double>(randomDraw() % 3) + 1.0);
        // A fifth of maximum life plus 1 to 3, fraction dropped: a maximum of 128 with a draw
        // remainder of 0 gives 25.6 + 1 = 26.6, so 26.
        DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
        // With 10 of 50 life left and a damage of 11 the result falls below 1 and is lifted back
        // to 1. The next button leads into a battle, which needs him alive.
        if (DungeonData::getNowHP() <= 0) DungeonData::setNowHP(1);
      }
      g.refreshAll();
      g.setTextBox("極悪人^「そうれ！　ファイア――ッ!!」^^騙された!お前の身体が炎に包まれたッ！");
      g.setButtons({{5, "しまった！", burnedFight}});
      break;

    case 7:
      if (impostor) BattleStart(g, kFalseClericMonster, burnedWon);
      break;

    case 8:
      if (!impostor) break;
      quietAfterFight();
      g.setTextBox(
          "男との死闘に勝利した……。^危ない所だった、人など信用するものではない…。^"
          "同じ手口で何人も犠牲になったのだろう。");
      g.setButtons({{1, "何か探す", search}, {8, "闇へ戻る", kHub}});
      break;

    default:
      break;
  }
}

// One draw picks a key, an elixir or gold, a third each. The key and elixir helpers write their
// own text even when no more can be carried; addMoney writes none, so the gold branches do.
static void clericSearch(GameScene& g, int base) {
  const long find = randomDraw() % 3;
  if (find == 1) {
    oneKeyGet(g);
  } else if (find == 2) {
    oneElixorGet(g);
  } else {
    const long size = randomDraw();
    const long amount = randomDraw();
    const int day = DungeonData::getDay();
    if (size % 4 != 0) {
      // Three times in four the smaller find: on day 4 an amount of 27 gives (7 + 5) * 4 + 10 =
      // 58. The day is widened so that the product cannot overflow before saturate.
      const int gold = engine::saturate((amount % 10 + 5) * static_cast<long long>(day) + 10);
      addMoney(g, gold);
      g.setTextBox(formatText("そこには偶然、金貨が落ちていた。^^お前は%dG手に入れた……", gold));
    } else {
      // The larger find: on day 4 an amount of 47 gives (17 + 15) * 4 = 128 plus base, so 178 with
      // 50 and 158 with 30.
      const int gold = engine::saturate((amount % 30 + 15) * static_cast<long long>(day) + base);
      addMoney(g, gold);
      g.setTextBox(
          formatText("そこには偶然、金貨が落ちていた。^それも、かなりの量だ……。^^お前は%dG手に入れた……", gold));
    }
  }
  // One search per win: the only way on is back to the hub.
  g.setButtons({{8, "闇へ戻る", kHub}});
}
