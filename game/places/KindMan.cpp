// SPDX-License-Identifier: MIT
// The beginners' house (day 1 only): a kind man sells answers, gives nothing away and
// can be attacked. Once he is dead the house is silent and can be searched: the bed
// that is not there, the wardrobe with a chest, the kitchen with an elixir.
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"

// The scenes of this place, in the order they are defined below.
static void kindMan(GameScene& g, int code);

namespace {
constexpr int kEnter = 1001;
constexpr int kBeg = 1002;
constexpr int kAttack = 1003;
constexpr int kAfterFight = 1004;
constexpr int kWhere = 1005;
constexpr int kWhereAnswer = 1006;
constexpr int kBadDeal = 1007;
constexpr int kWhy = 1008;
constexpr int kWhyAnswer = 1009;
constexpr int kBed = 1010;
constexpr int kWardrobe = 1011;
constexpr int kWhatToDo = 1012;
constexpr int kTipAnswer = 1013;
constexpr int kTip = 1014;
constexpr int kKitchen = 1015;

constexpr int kKindManMonster = 61;
constexpr int kWherePrice = 300;
constexpr int kWhyPrice = 10;
constexpr int kTipPrice = 30;

constexpr const char* kBack = "h_0.jpg";
constexpr const char* kMan = "s_0.png";

const std::vector<Choice> kQuestions = {
    {1, "ここはどこ？", kWhere}, {2, "なぜ私はここに？", kWhy}, {3, "私はどうすれば？", kWhatToDo},
    {4, "生き抜くコツ", kTip},   {5, "何か下さい", kBeg},       {8, "闇に戻る", kHub},
};
const std::vector<Choice> kSearch = {
    {1, "ベッドを探す", kBed},
    {2, "タンスをあさる", kWardrobe},
    {3, "台所をあさる", kKitchen},
    {8, "闇に戻る", kHub},
};

// The offer of an answer: its words, then pay or refuse.
std::vector<Choice> offer(int payCode) {
  return {{1, "支払う", payCode}, {5, "悪い話だ", kBadDeal}, {8, "闇に戻る", kHub}};
}
}  // namespace

void addKindManScenes(SceneTable& table) {
  table.addPlace(place::kBeginnersHouse, {kEnter, kBeg, kAttack, kAfterFight, kWhere, kWhereAnswer, kBadDeal, kWhy, kWhyAnswer, kBed,
             kWardrobe, kWhatToDo, kTipAnswer, kTip, kKitchen},
            &kindMan);
}

static void kindMan(GameScene& g, int code) {
  // The man in his lit house; the curtain comes after the words.
  const auto manScene = [&g] {
    g.setBGM(music::kKindMan);
    setScenery(g, kBack, kMan, "");
  };
  const auto emptyHouse = [&g] { setScenery(g, kBack, "", ""); };
  const auto talk = [&g, &manScene](const char* voice, const std::vector<Choice>& choices, const char* text) {
    g.playSound(voice);
    manScene();
    g.setButtons(choices);
    g.setTextBox(text);
    g.refreshFade(0, 90);
  };
  // Too little gold: a piece of advice instead, and nothing is taken.
  const auto poor = [&g, &manScene](bool voice) {
    if (voice) g.playSound("vo_0.mp3");
    manScene();
    g.setButtons(kQuestions);
    g.setTextBox(
        "優しげな男^「おや、お金が足りないじゃないか。^一つだけアドヴァイスしてあげよう。^"
        "お金は重要だよ。それがどんな世界だろうとね…」");
    g.refreshFade(0, 90);
  };
  // An answer costs strictly more gold than its price: holding the price exactly is too poor.
  const auto answer = [&g](int price, const char* text) {
    payMoney(g, price);
    g.setButtons({{1, "…ありがとう", kBadDeal}});
    g.setTextBox(text);
    g.refreshFade(0, 90);
  };

  switch (code) {
    case place::kBeginnersHouse: {
      const bool dead = DungeonData::eventFlagCheck(dayflag::kKindManDead);
      g.playSound("se_walk0.mp3");
      emptyHouse();
      g.setButtons({{1, "中に入る", kEnter}, {8, "闇に戻る", kHub}});
      if (dead) {
        g.setTextBox("闇の中で小さな家が明かりを揺らす。^中には……、いや何も言うまい。");
      } else {
        g.setTextBox(
            "闇の中で小さな家が明かりを灯している。^扉には古びた表札が掛かっていた。^"
            "【初心者の館】^中に誰かいるようだ……。");
      }
      g.setBGM(dead ? music::kQuiet : music::kKindMan);
      g.refreshFade(0, 0);
      break;
    }

    case kEnter:
      g.playSound("se_door.mp3");
      if (DungeonData::eventFlagCheck(dayflag::kKindManDead)) {
        g.setBGM(music::kQuiet);
        emptyHouse();
        g.setButtons(kSearch);
        g.setTextBox("不思議だ……。^なぜこんなに静かなのだろう……。");
        g.refreshFade(20, 0);
      } else {
        talk("vo_0.mp3", kQuestions,
             "優しげな男^「やあ、迷える旅の人。よく来たね。^ 分からないことがあれば聞くといい。^"
             " 私に答えられることなら答えよう。」");
      }
      break;

    case kBeg: {
      // Begging gets nothing; what is offered instead is the chance to take it.
      std::vector<Choice> choices = kQuestions;
      for (Choice& c : choices) {
        if (c.button == 5) c = {5, "襲撃する", kAttack};
      }
      talk("vo_2.mp3", choices, "優しげな男^「いやです」");
      break;
    }

    case kAttack:
      BattleStart(g, kKindManMonster, kAfterFight);
      break;

    case kAfterFight:
      DungeonData::eventFlagOn(dayflag::kKindManDead);
      g.setBGM(music::kQuiet);
      emptyHouse();
      g.setButtons(kSearch);
      g.setTextBox(
          "優しげな男は動かなくなった……。^ふと、背後に何者かの気配を感じた。^振り返る――。^"
          "だが、そこには誰もいなかった。");
      g.refreshFade(20, 0);
      break;

    case kWhere:
      talk("vo_1.mp3", offer(kWhereAnswer),
           "優しげな男^「ここはどこかだって？　良い質問だね。^ そうだね…それであれば金貨300枚で答えよう。^"
           " 悪い話じゃないだろう……？」");
      break;

    case kWhereAnswer:
      if (DungeonData::getMoney() > kWherePrice) {
        g.playSound("vo_0.mp3");
        answer(kWherePrice,
               "優しげな男^「ここはね、まだ出来上がっていない^ 世界なのかもしれない。私たちは^"
               " 誰かの夢の中にいるのだろう……たぶんね。」");
      } else {
        poor(true);
      }
      break;

    case kBadDeal:
      talk("vo_0.mp3", kQuestions,
           "優しげな男^「いやあ、お客さんは珍しくてね。^ 少し緊張してしまうよ。^"
           " さて、他に私にできることはあるかな？」");
      break;

    case kWhy:
      talk("vo_1.mp3", offer(kWhyAnswer),
           "優しげな男^「それはまた、哲学的な質問だね。^ そうだね…金貨10枚で答えよう。^"
           " 悪い話じゃないだろう……？」");
      break;

    case kWhyAnswer:
      if (DungeonData::getMoney() > kWhyPrice) {
        g.playSound("vo_0.mp3");
        answer(kWhyPrice,
               "優しげな男^「実はね、私にも分からないんだ。^ もしかすると、誰かが私たちを^"
               " ここに呼んだのかもしれないね……。」");
      } else {
        poor(true);
      }
      break;

    case kBed:
      g.playSound("se_tariri.mp3");
      g.setBGM(music::kQuiet);
      emptyHouse();
      g.setButtons({{2, "タンスをあさる", kWardrobe}, {3, "台所をあさる", kKitchen}, {8, "闇に戻る", kHub}});
      g.setTextBox("ベッドを探した……。^だが、この家のどこにもベッドなど無かった。");
      g.refreshFade(60, 0);
      break;

    case kWardrobe:
      g.setBGM(music::kQuiet);
      emptyHouse();
      g.refreshFade(60, 0);
      if (alreadySearched(dayflag::kKindManWardrobe)) {
        g.setButtons({{1, "ベッドを探す", kBed}, {3, "台所をあさる", kKitchen}, {8, "闇に戻る", kHub}});
        g.setTextBox("もう何もない……取れるものは取り尽くした。");
      } else {
        // One chest a day; every way out of it comes back to the emptied wardrobe.
        goTakarabako(g, kWardrobe);
      }
      break;

    case kWhatToDo:
      talk("vo_1.mp3",
           {{1, "ここはどこ？", kWhere},
            {2, "なぜ私はここに？", kWhy},
            {3, "私はどうすれば？", kWhatToDo},
            {4, "生き抜くコツ", kTip},
            {5, "襲撃する", kAttack},
            {6, "何か下さい", kBeg},
            {8, "闇に戻る", kHub}},
           "優しげな男^「それは君が決めることだよ。^ そういうことを他人に任せては^ いけない……そうだろう？」");
      break;

    case kTipAnswer:
      g.playSound("vo_0.mp3");
      if (DungeonData::getMoney() > kTipPrice) {
        answer(kTipPrice,
               "優しげな男^「ゆっくり、落ち着いて生きることだ。^ 焦りは禁物だよ。闇は日を追うごとに^"
               " 深くなっていくからね……。」");
      } else {
        poor(false);
      }
      break;

    case kTip:
      talk("vo_1.mp3", offer(kTipAnswer),
           "優しげな男^「生き抜くコツか。良い質問だね。^ そうだね…それであれば金貨30枚で答えよう。^"
           " 悪い話じゃないだろう……？」");
      break;

    case kKitchen:
      // The buttons stay: the search buttons that led here include the kitchen.
      if (alreadySearched(dayflag::kKindManKitchen)) {
        g.setTextBox("ここにはもう何もない……。");
        g.playSound("se_sagasu.mp3");
      } else {
        oneElixorGet(g);
      }
      break;

    default:
      break;
  }
}
