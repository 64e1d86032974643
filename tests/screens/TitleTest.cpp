// SPDX-License-Identifier: MIT
// The title screen: the record line, the menu with and without a run, deleting the
// character, the ways on (character creation, the resumed run) and the ways out; and
// the start-up that opens it, with the desktop stand-ins of the platform bridges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/testing/Harness.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/app/AppDelegate.h"
#include "game/scene/NativeLauncher.h"
#include "game/scene/QuitQuestion.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/scene/GameScene.h"
#include "game/screens/TitleScene.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"

namespace {
using engine::AudioEvent;

// The scene is built from the saved state, so a test has to write its preferences before open().
// The title pointer is not owning and is good only while that scene lives.
struct TitleTest : ::testing::Test {
  engine::testing::Harness h;
  TitleScene* title = nullptr;

  void open() {
    auto scene = TitleScene::createScene();
    // The title layer is the scene's first child; it is fetched before the scene is moved into the
    // harness.
    title = dynamic_cast<TitleScene*>(scene->children().front().get());
    h.run(std::move(scene));
  }
  // The caption of a menu entry, "" when the entry is absent.
  std::string entry(int tag) const {
    auto* item = h.findAs<engine::MenuItemLabel>(tag);
    // An entry without a label also gives "".
    return item && item->label() ? item->label()->string() : std::string();
  }
  size_t effectCount(const std::string& file) const {
    // Counts every play of the file since the harness was made, so a second press shows as 2, not
    // as 1 again.
    const auto fx = h.audio.effects();
    return static_cast<size_t>(std::count(fx.begin(), fx.end(), file));
  }
};

TEST_F(TitleTest, RecordLineShowsTheBestRunOrNone) {
  const struct {
    std::vector<int> offered;  // runs ended, in order
    std::string line;
  } cases[] = {
      {{}, "最高生存記録……  なし"},
      {{12}, "最高記録……  12 日間生存"},
      {{12, 5}, "最高記録……  12 日間生存"},  // a shorter later run does not lower it
  };
  for (const auto& c : cases) {
    // Each case has its own harness, so that the 12 days of one case cannot turn up in another,
    // least of all in the one that expects no record.
    engine::testing::Harness fresh;
    for (int days : c.offered) DungeonData::setRecord(days);
    auto scene = TitleScene::createScene();
    fresh.run(scene);
    auto* record = fresh.findAs<engine::Label>(TitleScene::kRecordName);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->string(), c.line);
    // Anchored at the right edge, 20 short of the screen's 960, so a longer number of days grows
    // to the left and stays on the screen.
    EXPECT_EQ(record->anchorPoint(), (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(record->position(), (engine::Vec2{940, 30}));
    EXPECT_EQ(record->fontSize(), 27);
    // Hidden for a second, then fading in to 160 over 2.5 s.
    fresh.advance(1.0);
    EXPECT_EQ(record->opacity(), 0);
    fresh.advance(2.5);
    // 3.5 s after the start: one second hidden and 2.5 s of fading.
    EXPECT_EQ(record->opacity(), 160);
  }
}

TEST_F(TitleTest, MenuOffersLoadAndDeleteOnlyWithARun) {
  open();
  EXPECT_EQ(entry(TitleScene::kStartTag), "スタート");
  EXPECT_EQ(entry(TitleScene::kRankingTag), "ランキング");
  EXPECT_EQ(entry(TitleScene::kQuitTag), "終了");
  EXPECT_FALSE(h.hasNode(TitleScene::kDeleteTag));

  engine::testing::Harness withRun;
  // Set before the scene is created, because the choice between "スタート" and "ロード" and the delete
  // entry is made while the menu is built.
  withRun.prefs.setBool(storekey::kContinue, true);
  withRun.run(TitleScene::createScene());
  auto* start = withRun.findAs<engine::MenuItemLabel>(TitleScene::kStartTag);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->label()->string(), "ロード");
  EXPECT_TRUE(start->label()->isBitmapFont());
  EXPECT_EQ(start->position(), (engine::Vec2{120, 100}));
  EXPECT_FLOAT_EQ(start->scale(), 0.8f);
  auto* remove = withRun.findAs<engine::MenuItemLabel>(TitleScene::kDeleteTag);
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->label()->string(), "キャラクター削除");
  // Near (W - 80, 580), moved in so that its words end inside the screen.
  const engine::Rect box = remove->worldBoundingBox();
  EXPECT_FLOAT_EQ(remove->position().y, 580);
  EXPECT_LE(box.x + box.width, 960 - 4) << box.x << "+" << box.width;
  // Together with the line above, the right edge must lie between 944 and 956: inside the screen,
  // yet still close to its border.
  EXPECT_GE(box.x + box.width, 960 - 16);
  EXPECT_EQ(remove->opacity(), 180);

  // The menu fades in to 225 after a pause of 1.5 s.
  auto* menu = withRun.find(TitleScene::kMenuTag);
  withRun.advance(1.5);
  EXPECT_EQ(menu->opacity(), 0);
  withRun.advance(0.5);
  EXPECT_EQ(menu->opacity(), 225);
}

// Follows one deletion through: the dialog closes the gate, confirming it clears the run flag and
// replaces the menu, a note comes and goes, and the new start entry leads to character creation.
TEST_F(TitleTest, DeletingTheCharacterRebuildsTheMenuAndLeadsToCharacterCreation) {
  h.prefs.setBool(storekey::kContinue, true);
  // Job 3 and money 50 are values to recognise, so the checks after the deletion can tell that the
  // character was left alone.
  DungeonData::newGame(3, 30, 8, 7, 6, 50, 2);
  open();

  ASSERT_TRUE(h.press(TitleScene::kDeleteTag));
  EXPECT_EQ(effectCount("se_pera.mp3"), 1u);
  for (int tag : {TitleScene::kCautionTag, TitleScene::kCautionTextTag, TitleScene::kDialogMenuTag})
    EXPECT_TRUE(h.hasNode(tag)) << tag;
  // The dialog's menu has to lie above the title's own, which stays in place beneath it.
  EXPECT_GT(h.find(TitleScene::kDialogMenuTag)->zOrder(), h.find(TitleScene::kMenuTag)->zOrder());
  // Both pictures of the dialog lie at the screen centre.
  for (int tag : {TitleScene::kCautionTag, TitleScene::kCautionTextTag})
    EXPECT_EQ(h.find(tag)->position(), (engine::Vec2{480, 300})) << tag;
  // The gate is closed while the dialog is open: the menu underneath cannot be reached.
  EXPECT_FALSE(title->isTouchable());
  // The press must be refused outright, and the next check makes sure that it did not start a
  // change of scene either.
  EXPECT_FALSE(h.press(TitleScene::kStartTag));
  EXPECT_FALSE(h.director.inTransition());

  ASSERT_TRUE(h.press(TitleScene::kDialogDeleteTag));
  EXPECT_TRUE(title->isTouchable());
  EXPECT_EQ(effectCount("se_ketei.mp3"), 1u);
  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
  // Only the run's status changes: the character waits for the next new game.
  EXPECT_EQ(DungeonData::getJob(), 3);
  EXPECT_EQ(DungeonData::getMoney(), 50);
  for (int tag : {TitleScene::kCautionTag, TitleScene::kCautionTextTag, TitleScene::kDialogMenuTag})
    EXPECT_FALSE(h.hasNode(tag)) << tag;
  // Exactly one menu: the rebuild has to take the old one away, or two would lie on top of each
  // other and both take presses.
  EXPECT_EQ(h.findAll(TitleScene::kMenuTag).size(), 1u);
  EXPECT_EQ(entry(TitleScene::kStartTag), "スタート");
  EXPECT_FALSE(h.hasNode(TitleScene::kDeleteTag));

  // The note fades in, stays, fades out and goes.
  auto* note = h.findAs<engine::Label>(TitleScene::kDeletedName);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->string(), "キャラクターを消去しました。");
  // The note is at its full 160 after 0.3 s, and 2.3 s after the deletion its node is gone
  // altogether.
  h.advance(0.3);
  EXPECT_EQ(note->opacity(), 160);
  h.advance(2.0);
  EXPECT_FALSE(h.hasNode(TitleScene::kDeletedName));

  ASSERT_TRUE(h.press(TitleScene::kStartTag));
  EXPECT_TRUE(h.logged("ゲーム開始"));
  EXPECT_TRUE(h.director.inTransition());
  // Lets the transition finish; until then the running scene is not yet a dependable place to look
  // for the new layer.
  h.advance(1.5);
  ASSERT_FALSE(h.director.inTransition());
  EXPECT_NE(dynamic_cast<CharaMakeScene2*>(h.director.runningScene()->children().front().get()), nullptr);
}

TEST_F(TitleTest, CancellingTheDialogKeepsTheRun) {
  h.prefs.setBool(storekey::kContinue, true);
  open();
  ASSERT_TRUE(h.press(TitleScene::kDeleteTag));
  ASSERT_TRUE(h.press(TitleScene::kDialogCancelTag));
  // Once for opening the dialog and once for cancelling it. Confirming plays se_ketei.mp3 instead.
  EXPECT_EQ(effectCount("se_pera.mp3"), 2u);
  EXPECT_TRUE(title->isTouchable());
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));
  EXPECT_FALSE(h.hasNode(TitleScene::kCautionTag));
  EXPECT_FALSE(h.hasNode(TitleScene::kDialogMenuTag));
  EXPECT_EQ(entry(TitleScene::kStartTag), "ロード");
}

TEST_F(TitleTest, LoadOpensTheAdventureScreenOnTheSavedRun) {
  // Without this the adventure screen would take the run for the first one and open the help.
  h.prefs.setBool(storekey::kFirstGame, true);
  h.prefs.setBool(storekey::kContinue, true);
  // A text that only this save contains, so finding it on the adventure screen proves that the run
  // was resumed and not begun anew.
  h.prefs.setString(storekey::indexed(storekey::kTextLine, 0), "続きの一行");
  open();
  ASSERT_TRUE(h.press(TitleScene::kStartTag));
  EXPECT_EQ(effectCount("se_ketei.mp3"), 1u);
  // The change takes 1.5 s in all, split here as 0.74 + 0.76. Just before the middle the title
  // must still be the scene on view.
  h.advance(0.74);
  EXPECT_NE(dynamic_cast<TitleScene*>(h.director.visibleScene()->children().front().get()), nullptr);
  h.advance(0.76);
  ASSERT_FALSE(h.director.inTransition());
  EXPECT_NE(dynamic_cast<GameScene*>(h.director.runningScene()->children().front().get()), nullptr);
  EXPECT_TRUE(h.logged("load -start"));
  EXPECT_EQ(h.labelText(kTextNames[0]), "続きの一行");
}

TEST_F(TitleTest, TitleMusicRestartsAtTheSetVolume) {
  h.prefs.setFloat(storekey::kVolume, 0.5f);
  h.audio.playMusic("bgm_4.mp3", true);
  // Drops the events of the music started above, so that events[0] is the first thing the title
  // does.
  h.audio.clear();
  open();
  const auto& events = h.audio.events();
  ASSERT_GE(events.size(), 3u);
  // The order matters: the volume is set before the new track starts, so its first moment is not
  // heard at the old level, and the old track is stopped in between.
  EXPECT_EQ(events[0].kind, AudioEvent::Kind::MusicVolume);
  EXPECT_FLOAT_EQ(events[0].value, 0.5f);
  EXPECT_EQ(events[1].kind, AudioEvent::Kind::StopMusic);
  EXPECT_EQ(events[2].kind, AudioEvent::Kind::PlayMusic);
  EXPECT_EQ(events[2].file, "bgm_title.mp3");
  EXPECT_TRUE(events[2].loop);
}

TEST_F(TitleTest, RankingSendsTheRecordToTheLeaderboard) {
  DungeonData::setRecord(17);
  open();
  ASSERT_TRUE(h.press(TitleScene::kRankingTag));
  EXPECT_TRUE(h.logged("ランキング"));
  // The 17 in the log is the record stored above, which shows that the best run is sent and not a
  // fixed number.
  EXPECT_TRUE(h.logged("AppCCloudPlugin leaderboard 1636 : 17"));
  EXPECT_TRUE(h.logged("AppCCloudPlugin leaderboard view"));
  // The ranking opens over the title, which neither ends nor gives way to another scene.
  EXPECT_FALSE(h.director.hasEnded());
  EXPECT_FALSE(h.director.inTransition());
}

TEST_F(TitleTest, QuitAndTheBackKeyAskBeforeTheGameEnds) {
  open();
  ASSERT_TRUE(h.press(TitleScene::kQuitTag));
  EXPECT_TRUE(h.logged("終了"));
  EXPECT_EQ(effectCount("se_ketei.mp3"), 1u);
  EXPECT_TRUE(QuitQuestion::isOpen());
  ASSERT_TRUE(h.press(QuitQuestion::kYesTag));
  EXPECT_TRUE(h.director.hasEnded());

  // The first game has ended, so the back key is tried in a harness of its own.
  engine::testing::Harness other;
  other.run(TitleScene::createScene());
  other.key(engine::kKeyBack + 1);
  // isOpen() belongs to no harness, so this checks two things: a key other than back asks nothing,
  // and the question answered in the first game is no longer counted as open.
  EXPECT_FALSE(QuitQuestion::isOpen());
  other.key(engine::kKeyBack);
  EXPECT_TRUE(QuitQuestion::isOpen());
  EXPECT_FALSE(other.director.hasEnded());
}

// The two backgrounds and the logo have no tags here, so they are found among the title's children
// by the name of their image.
TEST_F(TitleTest, BackgroundDriftsTogetherAndTheLogoSettlesAndFlickers) {
  open();
  std::vector<engine::Node*> backs;
  engine::Node* logo = nullptr;
  for (const auto& child : title->children()) {
    auto* s = dynamic_cast<engine::Sprite*>(child.get());
    if (s && s->imageName() == "titleback.jpg") backs.push_back(s);
    if (s && s->imageName() == "titlelogo.png") logo = s;
  }
  ASSERT_EQ(backs.size(), 2u);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(backs[0]->position().x + backs[1]->position().x, 960);
  // A sum of 960 and a distance of 120 put the two at 420 and 540, each 60 from the centre,
  // without fixing which one is on which side.
  EXPECT_EQ(std::abs(backs[0]->position().x - backs[1]->position().x), 120);
  EXPECT_EQ(logo->position(), (engine::Vec2{480, 244}));
  EXPECT_FLOAT_EQ(logo->scale(), 1.15f);

  h.advance(0.2);
  EXPECT_EQ(logo->opacity(), 230);
  h.advance(1.3);
  for (auto* b : backs) {
    // After 0.2 + 1.3 = 1.5 s both have met at the centre, where they cover each other exactly.
    EXPECT_EQ(b->position(), (engine::Vec2{480, 300}));
    EXPECT_EQ(b->opacity(), 160);
  }
  // The logo has sunk 16 from its starting height of 244.
  EXPECT_EQ(logo->position(), (engine::Vec2{480, 228}));
  h.advance(1.0);
  EXPECT_EQ(logo->opacity(), 210);  // 2.5 s: the second step ends
  // One round takes 5.3 s and starts again from the top.
  h.advance(5.3);
  // At 2.5 + 5.3 = 7.8 s the flicker is at the same point of its next round, so the opacity has to
  // be the same again.
  EXPECT_EQ(logo->opacity(), 210);
}
}  // namespace

namespace {
TEST(StartUp, LaunchStartsTheAdStandInAndOpensTheTitle) {
  engine::testing::Harness h;
  AppDelegate app;
  // The harness is made first, so the launch finds a director and an audio device to work with.
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  ASSERT_NE(h.director.runningScene(), nullptr);
  EXPECT_NE(dynamic_cast<TitleScene*>(h.director.runningScene()->children().front().get()), nullptr);
  EXPECT_EQ(AppCCloudPlugin::options(), 4097);
  const std::string key = AppCCloudPlugin::mediaKey();
  EXPECT_EQ(key.size(), 40u);
  // npos means that no character falls outside the lower-case hexadecimal digits; only the form of
  // the key is tested, not its value.
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(AppCCloudPlugin::started());
  EXPECT_EQ(h.audio.currentMusic(), "bgm_title.mp3");

  // In the background nothing moves and the music pauses; it all comes back after.
  app.applicationDidEnterBackground();
  EXPECT_FALSE(h.director.isAnimating());
  EXPECT_TRUE(h.audio.isMusicPaused());
  const double before = h.now();
  h.advance(1.0);
  // Time itself stands still: the second asked for in the background is dropped and not caught up
  // later.
  EXPECT_EQ(h.now(), before);
  app.applicationWillEnterForeground();
  EXPECT_TRUE(h.director.isAnimating());
  EXPECT_TRUE(h.audio.isMusicPlaying());
}

TEST(StartUp, BridgesOnlyLogExceptTheWaysOut) {
  engine::testing::Harness h;
  // An empty scene is enough, as the calls below are made directly and not through any screen's
  // buttons.
  h.run(engine::Scene::create());
  AppCCloudPlugin::Ad::openAdListView();
  AppCCloudPlugin::Gamers::setLeaderBoard(1636, 3);
  AppCCloudPlugin::Gamers::showGamersView();
  EXPECT_FALSE(h.director.hasEnded());
  EXPECT_TRUE(h.logged("AppCCloudPlugin ad list"));
  NativeLauncher::androidBack();
  EXPECT_TRUE(QuitQuestion::isOpen());
  // Even the bridge's own way out only opens the question; the game ends when that is answered
  // with yes.
  EXPECT_FALSE(h.director.hasEnded());
}
}  // namespace
