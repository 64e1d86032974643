// SPDX-License-Identifier: MIT
// The English edition: the translator's look-ups and patterns on a small catalogue of
// its own, the language chosen at start, and the real English catalogue over long
// terminal walks (no Japanese left on any screen but the logo, every screen 80 x 24)
// and over a run begun in Japanese and resumed in English.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameRoutes.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/LanguageMenu.h"
#include "game/screens/TitleScene.h"
#include "game/state/StoreKeys.h"
#include "platform/common/MessageCatalog.h"
#include "game/text/PictureText.h"
#include "platform/common/TextBoxWords.h"
#include "platform/common/TextWrap.h"
#include "platform/common/Translator.h"
#include "platform/host/InputClock.h"
#include "platform/host/LanguageChoice.h"
#include "platform/host/ScreenReader.h"
#include "platform/tty/TtyFrontEnd.h"
#include "tests/platform/RunProgram.h"
#include "tests/support/FileGame.h"
#include "tests/support/InLanguage.h"
#include "tests/support/MoBytes.h"
#include "tests/support/TempDir.h"

namespace {

using Message = MoMessage;

// Tests the translation from the inside out: small catalogues first drive the look-ups, the box
// layout and the choice of language, then the real English catalogue is held against whole games.
// Most tests go through the one shared Translator, whose language InLanguage sets, so a language
// in force there reaches every screen read meanwhile. The walks repeat one cycle: run the clock to
// the next input, read the screen, press one of its items. The resume test hands its state from
// one process to another through a save file and a text file, and the last test runs the program
// itself.
const std::vector<Message> kSmall = {
    {"", "はい", "Yes"},
    {"", "スライム", "slime"},
    {"", "闇の欠片", "Dark Fragment"},
    {"", "【%s】に%dのダメージを与えた！", "You deal %2$d damage to the %1$s!"},
    {"", "【%s】が現れた！", "A %s appears!"},
    {"", "%sに敗れる", "slain by a %s"},
    {"", "金貨 %d 枚", "%d gold"},
    {"", "一行目^二行目", "The first line and the second, one sentence"},
    {"", "最後の行", "The last line"},
    {"", "上の行^下の行 %d", "The top line^The bottom line %d"},
    {"button", "はい", "Yes!"},
    {"", "100%%の確率で%d", "%d at 100%%"},
    {"", "日本語", "Testish"},
};

}  // namespace

// A text may be found whole, through a pattern, piece by piece where texts were joined with ^, or
// as one line of a longer entry. What is not found comes back unchanged. The joined case starts
// with an entry that holds a ^ itself, so cutting at every ^ before looking up would miss it.
TEST(Translator, LooksUpWholeTextsPatternsAndTheNamesTheyCapture) {
  InLanguage small(kSmall);
  const Translator& tr = Translator::shared();
  // In the damage line %s captures スライム and %d captures 12. The English asks for %2$d first,
  // giving 12, then %1$s, whose captured name is looked up in turn and becomes slime.
  const struct {
    const char* japanese;
    const char* shown;
  } cases[] = {
      {"はい", "Yes"},
      {"【スライム】に12のダメージを与えた！", "You deal 12 damage to the slime!"},  // reordered, name captured
      {"【スライム】が現れた！", "A slime appears!"},
      {"【見知らぬ者】が現れた！", "A 見知らぬ者 appears!"},  // an unknown name is left as it is
      {"スライムに敗れる", "slain by a slime"},
      {"金貨 -3 枚", "-3 gold"},
      {"金貨 三 枚", "金貨 三 枚"},          // %d takes digits only
      {"100%の確率で7", "7 at 100%"},        // a literal percent sign
      {"一行目^二行目^最後の行", "The first line and the second, one sentence^The last line"},  // joined texts
      {"上の行", "The top line"},       // a line of a longer text, shown alone (the history)
      {"下の行 5", "The bottom line 5"},
      {"知らない", "知らない"},
      {"HP 5 / 9", "HP 5 / 9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tr.text(c.japanese), c.shown) << c.japanese;
  // The button context has its own entry for はい. The context on the next line has none and falls
  // back to the entry without a context, giving Yes rather than the Japanese.
  EXPECT_EQ(tr.text("はい", "button"), "Yes!");
  EXPECT_EQ(tr.text("はい", "other"), "Yes");
  EXPECT_EQ(tr.languageName(), "Testish");
  // The box's lines read back as the text the game wrote, with or without its last break.
  EXPECT_EQ(tr.textBox({"一行目", "二行目", "", ""}), "The first line and the second, one sentence");
  // The blank second line survives as the empty piece between two ^, while the blank last line is
  // dropped. No entry covers the whole text, so はい and 最後の行 are translated separately.
  EXPECT_EQ(tr.textBox({"はい", "", "最後の行", ""}), "Yes^^The last line");
}

TEST(Translator, JapaneseIsTheGameOwnWordsUnchanged) {
  const Translator& tr = Translator::shared();
  // The expectations below hold only while the shared translator is in Japanese, so a language
  // left set by another test in the same process stops the test here.
  ASSERT_TRUE(tr.japanese());
  EXPECT_EQ(tr.text("【スライム】に12のダメージを与えた！"), "【スライム】に12のダメージを与えた！");
  const auto layout = TextBoxWords::layout({"一行目", "二行目", "", ""}, 10, TextWrap::columns);
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"一行目", "二行目", "", ""}));
  EXPECT_EQ(layout.scale, 1);
}

TEST(Translator, ALongTranslationIsWrappedIntoTheBoxAndDrawnSmallerOnlyWhenItMustBe) {
  InLanguage small({{"", "長い", "one two three four five six seven eight nine ten"},
                    {"", "短い", "short"}});
  const auto fits = TextBoxWords::layout({"短い", "", "", ""}, 20, TextWrap::columns);
  // A translated layout leaves out the blank lines at the end, unlike the Japanese one in the test
  // above, which keeps all four.
  EXPECT_EQ(fits.lines, (std::vector<std::string>{"short"}));
  EXPECT_EQ(fits.scale, 1);
  const auto wrapped = TextBoxWords::layout({"長い", "", "", ""}, 20, TextWrap::columns);
  // The first line has 18 columns, and adding five would make 23. The second could take eight and
  // be exactly 20 columns wide, yet the break is expected before it, so wrapping that fills each
  // line to the brim would change this result.
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"one two three four", "five six seven", "eight nine ten"}));
  const auto squeezed = TextBoxWords::layout({"長い", "", "", ""}, 9, TextWrap::columns);
  EXPECT_LT(squeezed.scale, 1);
  // At 9 columns and full size the ten words need six lines, two more than the box has. The number
  // of lines times the scale must come to four at most; the extra 0.01 allows for float rounding.
  EXPECT_LE(static_cast<float>(squeezed.lines.size()) * squeezed.scale, 4.01f);
}

TEST(Translator, ADamagedCatalogueIsRefusedWithAReason) {
  const std::string good = moBytes(kSmall);
  std::string why;
  EXPECT_FALSE(MessageCatalog::parse("", why));
  EXPECT_FALSE(MessageCatalog::parse("not a catalogue at all", why));
  EXPECT_FALSE(MessageCatalog::parse(good.substr(0, 40), why));
  std::string pastTheEnd = good;
  pastTheEnd[36] = '\x7f';  // the first text's offset far past the bytes
  pastTheEnd[37] = '\x7f';
  EXPECT_FALSE(MessageCatalog::parse(pastTheEnd, why));
  EXPECT_FALSE(why.empty());
  // The undamaged bytes must still parse, which shows that the refusals above come from the damage
  // and not from the way the test builds its catalogue.
  EXPECT_TRUE(MessageCatalog::parse(good, why));
}

TEST(LanguageChoice, CommandLineThenSaveThenLocale) {
  TempDir dir;
  const auto mo = dir.path() / "en" / "LC_MESSAGES";
  std::filesystem::create_directories(mo);
  {
    // The stream is a temporary, closed at the end of this statement, so the whole catalogue is in
    // the file before the translator looks for it.
    std::ofstream(mo / "kurogiri.mo", std::ios::binary) << moBytes(kSmall);
  }
  Translator t;
  t.setCatalogFolders({dir.path().string()});
  // Japanese is listed first although the folder holds no catalogue for it; English is there
  // because of its en/LC_MESSAGES folder.
  EXPECT_EQ(t.languages(), (std::vector<std::string>{"ja", "en"}));
  auto env = [](std::map<std::string, std::string> vars) {
    // Captures the map by value. The returned function outlives the parameter, and the pointers it
    // gives out point into its own copy.
    return [vars](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  };
  const struct {
    std::string flag, saved;
    std::map<std::string, std::string> vars;
    std::string chosen;
  } cases[] = {
      {"", "", {}, "ja"},
      {"", "", {{"LANG", "en_GB.UTF-8"}}, "en"},
      {"", "", {{"LANG", "en"}}, "en"},
      {"", "", {{"LANG", "fr_FR.UTF-8"}}, "ja"},  // no French catalogue
      {"", "", {{"LANG", "C.UTF-8"}}, "ja"},
      {"", "", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},  // LC_ALL first
      {"", "", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
      {"", "ja", {{"LANG", "en_US.UTF-8"}}, "ja"},  // the save's choice over the locale
      {"", "en", {}, "en"},
      {"", "xx", {{"LANG", "en_US.UTF-8"}}, "en"},  // a kept choice with no catalogue is passed over
      {"ja", "en", {{"LANG", "en_US.UTF-8"}}, "ja"},  // the command line over both
      {"en", "ja", {}, "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t.startLanguage(c.flag, c.saved, env(c.vars)), c.chosen) << c.flag << "/" << c.saved;
  std::string why;
  EXPECT_TRUE(t.use("en", why)) << why;
  EXPECT_EQ(t.text("はい"), "Yes");
  EXPECT_FALSE(t.use("fr", why));
  EXPECT_FALSE(t.use("../en", why));  // a code is a folder name, nothing more
  // Both refused calls must leave the language that was in use, so a failed switch never drops the
  // player back to Japanese.
  EXPECT_EQ(t.language(), "en");
}

TEST(LanguageChoice, TheSettingsRowSwitchesTheLanguageAndTheSaveKeepsIt) {
  InLanguage english("en");
  std::string why;
  // The English catalogue is set up first and the language then put back to Japanese, so that
  // pressing the settings row has a change to make.
  ASSERT_TRUE(Translator::shared().use(Translator::kJapanese, why));
  LanguageChoice::offerInSettings();
  installGameRoutes();
  engine::testing::Harness h;
  h.prefs.setBool(storekey::kContinue, false);
  h.run(TitleScene::createScene());
  InputClock::advanceToInput(h.director);
  // Through the title and character creation to the adventure screen, then the gear.
  for (const char* caption : {"スタート", "闇へ"}) {
    // Read afresh on every round, since the press before it may have replaced the scene and the
    // items an older view points to.
    const ScreenView v = ScreenReader::read(h.director);
    ASSERT_NE(v.find(caption), nullptr) << caption;
    h.director.pressItem(v.find(caption));
    InputClock::advanceToInput(h.director);
  }
  // The first run opens on the help pages.
  h.key(engine::kKeyBack);
  InputClock::advanceToInput(h.director);
  h.key(engine::kKeySettings);
  InputClock::advanceToInput(h.director);
  ScreenView v = ScreenReader::read(h.director);
  ASSERT_NE(v.find("言語 : 日本語"), nullptr) << TtyFrontEnd::format(v, false);
  h.director.pressItem(v.find("言語 : 日本語"));
  InputClock::advanceToInput(h.director);
  EXPECT_EQ(Translator::shared().language(), "en");
  EXPECT_EQ(h.prefs.getString(storekey::kLanguage), "en");
  v = ScreenReader::read(h.director);
  EXPECT_NE(v.find("Language: English"), nullptr) << TtyFrontEnd::format(v, false);
  EXPECT_NE(v.find("言語 : English"), nullptr) << "the game's own words are taken too";
  installLanguageMenu({});
}

TEST(EnglishEdition, EveryComposedTextAndTheStoreLinesHaveTheirEnglish) {
  InLanguage english("en");
  const Translator& tr = Translator::shared();
  // The patterns go in with their %s and %d unfilled, so this loop finds entries missing from the
  // catalogue. Whether real values are captured is tested by the filled-in store lines below.
  for (const char* pattern : Translator::composedPatterns()) {
    const std::string shown = tr.text(pattern);
    EXPECT_FALSE(Translator::hasJapanese(shown)) << pattern << " -> " << shown;
  }
  // A store line as the store composes it, with its reason and the place the file went.
  EXPECT_EQ(tr.text("セーブファイルを読み込めませんでした（ファイルが壊れています）。元のファイルは "
                    "/saves/kurogiri.sqlite3.corrupt-1 に移して残し、新しいセーブで始めます"),
            "The save could not be read (the file is damaged). The old file is kept as "
            "/saves/kurogiri.sqlite3.corrupt-1; a new save begins");
  EXPECT_EQ(tr.text("記録の表 hall_of_fame と同じ名前の索引があったため、取り除きました"),
            "Removed the index named like the record table hall_of_fame, which was in its way");
  // Texts a scene joins from two pieces of its own, as the box shows them.
  for (const char* joined : {
           "くっ……外れない！^針が脚に刺さる……！^7のダメージを受けた。^あぁ！死んでしまった！！",
           "駄目だ……ガッチリして外れない！^針が脚に刺さる……！^12のダメージを受けた。^あぁ！死んでしまった！！",
           "お前は世界の上に身を横たえ、しばし休んだ。^静かな安らぎがお前を満たしていく。^身体の傷が癒えていった……。"
           "^しかし武器のせいで少しだけではあった。",
           "一閃……お前はまだその域ではない！^^^（※レベルが10必要です！）",
           "覚醒……上位の吸血鬼はできるそうだが！^^^（※レベルが10必要です！）",
       }) {
    const std::string shown = tr.text(joined);
    EXPECT_FALSE(Translator::hasJapanese(shown)) << joined << " -> " << shown;
  }
}

namespace {

// The logo is the one Japanese word the English edition keeps.
bool onlyTheLogo(const std::string& line) {
  // Cuts each logo out of a copy and tests the rest, so Japanese standing beside the logo on the
  // same line is still caught.
  std::string rest = line;
  for (auto at = rest.find(PictureText::kLogo); at != std::string::npos; at = rest.find(PictureText::kLogo))
    rest.erase(at, std::string(PictureText::kLogo).size());
  return !Translator::hasJapanese(rest);
}

// Blank lines inside the text are kept, but a final line break adds no empty entry: "a\n\nb\n"
// gives three lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Compares the game's own words, not the caption, so it works in either language. The language row
// is matched by its beginning because the current language's name follows. Pressing any of these
// would end the walk or change the language under test.
bool endsTheGameOrTheEdition(const ScreenItem& item) {
  return item.original == "終了" || item.original == "ゲーム終了" || item.original.rfind("言語", 0) == 0;
}

}  // namespace

TEST(EnglishEdition, LongTerminalWalksShowNoJapaneseAndFit80By24) {
  InLanguage english("en");
  std::set<std::string> japanese;  // every line left untranslated, reported at once
  int battles = 0, gameOvers = 0, tavern = 0, shops = 0;
  installGameRoutes();
  for (const unsigned seed : {11u, 12u, 13u, 14u}) {
    engine::testing::Harness h;
    srand48(seed);
    // The walk draws from its own generator, so its choices take no numbers from the srand48
    // sequence, and both are seeded alike to make a failing walk repeatable.
    std::mt19937 pick(seed);
    h.run(TitleScene::createScene());
    bool wasOver = false, wasBattle = false;
    for (int presses = 0; presses < 2000; ++presses) {
      InputClock::advanceToInput(h.director);
      const ScreenView view = ScreenReader::read(h.director);
      const std::string screen = TtyFrontEnd::format(view, false);
      const auto rows = linesOf(screen);
      // The added one keeps a row of the terminal free: a screen may fill 23 of the 24.
      ASSERT_LE(rows.size() + 1, 24u) << screen;
      for (const auto& line : linesOf(screen + TtyFrontEnd::formatFullStatus(view))) {
        EXPECT_LE(TextWrap::columns(line), 80) << line;
        if (!onlyTheLogo(line)) japanese.insert(line);
      }
      const bool over = std::any_of(view.items.begin(), view.items.end(),
                                    [](const ScreenItem& i) { return i.item->tag() == kToTitleTag; });
      // Counts only the change from not over to over, so a game over that stays up for several
      // presses counts once. Battles are counted the same way below.
      gameOvers += over && !wasOver;
      wasOver = over;
      const bool battle = h.prefs.getBool(storekey::kBattle);
      battles += battle && !wasBattle;
      wasBattle = battle;
      // Adds one for every press made while a revolver game is open, not one per game, which is
      // why the check at the end asks only for more than zero.
      tavern += h.prefs.getInt(storekey::kChambersLeft) != storekey::kNoRevolverGame;
      shops += screen.find(" gold") != std::string::npos;

      std::vector<const ScreenItem*> choices, numbered;
      for (const auto& item : view.items) {
        if (endsTheGameOrTheEdition(item)) continue;
        choices.push_back(&item);
        if (item.key.size() == 1 && item.key[0] >= '1' && item.key[0] <= '8') numbered.push_back(&item);
      }
      // Eight times in ten the choice is narrowed to the items on keys 1 to 8, when there are
      // some. Every draw shifts the ones after it, so adding or removing a pick() gives each seed
      // a different walk and can upset the counts checked at the end.
      if (!numbered.empty() && pick() % 10 < 8) choices = numbered;
      if (choices.empty()) {
        h.key(engine::kKeyBack);
        continue;
      }
      // Now and then the text history, which shows the texts line by line.
      if (pick() % 30 == 0) {
        h.key(engine::kKeyHistory);
        continue;
      }
      // Half the time typed as a player reads it: the English caption.
      const ScreenItem* item = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(pick)];
      engine::MenuItem* target = pick() % 2 ? view.find(item->caption) : item->item;
      ASSERT_NE(target, nullptr) << item->caption;
      h.director.pressItem(target);
      ASSERT_FALSE(h.director.hasEnded());
    }
  }
  std::string report;
  for (const auto& line : japanese) report += line + "\n";
  EXPECT_TRUE(japanese.empty()) << japanese.size() << " lines with Japanese:\n" << report;
  // Without these minimums, a walk stuck on one translated screen would pass with nothing found.
  EXPECT_GE(gameOvers, 6);
  EXPECT_GE(battles, 20);
  EXPECT_GT(tavern, 0) << "the walk should play the tavern's revolver";
  EXPECT_GT(shops, 0);
}

namespace {

// The screen as the test holds it against the resumed one: the text-box lines and the
// captions, in the game's own words.
std::string describe(const ScreenView& v) {
  // The tags at the start of each line let the parent process separate text from items when it
  // reads the file back; both are five characters long, and it cuts the text one off by that
  // length.
  std::string out;
  for (const auto& line : v.text) out += "text " + line + "\n";
  for (const auto& item : v.items) out += "item " + item.key + " " + item.original + "\n";
  return out;
}

void pressAndSettle(engine::Director& director, engine::MenuItem* item) {
  {
    // The inner block ends the event before the clock moves on, so what happens while the screen
    // settles is not part of the press's event.
    engine::PrefsEvent event(engine::Preferences::shared());
    director.pressItem(item);
  }
  InputClock::advanceToInput(director);
}

// The child: plays a Japanese run from the title on the file, writes the screen it has
// reached, and is killed at the commit of its next press, before anything is written.
[[noreturn]] void playInJapaneseUntilKilled(const std::string& savePath, const std::string& sidePath) {
  srand48(31);
  std::mt19937 pick(31);
  filegame::FileGame g(savePath);
  {
    engine::PrefsEvent event(*g.prefs);
    AppDelegate app;
    app.applicationDidFinishLaunching();
  }
  InputClock::advanceToInput(*g.director);
  for (int presses = 0; presses < 2000; ++presses) {
    const ScreenView v = ScreenReader::read(*g.director);
    std::vector<const ScreenItem*> choices, numbered;
    for (const auto& item : v.items) {
      if (endsTheGameOrTheEdition(item)) continue;
      choices.push_back(&item);
      if (item.key.size() == 1 && item.key[0] >= '1' && item.key[0] <= '8') numbered.push_back(&item);
    }
    const bool running = g.prefs->getBool(storekey::kContinue) && !g.prefs->getBool(storekey::kBattle);
    // Waits for a screen worth comparing: at least 40 presses in, a run under way, no battle, two
    // or more lines of text and two or more numbered choices.
    if (presses >= 40 && running && v.text.size() >= 2 && numbered.size() >= 2) {
      // Must come before the kill is armed. The temporary stream closes at the end of this
      // statement, so the description is complete on file; SIGKILL runs no destructors and would
      // lose anything still buffered.
      std::ofstream(sidePath) << describe(v);
      g.killer->armed = true;
      pressAndSettle(*g.director, numbered.front()->item);
      _exit(4);  // the kill did not come
    }
    if (!numbered.empty() && pick() % 10 < 8) choices = numbered;
    if (choices.empty()) {
      {
        engine::PrefsEvent event(*g.prefs);
        g.director->keyReleased(engine::kKeyBack);
      }
      InputClock::advanceToInput(*g.director);
      continue;
    }
    pressAndSettle(*g.director, choices[pick() % choices.size()]->item);
  }
  // No suitable screen came up in 2000 presses. The code differs from the 4 above so that the
  // parent's message tells the two apart, and _exit keeps the forked child from running the test
  // program's exit handlers.
  _exit(6);
}

}  // namespace

TEST(EnglishEdition, ARunBegunInJapaneseAndKilledResumesOnTheSameScreenInEnglish) {
  TempDir dir("kurogiri-english");
  const std::string savePath = dir.file("save.db"), sidePath = dir.file("screen.txt");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child never returns from this call, so only the parent goes on. The fork comes before
  // English is set below, which leaves the child playing in Japanese.
  if (pid == 0) playInJapaneseUntilKilled(savePath, sidePath);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Only death by SIGKILL counts; a child that left through one of its own exit codes never
  // reached the interrupted commit, and the rest would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended with " << status;
  std::stringstream left;
  left << std::ifstream(sidePath).rdbuf();
  ASSERT_FALSE(left.str().empty());

  InLanguage english("en");
  filegame::FileGame g(savePath);
  {
    engine::PrefsEvent event(*g.prefs);
    AppDelegate app;
    app.applicationDidFinishLaunching();
  }
  InputClock::advanceToInput(*g.director);
  const ScreenView title = ScreenReader::read(*g.director);
  // Looks the item up by its Japanese words although the screen is in English, since find accepts
  // either.
  engine::MenuItem* load = title.find("ロード");
  ASSERT_NE(load, nullptr) << TtyFrontEnd::format(title, false);
  pressAndSettle(*g.director, load);
  const ScreenView resumed = ScreenReader::read(*g.director);
  const std::string screen = TtyFrontEnd::format(resumed, false);

  // The same screen: the same choices, and the text the game had written, now in English.
  std::vector<std::string> leftLines;
  std::string expected;
  for (const auto& line : linesOf(left.str()))
    if (line.rfind("text ", 0) == 0) leftLines.push_back(line.substr(5));
  // Puts the child's Japanese lines through the translating layout, so the expected text breaks
  // where the English box does. The width has to agree with the one the screen is read with, or
  // equal texts would compare as different.
  for (const auto& line : TextBoxWords::layout(leftLines, 76, TextWrap::columns).lines) expected += "text " + line + "\n";
  for (const auto& line : linesOf(left.str()))
    if (line.rfind("item ", 0) == 0) expected += line + "\n";
  std::string got;
  for (const auto& line : resumed.text) got += "text " + line + "\n";
  for (const auto& item : resumed.items) got += "item " + item.key + " " + item.original + "\n";
  EXPECT_EQ(got, expected) << screen;
  for (const auto& line : linesOf(screen)) EXPECT_TRUE(onlyTheLogo(line)) << line;
  for (const auto& item : resumed.items) EXPECT_EQ(item.caption, Translator::shared().text(item.original));
}

TEST(EnglishEdition, TheProgramFindsItsCatalogueAndChoosesByFlagAndLocale) {
  // The LC_ALL=C row shows that the first variable set decides alone: C has no catalogue, so the
  // program starts in Japanese and does not go on to try LANG.
  const struct {
    std::vector<std::string> flags;
    std::map<std::string, std::string> locale;
    bool english;
  } cases[] = {
      {{"--lang", "en"}, {}, true},
      {{}, {{"LANG", "en_GB.UTF-8"}}, true},
      {{}, {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, true},
      {{}, {{"LANG", "ja_JP.UTF-8"}}, false},
      {{}, {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, false},
      {{"--lang", "ja"}, {{"LANG", "en_US.UTF-8"}}, false},
      {{}, {}, false},
  };
  for (const auto& c : cases) {
    TempDir dir("kurogiri-lang");
    std::vector<std::string> args{"--tty", "--seed", "3", "--data-dir", dir.path().string()};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    // Blanks all three variables before a case sets its own, so the locale of the machine running
    // the tests cannot decide the language. The cases rely on an empty value counting as unset.
    std::map<std::string, std::string> env{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
    for (const auto& [k, v] : c.locale) env[k] = v;
    const ProgramRun run = runProgram(args, "", env);
    const std::string where = (c.flags.empty() ? "" : c.flags.back()) + " " +
                              (c.locale.empty() ? "" : c.locale.begin()->second);
    ASSERT_EQ(run.exitCode, 0) << where << "\n" << run.err;
    if (c.english) {
      EXPECT_NE(run.out.find("[1] Start"), std::string::npos) << where << "\n" << run.out;
      for (const auto& line : linesOf(run.out)) EXPECT_TRUE(onlyTheLogo(line)) << where << ": " << line;
    } else {
      EXPECT_NE(run.out.find("[1] スタート"), std::string::npos) << where << "\n" << run.out;
    }
  }
  TempDir dir("kurogiri-lang");
  // An unknown code on the command line is an error that names the code, whereas an unknown
  // language in the save or the locale is passed over.
  const ProgramRun none = runProgram({"--tty", "--lang", "xx", "--data-dir", dir.path().string()});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("xx"), std::string::npos) << none.err;
}
