// SPDX-License-Identifier: MIT
// High and low at the tavern: a fee of ten gold, a stake of one that doubles with every
// right guess against the dealer's face-up card, taken home only by stepping down. From
// a high stake on, the dealer's deck turns against the guess.
#include <array>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"
#include "game/state/StoreKeys.h"

// The scenes of this place, in the order they are defined below.
static void highAndLow(GameScene& g, int code);
static void cardGuess(GameScene& g, bool stronger);

namespace {
// This code and kDealer repeat the values in Tavern.cpp and must stay equal to them, since the two
// files lead into each other by number.
constexpr int kTavernMenu = 1214;
constexpr int kDealer = 1241;
constexpr int kCardRules1 = 1242;
constexpr int kCardRules2 = 1243;
constexpr int kCardRules3 = 1244;
constexpr int kCardFee = 1245;
constexpr int kFirstCard = 1246;
constexpr int kGuessStronger = 1247;
constexpr int kGuessWeaker = 1248;
constexpr int kCardGoOn = 1249;
constexpr int kCardTake = 1250;
constexpr int kCardStrongest = 1251;
constexpr int kCardWoman = 1252;

// Paid once per game and not part of the stake. Three right guesses bring 8 gold, still below the
// fee; the fourth brings 16.
constexpr int kCardFeeGold = 10;
constexpr int kCards = 13;
// From this stake on the dealer's draw is no longer fair.
constexpr int kRiggedStake = 80;
// Two of these twenty remainders each add an extra remark to the choices in kCardGoOn.
constexpr int kBanterDraw = 20;

// The position is the strength: "2" is 0 and the ace 12. Guesses compare these positions, so the
// order must not change.
constexpr std::array<const char*, kCards> kCardNames = {"2", "3",  "4", "5", "6", "7", "8",
                                                        "9", "10", "J", "Q", "K", "A"};

const char* cardName(int card) {
  // The face-up card comes from the store: an edited save must not read past the names.
  return card >= 0 && card < kCards ? kCardNames[static_cast<size_t>(card)] : "";
}

}  // namespace

void addCardScenes(SceneTable& table) {
  table.add({kDealer, kCardRules1, kCardRules2, kCardRules3, kCardFee, kFirstCard, kGuessStronger, kGuessWeaker,
             kCardGoOn, kCardTake, kCardStrongest, kCardWoman},
            &highAndLow);
}

// ---------------------------------------------------------------- stake and card

void setKakekin(int n) { prefs().setInt(storekey::kStake, n); }
// Stake and face-up card live in the store, not in variables, because each scene is a separate
// call and picks up the game from there.
int getKakekin() { return prefs().getInt(storekey::kStake); }
void setCard(int n) { prefs().setInt(storekey::kCard, n); }
int getCard() { return prefs().getInt(storekey::kCard); }

// ---------------------------------------------------------------- high and low

static void highAndLow(GameScene& g, int code) {
  switch (code) {
    case kDealer:
      g.setSubSprite("s_7.png");
      g.playSound("vo_21.mp3");
      g.setTextBox("女？^「ハァイ……わかるわよ。^　ハイ＆ローをやりたいのよね？」");
      g.setButtons({{1, "やる", kCardFee}, {4, "ルールは？", kCardRules1}, {5, "立ち去る", kTavernMenu}});
      break;

    case kCardRules1:
      g.playSound("vo_23.mp3");
      g.setTextBox(
          "女？^「ハイ・ローは古典的なカードゲームわよ。^場に提示されているカードの数よりも^"
          "強いか弱いかを予想する簡単な遊び…」");
      g.setButtons({{5, "続きを", kCardRules2}});
      break;

    case kCardRules2:
      g.playSound("vo_21.mp3");
      g.setTextBox(
          "女？^「参加費は10G…連勝すると賞金が上がるわ。^2、4、8、16G…って具合にね^ただし外したら全部がパァわよ」");
      g.setButtons({{5, "続きを", kCardRules3}});
      break;

    case kCardRules3:
      g.playSound("vo_23.mp3");
      g.setTextBox(
          "女？^「カードの強さは、Aが一番強いわ^続いてK、Q、J、10、9、8…最弱が2ね^どう？　試しにやってみる？」");
      g.setButtons({{1, "やってみる", kCardFee}, {5, "やめとく", kTavernMenu}});
      break;

    case kCardFee:
      // The fee is checked before anything is taken or set, so a refused player keeps both gold
      // and stored stake as they were.
      if (DungeonData::getMoney() < kCardFeeGold) {
        g.refreshAll();
        g.playSound("vo_24.mp3");
        g.deleteTextBox();
        g.setTextBox("女？^「おい金がたんねぇよ。出直してきな…」^^※参加費は10Gです。");
        break;
      }
      g.playSound("vo_23.mp3");
      payMoney(g, kCardFeeGold);
      setKakekin(1);
      g.setTextBox("女？^「10G頂くわ。元を取るために4連勝はしないとね。^裏返しのカードから好きなものを選んでわよ」");
      // All eight cards lead to the same scene, and the card is drawn there. Which one the player
      // picks has no effect.
      g.setButtons("カード1", kFirstCard, "カード2", kFirstCard, "カード3", kFirstCard, "カード4", kFirstCard,
                   "カード5", kFirstCard, "カード6", kFirstCard, "カード7", kFirstCard, "カード8", kFirstCard);
      break;

    case kFirstCard: {
      setKakekin(1);
      g.playSound("se_pera.mp3");
      g.playSound("vo_21.mp3");
      // Gives 0 to 12, a valid position in kCardNames.
      const int first = static_cast<int>(randomDraw() % kCards);
      setCard(first);
      g.setTextBox(formatText(
          "女？^「最初のカードは【 %s 】ね……^次のカードはコレより強い？　弱い？」^（現在の賭金…1G）", cardName(first)));
      g.setButtons({{1, "強い！", kGuessStronger}, {5, "弱い！", kGuessWeaker}});
      break;
    }

    case kGuessStronger:
    case kGuessWeaker:
      cardGuess(g, code == kGuessStronger);
      break;

    case kCardGoOn: {
      // Only shows the stored card and stake again. Both were already updated by the winning
      // guess, so going on must not change them.
      g.playSound("vo_23.mp3");
      const std::string faceUp = formatText("「場のカードは【 %s 】わよ。", cardName(getCard()));
      const std::string stake = formatText("（現在の賭金…%dG）", getKakekin());
      // The face-up piece opens the dealer's 「, so the frame only closes it.
      g.setTextBox(formatText("女？^%s^次のカードはこれより強い？弱い？^%s」", faceUp.c_str(), stake.c_str()));
      // A draw remainder of 0 or 1 adds one of the two remarks; the other eighteen leave just the
      // two guesses.
      const long r = randomDraw() % kBanterDraw;
      std::vector<Choice> choices{{1, "強い！", kGuessStronger}, {5, "弱い！", kGuessWeaker}};
      if (r == 1) choices.push_back({4, "本当に女か？", kCardWoman});
      if (r == 0) choices.push_back({4, "最強は私だ", kCardStrongest});
      g.setButtons(choices);
      break;
    }

    case kCardTake: {
      // The payout and the text below both read the stored stake, so it may be cleared only after
      // them. Once it is zero, running this scene again would pay nothing.
      addMoney(g, getKakekin());
      g.playSound("vo_21.mp3");
      const std::string won = formatText("お前は%dGを勝ち取ったのだ…", getKakekin());
      g.setTextBox(formatText("女？^「そ。またいらっしゃい」^^%s", won.c_str()));
      setKakekin(0);
      g.setButtons({{1, "もう一回", kCardFee}, {5, "立ち去る", kTavernMenu}});
      break;
    }

    case kCardStrongest:
    // Both remarks repeat the card and stake and alter neither, so the game stands where it was.
    case kCardWoman: {
      g.playSound("vo_22.mp3");
      const std::string faceUp = formatText("…場に出ているカードは【 %s 】だ。", cardName(getCard()));
      const std::string stake = formatText("（現在の賭金…%dG）", getKakekin());
      if (code == kCardStrongest) {
        g.setTextBox2(formatText("女？^「……そういうのいいから」^%s^%s", faceUp.c_str(), stake.c_str()));
      } else {
        g.setTextBox2(formatText("女？^「もちろん、そうわよ」^%s^%s", faceUp.c_str(), stake.c_str()));
      }
      break;
    }

    default:
      break;
  }
}

static void cardGuess(GameScene& g, bool stronger) {
  const int card = getCard();
  const int stake = getKakekin();
  int next = static_cast<int>(randomDraw() % kCards);
  // The stake runs 1, 2, 4 and so on, so it passes from 64 to 128 and the seventh right guess is
  // the last one drawn evenly.
  if (stake >= kRiggedStake) {
    // A high stake turns the deck against the guess.
    if (stronger) {
      // The sum runs from 0 to 7, so no card above a 9 comes up and a face-up 9 or better cannot
      // be beaten. Against a 5 (position 3), 10 of the 20 pairs win, where an even draw wins with
      // 9 cards of 13.
      const long a = randomDraw() % 5;
      const long b = randomDraw() % 4;
      next = static_cast<int>(a + b);
    } else {
      // Here the sum runs from 3 to 12, so nothing below a 5 comes up. Against an 8 (position 6),
      // 6 of the 30 pairs are lower, where an even draw has 6 cards of 13.
      const long a = randomDraw() % 6;
      const long b = randomDraw() % 5;
      next = static_cast<int>(a + b + 3);
    }
  }

  // Both comparisons are strict, so an equal card fails either guess and is caught as a draw by
  // the next branch.
  if (stronger ? next > card : next < card) {
    g.playSound("se_coin.mp3");
    g.playSound("se_pera.mp3");
    g.playSound("vo_21.mp3");
    // A stake past the largest int would wrap to a loss of sign: it stops at the top.
    const int doubled = engine::satMul(2, stake);
    setKakekin(doubled);
    g.setTextBox(formatText(
        "女？^「カードは…あら、おめでとう【 %s 】わよ。^続ける？まさか下りたりしないわよね」^現在の賭金……%dG",
        cardName(next), doubled));
    // The card just revealed becomes the face-up card for the next guess.
    setCard(next);
    g.setButtons({{1, "続ける", kCardGoOn}, {8, "下りる", kCardTake}});
  } else if (next == card) {
    g.playSound("se_pera.mp3");
    g.playSound("vo_23.mp3");
    const std::string shown = formatText("「カードは…あら【 %s 】。引き分けね。", cardName(next));
    const std::string kept = formatText("（現在の賭金…%dG）", stake);
    g.setTextBox(formatText("女？^%s^続行よ。次のカードは強い？弱い？」^%s", shown.c_str(), kept.c_str()));
    // A draw leaves stake and card untouched, and the new card equals the stored one, so nothing
    // is written. The buttons lead straight to the next guess, with no chance to step down.
    g.setButtons({{1, "強い！", kGuessStronger}, {5, "弱い！", kGuessWeaker}});
  } else {
    g.playSound("se_pera.mp3");
    g.playSound("vo_22.mp3");
    const std::string shown = formatText("「カードは…あら残念、【 %s 】わよ。", cardName(next));
    g.setTextBox(formatText("女？^%s^あなたの負けね。お金は頂くわ^どうする、もう一度やる？」", shown.c_str()));
    // Neither button reaches kCardTake, which is how the stake is lost. Another game goes through
    // kCardFee, which charges the fee again and sets the stake back to one.
    g.setButtons({{1, "もう一回", kCardFee}, {5, "立ち去る", kTavernMenu}});
  }
}
