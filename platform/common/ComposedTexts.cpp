// SPDX-License-Identifier: MIT
// The texts the game builds by joining pieces rather than through a printf pattern,
// written as the patterns they make, in the game's own order, and the save's lines for
// the player with the words they hold. The catalogue holds each like any other text, so a
// translation may put the pieces in its own order.
#include "platform/common/Translator.h"

const std::vector<const char*>& Translator::composedPatterns() {
  static const std::vector<const char*> patterns = {
      // the title's best record, the game over's days, the hub's day read-out
      "最高記録……  %d 日間生存",
      "存命日数…… %d 日",
      " %d 日目",
      // character creation's rolled statistics
      "【所持金】 %d G",
      "【生命力】 %d",
      "【攻撃力】 %d",
      "【防御力】 %d",
      "【　運　】 %d",
      // the settings panel
      "音量 : %d",
      "音楽 : %d",
      "効果音 : %d",
      "声 : %d",
      "全画面 : %s",
      "文字の大きさ : %d%%",
      "戦闘の速さ : %s",
      "言語 : %s",
      // a help page's or job's heading
      "【%s】",
      // chests and rewards
      "開けると中には武器が入っていた。^これは……【%s】……！^だが強いか弱いかはよくわからない……。",
      "開けると中には防具が入っていた。^これは……【%s】……！^だが強いか弱いかはよくわからない……。",
      "【闇の欠片】を %d つ手に入れた。^手に乗せると同時、その欠片は淡い光を放つ。^輝く霧となってこの闇に溶けていった。",
      // the hall of fame: a rank or this run, then days, job, level, fragments, ending, date
      "%d位  %d日  %s  Lv %d  欠片 %d  %s",
      "%d位  %d日  %s  Lv %d  欠片 %d  %s  %s",
      "今回  %d日  %s  Lv %d  欠片 %d  %s",
      "今回  %d日  %s  Lv %d  欠片 %d  %s  %s",
      // ... and the same as the cells of its table
      "%d位",
      "%d日",
      "欠片 %d",
      // the game over's line for this run: how it ended, then the fragments
      "%s  欠片 %d",
      "%sに敗れる",
      "%sで死す",
      "%s（今回）",
      // the save's lines for the player (game/text/SaveMessages): saving fails, a save or a
      // record table moved aside
      "進行状況を保存できません（%s）",
      "進行状況を保存できません（%s）: %s",
      "セーブファイルを読み込めませんでした（%s）。元のファイルは %s に移して残し、新しいセーブで始めます",
      "セーブファイルを読み込めませんでした（%s）。元のファイルは %s に移して残し、新しいセーブで始めます。"
      "ただし進行状況を保存できません（%s）",
      "記録の表 %s が使えないため %s として残し、新しい表に記録します",
      "記録の表 %s と同じ名前の%sがあったため、取り除きました",
      "予期しないエラー: %s",
      "最後の進行状況を保存できないまま終了しました（%s）。次は最後に保存できたところから始まります",
      // a save that cannot be opened (exit 2) or is in use (exit 3)
      "もう一つのゲームがこのセーブで動いている: %s",
      "セーブファイルが壊れていて（%s）、移すこともできない（%s）: %s",
      "セーブファイルを開けない（%s）: %s",
      "セーブファイルを読み込めませんでした（%s）。元のファイルは %s に移して残し、新しいセーブで始めます。"
      "しかしセーブファイルを開けない（%s）: %s",
      // and the reasons and words those lines hold, which the store keeps beside them
      "ディスクの空きがありません",
      "書き込みが禁止されています",
      "読み書きのエラー",
      "ほかのプログラムが使用中です",
      "ファイルが壊れています",
      "メモリが足りません",
      "中身の検査に失敗しました",
      "このゲームのセーブファイルではありません",
      "表の形が違います",
      "予期しないエラー",
      "ビュー",
      "索引",
      "トリガー",
  };
  return patterns;
}
