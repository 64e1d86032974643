// SPDX-License-Identifier: MIT
// The game's words about its save, from what the store reports: each fault in a few
// words, the lines for a save moved aside or opened unsaved, a table set aside, and the
// line when the game ends with changes it could not write.
#include <gtest/gtest.h>

#include "game/text/SaveMessages.h"

using engine::SaveDamage;
using engine::SaveFault;
using engine::StoreNotice;
using engine::StoreOpenResult;
using Status = StoreOpenResult::Status;

// Pins the exact Japanese wording that savetext builds from the store's results. A fault's short
// words are checked alone and then inside the longer lines that embed them. Results for opening
// the save go through openNotice when play can go on and through openError when it cannot, and
// repairs to single tables go through noticeLine. A change of wording, punctuation or path
// placement fails here.
TEST(SaveMessages, EachFaultHasItsOwnWordsInTheGamesLanguage) {
  const std::pair<SaveFault, const char*> cases[] = {{SaveFault::DiskFull, "ディスクの空きがありません"},
                                                     {SaveFault::ReadOnly, "書き込みが禁止されています"},
                                                     {SaveFault::IoError, "読み書きのエラー"},
                                                     {SaveFault::InUse, "ほかのプログラムが使用中です"},
                                                     {SaveFault::Damaged, "ファイルが壊れています"},
                                                     {SaveFault::NoMemory, "メモリが足りません"},
                                                     {SaveFault::Unexpected, "予期しないエラー"}};
  for (const auto& [fault, words] : cases) {
    EXPECT_EQ(savetext::faultWords(fault), words);
    EXPECT_EQ(savetext::problemLine(fault), std::string("進行状況を保存できません（") + words + "）");
  }
  EXPECT_EQ(savetext::problemLine(SaveFault::None), "");
  EXPECT_EQ(savetext::unsavedAtExit(SaveFault::DiskFull),
            "最後の進行状況を保存できないまま終了しました（ディスクの空きがありません）。次は最後に保存できたところから"
            "始まります");
}

TEST(SaveMessages, TheOpeningLinesSayWhatHappenedAndWhere) {
  StoreOpenResult r;
  r.path = "/saves/kurogiri.sqlite3";
  r.status = Status::Ok;
  // A normal opening gives no line, even though the path is set.
  EXPECT_EQ(savetext::openNotice(r), "");
  r.status = Status::Unsaved;
  r.fault = SaveFault::ReadOnly;
  EXPECT_EQ(savetext::openNotice(r), "進行状況を保存できません（書き込みが禁止されています）: /saves/kurogiri.sqlite3");

  r.status = Status::Recovered;
  // The same result is reused from the case above, so the ReadOnly fault is cleared first; a fault
  // left in a Recovered result adds a second sentence, as the DiskFull case below shows.
  r.fault = SaveFault::None;
  r.damage = SaveDamage::NotOurs;
  r.movedTo = "/saves/kurogiri.sqlite3.corrupt-20261224-061500";
  EXPECT_EQ(savetext::openNotice(r),
            "セーブファイルを読み込めませんでした（このゲームのセーブファイルではありません）。元のファイルは "
            "/saves/kurogiri.sqlite3.corrupt-20261224-061500 に移して残し、新しいセーブで始めます");
  r.fault = SaveFault::DiskFull;
  // Only the added clause is searched for, since the rest of the line was compared in full just
  // before.
  EXPECT_NE(savetext::openNotice(r).find("。ただし進行状況を保存できません（ディスクの空きがありません）"),
            std::string::npos);

  // The lines for a save that cannot be opened, as the program prints them on exit.
  auto notOpened = [&](Status status, auto&& set) {
    // Each case starts from a fresh result, so a fault or damage set by one cannot leak into the
    // next.
    StoreOpenResult f;
    f.path = r.path;
    f.status = status;
    set(f);
    return savetext::openError(f);
  };
  EXPECT_EQ(notOpened(Status::Locked, [](StoreOpenResult&) {}),
            "もう一つのゲームがこのセーブで動いている: /saves/kurogiri.sqlite3");
  // Two causes appear in one line: the damage in the game's words, then the system's own text for
  // why the move failed.
  EXPECT_EQ(notOpened(Status::Failed,
                      [](StoreOpenResult& f) {
                        f.damage = SaveDamage::Broken;
                        f.moveError = "Permission denied";
                      }),
            "セーブファイルが壊れていて（ファイルが壊れています）、移すこともできない（Permission denied）: "
            "/saves/kurogiri.sqlite3");
  // When systemError is filled in, its text stands in the brackets in place of the words for
  // ReadOnly.
  EXPECT_EQ(notOpened(Status::Failed,
                      [](StoreOpenResult& f) {
                        f.fault = SaveFault::ReadOnly;
                        f.systemError = "No such file or directory";
                      }),
            "セーブファイルを開けない（No such file or directory）: /saves/kurogiri.sqlite3");
}

TEST(SaveMessages, ATableSetAsideIsNamedWithWhereItWent) {
  EXPECT_EQ(savetext::noticeLine(StoreNotice{StoreNotice::Kind::TableRenamed, "runs", "runs_damaged_20261224-061500"}),
            "記録の表 runs が使えないため runs_damaged_20261224-061500 として残し、新しい表に記録します");
  // The index was dropped and not renamed, so the third field is empty and the line names only the
  // table.
  EXPECT_EQ(savetext::noticeLine(StoreNotice{StoreNotice::Kind::IndexRemoved, "runs", ""}),
            "記録の表 runs と同じ名前の索引があったため、取り除きました");
}
