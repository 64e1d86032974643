// SPDX-License-Identifier: MIT
#include "game/text/SaveMessages.h"

namespace savetext {
namespace {

using engine::SaveDamage;
using engine::SaveFault;
using engine::StoreNotice;
using Status = engine::StoreOpenResult::Status;

// The reason put in brackets inside the longer lines. Broken and None have no words of their own
// and leave the switch for the general "damaged" wording.
std::string damageWords(SaveDamage damage) {
  switch (damage) {
    case SaveDamage::FailedCheck:
      return "中身の検査に失敗しました";
    case SaveDamage::NotOurs:
      return "このゲームのセーブファイルではありません";
    case SaveDamage::WrongShape:
      return "表の形が違います";
    case SaveDamage::Broken:
    case SaveDamage::None:
      break;
  }
  return faultWords(SaveFault::Damaged);
}

// The old file moved aside and a fresh save begun.
std::string recoveryLine(const engine::StoreOpenResult& opened) {
  // Expects movedTo to be filled in. Translator::composedPatterns lists this sentence as a
  // pattern, as it does the other joined lines here, so a change of wording has to be made in both
  // places.
  return "セーブファイルを読み込めませんでした（" + damageWords(opened.damage) + "）。元のファイルは " +
         opened.movedTo + " に移して残し、新しいセーブで始めます";
}

}  // namespace

std::string faultWords(SaveFault fault) {
  switch (fault) {
    case SaveFault::DiskFull:
      return "ディスクの空きがありません";
    case SaveFault::ReadOnly:
      return "書き込みが禁止されています";
    case SaveFault::IoError:
      return "読み書きのエラー";
    case SaveFault::InUse:
      return "ほかのプログラムが使用中です";
    case SaveFault::Damaged:
      return "ファイルが壊れています";
    case SaveFault::NoMemory:
      return "メモリが足りません";
    case SaveFault::Unexpected:
    case SaveFault::None:
      break;
  }
  // Reached for Unexpected and None, and for a value outside the enum, so a caller can always put
  // the result in a sentence.
  return "予期しないエラー";
}

std::string problemLine(SaveFault fault) {
  if (fault == SaveFault::None) return "";
  return "進行状況を保存できません（" + faultWords(fault) + "）";
}

std::string noticeLine(const StoreNotice& notice) {
  switch (notice.kind) {
    case StoreNotice::Kind::TableRenamed:
      return "記録の表 " + notice.table + " が使えないため " + notice.aside + " として残し、新しい表に記録します";
    case StoreNotice::Kind::ViewRemoved:
      return "記録の表 " + notice.table + " と同じ名前のビューがあったため、取り除きました";
    case StoreNotice::Kind::IndexRemoved:
      return "記録の表 " + notice.table + " と同じ名前の索引があったため、取り除きました";
    case StoreNotice::Kind::TriggerRemoved:
      return "記録の表 " + notice.table + " と同じ名前のトリガーがあったため、取り除きました";
  }
  // With no default in the switch, a compiler can warn about a kind that has no case; a value
  // outside the enum gives an empty line.
  return "";
}

std::string openNotice(const engine::StoreOpenResult& opened) {
  switch (opened.status) {
    case Status::Recovered:
      // A fresh save was begun but it cannot be written either, so the player is told both, the
      // recovery first.
      if (opened.fault != SaveFault::None) return recoveryLine(opened) + "。ただし" + problemLine(opened.fault);
      return recoveryLine(opened);
    case Status::Unsaved:
      return problemLine(opened.fault) + ": " + opened.path;
    // Locked and Failed are silent here because openError speaks for them.
    case Status::Ok:
    case Status::Locked:
    case Status::Failed:
      break;
  }
  return "";
}

std::string openError(const engine::StoreOpenResult& opened) {
  // Tested first, since the next check returns an empty line for every status but Failed.
  if (opened.status == Status::Locked) return "もう一つのゲームがこのセーブで動いている: " + opened.path;
  if (opened.status != Status::Failed) return "";
  // Damage with no new place means the bad file is still where it was; moveError tells why it
  // could not be moved.
  if (opened.movedTo.empty() && opened.damage != SaveDamage::None) {
    return "セーブファイルが壊れていて（" + damageWords(opened.damage) + "）、移すこともできない（" +
           opened.moveError + "）: " + opened.path;
  }
  // The system's own message is preferred when there is one, with the fault's general words as the
  // fallback.
  const std::string why = opened.systemError.empty() ? faultWords(opened.fault) : opened.systemError;
  std::string line = "セーブファイルを開けない（" + why + "）: " + opened.path;
  // Here the old file was moved aside and opening failed all the same. The recovery goes in front,
  // so the player also learns where the old save is now.
  if (!opened.movedTo.empty()) line = recoveryLine(opened) + "。しかし" + line;
  return line;
}

std::string unsavedAtExit(SaveFault fault) {
  return "最後の進行状況を保存できないまま終了しました（" + faultWords(fault) +
         "）。次は最後に保存できたところから始まります";
}

}  // namespace savetext
