// SPDX-License-Identifier: MIT
// The weapon smithy (1131..1150) and the armourer's hut (1151..1170): one scene machine
// with two sets of codes, texts and prices. A shelf of three items grows with the day;
// an item can be bought or stolen, and either way it is equipped at once. A noticed
// theft brings the enraged smith down on the player, and the shop shuts for the day.
#include <algorithm>

#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/places/ChoicePrices.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/ContentTables.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"

// The scenes of this place, in the order they are defined below.

namespace {
// Offsets from a shop's entry code.
constexpr int kInside = 1;
constexpr int kShelf = 2;
constexpr int kThreat = 3;
constexpr int kFirstSlot = 4;  // slot k (0..2) takes four codes from kFirstSlot + 4k
constexpr int kSlotCodes = 4;
constexpr int kOffer = 0;
constexpr int kBuy = 1;
constexpr int kStealPrompt = 2;
constexpr int kSteal = 3;
constexpr int kFight = 19;
constexpr int kSlots = 3;

constexpr int kLateDay = 90;  // from this day on the shelf holds the last items
constexpr int kLateItems[kSlots] = {93, 94, 95};
constexpr int kLatePrices[kSlots] = {3000, 5000, 5000};
constexpr int kStealAt[kSlots] = {51, 71, 91};  // draw % 100 + luck

struct Shop {
  int entry;
  const char* flag;
  const char* back;
  const char* sub;
  bool armour;
  int monster;
  int priceFactor[kSlots];  // × day, before the late days
  const char* openText;
  const char* insideText;
  const char* askLabel;
  const char* shelfText;
  const char* threatText;
  const char* boughtText[kSlots];
  const char* promptText[kSlots];
  const char* stolenText[kSlots];
  const char* noticedText[kSlots];
};

constexpr const char* kBought = "男から【%s】を購入した。^……強いのだろうか？^試してみる必要はありそうだ。";
constexpr const char* kStolen =
    "闇の世界で盗みなどかわいいものだ。^お前は気づかれずに事を成した。^つまり【%s】を手に入れたのだ。";
constexpr const char* kSmithPrompt = "鍛冶屋は作業に集中しているようだ。^失敗したら戦闘は免れないが……。";
constexpr const char* kSmithNoticed =
    "鍛冶屋^「……！」^装備は手にとった！だが気づかれた！^……鍛冶屋がハンマーで襲い来るッ！";
constexpr const char* kArmourerPrompt = "防具屋は作業に集中しているようだ。^失敗したら戦闘は免れないが……。";
constexpr const char* kArmourerNoticed =
    "防具屋^「……！」^装備は手にとった！だが気づかれた！^……防具屋がハンマーで襲い来るッ！";

constexpr Shop kShops[] = {
    {.entry = place::kWeaponShop,
     .flag = dayflag::kSmithy,
     .back = "h_1.jpg",
     .sub = "s_1.png",
     .armour = false,
     .monster = 64,
     .priceFactor = {10, 30, 70},
     .openText = "小屋がある。壁には剣のマークが刻まれている。^中からはハガネを叩く音が響いている。^"
                 "どうやらここは鍛冶屋のようだ。^"
                 "闇の中で商売など成立するのだろうか……。",
     .insideText = "鍛冶屋^「……」^男は作業を止め、チラリとお前を見た。^しかし、我関せずと武器造りを再開した。",
     .askLabel = "武器を売って",
     .shelfText = "男はお前の声にも、しばらく無言で作業を続けた。^ある時、思い出したように棚を指さした。^"
                  "そこには武器が並んでおり値札が付いている。",
     .threatText = "男はお前の殺気を感じ取ったようだ。^ギロリと睨みを効かせてきた。^恐ろしいほどの威圧感だ――。^"
                   "とても勝てる気がしない……。",
     .boughtText = {kBought, kBought, kBought},
     .promptText = {kSmithPrompt, kSmithPrompt, kSmithPrompt},
     .stolenText = {kStolen, kStolen, kStolen},
     .noticedText = {kSmithNoticed, kSmithNoticed, kSmithNoticed}},
    {.entry = place::kArmourShop,
     .flag = dayflag::kArmoury,
     .back = "h_2.jpg",
     .sub = "s_2.png",
     .armour = true,
     .monster = 65,
     .priceFactor = {10, 30, 50},
     .openText = "鉄のにおいがした。この小屋からだ。^金槌の音が断続的に聴こえてくる。^どうやらここは鎧屋のようだ。^"
                 "闇の中で商売など成立するのだろうか……。",
     .insideText = "鎧屋^「……」^男は作業を止め、チラリとお前を見た。^しかし、我関せずと鎧造りを再開した。",
     .askLabel = "防具を売って",
     .shelfText = "男はお前の声にも、しばらく無言で作業を続けた。^ある時、思い出したように棚を指さした。^"
                  "そこに防具が並んでおり値札が付いている。",
     .threatText = "防具屋は恐ろしい殺気を漂わせた。^お前の殺気に対抗し、凌駕する。^恐ろしいほどの威圧感だ――。^"
                   "とても勝てる気がしない……。",
     .boughtText = {kBought, kBought, "男から【%s】を購入した。^……頑丈だろうか？^試してみる必要はありそうだ。"},
     .promptText = {kArmourerPrompt, kArmourerPrompt,
                    "鎧屋は作業に集中しているようだ。^失敗したら戦闘は免れないが……。"},
     .stolenText = {kStolen, kStolen,
                    "闇の世界で盗みなどかわいいものだ。^お前は気づかれずに事を成した。^つまり【%s】を装備したのだ。"},
     .noticedText = {kArmourerNoticed, kArmourerNoticed,
                     "鎧屋^「……！」^装備は手にとった！だが気づかれた！^……鎧屋がハンマーで襲い来るッ！"}},
};

const Shop* findShop(int code) {
  for (const Shop& shop : kShops) {
    if (code >= shop.entry && code <= shop.entry + kFight) return &shop;
  }
  return nullptr;
}

// The shelf is worked out from the day and the run variant whenever it is needed.
// On day 89 of variant 3 the third slot would point one past the tables; it then
// holds the last item instead.
int slotItem(const Shop& shop, int slot) {
  const int day = DungeonData::getDay();
  if (day >= kLateDay) return kLateItems[slot];
  const int variant = DungeonData::getRND();
  const int item = slot == 0 ? day : engine::saturate(static_cast<long long>(day) + variant + 4 * slot);
  return std::min(item, (shop.armour ? kArmorCount : kWeaponCount) - 1);
}

int slotPrice(const Shop& shop, int slot) {
  const int day = DungeonData::getDay();
  return day >= kLateDay ? kLatePrices[slot] : engine::satMul(shop.priceFactor[slot], day);
}

std::string itemName(const Shop& shop, int item) {
  return shop.armour ? DungeonData::getArmorName(item) : DungeonData::getWeaponName(item);
}

int slotCode(const Shop& shop, int slot, int step) { return shop.entry + kFirstSlot + kSlotCodes * slot + step; }
}  // namespace

std::optional<int> smithyPrice(int code) {
  const Shop* shop = findShop(code);
  if (!shop) return std::nullopt;
  const int step = code - shop->entry - kFirstSlot;
  if (step < 0 || step % kSlotCodes != kOffer || step / kSlotCodes >= kSlots) return std::nullopt;
  return slotPrice(*shop, step / kSlotCodes);
}

void smithy(GameScene& g, int code) {
  const Shop* found = findShop(code);
  if (!found) return;
  const Shop& shop = *found;
  const int step = code - shop.entry;
  const int shelf = shop.entry + kShelf;
  const auto equip = [&shop](int item) {
    if (shop.armour) {
      DungeonData::setArmor(item);
    } else {
      DungeonData::setWeapon(item);
    }
  };

  switch (step) {
    case 0:
      g.playSound("se_walk0.mp3");
      g.setBGM(music::kShop);
      g.refreshFade(0, 10);
      setScenery(g, shop.back, "", "smoker.plist");
      if (DungeonData::eventFlagCheck(shop.flag)) {
        g.setTextBox("さすがに戻れまい……。^命は大切にするべきだ……。");
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.setTextBox(shop.openText);
        g.setButtons({{1, "中へ入る", shop.entry + kInside}, {8, "闇に戻る", kHub}});
      }
      return;

    case kInside:
      g.playSound("se_door.mp3");
      g.refreshFade(0, 80);
      g.setSubSprite(shop.sub);
      g.setParticle("");
      g.setTextBox(shop.insideText);
      g.setButtons({{1, shop.askLabel, shelf}, {5, "襲撃する", shop.entry + kThreat}, {8, "闇に戻る", kHub}});
      return;

    case kShelf:
      g.playSound("se_kankan.mp3");
      g.setTextBox(shop.shelfText);
      g.setButtons({{1, itemName(shop, slotItem(shop, 0)), slotCode(shop, 0, kOffer)},
                    {2, itemName(shop, slotItem(shop, 1)), slotCode(shop, 1, kOffer)},
                    {3, itemName(shop, slotItem(shop, 2)), slotCode(shop, 2, kOffer)},
                    {5, "襲撃する", shop.entry + kThreat},
                    {8, "闇に戻る", kHub}});
      return;

    case kThreat:
      // Only words: the smith is far too strong to be attacked outright.
      g.playSound("se_daan.mp3");
      g.setTextBox2(shop.threatText);
      return;

    case kFight:
      // Shut for the day whatever the outcome of the fight.
      DungeonData::eventFlagOn(shop.flag);
      BattleStart(g, shop.monster, kHub);
      return;

    default:
      break;
  }

  const int slot = (step - kFirstSlot) / kSlotCodes;
  if (step < kFirstSlot || slot >= kSlots) return;
  const int item = slotItem(shop, slot);
  const int price = slotPrice(shop, slot);
  const std::string name = itemName(shop, item);

  switch ((step - kFirstSlot) % kSlotCodes) {
    case kOffer:
      g.playSound("se_soubi.mp3");
      g.setTextBox(formatText("【%s】を手に取った。^値段は……金貨 %d 枚のようだが。^^さて……。", name.c_str(), price));
      g.setButtons({{1, "購入する", slotCode(shop, slot, kBuy)},
                    {5, "盗む", slotCode(shop, slot, kStealPrompt)},
                    {8, "やめておく", shelf}});
      break;

    case kBuy:
      if (price > DungeonData::getMoney()) {
        g.setTextBox2("お金が足りない……。");
        g.setButtons({{5, "盗む", slotCode(shop, slot, kStealPrompt)}, {8, "やめておく", shelf}});
        break;
      }
      equip(item);
      payMoney(g, price);
      g.refreshAll();
      g.setTextBox(formatText(shop.boughtText[slot], name.c_str()));
      g.setButtons({{8, "闇へ戻る", kHub}});
      break;

    case kStealPrompt:
      g.playSound("se_tariri.mp3");
      g.setTextBox(shop.promptText[slot]);
      g.setButtons({{1, "盗む", slotCode(shop, slot, kSteal)}, {5, "やめておく", shelf}});
      break;

    case kSteal: {
      const long roll = randomDraw() % 100;
      if (roll + DungeonData::getLuk() >= kStealAt[slot]) {
        g.playSound("se_soubi.mp3");
        g.setTextBox(formatText(shop.stolenText[slot], name.c_str()));
        equip(item);
        g.refreshAll();
        g.setButtons({{8, "闇へ戻る", kHub}});
      } else {
        // Caught with the item already in hand: it is kept all the same.
        g.playSound("se_arrest.mp3");
        g.setBGM(music::kDread);
        equip(item);
        g.refreshAll();
        g.setTextBox(shop.noticedText[slot]);
        g.setButtons({{5, "逃げねば…!!", shop.entry + kFight}});
      }
      break;
    }

    default:
      break;
  }
}
