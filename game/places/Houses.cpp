// SPDX-License-Identifier: MIT
// The three houses of the day map, and the first of them: the hermit who sells his one
// elixir and keeps a pet for thieves. The two dark houses are in HousesEmpty.cpp.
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
static void hermitHouse(GameScene& g, int code);
static void hermitTheft(GameScene& g);

namespace {
// The hermit's house.
constexpr int kHermitMenu = 1401;
constexpr int kHermitKnock = 1402;
constexpr int kAskElixir = 1403;
constexpr int kBuyElixir = 1404;
constexpr int kDrinkElixir = 1405;
constexpr int kKeepElixir = 1406;
constexpr int kChat = 1407;
constexpr int kSneakIn = 1408;
constexpr int kSteal = 1409;
constexpr int kPetFight = 1415;
constexpr int kHermitFled = 1416;

constexpr int kPetMonster = 69;
// Gold for the elixir, multiplied by the current day in elixirPrice: 39 on day 1, 117 on day 3.
constexpr int kElixirPricePerDay = 39;
// With luck 0 the draws 0 to 39 are noticed, 40 in 100; each point of luck takes one draw away,
// and from luck 40 on no draw is low enough.
constexpr int kNoticedBelow = 40;  // draw % 100 + luck
constexpr int kFindGoldOdds = 4;   // one quiet theft in four finds gold
constexpr int kGoldPerDay = 15;    // draw % 15, times the day
constexpr float kTheftWait = 2.0f;
constexpr int kFullLife = 9999;  // setNowHP clamps it to the maximum


constexpr const char* kHermitPicture = "h_8.jpg";
constexpr const char* kHermitFace = "s_11.png";
constexpr const char* kSmoke = "smoker.plist";

// Worked out again at each call instead of being stored. The quote, the check and the payment
// agree because the day does not change between those scenes. satMul keeps a very large day from
// overflowing the product.
int elixirPrice() { return engine::satMul(kElixirPricePerDay, DungeonData::getDay()); }
}  // namespace

// Puts the entry code and the inner codes of the house under one handler, which tells them apart
// in its switch. A new scene needs its code in this list as well as a case below.
void addHouseScenes(SceneTable& table) {
  table.addPlace(place::kHermit, {kHermitMenu, kHermitKnock, kAskElixir, kBuyElixir, kDrinkElixir, kKeepElixir, kChat, kSneakIn,
             kSteal, kPetFight, kHermitFled},
            &hermitHouse);
}

static void hermitHouse(GameScene& g, int code) {
  // Shared by the knock and by the return to the talk, so both offer the same choices. Replies
  // shown with setTextBox2 set no buttons of their own and rely on these staying up.
  const auto hermitMenu = [&g] {
    g.setButtons({{1, "エリクサーをくれ", kAskElixir}, {2, "雑談する", kChat}, {8, "闇へ戻る", kHub}});
  };

  switch (code) {
    case place::kHermit:
      setScenery(g, kHermitPicture, "", kSmoke);
      g.setBGM(music::kHouse);
      g.playSound("se_walk0.mp3");
      g.setTextBox("そこには民家があった。^窓からは橙色の灯りがこぼれている。^あまり生活感のない家だが……。");
      // Once the pet has been fought there is nobody to knock for: the only way in leads straight
      // to the ransacked room, which sets the same flag again without further effect.
      if (DungeonData::eventFlagCheck(dayflag::kHermitGone)) {
        g.setButtons({{1, "中に入る", kHermitFled}, {8, "闇へ戻る", kHub}});
      } else {
        g.setButtons({{1, "ノックする", kHermitKnock}, {2, "忍び込む", kSneakIn}, {8, "闇へ戻る", kHub}});
      }
      break;

    // The talk resumes here after refusing, drinking or packing the elixir, so the text does not
    // mention the door again.
    case kHermitMenu:
      g.setSubSprite(kHermitFace);
      g.refreshFade(0, 40);
      g.playSound("vo_15.mp3");
      g.setTextBox("男^「…何か用か？」");
      hermitMenu();
      break;

    case kHermitKnock:
      g.playSound("se_knockopen.mp3");
      g.setSubSprite(kHermitFace);
      g.refreshFade(0, 40);
      g.setTextBox("ノックをすると、中から男が出てきた。^^男^「………………何か用か？」");
      hermitMenu();
      break;

    case kAskElixir:
      // The flag is set at the purchase, so asking a second time ends here and no price is quoted.
      if (DungeonData::eventFlagCheck(dayflag::kHermitElixir)) {
        g.playSound("vo_17.mp3");
        g.setTextBox2("男^「もう無いぞ……」");
        break;
      }
      g.playSound("vo_16.mp3");
      g.setTextBox(
          formatText("男^「1本ある。自分用だがどうしてもと言うなら^売ってやらんこともない。^…………ただし金貨%d枚だ」",
                     elixirPrice()));
      g.setButtons({{1, "買う", kBuyElixir}, {5, "買わない", kHermitMenu}});
      break;

    case kBuyElixir:
      // Holding exactly the price is enough: on day 2, 78 gold buys the elixir and 77 does not.
      // This differs from the kind man's answers, which need more than their price.
      if (DungeonData::getMoney() < elixirPrice()) {
        g.playSound("vo_17.mp3");
        g.setTextBox2("男^「金が足りないな……」");
        break;
      }
      // The sale is marked here, but the elixir is not yet counted in the bag; only kKeepElixir
      // adds it. Until one of the two buttons has worked, it exists just as this choice.
      DungeonData::eventFlagOn(dayflag::kHermitElixir);
      g.playSound("vo_15.mp3");
      payMoney(g, elixirPrice());
      g.setTextBox("男^「……ほらエリクサーだ」^^男からエリクサーを受け取った。");
      g.setButtons({{1, "ここで飲む", kDrinkElixir}, {5, "持って帰る", kKeepElixir}});
      break;

    case kDrinkElixir:
      g.playSound("se_potion.mp3");
      g.setTextBox("男の見ている目の前で喉を鳴らす。^お前はエリクサーを飲み干した。^……体力が全回復したのだ。");
      // The bag count stays untouched, because this elixir never went into it. The life is set
      // before refreshAll so that the refresh works with the new value.
      DungeonData::setNowHP(kFullLife);
      g.refreshAll();
      g.setButtons({{5, "次へ", kHermitMenu}});
      break;

    case kKeepElixir:
      g.playSound("se_soubi.mp3");
      // With a full bag the elixir stays in hand: the buttons keep "ここで飲む".
      if (DungeonData::getElixor() >= DungeonData::kMaxElixir) {
        g.setTextBox2("これ以上持てないようだ……。");
        break;
      }
      g.setTextBox("エリクサーを1本手に入れた。");
      DungeonData::setElixor(DungeonData::getElixor() + 1);
      g.refreshAll();
      g.setButtons({{5, "次へ", kHermitMenu}});
      break;

    case kChat: {
      g.playSound("vo_15.mp3");
      // The remainder is 0, 1 or 2, and the last branch takes the 0.
      const long topic = randomDraw() % 3;
      if (topic == 2) {
        g.setTextBox2("男^「会った事があるか？^……いや、初対面だと思うが……」");
      } else if (topic == 1) {
        g.setTextBox2(
            "男^「生きるためならなんでもすべきさ。^それは善悪での問題ではないからな。^いわば……自然の摂理だ」");
      } else {
        g.setTextBox2("男^「変な気は起こすなよ。見ての通り俺は強い。^……死ぬことになるだろうな」");
      }
      break;
    }

    case kSneakIn:
      g.refreshFade(100, 0);
      g.playSound("se_sinobi.mp3");
      g.setBGM(music::kQuiet);
      g.setTextBox("お前は民家に忍び込んだ……。^中には男がいるようだ……。^気づかれたら戦闘は免れまい……。");
      // These two buttons also serve the quiet outcomes of hermitTheft, which set none themselves.
      g.setButtons({{1, "盗む", kSteal}, {8, "外へ出る", kHub}});
      break;

    case kSteal:
      hermitTheft(g);
      break;

    case kPetFight:
      g.setSubSprite("");
      // The last argument is the scene that follows the battle. The house is marked as abandoned
      // there and not here, so starting the fight alone does not change the entry scene.
      BattleStart(g, kPetMonster, kHermitFled);
      break;

    case kHermitFled:
      DungeonData::eventFlagOn(dayflag::kHermitGone);
      g.setBackSprite(kHermitPicture);
      g.refreshFade(100, 0);
      g.setBGM(music::kQuiet);
      g.setTextBox(
          "男はいなくなっていた…。^ペットを犠牲にして逃げ出したようだ。^部屋のいたるところが荒れている。^"
          "おそらくこの家には何も残っていない。");
      g.setButtons({{8, "闇へ戻る", kHub}});
      break;

    default:
      break;
  }
}

static void hermitTheft(GameScene& g) {
  // With luck 5 a draw of 34 gives 39 and is noticed, while 35 gives 40 and passes.
  const long noticed = randomDraw() % 100 + DungeonData::getLuk();
  if (noticed >= kNoticedBelow) {
    // Unnoticed: the buttons of the sneaking scene come back after the wait, so the
    // player may try again as often as he likes.
    g.playSound("se_stalk.mp3");
    g.buttonWait(kTheftWait);
    // A second draw, independent of the first: only a remainder of 0 goes on to the gold.
    if (randomDraw() % kFindGoldOdds != 0) {
      g.setTextBox2("……何も見つからなかった……。");
      return;
    }
    // The remainder is taken first and gives 0 to 14; the day is widened before the
    // multiplication, so the product is formed in long long and then saturated to int. A remainder
    // of 14 on day 3 gives 42 gold.
    const int gold = engine::saturate(randomDraw() % kGoldPerDay * static_cast<long long>(DungeonData::getDay()));
    g.setTextBox(formatText("……金貨を%d枚見つけた……。", gold));
    addMoney(g, gold);
    return;
  }
  g.playSound("se_arrest.mp3");
  g.setSubSprite(kHermitFace);
  g.refreshFade(0, 130);
  g.setBGM(music::kDread);
  g.setTextBox("男^「くせ者め、何をしているか――ッ！^絶対に許さないぞ、行け！サイ！」^殺気！家の奥から何かが来る――ッ！");
  // The only button leads to the fight, so a noticed thief cannot return to the darkness from
  // here.
  g.setButtons({{5, "まずい！", kPetFight}});
}
