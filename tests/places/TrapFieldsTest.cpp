// SPDX-License-Identifier: MIT
// The trap fields: caught on entry and only warned once dealt with, looking the
// trap over, the magic key, forcing a bomb by luck and day, the blast, and the
// leg trap's struggles with their moving button, down to a death that leads
// only to the game over.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;
using Sounds = std::vector<std::string>;

// One trap as the tests see it. The tables below hold its numbers and texts, so a loop over
// several fields can check them with the same code.
struct Field {
  // The event code that enters the field. The trap's other events follow from it: entry + 1 looks,
  // entry + 2 forces, entry + 3 uses the key. For the medium bomb, 1113 + 4 = 1117 is the blast.
  int entry;
  // Clear while the trap is armed, set once it is dealt with. Entering reads it to choose between
  // the catch and the warning.
  const char* flag;
  Lines investigate;
  double blast;
};
// Small, medium, large, in this order: the blast test picks its bomb by index here.
const Field kBombs[] = {
    {1108, dayflag::kTrapFields[0], {"罠は【小爆弾】のようだ……。", "", "", ""}, 0.1},
    {1113, dayflag::kTrapFields[1], {"罠は【中爆弾】のようだ……。", "", "", ""}, 0.3},
    {1118, dayflag::kTrapFields[2], {"罠は……これはマズい。", "どう見ても【大爆弾】のようだ……。", "", ""}, 0.5},
};
// Kept apart from the bombs because forcing it is a struggle that can be repeated, with a second
// struggle code, 1127, where a bomb would have its blast.
const Field kLeg = {1123,
                    dayflag::kTrapFields[3],
                    {"脚を挟む【ホールドトラップ】だ……。", "とげがついており、外そうとすると食い込む。",
                     "とはいえこのままでは……。", ""},
                    0.0};

const Lines kWarning = {"この辺りはトラップだらけだ。", "早々に立ち去ったほうがよさそうだ……。", "", ""};
// Shared by the three bombs, so the catch does not give away the size; that is learnt by looking.
const Lines kBombCaught = {"踏んだ……踏んでしまった！", "何かを――とてつもなく危険な何かを。",
                           "足元に目をやるとトラップがある！", "危機的……これは、ゆゆしき事態だ。"};
const Lines kLegCaught = {"痛みッ！足に何かが刺さった！", "足元に目をやるとトラップがある……。",
                          "お前の右脚は完全に罠に挟まれた！", "危機的……これは、ゆゆしき事態だ。"};
const Lines kKeyUsed = {"やむを得まい…鍵など所詮はただの棒。", "あの世へ持っていけるはずもなし。",
                        "魔法の鍵を使って、罠を解除した。", "お前は危機を脱したのだった……。"};
const Lines kNoKey = {"だが無い……。", "", "", ""};
const Lines kGoesOff = {"しまった…変なところを押したようだ！", "景色が急激にスローになる。", "足元から放たれる閃光……ッ",
                        "ガリガリと音をたてながら罠が作動する――！"};
// The quiet endings are for experience that brings no new level. With a level gained, the third
// line names the amount and the fourth the level instead.
const Lines kBombFreeQuiet = {"僥倖……なんという奇跡！", "罠の欠陥を突いて、お前は脱出に成功した！", "",
                              "いくばくかの経験値を得た……。"};
const Lines kLegFreeQuiet = {"うまく外せた……！", "罠の欠陥を突いて、お前は脱出に成功した！", "",
                             "いくばくかの経験値を得た……。"};

struct TrapFields : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A new character with the given life and luck on the given day.
  void start(int life = 50, int luck = 5, int day = 1) {
    h.prefs.setBool(storekey::kContinue, false);
    h.newRun(0, life, 5, 5, luck);
    DungeonData::setDay(day);
    h.advance(5);
  }
  // Into the field, its back picture drawn as the first one.
  void enter(int entry) {
    // The script holds the one draw that entering takes and ends with this function, so a test's
    // own script starts with the draw after it. A failed ASSERT here returns from the helper, not
    // from the calling test.
    ScriptedRandom picture({0});
    h.game->event(entry);
    ASSERT_EQ(picture.remaining(), 0u);
  }
  // Checks the buttons of an armed trap. Labels and codes run in parallel over eight slots, an
  // empty label going with code -1. h.choose counts from 1, so looking is choose(1), the key
  // choose(4) and forcing choose(5).
  void expectTrapButtons(int entry, const char* force) {
    EXPECT_EQ(h.labels(), (Labels{"罠を調べる", "", "", "魔法の鍵を使う", force, "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{entry + 1, -1, -1, entry + 3, entry + 2, -1, -1, -1}));
  }
};

// ---------------------------------------------------------------- entering

TEST_F(TrapFields, EveryFieldCatchesUntilItsTrapIsDealtWith) {
  struct Entry {
    int entry;
    const char* flag;
    Lines caught;
    const char* force;
  };
  const Entry entries[] = {{1108, dayflag::kTrapFields[0], kBombCaught, "無理やり解除"},
                           {1113, dayflag::kTrapFields[1], kBombCaught, "無理やり解除"},
                           {1118, dayflag::kTrapFields[2], kBombCaught, "無理やり解除"},
                           {1123, dayflag::kTrapFields[3], kLegCaught, "あらがう"}};
  start();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.entry);
    // Puts a sub sprite and another music in place first, so that the checks for no sub sprite and
    // for music 99 show a change made by entering, not a state that was there already.
    h.game->setSubSprite("s_2.png");
    h.game->setBGM(0);
    h.audio.clear();
    {
      // The picture is draw % 4 + 1, so a draw of 2 gives b_3.jpg. Nothing left over and no
      // overrun together mean that entering took exactly one draw.
      ScriptedRandom picture({2});
      h.game->event(e.entry);
      EXPECT_EQ(picture.remaining(), 0u);
      EXPECT_FALSE(picture.overrun());
    }
    EXPECT_EQ(h.text(), e.caught);
    expectTrapButtons(e.entry, e.force);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_boxmiss.mp3", "se_horror.mp3"}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_3.jpg");
    EXPECT_FALSE(h.hasNode(kSubTag));
    ASSERT_NE(h.findAs<engine::ParticleSystem>(kParticleTag), nullptr);
    EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 100);
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);
    EXPECT_EQ(h.game->currentMusic(), 99);

    // Once dealt with, only the warning, over one of four back pictures.
    DungeonData::eventFlagOn(e.flag);
    // Draws 0, 3 and 7 give pictures 1, 4 and 4; the 7 shows that the draw wraps round at four.
    for (long draw : {0L, 3L, 7L}) {
      h.audio.clear();
      ScriptedRandom picture({draw});
      h.game->event(e.entry);
      EXPECT_EQ(picture.remaining(), 0u);
      EXPECT_EQ(h.text(), kWarning);
      EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "闇へ戻る"}));
      EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, -1, -1, -1, kHub}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
      EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_" + std::to_string(draw % 4 + 1) + ".jpg");
      // The smoke of the catch just before must be gone, as the same game object shows both.
      EXPECT_FALSE(h.hasNode(kParticleTag));
      EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 100);
    }
  }
}

TEST_F(TrapFields, TheNextDaysMapArmsTheTrapsAgain) {
  start();
  // With the four flags set, the warning checked next proves the starting state; without it, the
  // catch after the reset would prove nothing.
  for (const char* flag :
       {dayflag::kTrapFields[0], dayflag::kTrapFields[1], dayflag::kTrapFields[2], dayflag::kTrapFields[3]})
    DungeonData::eventFlagOn(flag);
  enter(1118);
  ASSERT_EQ(h.text(), kWarning);
  // Making the new map clears the trap flags, so fields already dealt with catch again.
  DungeonData::resetYamis();
  enter(1118);
  EXPECT_EQ(h.text(), kBombCaught);
  enter(1123);
  EXPECT_EQ(h.text(), kLegCaught);
}

// ---------------------------------------------------------------- looking and
// the key

TEST_F(TrapFields, LookingNamesTheTrapAndChangesNothingElse) {
  start();
  DungeonData::setKey(0);
  for (const Field& f : {kBombs[0], kBombs[1], kBombs[2], kLeg}) {
    SCOPED_TRACE(f.entry);
    enter(f.entry);
    // Kept to compare after the look and after the key press that fails: both replace the text but
    // must leave the same choices open.
    const Codes codes = h.codes();
    const Labels labels = h.labels();
    h.audio.clear();
    // An empty script turns any draw into an overrun, which shows that looking takes no luck.
    ScriptedRandom none({});
    ASSERT_TRUE(h.choose(1));
    EXPECT_FALSE(none.overrun());
    EXPECT_EQ(h.text(), f.investigate);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3"}));
    EXPECT_EQ(h.codes(), codes);
    EXPECT_EQ(h.labels(), labels);
    EXPECT_FALSE(DungeonData::eventFlagCheck(f.flag));
    // Only the catching text is kept for a resume.
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)),
              f.entry == kLeg.entry ? kLegCaught[0] : kBombCaught[0]);

    // No key: a boo and a short reply, the trap still armed.
    h.audio.clear();
    // Pressed straight after the look, so this also shows that the key button still works from
    // there.
    ASSERT_TRUE(h.choose(4));
    EXPECT_EQ(h.text(), kNoKey);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_boo.mp3"}));
    EXPECT_EQ(h.codes(), codes);
    EXPECT_EQ(DungeonData::getKey(), 0);
    EXPECT_FALSE(DungeonData::eventFlagCheck(f.flag));
  }
}

TEST_F(TrapFields, AResumeShowsTheCatchNotTheLook) {
  start();
  enter(1113);
  ASSERT_TRUE(h.choose(1));
  ASSERT_EQ(h.text(), kBombs[1].investigate);
  // Reopens the game on the same stored state. The look's text was never stored, so the catch
  // comes back, with its buttons.
  h.openGame();
  h.advance(5);
  EXPECT_EQ(h.text(), kBombCaught);
  expectTrapButtons(1113, "無理やり解除");
}

TEST_F(TrapFields, AMagicKeyDisarmsTheTrap) {
  for (const Field& f : {kBombs[0], kBombs[2], kLeg}) {
    SCOPED_TRACE(f.entry);
    start();
    // Three keys rather than one, so that the 2 left shows a single key was spent and not the
    // whole stock.
    DungeonData::setKey(3);
    enter(f.entry);
    h.audio.clear();
    ScriptedRandom none({});
    ASSERT_TRUE(h.choose(4));
    EXPECT_FALSE(none.overrun());
    EXPECT_EQ(h.text(), kKeyUsed);
    EXPECT_EQ(h.buttons(), (Buttons{{5, "いいだろう…", kHub}}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_kati.mp3"}));
    EXPECT_EQ(DungeonData::getKey(), 2);
    EXPECT_TRUE(DungeonData::eventFlagCheck(f.flag));
    EXPECT_EQ(h.game->currentMusic(), 0);
    enter(f.entry);
    EXPECT_EQ(h.text(), kWarning);
  }
}

// ---------------------------------------------------------------- forcing a
// bomb

TEST_F(TrapFields, ForcingABombDependsOnLuckAndDay) {
  // The bomb goes off when draw + 2 x luck - day is above 70, so high luck works against the
  // player here and later days help. With luck 10 on day 5, draw 55 gives 70 and is free, while 56
  // gives 71 and goes off. The cases sit on both sides of that edge.
  const struct {
    int luck;
    int day;
    long draw;
    bool goesOff;
  } cases[] = {
      {10, 5, 55, false}, {10, 5, 56, true}, {10, 5, 99, true},  // draw + 15
      {0, 30, 99, false},                                        // draw - 30: always free
      {0, 1, 71, false},  {0, 1, 72, true},                      // draw - 1
      {35, 1, 0, false},  {36, 1, 0, true},                      // draw + 69, draw + 71
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "luck " << c.luck << " day " << c.day << " draw " << c.draw);
    start(50, c.luck, c.day);
    enter(1113);
    h.audio.clear();
    // One draw settles it; the experience and the texts must take none, or the script would
    // overrun.
    ScriptedRandom rnd({c.draw});
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    if (c.goesOff) {
      EXPECT_EQ(h.text(), kGoesOff);
      EXPECT_EQ(h.buttons(), (Buttons{{5, "あ……。", 1117}}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_arrest.mp3"}));
      EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 200);
      EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
      // Setting the bomb off does not yet count as dealing with it. The flag is set by the next
      // press, the blast itself.
      EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTrapFields[1]));
      EXPECT_EQ(h.game->currentMusic(), 99);
    } else {
      EXPECT_EQ(h.buttons(), (Buttons{{5, "いいだろう", kHub}}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_kati.mp3"}));
      EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTrapFields[1]));
      EXPECT_EQ(h.game->currentMusic(), 0);
    }
  }
}

TEST_F(TrapFields, GettingFreeGivesHalfTheDaysExperience) {
  // Day 1: 9 / 2 = 4, not a level; day 5: 59 / 2 = 29 passes three thresholds.
  start(50, 0, 1);
  enter(1108);
  {
    ScriptedRandom rnd({0});
    ASSERT_TRUE(h.choose(5));
  }
  EXPECT_EQ(h.text(), kBombFreeQuiet);
  EXPECT_EQ(DungeonData::getEXP(), 4);
  EXPECT_EQ(DungeonData::getLv(), 1);

  start(50, 0, 5);
  enter(1118);
  {
    // Luck 0 on day 5 with draw 0 gives -5, far below the edge of 70, so the bomb lets go.
    ScriptedRandom rnd({0});
    ASSERT_TRUE(h.choose(5));
  }
  EXPECT_EQ(h.text(), (Lines{"僥倖……なんという奇跡！", "罠の欠陥を突いて、お前は脱出に成功した！", "29の経験値を獲得。",
                             "レベルが上がったようだ。"}));
  EXPECT_EQ(DungeonData::getEXP(), 29);
  EXPECT_EQ(DungeonData::getLv(), 4);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTrapFields[2]));

  // The leg trap's own words.
  start(50, 45, 1);
  enter(1123);
  {
    // The leg trap turns the rule round: a high sum frees. Luck 45 gives 0 + 90, which just
    // reaches the 90 needed even with the lowest draw.
    ScriptedRandom rnd({0});
    ASSERT_TRUE(h.choose(5));
  }
  EXPECT_EQ(h.text(), kLegFreeQuiet);
  start(50, 45, 5);
  enter(1123);
  {
    ScriptedRandom rnd({0});
    ASSERT_TRUE(h.choose(5));
  }
  // The first line is not the quiet one: it loses its dots when a level is gained.
  EXPECT_EQ(h.text(), (Lines{"うまく外せた！", "罠の欠陥を突いて、お前は脱出に成功した！", "29の経験値を獲得。",
                             "レベルが上がったようだ。"}));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTrapFields[3]));
}

// ---------------------------------------------------------------- the blast

TEST_F(TrapFields, TheBlastTakesItsShareOfLife) {
  // Max life 50: small 6..8, medium 16..18, large 26..28.
  const struct {
    // An index into kBombs, not an event code.
    int field;
    long draw;
    int damage;
  } cases[] = {{0, 0, 6}, {0, 2, 8}, {1, 0, 16}, {1, 5, 18}, {2, 3, 26}, {2, 2, 28}};
  // The damage is the bomb's share of life, plus 1, plus draw % 3. For the medium bomb, 50 x 0.3 =
  // 15, so draw 0 takes 16 and draw 5 takes 15 + 1 + 2 = 18.
  for (const auto& c : cases) {
    const Field& f = kBombs[c.field];
    SCOPED_TRACE(testing::Message() << f.entry << " draw " << c.draw);
    start(50, 50, 1);  // luck 50: forcing always sets it off
    enter(f.entry);
    {
      ScriptedRandom force({0});
      ASSERT_TRUE(h.choose(5));
    }
    ASSERT_EQ(h.text(), kGoesOff);
    h.audio.clear();
    ScriptedRandom blast({c.draw});
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(blast.remaining(), 0u);
    EXPECT_FALSE(blast.overrun());
    // A new character starts with full life, so the loss is counted from 50.
    EXPECT_EQ(DungeonData::getNowHP(), 50 - c.damage);
    EXPECT_EQ(h.text(),
              (Lines{"トラップが爆発した!!", "お前は" + std::to_string(c.damage) + "のダメージを受けた。", "", ""}));
    EXPECT_EQ(h.buttons(), (Buttons{{5, "闇へ戻る…", kHub}}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_bakuhatu.mp3"}));
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);
    EXPECT_TRUE(DungeonData::eventFlagCheck(f.flag));
  }
}

TEST_F(TrapFields, ABlastThatKillsLeadsOnlyToTheGameOver) {
  start(50, 50, 1);
  // Lowers the life left but not the maximum of 50. The blast still takes 25 + 1 = 26, which shows
  // that its share is of the maximum; half of the 26 left would not kill.
  DungeonData::setNowHP(26);
  enter(1118);
  {
    ScriptedRandom force({0});
    ASSERT_TRUE(h.choose(5));
  }
  ScriptedRandom blast({0});  // 26: exactly what is left
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_EQ(h.text(), (Lines{"トラップが爆発した!!", "お前は26のダメージを受けた。", "ああ！死んでしまった！", ""}));
  EXPECT_EQ(h.buttons(), (Buttons{{5, "終わった…", kGameOver}}));
  EXPECT_EQ(h.game->currentMusic(), 99);
  // The blast uses up the trap even when it kills, unlike a fatal struggle, which leaves the flag
  // clear.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTrapFields[2]));
}

TEST_F(TrapFields, OneLifePointMoreSurvivesTheBlast) {
  start(50, 50, 1);
  // One above the lowest damage of the large bomb, so together with the test before it this pins
  // death to exactly 0 life.
  DungeonData::setNowHP(27);
  enter(1118);
  {
    ScriptedRandom force({0});
    ASSERT_TRUE(h.choose(5));
  }
  ScriptedRandom blast({0});
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(DungeonData::getNowHP(), 1);
  EXPECT_EQ(h.labels(), onlyLabel(5, "闇へ戻る…"));
}

// ---------------------------------------------------------------- the leg trap

TEST_F(TrapFields, StrugglingNeedsLuckAndTheDayDoesNotCount) {
  // Free when draw + 2 x luck reaches 90. With luck 10, draw 69 gives 89 and fails while 70 gives
  // 90 and frees, on day 1 as on day 30. Luck 44 with draw 1 gives 89, the nearest miss.
  const struct {
    int luck;
    int day;
    long draw;
    bool free;
  } cases[] = {
      {10, 1, 69, false}, {10, 1, 70, true}, {10, 30, 69, false}, {10, 30, 70, true},
      {0, 1, 89, false},  {0, 1, 90, true},  {45, 1, 0, true},    {44, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "luck " << c.luck << " day " << c.day << " draw " << c.draw);
    start(50, c.luck, c.day);
    enter(1123);
    h.audio.clear();
    ScriptedRandom rnd({c.draw});
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_EQ(DungeonData::eventFlagCheck(dayflag::kTrapFields[3]), c.free);
    if (c.free) {
      EXPECT_EQ(h.buttons(), (Buttons{{5, "いいだろう", kHub}}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_kati.mp3"}));
      EXPECT_EQ(DungeonData::getNowHP(), 50);
    } else {
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_damage0.mp3", "se_trap.mp3"}));
      // The bite at a maximum life of 50 is trunc(50 x 0.03 + 1) = trunc(2.5) = 2.
      EXPECT_EQ(DungeonData::getNowHP(), 48);
    }
  }
}

TEST_F(TrapFields, EachFailedStruggleBitesAndMovesTheButton) {
  start(50, 0, 1);
  enter(1123);
  // Luck 0 with draw 0 gives a sum of 0, so each of the three struggles fails and uses one draw.
  ScriptedRandom rnd({0, 0, 0});
  ASSERT_TRUE(h.choose(5));  // あらがう
  EXPECT_EQ(h.text(), (Lines{"駄目だ……ガッチリして外れない！", "針が脚に刺さる……！", "2のダメージを受けた。", ""}));
  EXPECT_EQ(h.labels(), (Labels{"罠を調べる", "", "", "魔法の鍵を使う", "あらがう！", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1124, -1, -1, 1126, 1127, -1, -1, -1}));

  // The same slot now carries 1127, the second struggle, whose failure moves the button to slot 6
  // and puts 1125 back on it. The two codes take turns for as long as the leg is held.
  ASSERT_TRUE(h.choose(5));  // あらがう！
  EXPECT_EQ(h.text(), (Lines{"くっ……外れない！", "針が脚に刺さる……！", "2のダメージを受けた。", ""}));
  EXPECT_EQ(h.labels(), (Labels{"罠を調べる", "", "", "魔法の鍵を使う", "", "あらがう……", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1124, -1, -1, 1126, -1, 1125, -1, -1}));
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTrapFields[3]));

  ASSERT_TRUE(h.choose(6));  // あらがう…… is the first struggle again
  EXPECT_EQ(h.text()[0], "駄目だ……ガッチリして外れない！");
  EXPECT_EQ(h.codes()[4], 1127);
  // Three bites of 2 from 50.
  EXPECT_EQ(DungeonData::getNowHP(), 44);
  EXPECT_EQ(rnd.remaining(), 0u);

  // The bite grows with life: trunc(100 x 0.03 + 1) = 4.
  start(100, 0, 1);
  enter(1123);
  ScriptedRandom again({0});
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(DungeonData::getNowHP(), 96);
}

TEST_F(TrapFields, AStruggleThatKillsLeadsOnlyToTheGameOver) {
  for (int code : {1125, 1127}) {
    SCOPED_TRACE(code);
    start(50, 0, 1);
    enter(1123);
    // Exactly one bite is left. It is still 2, as it comes from the maximum life of 50 and not
    // from what remains.
    DungeonData::setNowHP(2);
    ScriptedRandom rnd({0});
    // Calls the struggle by its code, since the button for 1127 appears only after a failed 1125,
    // which would already have killed.
    h.game->event(code);
    EXPECT_EQ(DungeonData::getNowHP(), 0);
    const Lines death = code == 1125 ? Lines{"駄目だ……ガッチリして外れない！", "針が脚に刺さる……！",
                                             "2のダメージを受けた。", "あぁ！死んでしまった！！"}
                                     : Lines{"くっ……外れない！", "針が脚に刺さる……！", "2のダメージを受けた。",
                                             "あぁ！死んでしまった！！"};
    EXPECT_EQ(h.text(), death);
    EXPECT_EQ(h.buttons(), (Buttons{{5, "終わった……", kGameOver}}));
    EXPECT_EQ(h.game->currentMusic(), 99);
    EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTrapFields[3]));
  }
}

TEST_F(TrapFields, AKeyFreesTheLegAfterFailedStruggles) {
  start(50, 0, 1);
  DungeonData::setKey(1);
  enter(1123);
  {
    // Both presses are on slot 5, because the button moves to slot 6 only after the second
    // failure.
    ScriptedRandom rnd({0, 0});
    ASSERT_TRUE(h.choose(5));
    ASSERT_TRUE(h.choose(5));
  }
  // Looking and the key keep slots 1 and 4 through the struggles, so the way out by key stays
  // open.
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kLeg.investigate);
  ASSERT_TRUE(h.choose(4));
  EXPECT_EQ(h.text(), kKeyUsed);
  EXPECT_EQ(DungeonData::getKey(), 0);
  // Two bites of 2 from 50; the look and the key cost no life.
  EXPECT_EQ(DungeonData::getNowHP(), 46);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTrapFields[3]));
}

}  // namespace
