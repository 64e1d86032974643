// SPDX-License-Identifier: MIT
// The church, the training ground and the apothecary: three places of the day map
// that trade gold for something. The priest takes offerings that buy nothing and
// flees through a trap door when threatened; the training ground sells a fight with
// a monster of the day; the apothecary sells elixirs, and gives away a poison.
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/places/ChoicePrices.h"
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
#include "game/state/StoreKeys.h"

// The scenes of this place, in the order they are defined below.
static void church(GameScene& g, int code);
static void trainingGround(GameScene& g, int code);
static void apothecary(GameScene& g, int code);

namespace {
// Church.
constexpr int kPriest = 1172;
constexpr int kOfferingPlans = 1173;
constexpr int kOffer10 = 1174;
constexpr int kOffer100 = 1175;
constexpr int kOffer500 = 1176;
constexpr int kWhatIsOffering = 1177;
constexpr int kWhatIsGod = 1178;
constexpr int kPayForAnswer = 1179;
constexpr int kAssault = 1180;
constexpr int kEmptyChurch = 1181;
// Training ground.
constexpr int kTrainingOwner = 1183;
constexpr int kIfIDie = 1184;
constexpr int kTrainingFee = 1185;
constexpr int kTrain = 1186;
constexpr int kAfterTraining = 1187;
// Apothecary.
constexpr int kShopkeeper = 1191;
constexpr int kTakeAwayPrice = 1192;
constexpr int kBuy = 1193;
constexpr int kOnTheSpotPrice = 1194;
constexpr int kDrink = 1195;
constexpr int kShopAgain = 1196;
constexpr int kFreeElixir = 1200;
constexpr int kDecline = 1201;
constexpr int kPoison = 1202;
constexpr int kGoodNight = 1203;

// The priest's line in kWhatIsGod spells out 3000 by hand, so a change here must be made there
// too.
constexpr int kAnswerPrice = 3000;
constexpr int kFullLife = 9999;   // setNowHP clamps it to the maximum

// The priest's trap door: he drops out of the picture and is gone.
constexpr double kFallSeconds = 0.6;
// Negative, because the priest moves downward; the node is removed when the move ends.
constexpr float kFallDistance = -500;

// Five gold per day, so 35 on day 7. The owner's quote and the charge in kTrain both call this, so
// they agree as long as the day stays the same.
int trainingFee() { return engine::satMul(5, DungeonData::getDay()); }
// The division drops the remainder, so the price rises in steps of five days: 25 on days 0 to 4,
// 50 on days 5 to 9, and on day 12 it is 2 * 25 + 25 = 75.
int takeAwayPrice() { return engine::satAdd(engine::satMul(DungeonData::getDay() / 5, 25), 25); }
// The same steps with 20 in place of 25: on day 12 it is 2 * 20 + 20 = 60, against 75 to take
// away.
int onTheSpotPrice() { return engine::satAdd(engine::satMul(DungeonData::getDay() / 5, 20), 20); }

std::vector<Choice> churchMenu() {
  return {{1, "お布施をする", kOfferingPlans},
          {2, "お布施とは？", kWhatIsOffering},
          {3, "神とは？", kWhatIsGod},
          {5, "襲撃する", kAssault},
          {8, "闇に戻る", kHub}};
}

// The kTrainingOwner scene writes out the same three choices itself, so a change to this menu has
// to be repeated there.
std::vector<Choice> trainingMenu() {
  return {{1, "訓練する", kTrainingFee}, {5, "死んだらどうなる", kIfIDie}, {8, "闇に戻る", kHub}};
}

// Only the caption of the first choice varies. Its code stays kTakeAwayPrice, so buying another
// bottle goes through the quote again.
std::vector<Choice> shopMenu(const char* firstLabel = "持ち帰りで") {
  return {{1, firstLabel, kTakeAwayPrice},
          {2, "その場で飲む", kOnTheSpotPrice},
          {5, "無料でよこせ", kFreeElixir},
          {8, "闇に戻る", kHub}};
}
}  // namespace

// Prices belong to the choices that ask for a quote. kBuy and kDrink give no value here, although
// they are the ones that charge, and so does any code of another place.
std::optional<int> apothecaryPrice(int code) {
  if (code == kTakeAwayPrice) return takeAwayPrice();
  if (code == kOnTheSpotPrice) return onTheSpotPrice();
  return std::nullopt;
}

// Each place is registered with its entry code first and its inner codes after it, all bound to
// one handler. That is why every switch below starts with a case for the place itself. A new inner
// code needs an entry here as well as a case.
void addChurchScenes(SceneTable& table) {
  table.addPlace(place::kChurch, {kPriest, kOfferingPlans, kOffer10, kOffer100, kOffer500, kWhatIsOffering, kWhatIsGod,
             kPayForAnswer, kAssault, kEmptyChurch},
            &church);
  table.addPlace(place::kTrainingGround, {kTrainingOwner, kIfIDie, kTrainingFee, kTrain, kAfterTraining}, &trainingGround);
  table.addPlace(place::kApothecary, {kShopkeeper, kTakeAwayPrice, kBuy, kOnTheSpotPrice, kDrink, kShopAgain, kFreeElixir, kDecline,
             kPoison, kGoodNight},
            &apothecary);
}

static void church(GameScene& g, int code) {
  switch (code) {
    case place::kChurch:
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kChurch);
      g.refreshFade(0, 10);
      setScenery(g, "h_3.jpg", "", "smoker.plist");
      // Raised by kAssault. While it is set, the same caption leads to the empty room instead of
      // the priest, and the hub's tune replaces the one set above.
      if (DungeonData::eventFlagCheck(dayflag::kChurchFled)) {
        g.setTextBox("教会がある。");
        g.setBGM(music::kHub);
        g.setButtons({{1, "中へ入る", kEmptyChurch}, {8, "闇に戻る", kHub}});
      } else {
        g.setTextBox(
            "オルガンの調べに導かれて辿り着く。^それは見るからに教会だった。^窓からはほのかな灯りが揺れている。");
        g.setButtons({{1, "中へ入る", kPriest}, {8, "闇に戻る", kHub}});
      }
      break;

    // Besides the way in, this is where the cancel buttons of the plans and of the costly answer
    // lead, so it sets up the priest's picture and the menu anew.
    case kPriest:
      g.playSound("vo_9.mp3");
      g.refreshFade(0, 60);
      g.setSubSprite("s_3.png");
      g.setParticle("");
      g.setTextBox("神父^「……闇に迷いし神の子よ。ようこそ教会へ……」");
      g.setButtons(churchMenu());
      break;

    case kOfferingPlans:
      g.playSound("vo_10.mp3");
      g.setTextBox("神父^「よい心がけです……。^ お布施のプランを選びなさい……。^三つのプランを用意しております……」");
      g.setButtons({{1, "金貨10枚", kOffer10},
                    {2, "金貨100枚", kOffer100},
                    {3, "金貨500枚", kOffer500},
                    {8, "やめる", kPriest}});
      break;

    case kOffer10:
    case kOffer100:
    case kOffer500: {
      // The three plans share one body; the code pressed selects the amount.
      const int amount = code == kOffer10 ? 10 : code == kOffer100 ? 100 : 500;
      // For whole numbers this is the same as having less than the amount: with exactly 100 gold
      // the plan of 100 is accepted, with 99 it is refused.
      if (DungeonData::getMoney() <= amount - 1) {
        // Short of gold the plans stay on offer.
        g.playSound("vo_11.mp3");
        g.setTextBox2(code == kOffer10 ? "神父^「お金が足りませんね……^外で稼いでくるのも一つの手でしょう…」"
                                       : "神父^「おや……お金が足りませんね……。^外で稼いでくるのも一つの手でしょう…」");
        break;
      }
      // The offering buys nothing at all: no blessing follows from it.
      g.playSound("vo_9.mp3");
      g.setTextBox2("神父^「毎度ありがとうございます……。^あなたに神のご加護があらんことを……」");
      // Reached only after the purse has been checked, so the payment is always covered.
      payMoney(g, amount);
      g.setButtons(churchMenu());
      break;
    }

    // Only the text changes here. No buttons are set, so the menu the question was chosen from
    // stays in use.
    case kWhatIsOffering:
      g.playSound("vo_9.mp3");
      g.setTextBox2("神父^「お金を神に支払うことです……。^ そして貴方は神のご加護を得るでしょう…」");
      break;

    case kWhatIsGod:
      g.playSound("vo_9.mp3");
      g.setTextBox2("神父^「素晴らしい質問だと思います……。^ その問いには金貨3000枚でお応えしましょう…」");
      g.setButtons({{1, "支払う", kPayForAnswer}, {5, "やめとく", kPriest}});
      break;

    case kPayForAnswer:
      // Exactly 3000 gold is enough. A refusal goes back to the full menu, unlike the offerings,
      // where the plans stay up.
      if (DungeonData::getMoney() <= kAnswerPrice - 1) {
        g.playSound("vo_11.mp3");
        g.setTextBox2("神父^「おや……お金が足りませんね……。^外で稼いでくるのも一つの手でしょう…」");
        g.setButtons(churchMenu());
        break;
      }
      g.playSound("vo_12.mp3");
      g.setTextBox("神父^「私が神です」");
      payMoney(g, kAnswerPrice);
      g.setButtons({{1, "なるほど……", kPriest}, {5, "襲撃する", kAssault}, {8, "闇に戻る", kHub}});
      break;

    case kAssault:
      g.setBGM(music::kHub);
      g.refreshFade(0, 0);
      g.playSound("se_door.mp3");
      // Set in the same press as the attack, so entering the church afterwards finds it empty even
      // if the player never looks inside now.
      DungeonData::eventFlagOn(dayflag::kChurchFled);
      // The priest's picture is looked up by tag and may be absent; then there is nothing to
      // animate and the rest of the scene goes on as usual.
      if (engine::Node* priest = g.getChildByTag(kSubTag)) {
        // The steps run one after the other: the node falls for 0.6 seconds and then removes
        // itself, so nothing else has to delete it.
        priest->runAction(engine::sequence({engine::moveBy(kFallSeconds, {0, kFallDistance}), engine::removeSelf()}));
      }
      g.forgetSubPicture();
      // The stored picture is reset at once, without waiting for the fall to finish, so the saved
      // run does not lag behind the scene.
      engine::Preferences::shared().setString(storekey::kSubPicture, "");
      g.setTextBox("襲撃しようとした、瞬間だった！^神父の立っていた床が開く――ッ!!^逃走経路……神父は消えてしまった。");
      g.setButtons({{5, "素早い…", kEmptyChurch}});
      break;

    case kEmptyChurch:
      g.refreshFade(0, 0);
      g.setTextBox("誰もいない。そして、特に何もない。");
      g.setButtons({{8, "闇に戻る", kHub}});
      break;

    default:
      break;
  }
}

static void trainingGround(GameScene& g, int code) {
  switch (code) {
    case place::kTrainingGround:
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kTraining);
      g.refreshFade(0, 10);
      setScenery(g, "h_4.jpg", "", "smoker.plist");
      g.setTextBox("目の前に重々しい扉がある。^見てくれは砦のようだが……。^看板を見ると【訓練場】と書かれている。");
      g.setButtons({{1, "中へ入る", kTrainingOwner}, {8, "闇に戻る", kHub}});
      break;

    case kTrainingOwner:
      g.playSound("se_open.mp3");
      g.playSound("vo_3.mp3");
      g.refreshFade(0, 60);
      g.setSubSprite("s_4.png");
      g.setParticle("");
      g.setTextBox(
          "鎧の男^「旅人よ……自分を鍛えたくないか？^ 闇の世界を生き抜くには力がいる。^"
          " 金さえ払えば戦闘相手を用意しよう」");
      g.setButtons({{1, "訓練する", kTrainingFee}, {5, "死んだらどうなる", kIfIDie}, {8, "闇に戻る", kHub}});
      break;

    // Changes the text and leaves the buttons alone, so the question can be followed by either
    // remaining choice of the same menu.
    case kIfIDie:
      g.playSound("vo_4.mp3");
      g.setTextBox2("鎧の男^「死んだらどうなるかだって？^ 死んだら死ぬ。^むしろ他にどうなるっていうんだ……？」");
      break;

    // Nothing is charged at this point. The fee is quoted, and kTrain works it out afresh when the
    // player agrees.
    case kTrainingFee:
      g.playSound("vo_4.mp3");
      g.setTextBox(
          formatText("鎧の男^「こっちも苦労して敵を捕まえたんだ。^金貨 %d 枚いただくがよいか？」", trainingFee()));
      g.setButtons({{1, "いいだろう", kTrain}, {5, "やめておく", kAfterTraining}});
      break;

    case kTrain: {
      const int fee = trainingFee();
      // A purse that holds exactly the fee passes. On refusal the menu is set again, because the
      // buttons on screen are those of the quote.
      if (DungeonData::getMoney() < fee) {
        g.playSound("vo_5.mp3");
        g.setTextBox2("鎧の男^「金が足りん」");
        g.setButtons(trainingMenu());
        break;
      }
      // The fee is paid up front: it is gone whatever the fight brings.
      payMoney(g, fee);
      g.setSubSprite("");
      // The last argument is the code to go on with after the battle, so the fight leads back to
      // the owner and not to the entrance.
      BattleStart(g, getMonster(), kAfterTraining);
      break;
    }

    // Reached after a fight and also by declining the fee. Tune, background and owner are all set
    // again, since kTrain changed the picture before the battle.
    case kAfterTraining:
      g.playSound("vo_3.mp3");
      g.setBGM(music::kTraining);
      g.refreshFade(0, 60);
      setScenery(g, "h_4.jpg", "s_4.png", "");
      g.setTextBox("鎧の男^「ここは訓練場。私はそのオーナーである^闇を生き抜くため、鍛えたくばいつでも来い」");
      g.setButtons(trainingMenu());
      break;

    default:
      break;
  }
}

static void apothecary(GameScene& g, int code) {
  switch (code) {
    case place::kApothecary:
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kApothecary);
      g.refreshFade(0, 10);
      setScenery(g, "h_5.jpg", "", "smoker.plist");
      g.setTextBox("お香のにおいがする。^ハーブか何かを焚いているのだろう。^どうやらこの小屋は薬屋のようだ。");
      g.setButtons({{1, "中へ入る", kShopkeeper}, {8, "闇に戻る", kHub}});
      break;

    case kShopkeeper:
      g.playSound("vo_15.mp3");
      g.playSound("se_door.mp3");
      g.refreshFade(0, 70);
      g.setSubSprite("s_5.png");
      g.setParticle("");
      g.setTextBox("薬屋^「おや……客か。珍しいな…。^まぁ、ここに辿り着いたのも何かの縁だ。^エリクサーを売ってやろう」");
      g.setButtons(shopMenu());
      break;

    case kTakeAwayPrice:
      g.playSound("vo_16.mp3");
      g.setTextBox(formatText("薬屋^「エリクサーか。金貨%d枚で売ろう」", takeAwayPrice()));
      g.setButtons({{1, "購入する", kBuy}, {5, "やめておく", kShopAgain}});
      break;

    // The voice plays whatever the outcome, while the bottle is heard only on a sale. The price is
    // computed again here, as the quote is not stored anywhere.
    case kBuy: {
      g.playSound("vo_17.mp3");
      const int price = takeAwayPrice();
      // A full bag is refused before the purse is looked at.
      if (DungeonData::getElixor() >= DungeonData::kMaxElixir) {
        g.setTextBox("薬屋^「これ以上は持てないようだが？」");
        g.setButtons(shopMenu());
      } else if (DungeonData::getMoney() < price) {
        g.setTextBox("薬屋^「……お財布を確認しろ」");
        g.setButtons(shopMenu());
      } else {
        g.playSound("se_bin.mp3");
        payMoney(g, price);
        // The check for a full bag has already passed, so adding one can reach the limit but not
        // exceed it.
        DungeonData::setElixor(DungeonData::getElixor() + 1);
        g.refreshAll();
        g.setTextBox("薬屋^「……毎度」");
        g.setButtons(shopMenu("もう一本買う"));
      }
      break;
    }

    case kOnTheSpotPrice:
      g.playSound("vo_16.mp3");
      g.setTextBox(
          formatText("薬屋^「この場で飲むなら瓶代は必要ない…。^そうだな、金貨 %d 枚でいいぞ」", onTheSpotPrice()));
      g.setButtons({{1, "飲む", kDrink}, {5, "やめておく", kShopAgain}});
      break;

    // Three outcomes share the menu set at the end. The purse is checked before the blade, so a
    // player short of gold pays nothing and learns nothing about the curse.
    case kDrink: {
      g.playSound("vo_17.mp3");
      const int price = onTheSpotPrice();
      if (DungeonData::getMoney() < price) {
        g.setTextBox("薬屋^「……お財布を確認しろ」");
      } else if (DungeonData::getWeapon() == kCursedBlade) {
        // Paid for and drunk, but the blade takes the cure.
        g.playSound("se_potion.mp3");
        payMoney(g, price);
        g.refreshAll();
        g.setTextBox("薬屋^「……毎度」^^しかしエリクサーの力はムラマサが吸い取った……。");
      } else {
        g.playSound("se_potion.mp3");
        // The constant is far above what is needed on purpose: the clamp turns it into a full heal
        // without reading the maximum first.
        DungeonData::setNowHP(kFullLife);
        payMoney(g, price);
        g.refreshAll();
        g.setTextBox("薬屋^「……毎度」");
      }
      g.setButtons(shopMenu());
      break;
    }

    // Both price quotes lead here when declined. It differs from kShopkeeper in its voice and text
    // and in leaving out the door.
    case kShopAgain:
      g.playSound("vo_15.mp3");
      g.refreshFade(0, 70);
      g.setSubSprite("s_5.png");
      g.setParticle("");
      g.setTextBox("薬屋^「用が済んだら帰るんだな。^まだエリクサーが必要なら話は別だが」");
      g.setButtons(shopMenu());
      break;

    case kFreeElixir:
      g.playSound("vo_16.mp3");
      g.playSound("se_bin.mp3");
      g.setTextBox(
          "薬屋^「ほう？　俺の薬を無料で飲ませろ……と。^ ククッ、いいだろう。……今日は特別だ」^"
          "男は不敵な笑みを浮かべた……。");
      // The free offer can still be turned down here; once drunk, kPoison has a single button and
      // it leads to the death scene.
      g.setButtons({{1, "やっぱいい", kDecline}, {5, "ありがたく飲む", kPoison}});
      break;

    case kDecline:
      g.playSound("vo_17.mp3");
      g.setTextBox("薬屋^「そうか……懸命だな」");
      g.setButtons(shopMenu());
      break;

    case kPoison:
      // The poison leaves life as it is: the run simply ends at the next press.
      g.playSound("se_potion.mp3");
      g.playSound("se_daan.mp3");
      g.refreshFade(250, 0);
      g.setBGM(music::kDread);
      g.setTextBox(
          "お前はエリクサーを一気に飲んだ。^おかしい。目の前がみるみる暗くなる。^"
          "立っていられない……これは、毒…!!^意識が、遠くなっていく。");
      g.setButtons({{5, "卑怯なり…", kGoodNight}});
      break;

    // The run ends here and not in kPoison, so until this press the player's life is unchanged.
    case kGoodNight:
      g.playSound("vo_15.mp3");
      showDeath(g,
                "薬屋^「自分の身体に入れるものくらい吟味しろ。^考えなしに何でも飲んだらそうもなるさ……。^"
                "……高くついたな…… good night……」",
                8, "終わった…");
      break;

    default:
      break;
  }
}
