// SPDX-License-Identifier: MIT
// The tavern and its games: a drink that heals once a day, the revolver game against a
// stranger (all gold doubled, or the end of the run) and high and low against a dealer,
// whose stake doubles with every right guess. Every diversion the player survives ends
// at the tavern menu.

#include "engine/Actions.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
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
#include "game/state/Store.h"

// The scenes of this place, in the order they are defined below.
static void tavernMenu(GameScene& g);
static void tavern(GameScene& g, int code);
static void revolver(GameScene& g, int code);
static void revolverPull(GameScene& g, int code, int chambers, bool player, const char* missText,
                         const char* missLabel);

namespace {
// Codes of the tavern's scenes. The spins and pulls of the revolver take 1220 to 1231, between
// kRevolverLoad and kRevolverWon, and are listed only in the two tables below.
constexpr int kEnter = 1211;
constexpr int kDrinkOrder = 1212;
constexpr int kDrink = 1213;
constexpr int kTavernMenu = 1214;
constexpr int kStranger = 1215;
constexpr int kRevolverRules = 1216;
constexpr int kRevolverConfirm = 1217;
constexpr int kRevolverYes = 1218;
constexpr int kRevolverLoad = 1219;
constexpr int kRevolverWon = 1240;
// The high and low scenes are registered and handled in TavernCards.cpp, which defines this value
// again for itself. Change both together, or the menu button loses its target.
constexpr int kDealer = 1241;

// Share of the maximum HP that one drink adds.
constexpr double kDrinkHeal = 0.75;
constexpr float kSpinSeconds = 0.5F;
// A sixth of a full turn, so each spin moves a six-chamber cylinder on by one chamber.
constexpr float kSpinDegrees = 60;

// The revolver after "はい": each scene that turns the cylinder, then a pull.
struct Spin {
  int code;
  const char* text;
  const char* label;
};
// Every spin has an even code, and the pull that belongs to it has the next odd one. The button is
// built as code + 1, so a new row here needs its partner in kPulls.
constexpr Spin kSpins[] = {
    {1220, "お前は人差し指に神経を集中させた。^確率は、６分の１――。", "引き金を引く"},
    {1222, "男^「やれる…やれるぞ私…。^ ここまで闇の世界を生きてきのだし！」", "待つ"},
    {1224, "男^「出る……私にはわかる！^ 弾は出る！弾は、出る――ッ！」", "引き金を引く"},
    {1226, "男^「やれる…やれるぞ私…。^ まだ確率的にそこまででないのだ！」", "待つ"},
    {1228, "男^「出ろォォォ！ ^出てくれェェェ弾ァァアァ！」^確率は……２分の１……ッ！", "引き金を引く"},
    {1230, "男^「と、思うでしょ……！？ ^でも出ない。でも出ないんだナァ！」", "待つ"},
};

// A pull: the chambers before it (a hit when the draw modulo them is 0), whose turn it
// is, and what is shown when the chamber is empty.
struct Pull {
  int code;
  // Counts the chambers not yet tried, including the one about to be fired.
  int chambers;
  bool player;
  const char* missText;
  const char* missLabel;
};
// The turns alternate, starting with the player, while the chambers fall from 6 to 1. With even
// draws each pull carries one sixth of the whole risk: the second fires with 5/6 x 1/5 = 1/6. The
// player holds the pulls at 6, 4 and 2 chambers and so loses three games in six.
constexpr Pull kPulls[] = {
    {1221, 6, true, "（※ふぅ！　不発だった……！）^^男^「そんな……私の番か……ッ」", "そうだ"},
    {1223, 5, false, "男^「ヌフ…ヌフフフフ！ ^ホホ……ホホホホホ！^ さぁ君の番だ…君の番だぞ次は！」", "構える"},
    {1225, 4, true, "（※ふぅ！　不発だった……！）^^男^「そんな……また私の番かッ」", "そうだ"},
    {1227, 3, false, "男^「フォホ！ ^フォホォォォォォ！^ さぁ今度こそ君の番だ…次は出るッ！」", "構える"},
    {1229, 2, true, "（※ふぅ！　不発だった……！）^^男^「あれ……え？　あと何発？」", "あと１発だ…"},
    {1231, 1, false, "", ""},  // the last chamber always fires
};

}  // namespace

// Registers the tavern and revolver codes. The spin and pull codes come straight from the tables,
// so a new row is registered without a change here.
void addTavernScenes(SceneTable& table) {
  table.addPlace(place::kTavern, {kEnter, kDrinkOrder, kDrink, kTavernMenu}, &tavern);
  table.add({kStranger, kRevolverRules, kRevolverConfirm, kRevolverYes, kRevolverLoad, kRevolverWon}, &revolver);
  for (const Spin& spin : kSpins) table.add(spin.code, &revolver);
  for (const Pull& pull : kPulls) table.add(pull.code, &revolver);
}

// ---------------------------------------------------------------- the tavern and the drink

static void tavernMenu(GameScene& g) {
  // Shared by the entrance, the menu scene and the won revolver game, so the same four choices
  // follow each of them.
  g.setButtons({{1, "一杯もらう", kDrinkOrder},
                {5, "ルーレット", kStranger},
                {6, "ハイ＆ロー", kDealer},
                {8, "闇に戻る", kHub}});
}

static void tavern(GameScene& g, int code) {
  switch (code) {
    case place::kTavern:
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kTavern);
      g.refreshFade(60, 0);
      setScenery(g, "h_6.jpg", "", "smoker.plist");
      g.setTextBox(
          "微かに酒の香りがする。^酒樽が並んでいることから酒場で間違いない。^静かではあるが、中には何人もいるようだ。");
      g.setButtons({{1, "中へ入る", kEnter}, {8, "闇に戻る", kHub}});
      break;

    case kEnter:
      g.playSound("se_door.mp3");
      g.setBGM(music::kTavern);
      g.refreshFade(10, 0);
      setScenery(g, "h_7.jpg", "", "");
      g.setTextBox("カウンターにはマスターが。^他にも何人か客が座っていた。^特に会話はなく、暗い雰囲気が漂っている。");
      tavernMenu(g);
      break;

    case kDrinkOrder:
      // The flag is tested before the purse, so a player who has already drunk today is told so
      // even when out of gold.
      if (DungeonData::eventFlagCheck(dayflag::kTavernDrink)) {
        g.playSound("se_arrest.mp3");
        g.setTextBox2("うっぷ……。^今日はこれ以上は飲めそうにないのだ……。");
      } else if (DungeonData::getMoney() <= 0) {
        g.playSound("se_boo.mp3");
        g.setTextBox("マスターにコインを投げようとした。^……しかしお前は今、一文無しだったのだ。");
      } else {
        // The day's drink counts once it is poured, whether or not it is drunk.
        DungeonData::eventFlagOn(dayflag::kTavernDrink);
        g.playSound("se_bin2.mp3");
        // The price is one coin. The branch above has turned away a purse of zero or less, so this
        // cannot make it negative.
        DungeonData::setMoney(DungeonData::getMoney() - 1);
        g.setTextBox(
            "カウンターに腰掛けてコインを投げる。^髭面のマスターは何も言わずに瓶とグラスを^お前のテーブルに置いた。^"
            "……酒場の空気が変わることはない。");
        g.setButtons({{1, "飲む", kDrink}});
      }
      break;

    case kDrink:
      g.playSound("se_potion.mp3");
      // The sum is formed in double and cut to int only at the end. With 10 of 50 HP, 10 + 37.5 =
      // 47.5 becomes 47.
      DungeonData::setNowHP(engine::truncToInt(static_cast<double>(DungeonData::getNowHP()) +
                                               static_cast<double>(DungeonData::getMaxHP()) * kDrinkHeal));
      g.refreshAll();
      g.setTextBox(
          "――!!^飲んだ瞬簡、違いがわかる。^間違いない……この味は、極められている。^お前の疲れが溶けていくかのようだ。");
      g.setButtons({{1, "席を立つ", kTavernMenu}});
      break;

    case kTavernMenu: {
      g.playSound("se_walk2.mp3");
      g.setBGM(music::kTavern);
      g.refreshFade(0, 50);
      setScenery(g, "h_7.jpg", "", "");
      // An odd draw picks the first text and an even one the second; the choices are the same.
      const long r = randomDraw();
      if (r % 2 != 0) {
        g.setTextBox("お前は誰かに話しかけることもできるし、^この酒場を抜け出すこともできる。");
      } else {
        g.setTextBox("誰一人として言葉を発さない。^別に敵対的というわけではない。^…………言うなればそう、無関心だ。");
      }
      tavernMenu(g);
      break;
    }

    default:
      break;
  }
}

// ---------------------------------------------------------------- the revolver

static void revolver(GameScene& g, int code) {
  // The fixed scenes return from inside the switch. Only codes it does not know reach the two
  // table searches below.
  switch (code) {
    case kStranger:
      g.playSound("vo_18.mp3");
      g.setSubSprite("s_6.png");
      g.setTextBox(
          "男^「やぁ御仁……わかるよ。^ 君も金が欲しくてしかたがないのだろう？^ 賭けようじゃないか。ルーレットしよう」");
      g.setButtons({{1, "やる", kRevolverConfirm}, {4, "ルールは？", kRevolverRules}, {5, "立ち去る", kTavernMenu}});
      return;

    case kRevolverRules:
      g.playSound("vo_19.mp3");
      g.setTextBox2(
          "男^「有り金の全てを賭けて一発勝負さ？^　もしも君が勝ったら持ち金が２倍^ "
          "だが負けた場合は…クク言うまでもないね」");
      return;

    case kRevolverConfirm:
      g.playSound("vo_19.mp3");
      g.setTextBox(
          "男^「クク…善いね。それでこそ闇世界の住人だ。^しかし最後にもう一度だけ確認だ。^"
          "……本当にルーレットをやるんだね？」");
      g.setButtons({{1, "はい", kRevolverYes}, {5, "立ち去る", kTavernMenu}});
      return;

    case kRevolverYes:
      g.playSound("vo_20.mp3");
      g.setTextBox("男^「え……ほ、本当にやるのかい？^ い……いいでしょう。私も男だ。 ^まずは私のコインを投げる。");
      g.setButtons({{1, "待つ", kRevolverLoad}});
      return;

    case kRevolverLoad:
      g.playSound("se_koinn.mp3");
      g.playSound("vo_19.mp3");
      g.setTextBox("男^「き……君からだ。 ^さぁ、とっトリガーを引きたまえよ…」");
      // A game starts here with a full cylinder. The count goes to the store as well as the
      // screen, and each pull writes it again, so the two stay in step.
      prefs().setInt(storekey::kChambersLeft, storekey::kFullCylinder);
      g.setRoulet(storekey::kFullCylinder);
      g.setButtons({{1, "構える", kSpins[0].code}});
      return;

    case kRevolverWon: {
      g.playSound("se_warai.mp3");
      g.deleteRoulet();
      // The game is over: a resume must not bring the revolver back onto the tavern.
      prefs().setInt(storekey::kChambersLeft, storekey::kNoRevolverGame);
      // Read before addMoney changes the purse, because this amount is both the prize and the
      // number shown. A purse of 300 gains 300 and ends at 600.
      const int gain = DungeonData::getMoney();
      g.setTextBox(formatText("歓声が響いた……何て奴らだ。^……。^ともあれ、%d Gを得たのだ……。", gain));
      addMoney(g, gain);
      tavernMenu(g);
      return;
    }

    default:
      break;
  }

  for (const Spin& spin : kSpins) {
    if (spin.code != code) continue;
    // The cylinder is looked up by name and may not be on the scene; the spin is then skipped and
    // the turn goes on without it.
    if (engine::Node* cylinder = g.getChildByName(kRevolverName))
      cylinder->runAction(engine::rotateBy(kSpinSeconds, kSpinDegrees));
    g.playSound("se_kamae.mp3");
    g.setTextBox(spin.text);
    g.setButtons({{5, spin.label, code + 1}});
    return;
  }
  for (const Pull& pull : kPulls) {
    // A code found in neither table does nothing.
    if (pull.code == code) revolverPull(g, pull.code, pull.chambers, pull.player, pull.missText, pull.missLabel);
  }
}

static void revolverPull(GameScene& g, int code, int chambers, bool player, const char* missText,
                         const char* missLabel) {
  const int left = chambers - 1;
  // The last chamber fires without a draw. Otherwise one remainder in chambers is a hit, so with 4
  // left only 0 out of 0 to 3 fires.
  const bool hit = chambers == 1 || randomDraw() % chambers == 0;
  if (!hit) {
    g.playSound("se_kara.mp3");
    prefs().setInt(storekey::kChambersLeft, left);
    g.setRoulet(prefs().getInt(storekey::kChambersLeft));
    g.setTextBox(missText);
    // An empty chamber leads to the next spin, as 1221 leads to 1222. The pull at 1231 never gets
    // here, so its empty texts are not shown and no scene 1232 is needed.
    g.setButtons({{1, missLabel, code + 1}});
    return;
  }
  g.playSound("se_burst.mp3");
  if (player) {
    g.setBGM(music::kDread);
    g.refreshFade(250, 0);
    prefs().setInt(storekey::kChambersLeft, left);
    g.setRoulet(left);
    // The shot takes all HP whatever was left, and the display is refreshed before the death scene
    // is shown.
    DungeonData::setNowHP(0);
    g.refreshAll();
    showDeath(g, "あ……", 8, "終わった…");
    return;
  }
  g.setSubSprite("");  // the stranger is gone
  prefs().setInt(storekey::kChambersLeft, left);
  g.setRoulet(left);
  g.setTextBox("男^「あが……ぱ……っ」^硝煙の香りがお前の鼻先を撫でた。^どうやら、勝利したようだった……。");
  // No gold changes hands yet: the prize is paid in kRevolverWon, which also clears the stored
  // chamber count.
  g.setButtons({{1, "ふぅ……", kRevolverWon}});
}
