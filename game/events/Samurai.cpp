// The samurai, vault, horde and clerics: four places of the day map met once a day.
// The samurai wants all the gold or a fight; the hidden vault opens to a magic key
// onto five chests; a horde of three must all be beaten before leaving; and a
// travelling cleric heals, unless he is the man who looks just like him.
#include "engine/Saturate.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
// Runs four encounters of the day map as small state machines, one method for each, with both
// clerics sharing one. The scene table sends a code to its method, which draws that step and puts
// the codes of the possible next steps on the buttons. Battles receive the code of the scene to
// show afterwards, so a fight returns into the same method. Named flags remember what has been
// dealt with, and they are set before a battle or chest begins, so coming back cannot start it
// again. Rewards and damage go through DungeonData and the shared money and item methods.
constexpr int kSamurai = 1260;
constexpr int kSamuraiWhat = 1261;
constexpr int kSamuraiRefuse = 1262;
constexpr int kSamuraiPay = 1263;
constexpr int kSamuraiFight = 1264;
constexpr int kSamuraiWon = 1265;
constexpr int kSamuraiBlade = 1266;

constexpr int kVault = 1270;
constexpr int kVaultKey = 1271;
constexpr int kVaultHall = 1272;
// Chest codes must stay consecutive: vault() derives the chest number, and from it the flag name,
// by subtracting this value.
constexpr int kVaultChest1 = 1273;
constexpr int kVaultChests = 5;

constexpr int kHorde = 1280;
// Codes 1281 to 1283 are the three monsters, and horde() uses the distance from this value as an
// index into the two arrays below.
constexpr int kHordeMonster1 = 1281;
constexpr int kHordeLeave = 1284;
// Entry i of this array and of kHordeButtons describe the same monster, so both must keep the same
// length and order.
constexpr const char* kHordeFlags[] = {"mh1", "mh2", "mh3"};
constexpr int kHordeButtons[] = {1, 4, 5};

// cleric() adds the same step offsets to either entry code, so the two ranges must keep the same
// layout and must not overlap.
constexpr int kTrueCleric = 1290;
constexpr int kFalseCleric = 1300;

constexpr int kSamuraiMonster = 66;
constexpr int kClericMonster = 67;
constexpr int kFalseClericMonster = 68;
// HubAndDay.cpp holds its own constant with this value and compares the equipped weapon with it
// when resting. Change both together, or the blade loses its healing penalty.
constexpr int kCursedBlade = 60;  // ★妖刀ムラマサ
constexpr int kDreadMusic = 99;
constexpr int kVaultMusic = 11;
constexpr int kHordeMusic = 12;
constexpr int kClericMusic = 13;
constexpr int kFullLife = 9999;  // clamped to the maximum
constexpr const char* kClericPicture = "b_3.jpg";

// One of the six fog backdrops, drawn as the scene begins.
std::string randomBack() { return GameScene::formatText("b_%ld.jpg", randomDraw() % 6); }
}  // namespace

// Several codes are written here as plain numbers. If a base constant or the number of chests
// changes, these lists must change with it, or the buttons will point to codes that are not
// registered.
void GameScene::addSamuraiScenes(SceneTable& table) {
  table.add({kSamurai, kSamuraiWhat, kSamuraiRefuse, kSamuraiPay, kSamuraiFight, kSamuraiWon, kSamuraiBlade},
            &GameScene::samurai);
  table.add({kVault, kVaultKey, kVaultHall, 1273, 1274, 1275, 1276, 1277}, &GameScene::vault);
  table.add({kHorde, 1281, 1282, 1283, kHordeLeave}, &GameScene::horde);
  table.add({1290, 1291, 1292, 1293, 1294, 1295, 1296}, &GameScene::cleric);
  table.add({1300, 1301, 1302, 1303, 1304, 1305, 1306, 1307, 1308}, &GameScene::cleric);
}

// Paying and fighting both set the "samurai" flag, after which the entry scene shows an empty
// place. Asking and refusing only change the text and the choices, so they leave the flag alone.
void GameScene::samurai(int code) {
  switch (code) {
    case kSamurai: {
      const std::string back = randomBack();
      setParticle("smoker.plist");
      setBackSprite(back);
      if (flagCheck("samurai")) {
        setSubSprite("");
        setBGM(0);
        setTextBox("何もいない……。");
        setButtons({{8, "闇に戻る", kHub}});
      } else {
        setSubSprite("s_8.png");
        setBGM(kDreadMusic);
        playSound("se_horror.mp3");
        setTextBox("サムライ^「お待ちくだされ……」");
        setButtons({{5, "何だ", kSamuraiWhat}});
      }
      break;
    }

    case kSamuraiWhat:
      setTextBox("サムライ^「失敬、旅の人。大変恐縮ではあるのですが…、^有り金を全て置いていってはもらえませんか？」");
      setButtons({{1, "置いていく", kSamuraiPay}, {5, "断ると言ったら？", kSamuraiRefuse}});
      break;

    case kSamuraiRefuse:
      playSound("se_horror.mp3");
      setTextBox("サムライ^「さもなくば斬る――ッ!!」");
      setButtons({{1, "置いていく", kSamuraiPay}, {5, "やってみろ", kSamuraiFight}});
      break;

    case kSamuraiPay:
      flagOn("samurai");
      // The whole purse is handed over. No minimum is checked, so this choice is also open to a
      // character with no gold.
      payMoney(DungeonData::getMoney());
      setTextBox(
          "サムライ^「お優しい方だ…感謝いたします…。^旅のご無事をお祈りします。では……失礼」^"
          "お前は有り金を全て取られたのだ…。");
      setButtons({{5, "仕方ない…", kHub}});
      break;

    case kSamuraiFight:
      // Set before the battle, so the samurai counts as met however the fight ends.
      flagOn("samurai");
      BattleStart(kSamuraiMonster, kSamuraiWon);
      break;

    case kSamuraiWon: {
      const std::string back = randomBack();
      setParticle("smoker.plist");
      setBackSprite(back);
      setSubSprite("");
      setBGM(0);
      // Three times in four the blade is left behind; otherwise his gold.
      if (randomDraw() % 4 != 0) {
        playSound("se_tariri.mp3");
        setTextBox(
            "死闘を終えたお前は目を奪われた。^地面に刺さったサムライのカタナに。^何か魔性の力を感じる……。^"
            "これは、妖刀かもしれないのだ。");
        setButtons({{1, "装備する", kSamuraiBlade}, {8, "立ち去る", kHub}});
      } else {
        // Gives 25 per day plus 0 to 38. On day 4 a remainder of 17 makes 117. The LL suffix makes
        // the sum long long, and saturate then fits it into an int.
        const int gold = engine::saturate(25LL * DungeonData::getDay() + randomDraw() % 39);
        addMoney(gold);
        setTextBox(formatText("辻斬との厳しい戦いに勝利した……。^金貨が散らばっている――。^^%dゴールド手に入れた", gold));
        setButtons({{8, "立ち去る", kHub}});
      }
      break;
    }

    case kSamuraiBlade:
      // Equipping replaces the current weapon at once, without a further question; walking away is
      // the other button of the previous scene.
      DungeonData::setWeapon(kCursedBlade);
      refreshAll();
      playSound("se_issen0.mp3");
      setTextBox("恐ろしい力を感じる……。^こんなものを持っていいのだろうか。^^……お前は妖刀ムラマサを装備した。");
      setButtons({{8, "立ち去る", kHub}});
      break;

    default:
      break;
  }
}

// The "gate" flag decides whether the entry scene asks for a key or offers the way in. Each chest
// has a flag of its own, so the hall can be revisited until all are spent.
void GameScene::vault(int code) {
  // Shared by the gate found open and the gate just unlocked, so both offer the same two ways on.
  const auto enterOrLeave = [this] { setButtons({{1, "中へ入る", kVaultHall}, {8, "闇へ戻る", kHub}}); };

  switch (code) {
    case kVault:
      refreshFade(50, 0);
      setBackSprite("b_14.png");
      setBGM(kVaultMusic);
      setParticle("smoker.plist");
      playSound("se_walk0.mp3");
      setSubSprite("");
      if (flagCheck("gate")) {
        setTextBox("扉は既に開かれている。");
        enterOrLeave();
      } else {
        playSound("se_jan.mp3");
        setTextBox(
            "重々しい扉を見つけた。^隠されていたようで、危うく通り過ぎる所だった。^何か隠されているに違いない……^"
            "だが普通の方法では開けられそうにない。");
        setButtons({{1, "魔法の鍵を使う", kVaultKey}, {8, "闇へ戻る", kHub}});
      }
      break;

    case kVaultKey:
      // The key only has to be held: the gate does not use it up.
      if (DungeonData::getKey() > 0) {
        flagOn("gate");
        playSound("se_open.mp3");
        setTextBox(
            "お前は魔法の鍵を使用した。^重々しい扉が少しずつ開いていく。^もう何百年も放置されていたかのようだ。^"
            "中にはいったい何が……");
        enterOrLeave();
      } else {
        // The gate flag stays unset here, so returning with a key later still opens the door.
        playSound("se_soubi.mp3");
        setTextBox2("しかし鍵がないのだ……。");
      }
      break;

    case kVaultHall:
      playSound("se_mizuiseki.mp3");
      setBackSprite("b_15.png");
      refreshFade(80, 0);
      playSound("se_walk1.mp3");
      setTextBox(
          "長い水の通路を抜けると、広い空間に出た。^すごい――ッ！宝の山だ！^よりどりみどり^"
          "誰も手をつけていない遺跡だったのだ！");
      setButtons({{1, "宝箱1", 1273},
                  {2, "宝箱2", 1274},
                  {3, "宝箱3", 1275},
                  {4, "宝箱4", 1276},
                  {5, "宝箱5", 1277},
                  {8, "闇へ戻る", kHub}});
      break;

    default: {
      // Turns the code into a number from 1 to 5: 1275 becomes chest 3 and uses the flag "taka3".
      // The check below ignores codes outside that range.
      const int chest = code - kVaultChest1 + 1;
      if (chest < 1 || chest > kVaultChests) break;
      const std::string flag = formatText("taka%d", chest);
      if (flagCheck(flag)) {
        setTextBox2("もう空っぽだ……。");
        break;
      }
      // Marked before the chest opens: forced, unlocked or given up, it is spent.
      flagOn(flag);
      // The hall is passed as the scene to come back to, so the remaining chests can be tried
      // next.
      goTakarabako(kVaultHall);
      break;
    }
  }
}

// Each monster has its own flag, and "mh" marks the whole horde as finished. Battles return to
// kHorde, which rebuilds the buttons from the flags still unset. "mh" is set only on leaving, so
// after the third win the entry scene appears once more with just the exit.
void GameScene::horde(int code) {
  const auto allFought = [this] {
    for (const char* flag : kHordeFlags) {
      if (!flagCheck(flag)) return false;
    }
    return true;
  };

  switch (code) {
    case kHorde: {
      const std::string back = randomBack();
      setParticle("smoker.plist");
      setBackSprite(back);
      setSubSprite("");
      if (flagCheck("mh")) {
        setBGM(0);
        playSound("se_walk0.mp3");
        setTextBox("先ほどはあぶないところだった……。^モンスターの大群はもういない。");
        setButtons({{8, "闇へ戻る", kHub}});
        break;
      }
      setBGM(kHordeMusic);
      playSound("se_arrest.mp3");
      playSound("se_walk0.mp3");
      setTextBox(
          "突如、周囲に殺気が立ち込める。^不覚――！ どうやら囲まれてしまったようだ。^"
          "抜け出すには全て倒す必要がありそうだ……！");
      // A beaten monster leaves its button empty.
      std::vector<Choice> choices;
      // Label, code and button all come from i: the second monster is labelled 2, starts code 1282
      // and sits on button 4.
      for (int i = 0; i < 3; ++i) {
        if (!flagCheck(kHordeFlags[i]))
          choices.push_back({kHordeButtons[i], formatText("モンスター%d", i + 1), kHordeMonster1 + i});
      }
      choices.push_back({8, "闇へ戻る", kHordeLeave});
      setButtons(choices);
      break;
    }

    case kHordeLeave:
      // The exit button is shown from the start, so the condition for leaving has to be tested
      // here. Once it holds, event() goes straight to the hub without another button.
      if (allFought()) {
        flagOn("mh");
        event(kHub);
      } else {
        playSound("se_arrest.mp3");
        setTextBox2("先にモンスターをなんとかせねばならない!");
      }
      break;

    default: {
      const int monster = code - kHordeMonster1;
      // Guards the array index below: only 0, 1 and 2 name a monster.
      if (monster < 0 || monster >= 3) break;
      // Marked before the battle, because the return to kHorde relies on this flag to leave the
      // button out.
      flagOn(kHordeFlags[monster]);
      BattleStart(getMonster(), kHorde);
      break;
    }
  }
}

// One body serves both men. Trusting runs through steps 4, 5 and 6, attacking through 1 and 2, and
// a win offers the search in step 3. The impostor's spell continues to steps 7 and 8 instead of
// ending at the hub.
void GameScene::cleric(int code) {
  // Relies on the true cleric's codes all lying below 1300. Code 1305, for example, gives entry
  // 1300 and step 5.
  const bool impostor = code >= kFalseCleric;
  const int entry = impostor ? kFalseCleric : kTrueCleric;
  const char* flag = impostor ? "tujiF" : "tujiH";
  const int fight = entry + 1;
  const int won = entry + 2;
  const int search = entry + 3;
  const int trust = entry + 4;
  const int closeEyes = entry + 5;
  const int spell = entry + 6;
  const int burnedFight = entry + 7;  // the impostor's only
  const int burnedWon = entry + 8;
  // Used by both winning scenes to put back the place's picture, fog and quiet after a battle.
  const auto quietAfterFight = [this] {
    setBackSprite(kClericPicture);
    setSubSprite("");
    setParticle("smoker.plist");
    setBGM(0);
  };

  switch (code - entry) {
    case 0:
      if (flagCheck(flag)) {
        setBackSprite(kClericPicture);
        setSubSprite("");
        setParticle("smoker.plist");
        playSound("se_walk0.mp3");
        setTextBox("この辺りには何もないようだ……。");
        setButtons({{8, "闇へ戻る", kHub}});
      } else {
        setBGM(kClericMusic);
        setBackSprite(kClericPicture);
        setSubSprite("s_10.png");
        setParticle("smoker.plist");
        playSound("se_walk0.mp3");
        setTextBox(
            "歩いていると、男が話しかけてきた。^^「私は修行中の聖職者…君の傷を癒してあげよう」^"
            "男は好意的に微笑んでいるが……");
        // Walking away sets no flag, so the man can be met again on the same day.
        setButtons({{1, "お願いします", trust}, {5, "襲撃する", fight}, {8, "立ち去る", kHub}});
      }
      break;

    case 1:
      flagOn(flag);
      BattleStart(impostor ? kFalseClericMonster : kClericMonster, won);
      break;

    case 2:
      quietAfterFight();
      setTextBox(
          "男との死闘に勝利した……。^この闇の中、話しかけてくる側も悪いのだ……。^"
          "誰が善人で誰が悪人かなどわかるはずもない。");
      setButtons({{1, "何か探す", search}, {8, "闇へ戻る", kHub}});
      break;

    case 3:
      // The base is added only to the larger gold find in clericSearch(), so the impostor's large
      // pile is 20 smaller for the same draws.
      clericSearch(impostor ? 30 : 50);
      break;

    case 4:
      // Set as soon as he is trusted, before the outcome is known, so neither the healing nor the
      // burn can be repeated that day.
      flagOn(flag);
      setTextBox("聖職者^「いいでしょう…では目を閉じてください」");
      setButtons({{1, "閉じる", closeEyes}});
      break;

    case 5:
      refreshFade(250, 0);
      setTextBox("聖職者^「よぅし行きますよ……」^^男は呪文を詠唱しはじめた……。");
      setButtons({{5, "頼む", spell}});
      break;

    case 6:
      refreshFade(0, 0);
      if (!impostor) {
        playSound("se_heal.mp3");
        DungeonData::setNowHP(kFullLife);
        refreshAll();
        setTextBox("お前の身体があたたかな光に包まれた！^^聖職者^「それでは私は失礼します、お気をつけて…」");
        setButtons({{5, "感謝する", kHub}});
        break;
      }
      playSound("se_hidan.mp3");
      playSound("se_fire.mp3");
      setBGM(kDreadMusic);
      {
        // The trick is to fight him, not to end the run: the burn leaves at least 1.
        const auto damage =
            static_cast<int>(DungeonData::getMaxHP() * 0.2 + static_cast<double>(randomDraw() % 3) + 1.0);
        // The burn is a fifth of maximum life plus 1 to 3. With a maximum of 100 and a remainder
        // of 2 it is 23; a character with 15 left would drop below zero, and the next line brings
        // life back to 1.
        DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
        if (DungeonData::getNowHP() <= 0) DungeonData::setNowHP(1);
      }
      refreshAll();
      setTextBox("極悪人^「そうれ！　ファイア――ッ!!」^^騙された!お前の身体が炎に包まれたッ！");
      setButtons({{5, "しまった！", burnedFight}});
      break;

    case 7:
      // Steps 7 and 8 belong to the impostor; the test keeps the true cleric's range from entering
      // them.
      if (impostor) BattleStart(kFalseClericMonster, burnedWon);
      break;

    case 8:
      if (!impostor) break;
      quietAfterFight();
      setTextBox(
          "男との死闘に勝利した……。^危ない所だった、人など信用するものではない…。^"
          "同じ手口で何人も犠牲になったのだろう。");
      setButtons({{1, "何か探す", search}, {8, "闇へ戻る", kHub}});
      break;

    default:
      break;
  }
}

// Remainder 1 finds a key, 2 an elixir and 0 gold. All three outcomes end at the same button
// below. The caller's base only affects the large pile of gold.
void GameScene::clericSearch(int base) {
  const long find = randomDraw() % 3;
  if (find == 1) {
    oneKeyGet();
  } else if (find == 2) {
    oneElixorGet();
  } else {
    // The first draw chooses the size of the pile and the second its amount; both are taken before
    // either branch, so each gold find uses the same number of draws.
    const long size = randomDraw();
    const long amount = randomDraw();
    const int day = DungeonData::getDay();
    if (size % 4 != 0) {
      // The small pile, three times in four, is 5 to 14 per day plus 10. On day 6 a remainder of 4
      // gives 9 times 6 plus 10, or 64. The cast widens the product before saturate narrows it.
      const int gold = engine::saturate((amount % 10 + 5) * static_cast<long long>(day) + 10);
      addMoney(gold);
      setTextBox(formatText("そこには偶然、金貨が落ちていた。^^お前は%dG手に入れた……", gold));
    } else {
      // The large pile is 15 to 44 per day plus the base. On day 6 a remainder of 4 gives 114 plus
      // the base: 164 from the true cleric, 144 from the impostor.
      const int gold = engine::saturate((amount % 30 + 15) * static_cast<long long>(day) + base);
      addMoney(gold);
      setTextBox(formatText("そこには偶然、金貨が落ちていた。^それも、かなりの量だ……。^^お前は%dG手に入れた……", gold));
    }
  }
  // One search per win: the only way on is back to the hub.
  setButtons({{8, "闇へ戻る", kHub}});
}
