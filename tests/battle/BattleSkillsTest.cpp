// SPDX-License-Identifier: MIT
// The job and weapon skills: their numbers, lines and step effects with scripted
// draws, the uses by level, the refusals, and the turns with their own schedules
// (the heal and drain read-outs, the flash's inverting layer, the awakening).
#include "game/scene/FrameNodes.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/scene/SceneText.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
// Presses skill buttons under scripted random draws and checks both halves of a turn: its result
// and its replay on the screen. A press rolls the whole turn at once, changes the life totals and
// stores the lines with one effect code per step; the schedule then shows them at set times. A
// script must therefore be in place before the press, and at() afterwards moves through the steps
// in seconds from that press. The table test covers the numbers with a fresh harness for each
// case, while the fixture tests cover timing, use counts, refusals and battle flags.
struct BattleSkillsTest : BattleFixture {
  // The stored turn is one string with its lines parted by ^, and the effect codes sit under four
  // keys ending in 0 to 3, one for each line.
  void expectTurn(const std::string& bt, const std::array<int, 4>& effects) {
    EXPECT_EQ(h.prefs.getString(storekey::kBattleText), bt);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(h.prefs.getInt(storekey::kStepEffect + std::to_string(i)), effects[i]) << storekey::kStepEffect << i;
  }
};

// Begins with ^ so that it can be added to a two-line turn, where it becomes lines three and four.
// It belongs with the oneDamage() draws, which make the wolf's blow cost 1 life.
constexpr const char* kCounter = "^【ウルフ】の攻撃！^1のダメージ！";

// One skill use from start to result. The fields from attack to enemyLife are the state before the
// press, bt and effects are what the press stores, and the last two are the life totals after the
// whole turn, counterattack included.
struct SkillCase {
  const char* name;
  int job;
  int weapon;
  int attack;
  int maxLife;
  int life;
  int enemyLife;
  // Counts from 1, while the label arrays count from 0: button 2 is the label at index 1, and
  // button 6 is the weapon's slot at index 5.
  int button;
  // Listed in the order the turn takes them: the skill's own draws, then those of the
  // counterattack, and the hit roll last, although the hit or miss is shown before the
  // counterattack. The big swing hits on 46 and misses on 45.
  Draws draws;
  std::string bt;
  std::array<int, 4> effects;
  // Skills take the exact damage off and truncate what is left, while the line shows the damage
  // truncated. The drain does 3.5: the text says 3, but 100 - 3.5 = 96.5 leaves 96.
  int enemyAfter;
  // Includes the counterattack where there is one: the holy staff goes 1 + 14 - 1 = 14 and the
  // drain 10 + 3 - 1 = 12. Shots and felling blows leave the life at 20, because nothing strikes
  // back.
  int lifeAfter;
};

// The weapon skills use weapons of attack w: B = trunc(a × (1 + w/100) + draw % w + 1 + 0/1).
const SkillCase kSkillCases[] = {
    {"big swing hits", 2, 0, 5, 20, 20, 100, 2, join({{0}, oneDamage(), {46}}),
     std::string("「うぉぉ！」お前は大きく振りかぶった――ッ！^【ウルフ】に 7 のダメージを与えた！") + kCounter, {3, 4, 0, 0}, 93, 19},
    {"big swing misses", 2, 0, 5, 20, 20, 100, 2, join({{0}, oneDamage(), {45}}),
     std::string("「うぉぉ！」お前は大きく振りかぶった――ッ！^しかし回避された！空振りに終わる！") + kCounter, {3, 5, 0, 0}, 100, 19},
    {"shooting, nothing strikes back", 1, 0, 5, 20, 20, 100, 2, {0},
     "……お前は狙いを定める……そして――！^「弓！ それは遠距離からの一方的な攻撃――ッ!!」^当たる！【ウルフ】に 4 のダメージ！^",
     {4, 6, 6, 99}, 96, 20},
    {"shooting fells", 1, 0, 5, 20, 20, 4, 2, {0},
     "……お前は狙いを定める……そして――！^「弓！ それは遠距離からの一方的な攻撃――ッ!!」^当たる! ウルフに 4 のダメージ！ 撃破！^経験値7を獲得！",
     {4, 6, 6, 4}, 0, 20},
    {"roar", 2, 0, 5, 20, 20, 100, 4, oneDamage(),
     std::string("沸いて出るはアドレナリン……ッ！^「オォォォ！」號ッ!!　肉体は、さらなる高みへ――。") + kCounter, {9, 14, 0, 0}, 100, 19},
    // Each blow comes off exactly: 9 - 3.5 = 5.5 → 5, 5 - 3.5 = 1.5 → 1; one left is not down.
    {"combo", 4, 0, 5, 20, 20, 9, 3, join({{0, 0}, oneDamage()}),
     std::string("【ウルフ】に 3 のダメージを与えた！^【ウルフ】に 3 のダメージを与えた！") + kCounter, {6, 8, 0, 0}, 1, 19},
    {"fire ignores defence", 3, 0, 5, 20, 20, 100, 2, join({{0}, oneDamage()}),
     std::string("「ファイア！」お前は魔術を放つ――ッ！^防御無視！【ウルフ】に 28 のダメージ！") + kCounter, {9, 12, 0, 0}, 72, 19},
    {"fire leaving nothing fells", 3, 0, 5, 20, 20, 28, 2, join({{0}, oneDamage()}),
     "「ファイア！」お前は魔術を放つ――ッ！^防御無視！【ウルフ】に 28 のダメージ！^……【ウルフ】を倒した！^経験値7を獲得！",
     {9, 12, 1, 2}, 0, 20},
    {"drain", 5, 0, 5, 20, 10, 100, 3, join({{0}, oneDamage()}),
     std::string("「ヴァァ！」お前は敵に襲いかかる――ッ！^【ウルフ】から 3 のLIFEを吸収した！") + kCounter, {8, 11, 0, 0}, 96, 12},
    {"gunblade", 0, 41, 5, 20, 20, 100, 6, {0, 0},
     "「……！」ガンブレードを……構える―ッ！^火薬が中で爆発ッ！そして飛び出る弾丸――ッ！^【ウルフ】に 3 のダメージ！^", {4, 6, 7, 99}, 96,
     20},
    {"gunblade fells", 0, 41, 5, 20, 20, 3, 6, {0, 0},
     "「……！」ガンブレードを……構える―ッ！^火薬が中で爆発ッ！そして飛び出る弾丸――ッ！^【ウルフ】に 3 のダメージ！　撃破！^経験値7を獲得！",
     {4, 6, 7, 4}, 0, 20},
    {"crossbow", 0, 28, 5, 20, 20, 100, 6, {0, 0},
     "ボウガンダガーを……構える―ッ！^矢は放たれる！　一直線に敵へ――ッ！^【ウルフ】に 2 のダメージ！^", {4, 6, 6, 99}, 97, 20},
    {"stone flash hits", 0, 5, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage(), {66}}),
     std::string("次元すら断ち切る圧倒的な石――ッ！^炸裂！【ウルフ】に 29 のダメージ！") + kCounter, {7, 9, 0, 0}, 70, 19},
    {"stone flash misses", 0, 5, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage(), {65}}),
     std::string("次元すら断ち切る圧倒的な石――ッ！^しかし回避された！空振りに終わる！") + kCounter, {7, 10, 0, 0}, 100, 19},
    {"weapon combo", 0, 13, 5, 20, 20, 100, 6, join({{0, 0, 0, 0}, oneDamage()}),
     std::string("【ウルフ】に 2 のダメージを与えた！^【ウルフ】に 2 のダメージを与えた！") + kCounter, {6, 8, 0, 0}, 94, 19},
    {"weapon big swing", 0, 20, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage(), {99}}),
     std::string("「うぉぉ！」お前は大きく振りかぶった――ッ！^【ウルフ】に 8 のダメージを与えた！") + kCounter, {3, 4, 0, 0}, 91, 19},
    {"holy staff", 0, 45, 5, 40, 1, 100, 6, join({{0, 0}, oneDamage()}),
     std::string("聖者の杖が光を帯びる……。^すごいッ！ LIFEが 14 回復した！") + kCounter, {5, 7, 0, 0}, 100, 14},
    {"broken holy sword", 0, 70, 5, 40, 1, 100, 6, join({{0, 0}, oneDamage()}),
     std::string("折れた聖剣が光を帯びる……。^すごいッ！ LIFEが 15 回復した！") + kCounter, {5, 7, 0, 0}, 100, 15},
    // 20 × 1.7 + 1 = 35: trunc(87.5) × 0.5 + 10 = 53, lowered to trunc(40 × 0.66) = 26.
    {"life force, capped", 0, 89, 20, 40, 1, 100, 6, join({{0, 0}, oneDamage()}),
     std::string("「ユグドラシルよ……！」^すごいッ！ LIFEが 26 回復した！") + kCounter, {5, 7, 0, 0}, 100, 26},
    {"scorching flame", 0, 54, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage()}),
     std::string("炎の剣を、空高く掲げる――ッ！^防御無視！【ウルフ】に 18 のダメージ！") + kCounter, {9, 12, 0, 0}, 82, 19},
    {"draw cut", 0, 60, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage(), {16}}),
     std::string("無念無想、明鏡止水――ッ！^居合！【ウルフ】に 28 のダメージ！") + kCounter, {7, 9, 0, 0}, 72, 19},
    {"draw cut misses", 0, 90, 5, 20, 20, 100, 6, join({{0, 0}, oneDamage(), {15}}),
     std::string("無念無想、明鏡止水――ッ！^しかし回避された！空振りに終わる！") + kCounter, {7, 10, 0, 0}, 100, 19},
};

TEST(BattleSkillNumbers, EachSkillRollsAndComposesItsTurn) {
  for (const SkillCase& c : kSkillCases) {
    // A new harness for each case keeps use counts, stored text and flags of one skill out of the
    // next.
    GameHarness h;
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun(c.job, c.maxLife, c.attack);
    h.advance(5);
    // The weapon must be set before BattleStart, which picks the skill for the sixth button from
    // it.
    DungeonData::setWeapon(c.weapon);
    DungeonData::setNowHP(c.life);
    BattleStart(*h.game, kWolf, kHub);
    // Set after BattleStart, so that the case's numbers hold whatever the start of the battle has
    // written for the enemy.
    DungeonData::setNowMonsterATK(2);
    DungeonData::setNowMonsterHP(c.enemyLife);
    ScriptedRandom rnd(c.draws);
    ASSERT_TRUE(h.choose(c.button)) << c.name;
    // Both checks are needed to fix the number of draws: remaining() finds a turn that rolls too
    // little, overrun() one that rolls too much.
    EXPECT_EQ(rnd.remaining(), 0u) << c.name;
    EXPECT_FALSE(rnd.overrun()) << c.name;
    EXPECT_EQ(h.prefs.getString(storekey::kBattleText), c.bt) << c.name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(h.prefs.getInt(storekey::kStepEffect + std::to_string(i)), c.effects[i]) << c.name << " bato" << i;
    // The clock has not moved since the press, so these totals show that the result is settled
    // before any step is drawn.
    EXPECT_EQ(DungeonData::getNowMonsterHP(), c.enemyAfter) << c.name;
    EXPECT_EQ(DungeonData::getNowHP(), c.lifeAfter) << c.name;
  }
}

TEST_F(BattleSkillsTest, HealIsLoweredTo95PercentAndShownBeforeTheCounterattack) {
  start(3, 100, 100);
  DungeonData::setNowHP(1);
  fight();
  ASSERT_EQ(h.labels()[3], "ヒール(1)");
  // B = 100: trunc(250 × 0.5 + 10) = 135, lowered to trunc(100 × 0.95) = 95.
  ScriptedRandom rnd(join({{0}, oneDamage()}));
  ASSERT_TRUE(press(4));
  // The counterattack is already counted here: 1 + 95 - 1 = 95. The screen reaches this value only
  // at the third step.
  EXPECT_EQ(DungeonData::getNowHP(), 95);
  expectTurn(std::string("「傷めッ！ 癒やされろ！ ヒール！」^すごいッ！ LIFEが 95 回復した！") + kCounter, {5, 7, 0, 0});

  // Looking just before and just after 1.1 s pins the step to its time; the other timing tests use
  // the same pairs.
  at(1.09);
  EXPECT_EQ(h.text()[1], "");
  at(1.11);
  EXPECT_EQ(h.text()[1], "すごいッ！ LIFEが 95 回復した！");
  EXPECT_NEAR(playedAt("se_heal2.mp3"), 1.1, 1e-9);
  // The read-out shows the life between the two events, 1 + 95 = 96, which the stored total never
  // shows after the press. At 2.1 s the wolf's blow brings it down to 95.
  EXPECT_EQ(h.labelText(kLifeName), " 96 / 100 ");
  auto* cover = h.findAs<engine::Sprite>(kDamageBarName);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->position(), (engine::Vec2{185 + 561, 533}));  // trunc(0.96 × 585)
  EXPECT_EQ(cover->zOrder(), 46);
  EXPECT_EQ(h.findAll(kLifeName).size(), 1u);
  at(2.11);
  EXPECT_EQ(h.labelText(kLifeName), " 95 / 100 ");
  at(2.54);
  EXPECT_EQ(h.labels()[3], "ヒール(0)");

  // Spent: refused, and the refusal is kept for resume.
  h.audio.clear();
  ASSERT_TRUE(press(4));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"}));
  const Lines refused = {"ヒールを唱えようとする！", "っく……駄目だ、出ないッ！", "これ以上【ヒール】できない……！", ""};
  EXPECT_EQ(h.text(), refused);
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 2)), refused[2]);
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_EQ(DungeonData::getNowHP(), 95);
}

TEST_F(BattleSkillsTest, ShootingCanBeUsedTwiceAtLevelTen) {
  for (const int level : {1, 10}) {
    start(1);
    DungeonData::setLv(level);
    // An enemy life of 1000 outlasts both shots; a wolf that fell would end the battle before the
    // refusal could be tried.
    fight(kWolf, kHub, 1000);
    const int uses = level >= 10 ? 2 : 1;
    EXPECT_EQ(h.labels()[1], "射撃(" + std::to_string(uses) + ")");
    for (int shot = 0; shot < uses; ++shot) {
      ScriptedRandom rnd({0});
      ASSERT_TRUE(press(2));
      EXPECT_EQ(rnd.remaining(), 0u);
      at(2.6);  // the skill hold is 2.5 s
      EXPECT_EQ(h.labels()[1], "射撃(" + std::to_string(uses - shot - 1) + ")");
    }
    const int enemy = DungeonData::getNowMonsterHP();
    // An empty script with drawn() at 0 shows that a refused skill rolls nothing, so refusing
    // cannot shift later results.
    ScriptedRandom rnd({});
    ASSERT_TRUE(press(2));
    EXPECT_EQ(h.text()[2], "これ以上【射撃】はできない……！") << "level " << level;
    EXPECT_EQ(rnd.drawn(), 0u);
    EXPECT_EQ(DungeonData::getNowMonsterHP(), enemy);
  }
}

// The shot's turn ends in an empty fourth line with effect 99, in place of a counterattack. That
// step must only write its log line: no fourth label appears and the life stays at 20.
TEST_F(BattleSkillsTest, AShotLeavesTheFourthLineAlone) {
  start(1);
  fight(kWolf, kHub, 100);
  ScriptedRandom rnd({0});
  ASSERT_TRUE(press(2));
  at(1.7);
  EXPECT_EQ(h.text()[2], "当たる！【ウルフ】に 4 のダメージ！");
  at(2.2);
  EXPECT_FALSE(h.hasNode(kTextNames[3]));
  EXPECT_TRUE(h.logged("ここなんですが。"));
  EXPECT_EQ(DungeonData::getNowHP(), 20);
}

TEST_F(BattleSkillsTest, ASkillThatFellsEndsTheBattleAtItsStep) {
  start(0);
  DungeonData::setWeapon(41);
  // The enemy's life of 3 is what the gunblade's blow takes with both draws at 0, so this single
  // shot fells it.
  fight(kWolf, 1990, 3);
  ScriptedRandom rnd({0, 0});
  ASSERT_TRUE(press(6));
  at(2.09);
  EXPECT_EQ(h.labels(), kWaitLabels);
  at(2.11);
  EXPECT_EQ(h.text()[3], "経験値7を獲得！");
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  // Looked at again after the 2.5 s skill hold, because the end of the hold must not bring the
  // battle buttons back over the one that leads on.
  at(4);
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  EXPECT_FALSE(h.hasNode(kEnemyName));
}

// Level 9 is the last one refused. The button shows 0 uses, yet the answer must be the line about
// the level and not the one for a spent skill, so the level has to be tested before the use count.
TEST_F(BattleSkillsTest, FlashAndAwakeningNeedLevelTen) {
  const struct {
    int job;
    int level;
  } cases[] = {{4, 1}, {4, 9}, {5, 1}, {5, 9}};
  for (const auto& c : cases) {
    start(c.job);
    DungeonData::setLv(c.level);
    fight();
    EXPECT_EQ(h.labels()[3], c.job == 4 ? "一閃(0)" : "覚醒(0)");
    // Taken before the press to show that this refusal is only drawn: the stored text line stays
    // the same.
    const std::string before = h.prefs.getString(storekey::indexed(storekey::kTextLine, 0));
    h.audio.clear();
    ScriptedRandom rnd({});
    ASSERT_TRUE(press(4));
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"}));
    const Lines expected = {c.job == 4 ? "一閃……お前はまだその域ではない！" : "覚醒……上位の吸血鬼はできるそうだが！", "", "",
                            "（※レベルが10必要です！）"};
    EXPECT_EQ(h.text(), expected);
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), before);  // not kept
    EXPECT_EQ(rnd.drawn(), 0u);
    EXPECT_TRUE(h.game->isTouchable());
    EXPECT_FALSE(h.prefs.getBool(storekey::kAwakened));
  }
}

// Plays the flash once as a hit and once as a miss, since the two part at 3.1 s: they differ in
// the line, the sound and how the inverting layer goes away. Before that step both look the same.
TEST_F(BattleSkillsTest, TheFlashInvertsTheScreenAndCuts) {
  for (const long roll : {21L, 20L}) {  // 21 + 5 luck hits; 20 misses
    start(4);
    DungeonData::setLv(10);  // attack 5 grows to 14
    fight(kWolf, kHub, 100);
    ASSERT_EQ(h.labels()[3], "一閃(1)");
    ScriptedRandom rnd(join({{0}, oneDamage(), {roll}}));
    ASSERT_TRUE(press(4));
    const bool hit = roll == 21;
    // 100 - 68.6 = 31.4 leaves 31, while the line further down shows 68.
    EXPECT_EQ(DungeonData::getNowMonsterHP(), hit ? 31 : 100);  // 7 × 14 × 0.7 = 68.6

    at(0.11);
    auto* layer = h.findAs<engine::LayerColor>(300001);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->blendMode(), engine::BlendMode::InvertDestination);
    EXPECT_EQ(layer->contentSize(), (engine::Size{960, 30000}));
    EXPECT_EQ(layer->opacity(), 250);
    EXPECT_EQ(layer->color(), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(layer->zOrder(), 49);
    EXPECT_EQ(h.text()[0], "次元すら断ち切る圧倒的剣閃――ッ！");
    at(1.95);
    EXPECT_FLOAT_EQ(h.find(kEnemyName)->scale(), 1.5f);

    at(3.11);
    EXPECT_EQ(h.text()[1], hit ? "炸裂！【ウルフ】に 68 のダメージ！" : "しかし回避された！空振りに終わる！");
    // After a hit the layer outlives the step and is gone by 3.62 s; after a miss it is removed
    // with the step. The enemy's scale is therefore read later for a hit, at 3.95 s instead of 3.2
    // s.
    if (hit) {
      EXPECT_TRUE(h.hasNode(300001));  // it blinks away over half a second
      at(3.59);
      EXPECT_TRUE(h.hasNode(300001));
      at(3.62);
      EXPECT_FALSE(h.hasNode(300001));
      at(3.95);
    } else {
      EXPECT_FALSE(h.hasNode(300001));
      at(3.2);
    }
    EXPECT_FLOAT_EQ(h.find(kEnemyName)->scale(), 1.0f);
    EXPECT_NEAR(playedAt(hit ? "se_issen2.mp3" : "se_swing2.mp3"), 3.1, 1e-9);
    at(4.52);
    EXPECT_EQ(h.labels(), kWaitLabels);  // the flash holds input for 4.5 s
    at(4.54);
    EXPECT_EQ(h.labels()[3], "一閃(0)");
    // The single use is spent whether the cut hit or missed, so this press must be refused in both
    // rounds.
    ScriptedRandom none({});
    ASSERT_TRUE(press(4));
    EXPECT_EQ(h.text()[0], "一閃の構えを取る！");
  }
}

TEST_F(BattleSkillsTest, AwakeningChangesTheRestOfTheBattle) {
  start(5);
  DungeonData::setLv(10);
  fight(kWolf, 1990, 1000);
  ScriptedRandom rnd(oneDamage());
  ASSERT_TRUE(press(4));
  EXPECT_NEAR(playedAt("se_vampawake.mp3"), 0.0, 1e-9);
  EXPECT_TRUE(h.prefs.getBool(storekey::kAwakened));
  // The new caption is stored at the press, although the button itself shows it only when the hold
  // ends, between 3.82 and 3.84 s.
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 0)), "覚醒攻撃");
  expectTurn(std::string("「うごご…ゴゴ…ゴガァ!」おぉ……お前が……！^叫ぶ！「AWAKEN BLOOD――ッ!」覚醒だ!!") + kCounter, {9, 13, 0, 0});
  at(2.09);
  EXPECT_EQ(h.text()[1], "");
  at(2.11);
  EXPECT_EQ(h.text()[1], "叫ぶ！「AWAKEN BLOOD――ッ!」覚醒だ!!");
  EXPECT_NEAR(playedAt("se_hawl.mp3"), 2.1, 1e-9);
  at(3.11);
  EXPECT_EQ(h.text()[2], "【ウルフ】の攻撃！");
  at(3.71);
  EXPECT_EQ(h.text()[3], "1のダメージ！");
  at(3.82);
  EXPECT_EQ(h.labels(), kWaitLabels);
  at(3.84);
  EXPECT_EQ(h.labels()[0], "覚醒攻撃");
  EXPECT_EQ(h.labels()[3], "覚醒(0)");

  // Awakened, the next attack roll is 14 × 1.4 = 19.6 → 19 before the defence.
  ScriptedRandom attack(attackDraws(99, 99));
  ASSERT_TRUE(press(1));
  EXPECT_EQ(splitText(h.prefs.getString(storekey::kBattleText))[1], "【ウルフ】に 13 のダメージを与えた！");
  at(2.1);
  // The use count is 0 as well by now, but the refusal speaks of being awake already.
  ScriptedRandom none({});
  ASSERT_TRUE(press(4));
  EXPECT_EQ(h.text(), (Lines{"すでに覚醒している！", "", "", ""}));
}

// Follows the flag through its whole life: set by the cry, felt in the next attack, and cleared
// once the battle has been left.
TEST_F(BattleSkillsTest, TheWarCryAddsTwentyUntilTheBattleEnds) {
  start(2);
  fight(kWolf, 1990, 1000);
  {
    ScriptedRandom rnd(oneDamage());
    ASSERT_TRUE(press(4));
    EXPECT_NEAR(playedAt("se_shout.mp3"), 0.0, 1e-9);
    at(2.11);
    EXPECT_NEAR(playedAt("se_shout.mp3"), 2.1, 1e-9);
    EXPECT_TRUE(h.prefs.getBool(storekey::kWarCry));
    at(3.9);
  }
  {
    ScriptedRandom rnd(attackDraws(99, 99));
    // The plain attack takes off the whole number it shows: 1000 - 17 = 983, where taking off 17.5
    // would have left 982.
    ASSERT_TRUE(press(1));
    // (5 + 20) × 0.7 = 17.5 → 17
    EXPECT_EQ(DungeonData::getNowMonsterHP(), 1000 - 17);
    at(2.1);
  }
  // Fled: the flags end with the battle.
  ScriptedRandom rnd({99});
  // Button 8 is the escape, and button 5 then carries the choice that leads on. The flags are read
  // after both presses.
  ASSERT_TRUE(press(8));
  ASSERT_TRUE(press(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kWarCry));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
}

TEST_F(BattleSkillsTest, TheFireIsLitAtItsStep) {
  start(3);
  fight(kWolf, kHub, 100);
  ScriptedRandom rnd(join({{0}, oneDamage()}));
  ASSERT_TRUE(press(2));
  // The turn is rolled at the press, but the flame must wait for the second step at 1.1 s,
  // together with its sound.
  at(1.09);
  EXPECT_FALSE(h.hasNode(kFireName));
  at(1.11);
  auto* fire = h.findAs<engine::ParticleSystem>(kFireName);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->file(), "fire.plist");
  EXPECT_EQ(fire->position(), (engine::Vec2{480, 300}));
  EXPECT_EQ(fire->zOrder(), 49);
  EXPECT_NEAR(playedAt("se_fire.mp3"), 1.1, 1e-9);
}

TEST_F(BattleSkillsTest, DrainShowsTheLifeItTookBeforeTheCounterattack) {
  start(5);
  DungeonData::setNowHP(10);
  fight(kWolf, kHub, 100);
  ScriptedRandom rnd(join({{0}, oneDamage()}));
  ASSERT_TRUE(press(3));
  at(1.11);
  // 10 + 3 = 13 is shown first, then 12 after the wolf's blow, just as with the heal.
  EXPECT_EQ(h.labelText(kLifeName), " 13 / 20 ");
  EXPECT_NEAR(playedAt("se_vamp.mp3"), 1.1, 1e-9);
  at(2.11);
  EXPECT_EQ(h.labelText(kLifeName), " 12 / 20 ");
}

// Calls battle() with each code directly, because one job and weapon never offer all these
// buttons. The rows for 5105 and 5108 use level 10, since below it the line about the level would
// answer instead.
TEST_F(BattleSkillsTest, EveryRefusalHasItsWords) {
  const struct {
    int code;
    int level;
    Lines lines;
    // True when the refusal replaces the stored text lines and so comes back on resume; false when
    // it is only drawn.
    bool kept;
  } cases[] = {
      {5100, 1, {"大きく振りかぶろうとした！", "っく……駄目だ、腕が痛い！", "これ以上【大振り】できない……！", ""}, false},
      {5101, 1, {"【射撃】しようとした！", "っく……駄目だ、腕が痛い！", "これ以上【射撃】はできない……！", ""}, true},
      {5102, 1, {"ヒールを唱えようとする！", "っく……駄目だ、出ないッ！", "これ以上【ヒール】できない……！", ""}, true},
      {5103, 1, {"叫ぼうとする！", "……だめだ、アゴが痛い！", "これ以上叫べない！", ""}, false},
      {5104, 1, {"連続で剣撃を浴びせんとす！", "っく……腕の筋肉が悲鳴を上げる！", "これ以上【連撃】できない……！", ""}, false},
      {5105, 10, {"一閃の構えを取る！", "っく………駄目だ、肩が痛いッ！", "これ以上【一閃】できない……！", ""}, false},
      {5106, 1, {"ファイアの詠唱をするッ！", "っく……駄目だ、アゴが疲れた！", "詠唱できない……！", ""}, true},
      {5107, 1, {"吸血してやろうとした！", "っく……駄目だ、アゴが痛い！", "これ以上【吸血】できない……！", ""}, true},
      {5108, 10, {"すでに覚醒している！", "", "", ""}, false},
      {5200, 1, {"【射撃】しようとした！", "っく……駄目だ、弾切れだ！", "これ以上【射撃】はできない……！", ""}, true},
      {5201, 1, {"【射撃】しようとした！", "っく……駄目だ、弾切れだ！", "これ以上【射撃】はできない……！", ""}, true},
      {5202, 1, {"一閃の構えを取る！", "っく………駄目だ、肩が痛いッ！", "これ以上【一閃】できない……！", ""}, false},
      {5203, 1, {"連続で剣撃を浴びせんとす！", "っく……腕の筋肉が悲鳴を上げる！", "これ以上【連撃】できない……！", ""}, false},
      {5204, 1, {"大きく振りかぶろうとした！", "っく……駄目だ、腕が痛い！", "これ以上【大振り】できない……！", ""}, false},
      {5205, 1, {"治癒を唱えようとする！", "っく……駄目だ、出ないッ！", "これ以上【ヒール】できない……！", ""}, true},
      {5206, 1, {"炎の剣を振りかざす！", "っく……駄目だ、出ない！", "", ""}, true},
      {5207, 1, {"治癒を唱えようとする！", "っく……駄目だ、出ないッ！", "", ""}, true},
      {5208, 1, {"居合の構えを取る！", "っく………駄目だ、肩が痛いッ！", "これ以上できない……！", ""}, false},
  };
  start();
  fight();
  for (const auto& c : cases) {
    DungeonData::setLv(c.level);
    // Clears all ten counts, so that each code is refused whichever count it uses.
    for (int i = 0; i < 10; ++i) DungeonData::setSkillNokori(i, 0);
    // Puts a known text in the store before each code: a refusal that is not kept must leave this
    // line there, and one that is kept must replace it.
    h.game->setTextBox("前の場面");
    h.audio.clear();
    ScriptedRandom rnd({});
    battle(*h.game, c.code);
    EXPECT_EQ(h.text(), c.lines) << c.code;
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), c.kept ? c.lines[0] : "前の場面") << c.code;
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"})) << c.code;
    EXPECT_EQ(rnd.drawn(), 0u) << c.code;
    EXPECT_TRUE(h.game->isTouchable()) << c.code;
    // A refusal must not start a turn: with no first step scheduled, the player can choose again
    // at once.
    EXPECT_FALSE(h.game->isScheduled("battleTurn0")) << c.code;
  }
}
}  // namespace
