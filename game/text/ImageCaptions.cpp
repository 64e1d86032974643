// SPDX-License-Identifier: MIT
#include "game/text/ImageCaptions.h"

#include <array>
#include <utility>

#include "game/state/ContentTables.h"
#include "game/state/DungeonData.h"

namespace {

constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"gear", "設定"},
    {"gear_p", "設定"},
    {"btn_gotitle.png", "タイトルへ"},
    {"btn_gotitle_p.png", "タイトルへ"},
    {"btn_goosu.png", "おすすめ"},
    {"btn_goosu_p.png", "おすすめ"},
    {"bt_next.png", "次へ"},
    {"bt_next_p.png", "次へ"},
    {"bt_back.png", "戻る"},
    {"bt_back_p.png", "戻る"},
    {"bt_sta.png", "はじめる"},
    {"bt_sta_p.png", "はじめる"},
    {"btn_chardelete.png", "削除する"},
    {"btn_chardelete_p.png", "削除する"},
    {"btn_cancel.png", "やめる"},
    {"btn_cancel_p.png", "やめる"},
    {"btn_dice", "ダイス"},
    {"btn_dice_p", "ダイス"},
    {"btn_yami", "闇へ"},
    {"btn_yami_p", "闇へ"},
    {"btn_job", "職業"},
    {"btn_job_p", "職業"},
    {"btn_x", "閉じる"},
    {"btn_x_p", "閉じる"},
    {"lock", "（封印）"},
};

// The two job slots past the six jobs are pictures only.
constexpr const char* kSealedJob = "？？？";
constexpr int kJobSlots = 8;

// Names are compared whole, extension included.
constexpr std::string_view kBlankPlates[] = {"select_off.png", "select_on.png", "toumei", "select", "basebutton"};

}  // namespace

std::string ImageCaptions::forImage(std::string_view image) {
  // The match is exact, with no prefix or extension handling, so a "_p" name needs its own row
  // beside the plain one.
  for (const auto& [name, caption] : kCaptions)
    if (name == image) return std::string(caption);
  // Job portraits "job0".."job7" carry the job's name.
  if (image.size() == 4 && image.substr(0, 3) == "job" && image[3] >= '0' && image[3] < '0' + kJobSlots) {
    // "job3" gives 3 and that job's name, while "job6" and "job7" fall past kJobCount and read as
    // sealed. The length check keeps out names such as "job12", and the kJobSlots bound keeps out
    // "job8", so neither reaches getJobName.
    const int job = image[3] - '0';
    return job < kJobCount ? DungeonData::getJobName(job) : kSealedJob;
  }
  // An unlisted name is an ordinary result, not an error; the caller decides what to show instead,
  // for example kUnnamed.
  return "";
}

bool ImageCaptions::isBlankPlate(std::string_view image) {
  for (auto plate : kBlankPlates)
    if (plate == image) return true;
  return false;
}
