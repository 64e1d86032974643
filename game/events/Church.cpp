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
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"

namespace {
// Church.
constexpr int kChurch = 1171;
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
constexpr int kTrainingGate = 1182;
constexpr int kTrainingOwner = 1183;
constexpr int kIfIDie = 1184;
constexpr int kTrainingFee = 1185;
constexpr int kTrain = 1186;
constexpr int kAfterTraining = 1187;
// Apothecary.
constexpr int kShopHut = 1190;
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

// Raised by the assault and tested at the church door, which then leads to the empty church
// instead of the priest.
constexpr const char* kFledFlag = "charch";
constexpr int kAnswerPrice = 3000;
constexpr int kCursedBlade = 60;  // "★妖刀ムラマサ" drinks the elixir itself
constexpr int kFullLife = 9999;   // setNowHP clamps it to the maximum
constexpr int kDreadMusic = 99;

// The priest's trap door: he drops out of the picture and is gone.
constexpr int kSubTag = 9708;
constexpr double kFallSeconds = 0.6;
// Negative, because the move is downward.
constexpr float kFallDistance = -500;

// Five gold per day, so 60 on day 12. Saturating keeps a huge day from wrapping the fee to a
// negative number, which any purse would cover.
int trainingFee() { return engine::satMul(5, DungeonData::getDay()); }
// The price climbs in steps of five days because the division drops the remainder: 25 on days 0 to
// 4, 50 on days 5 to 9, and on day 12 it is 2 * 25 + 25 = 75.
int takeAwayPrice() { return engine::satAdd(engine::satMul(DungeonData::getDay() / 5, 25), 25); }
// The same steps at 20 gold each: on day 12 it is 2 * 20 + 20 = 60, against 75 for a bottle to
// take away.
int onTheSpotPrice() { return engine::satAdd(engine::satMul(DungeonData::getDay() / 5, 20), 20); }

// The priest's standing choices, put back after an offering and after a question that could not be
// paid for.
std::vector<Choice> churchMenu() {
  return {{1, "お布施をする", kOfferingPlans},
          {2, "お布施とは？", kWhatIsOffering},
          {3, "神とは？", kWhatIsGod},
          {5, "襲撃する", kAssault},
          {8, "闇に戻る", kHub}};
}

// Offered again after a refusal for lack of gold and after a fight, with the same choices as on
// first meeting the owner.
std::vector<Choice> trainingMenu() {
  return {{1, "訓練する", kTrainingFee}, {5, "死んだらどうなる", kIfIDie}, {8, "闇に戻る", kHub}};
}

// Only the wording of the first choice can vary; it leads to the take-away price in either case. A
// successful purchase passes a label that offers another bottle.
std::vector<Choice> shopMenu(const char* firstLabel = "持ち帰りで") {
  return {{1, firstLabel, kTakeAwayPrice},
          {2, "その場で飲む", kOnTheSpotPrice},
          {5, "無料でよこせ", kFreeElixir},
          {8, "闇に戻る", kHub}};
}
}  // namespace

void GameScene::addChurchScenes(SceneTable& table) {
  // Three handlers share this registration, one for each place. A code must be listed with the
  // handler whose switch has a case for it; the others would fall into their default and draw
  // nothing.
  table.add({kChurch, kPriest, kOfferingPlans, kOffer10, kOffer100, kOffer500, kWhatIsOffering, kWhatIsGod,
             kPayForAnswer, kAssault, kEmptyChurch},
            &GameScene::church);
  table.add({kTrainingGate, kTrainingOwner, kIfIDie, kTrainingFee, kTrain, kAfterTraining}, &GameScene::trainingGround);
  table.add({kShopHut, kShopkeeper, kTakeAwayPrice, kBuy, kOnTheSpotPrice, kDrink, kShopAgain, kFreeElixir, kDecline,
             kPoison, kGoodNight},
            &GameScene::apothecary);
}

void GameScene::church(int code) {
  switch (code) {
    case kChurch:
      playSound("se_walk0.mp3");
      setBGM(5);
      refreshFade(0, 10);
      setBackSprite("h_3.jpg");
      setSubSprite("");
      setParticle("smoker.plist");
      // The door looks the same either way, but once the flag is up the music is turned off again
      // and the way in leads to kEmptyChurch, so the priest is not met from here.
      if (flagCheck(kFledFlag)) {
        setTextBox("教会がある。");
        setBGM(0);
        setButtons({{1, "中へ入る", kEmptyChurch}, {8, "闇に戻る", kHub}});
      } else {
        setTextBox("オルガンの調べに導かれて辿り着く。^それは見るからに教会だった。^窓からはほのかな灯りが揺れている。");
        setButtons({{1, "中へ入る", kPriest}, {8, "闇に戻る", kHub}});
      }
      break;

    // Also the target when an offering is called off and after the paid answer, so the greeting
    // and the priest's picture are set up afresh each time.
    case kPriest:
      playSound("vo_9.mp3");
      refreshFade(0, 60);
      setSubSprite("s_3.png");
      setParticle("");
      setTextBox("神父^「……闇に迷いし神の子よ。ようこそ教会へ……」");
      setButtons(churchMenu());
      break;

    case kOfferingPlans:
      playSound("vo_10.mp3");
      setTextBox("神父^「よい心がけです……。^ お布施のプランを選びなさい……。^三つのプランを用意しております……」");
      setButtons(
          {{1, "金貨10枚", kOffer10}, {2, "金貨100枚", kOffer100}, {3, "金貨500枚", kOffer500}, {8, "やめる", kPriest}});
      break;

    case kOffer10:
    case kOffer100:
    case kOffer500: {
      // The three plans differ only in the amount, which is recovered from the code. A new plan
      // needs its own case label and its own branch here, or it would be charged as 500.
      const int amount = code == kOffer10 ? 10 : code == kOffer100 ? 100 : 500;
      // The same test as money < amount: exactly 10 gold pays the smallest plan, 9 gold does not.
      if (DungeonData::getMoney() <= amount - 1) {
        // Short of gold the plans stay on offer.
        playSound("vo_11.mp3");
        setTextBox2(code == kOffer10 ? "神父^「お金が足りませんね……^外で稼いでくるのも一つの手でしょう…」"
                                     : "神父^「おや……お金が足りませんね……。^外で稼いでくるのも一つの手でしょう…」");
        break;
      }
      // The offering buys nothing at all: no blessing follows from it.
      playSound("vo_9.mp3");
      setTextBox2("神父^「毎度ありがとうございます……。^あなたに神のご加護があらんことを……」");
      payMoney(amount);
      setButtons(churchMenu());
      break;
    }

    case kWhatIsOffering:
      playSound("vo_9.mp3");
      // No buttons are set, so the church menu the question was asked from stays in place below
      // the answer.
      setTextBox2("神父^「お金を神に支払うことです……。^ そして貴方は神のご加護を得るでしょう…」");
      break;

    case kWhatIsGod:
      playSound("vo_9.mp3");
      setTextBox2("神父^「素晴らしい質問だと思います……。^ その問いには金貨3000枚でお応えしましょう…」");
      // The question only names the price. Gold changes hands in kPayForAnswer, which checks the
      // purse for itself.
      setButtons({{1, "支払う", kPayForAnswer}, {5, "やめとく", kPriest}});
      break;

    case kPayForAnswer:
      // Exactly 3000 gold is enough; with 2999 the answer is refused, nothing is taken and the
      // menu returns.
      if (DungeonData::getMoney() <= kAnswerPrice - 1) {
        playSound("vo_11.mp3");
        setTextBox2("神父^「おや……お金が足りませんね……。^外で稼いでくるのも一つの手でしょう…」");
        setButtons(churchMenu());
        break;
      }
      playSound("vo_12.mp3");
      setTextBox("神父^「私が神です」");
      payMoney(kAnswerPrice);
      setButtons({{1, "なるほど……", kPriest}, {5, "襲撃する", kAssault}, {8, "闇に戻る", kHub}});
      break;

    case kAssault:
      setBGM(0);
      refreshFade(0, 0);
      playSound("se_door.mp3");
      // The flag is raised as soon as the assault begins, so from now on the church door finds him
      // gone.
      flagOn(kFledFlag);
      // The picture may not be on screen, in which case only the fall is skipped and the scene
      // goes on.
      if (engine::Node* priest = getChildByTag(kSubTag)) {
        // The steps run one after the other: he falls for 0.6 seconds and only then is the node
        // removed. The other way round there would be nothing left to see falling.
        priest->runAction(engine::sequence({engine::moveBy(kFallSeconds, {0, kFallDistance}), engine::removeSelf()}));
      }
      // The remembered picture is emptied by hand here, while the node itself has to stay until
      // its fall is over.
      subPictureFile.clear();
      engine::Preferences::shared().setString("S_BACK", "");
      setTextBox("襲撃しようとした、瞬間だった！^神父の立っていた床が開く――ッ!!^逃走経路……神父は消えてしまった。");
      setButtons({{5, "素早い…", kEmptyChurch}});
      break;

    // Reached both right after the assault and through the door on a later visit. The only way on
    // is back to the hub.
    case kEmptyChurch:
      refreshFade(0, 0);
      setTextBox("誰もいない。そして、特に何もない。");
      setButtons({{8, "闇に戻る", kHub}});
      break;

    default:
      break;
  }
}

void GameScene::trainingGround(int code) {
  switch (code) {
    case kTrainingGate:
      playSound("se_walk0.mp3");
      setBGM(6);
      refreshFade(0, 10);
      setBackSprite("h_4.jpg");
      setSubSprite("");
      setParticle("smoker.plist");
      setTextBox("目の前に重々しい扉がある。^見てくれは砦のようだが……。^看板を見ると【訓練場】と書かれている。");
      setButtons({{1, "中へ入る", kTrainingOwner}, {8, "闇に戻る", kHub}});
      break;

    // Sets the owner's picture and takes the gate's particles away; nothing is charged for coming
    // in.
    case kTrainingOwner:
      playSound("se_open.mp3");
      playSound("vo_3.mp3");
      refreshFade(0, 60);
      setSubSprite("s_4.png");
      setParticle("");
      setTextBox(
          "鎧の男^「旅人よ……自分を鍛えたくないか？^ 闇の世界を生き抜くには力がいる。^"
          " 金さえ払えば戦闘相手を用意しよう」");
      setButtons({{1, "訓練する", kTrainingFee}, {5, "死んだらどうなる", kIfIDie}, {8, "闇に戻る", kHub}});
      break;

    case kIfIDie:
      playSound("vo_4.mp3");
      // Only the text changes. The training choices stay, so the player can go on to ask for the
      // fee.
      setTextBox2("鎧の男^「死んだらどうなるかだって？^ 死んだら死ぬ。^むしろ他にどうなるっていうんだ……？」");
      break;

    // The fee is only quoted here. kTrain works it out again from the day, so both figures agree
    // as long as the day stays the same between the two scenes.
    case kTrainingFee:
      playSound("vo_4.mp3");
      setTextBox(formatText("鎧の男^「こっちも苦労して敵を捕まえたんだ。^金貨 %d 枚いただくがよいか？」", trainingFee()));
      setButtons({{1, "いいだろう", kTrain}, {5, "やめておく", kAfterTraining}});
      break;

    case kTrain: {
      // Held in a local so that the check and the payment use one and the same amount.
      const int fee = trainingFee();
      // A purse holding exactly the fee passes. On refusal nothing is paid and no fight starts.
      if (DungeonData::getMoney() < fee) {
        playSound("vo_5.mp3");
        setTextBox2("鎧の男^「金が足りん」");
        setButtons(trainingMenu());
        break;
      }
      // The fee is paid up front: it is gone whatever the fight brings.
      payMoney(fee);
      setSubSprite("");
      // The owner's picture has been cleared before the fight begins, and kAfterTraining is passed
      // as the code to continue with.
      BattleStart(getMonster(), kAfterTraining);
      break;
    }

    // Entered after a fight as well as from declining the fee, so it sets music, background,
    // picture and particles itself instead of relying on what was there before.
    case kAfterTraining:
      playSound("vo_3.mp3");
      setBGM(6);
      refreshFade(0, 60);
      setBackSprite("h_4.jpg");
      setSubSprite("s_4.png");
      setParticle("");
      setTextBox("鎧の男^「ここは訓練場。私はそのオーナーである^闇を生き抜くため、鍛えたくばいつでも来い」");
      setButtons(trainingMenu());
      break;

    default:
      break;
  }
}

void GameScene::apothecary(int code) {
  switch (code) {
    case kShopHut:
      playSound("se_walk0.mp3");
      setBGM(7);
      refreshFade(0, 10);
      setBackSprite("h_5.jpg");
      setSubSprite("");
      setParticle("smoker.plist");
      setTextBox("お香のにおいがする。^ハーブか何かを焚いているのだろう。^どうやらこの小屋は薬屋のようだ。");
      setButtons({{1, "中へ入る", kShopkeeper}, {8, "闇に戻る", kHub}});
      break;

    // The first meeting, with the sound of the door. Later returns to the counter go through
    // kShopAgain, which leaves that sound out.
    case kShopkeeper:
      playSound("vo_15.mp3");
      playSound("se_door.mp3");
      refreshFade(0, 70);
      setSubSprite("s_5.png");
      setParticle("");
      setTextBox("薬屋^「おや……客か。珍しいな…。^まぁ、ここに辿り着いたのも何かの縁だ。^エリクサーを売ってやろう」");
      setButtons(shopMenu());
      break;

    case kTakeAwayPrice:
      playSound("vo_16.mp3");
      setTextBox(formatText("薬屋^「エリクサーか。金貨%d枚で売ろう」", takeAwayPrice()));
      // Nothing is sold yet; declining leads to kShopAgain, where the full menu is offered once
      // more.
      setButtons({{1, "購入する", kBuy}, {5, "やめておく", kShopAgain}});
      break;

    case kBuy: {
      playSound("vo_17.mp3");
      // Worked out anew by the same function that made the quote, so the two match while the day
      // is unchanged.
      const int price = takeAwayPrice();
      // A full bag is refused before the purse is looked at.
      if (DungeonData::getElixor() >= DungeonData::kMaxElixir) {
        setTextBox("薬屋^「これ以上は持てないようだが？」");
        setButtons(shopMenu());
      } else if (DungeonData::getMoney() < price) {
        setTextBox("薬屋^「……お財布を確認しろ」");
        setButtons(shopMenu());
      } else {
        playSound("se_bin.mp3");
        payMoney(price);
        // The stock was found below the cap above, so adding one can at most reach it. Payment and
        // bottle belong to the same branch: neither happens without the other.
        DungeonData::setElixor(DungeonData::getElixor() + 1);
        refreshAll();
        setTextBox("薬屋^「……毎度」");
        setButtons(shopMenu("もう一本買う"));
      }
      break;
    }

    case kOnTheSpotPrice:
      playSound("vo_16.mp3");
      setTextBox(formatText("薬屋^「この場で飲むなら瓶代は必要ない…。^そうだな、金貨 %d 枚でいいぞ」", onTheSpotPrice()));
      setButtons({{1, "飲む", kDrink}, {5, "やめておく", kShopAgain}});
      break;

    // The elixir drunk here never enters the bag: the stock is neither checked nor changed, so a
    // full bag is no obstacle. The purse is tested first, then the weapon.
    case kDrink: {
      playSound("vo_17.mp3");
      const int price = onTheSpotPrice();
      if (DungeonData::getMoney() < price) {
        setTextBox("薬屋^「……お財布を確認しろ」");
      } else if (DungeonData::getWeapon() == kCursedBlade) {
        // Paid for and drunk, but the blade takes the cure.
        playSound("se_potion.mp3");
        // Life is left alone in this branch, though the price is the same as for a drink that
        // heals.
        payMoney(price);
        refreshAll();
        setTextBox("薬屋^「……毎度」^^しかしエリクサーの力はムラマサが吸い取った……。");
      } else {
        playSound("se_potion.mp3");
        DungeonData::setNowHP(kFullLife);
        payMoney(price);
        refreshAll();
        setTextBox("薬屋^「……毎度」");
      }
      // Shared by all three outcomes, so a refused customer gets the same menu as a served one.
      setButtons(shopMenu());
      break;
    }

    // The place both price offers return to when declined. The shopkeeper's picture is set again,
    // so the scene does not depend on where it was entered from.
    case kShopAgain:
      playSound("vo_15.mp3");
      refreshFade(0, 70);
      setSubSprite("s_5.png");
      setParticle("");
      setTextBox("薬屋^「用が済んだら帰るんだな。^まだエリクサーが必要なら話は別だが」");
      setButtons(shopMenu());
      break;

    // Asking costs nothing and changes neither gold nor stock. The outcome hangs on the next
    // choice: declining returns to the menu, drinking leads to the poison.
    case kFreeElixir:
      playSound("vo_16.mp3");
      playSound("se_bin.mp3");
      setTextBox(
          "薬屋^「ほう？　俺の薬を無料で飲ませろ……と。^ ククッ、いいだろう。……今日は特別だ」^"
          "男は不敵な笑みを浮かべた……。");
      setButtons({{1, "やっぱいい", kDecline}, {5, "ありがたく飲む", kPoison}});
      break;

    case kDecline:
      playSound("vo_17.mp3");
      setTextBox("薬屋^「そうか……懸命だな」");
      setButtons(shopMenu());
      break;

    case kPoison:
      // The poison leaves life as it is: the run simply ends at the next press.
      playSound("se_potion.mp3");
      playSound("se_daan.mp3");
      refreshFade(250, 0);
      setBGM(kDreadMusic);
      setTextBox(
          "お前はエリクサーを一気に飲んだ。^おかしい。目の前がみるみる暗くなる。^"
          "立っていられない……これは、毒…!!^意識が、遠くなっていく。");
      // The only button, so once the cup is emptied there is no way back to the shop.
      setButtons({{5, "卑怯なり…", kGoodNight}});
      break;

    case kGoodNight:
      playSound("vo_15.mp3");
      setTextBox(
          "薬屋^「自分の身体に入れるものくらい吟味しろ。^考えなしに何でも飲んだらそうもなるさ……。^"
          "……高くついたな…… good night……」");
      // kGameOver has no entry in the scene table; event() catches it before the lookup and calls
      // gameover().
      setButtons({{8, "終わった…", kGameOver}});
      break;

    default:
      break;
  }
}
