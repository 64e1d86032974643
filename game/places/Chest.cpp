// SPDX-License-Identifier: MIT
// The treasure chest every finder shares (2000..2012): shown closed, forced open or
// opened with a magic key, or given up; forcing can blow up or wake a mimic; an open
// chest gives a weapon, an armour, souls, an elixir, a key or gold. Every way out
// leads back to the code the finder stored in "boxkey".
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/Rewards.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

// The scenes of this place, in the order they are defined below.
static void chest(GameScene& g, int code);

namespace {
constexpr int kFromLair = 2000;
constexpr int kForce = 2001;
constexpr int kMimic = 2002;
constexpr int kExplosion = 2003;
constexpr int kUseKey = 2005;
constexpr int kOpen = 2006;
constexpr int kShowChest = 2010;  // == kChest
constexpr int kEquipArmor = 2011;
constexpr int kEquipWeapon = 2012;

constexpr int kMimicMonster = 62;
constexpr int kForcedAt = 41;     // the dice that force the lid
constexpr int kMimicOdds = 7;     // one failed force in seven wakes a mimic

constexpr const char* kClosedPicture = "hako_c.png";
constexpr const char* kOpenPicture = "hako_o.png";

// The finder's code is read from the preferences at every use, so each scene builds its buttons
// from what goTakarabako stored last. There is one slot: a chest entered with another code
// overwrites the earlier one.
int returnCode() { return prefs().getInt(storekey::kChestReturn); }
}  // namespace

// A code must stand both in this list and in the switch of chest(). Left out of the list,
// dispatchPlace finds no handler and only logs it; left out of the switch, it falls to the default
// and draws nothing.
void addChestScenes(SceneTable& table) {
  table.add({kFromLair, kForce, kMimic, kExplosion, kUseKey, kOpen, kShowChest, kEquipArmor, kEquipWeapon}, &chest);
}

// The return code has to be stored before the event is raised, because the first chest scene
// already puts it on its give-up button.
void goTakarabako(GameScene& g, int code) {
  prefs().setInt(storekey::kChestReturn, code);
  g.event(kChest);
}

static void chest(GameScene& g, int code) {
  // Adds the picture under kChestName and does not look for an older one. To swap closed for open,
  // callers first remove the node of that name, or two chests would lie on top of each other.
  const auto showChest = [&g](const char* picture) {
    auto box = engine::Sprite::create(picture);
    box->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2 + 60);
    g.addChild(std::move(box), kChestZ, kChestName);
  };
  // Shared by the first look at the chest and by the attempt without a key, so both offer the same
  // three ways on.
  const auto chestButtons = [&g] {
    g.setButtons({{1, "こじあける", kForce}, {5, "魔法の鍵を使う", kUseKey}, {8, "あきらめる", returnCode()}});
  };
  const int day = DungeonData::getDay();

  switch (code) {
    case kFromLair:
      goTakarabako(g, kHub);
      break;

    case kShowChest:
      // The equip scenes read this slot, so an item from an earlier chest is cleared before a new
      // one is shown.
      prefs().setInt(storekey::kChestItem, 0);
      prefs().setInt(storekey::kChest, storekey::kChestClosed);
      showChest(kClosedPicture);
      g.refreshFade(120, 0);
      g.playSound("se_jan.mp3");
      g.setTextBox("これは……宝箱がある！^しかし罠があるかもしれない。^無理やり開けることもできそうだが…。");
      chestButtons();
      break;

    case kForce: {
      // Luck and day weigh two points each against a draw of 0 to 99. With luck 10 on day 5 the
      // sum is draw + 20 - 10, so draws from 31 up reach 41, which is 69 in 100. Luck 21 above the
      // day opens with any draw; a day 30 above luck cannot be forced, since 99 - 60 is 39.
      const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk() - 2L * day;
      engine::trace("dice : %ld", dice);
      if (dice >= kForcedAt) {
        g.playSound("se_muriopen.mp3");
        g.removeChildByName(kChestName);
        prefs().setInt(storekey::kChest, storekey::kChestOpen);
        showChest(kOpenPicture);
        g.setTextBox("見事……こじ開けることができた。^宝箱が口を開いていく――。");
        g.setButtons({{5, "中を見る", kOpen}});
      } else if (randomDraw() % kMimicOdds == 0) {
        // A second draw, made only after the force has failed, decides between the mimic and the
        // blast.
        g.playSound("se_mimic.mp3");
        g.setTextBox(
            "こじ開けた瞬間、宝箱が低い唸り声を上げた……。^蓋の奥にぬらりと光る牙が並んでいる！^"
            "箱がひとりでに跳ね上がり、獣のようにうごめき出す。^これは宝箱ではない――ッ！");
        // All eight buttons carry the same code, so whichever is pressed the fight begins and
        // giving up is no longer on offer.
        g.setButtons("ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic,
                     "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic);
      } else {
        g.playSound("se_boxmiss.mp3");
        g.refreshFade(0, 120);
        g.setTextBox("変な音がした……");
        // No harm is done yet: the damage is drawn and taken in kExplosion, on the next press.
        g.setButtons({{5, "あ……", kExplosion}});
      }
      break;
    }

    case kMimic:
      // The chest is struck from the saved state and from the screen before the battle starts, so
      // it is not there when the fight hands over to the finder's code.
      prefs().setInt(storekey::kChest, storekey::kChestNone);
      g.removeChildByName(kChestName);
      BattleStart(g, kMimicMonster, returnCode());
      break;

    case kExplosion: {
      g.refreshFade(0, 0);
      g.playSound("se_bakuhatu.mp3");
      // A quarter of the maximum life plus a draw from 0 to the day. With a maximum of 50 on day 3
      // that is 12 + 0..3, so 12 to 15. A negative day uses a divisor of 1, which adds nothing and
      // keeps the remainder from dividing by zero on day -1.
      const int damage =
          engine::saturate(DungeonData::getMaxHP() / 4 + randomDraw() % (day < 0 ? 1 : static_cast<long>(day) + 1));
      DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
      g.refreshAll();
      prefs().setInt(storekey::kChest, storekey::kChestNone);
      g.removeChildByName(kChestName);
      // Life is read back after setNowHP, so the choice between going on and dying rests on the
      // value really kept.
      if (DungeonData::getNowHP() > 0) {
        g.setTextBox(formatText("宝箱が勢い良く爆ぜたッ！^^痛み――ッ！^お前は%dのダメージを受けた！", damage));
        g.setButtons({{5, "次へ", returnCode()}});
      } else {
        g.setBGM(music::kDread);
        showDeath(g, 
            formatText("宝箱が勢い良く爆ぜたッ！^痛み……ッ！^お前は%dのダメージを受けた！^あぁ、死んでしまった！",
                       damage),
            5, "終わった…");
      }
      break;
    }

    case kUseKey:
      // A key skips the dice of kForce altogether: no mimic, no blast. It is taken only when at
      // least one is held, so the count cannot drop below zero.
      if (DungeonData::getKey() > 0) {
        g.playSound("se_openbox.mp3");
        g.removeChildByName(kChestName);
        prefs().setInt(storekey::kChest, storekey::kChestOpen);
        showChest(kOpenPicture);
        DungeonData::setKey(DungeonData::getKey() - 1);
        g.refreshStatusLabels();
        g.setTextBox(
            "お前は【魔法の鍵】を鍵穴に差し込んだ。^鍵はひとりでに回り、カチリと音がした……。^"
            "罠が外れる気配がする。^宝箱が静かに口を開いていく――。");
        g.setButtons({{5, "次へ", kOpen}});
      } else {
        g.setTextBox("だが無い……。");
        // The lid is still closed and the saved state untouched, so forcing or giving up remain
        // possible.
        chestButtons();
      }
      break;

    case kOpen: {
      // The contents take the chest's place on screen, so a resume from here or from
      // the finder's scene after it must not draw the open chest again.
      prefs().setInt(storekey::kChest, storekey::kChestNone);
      g.removeChildByName(kChestName);
      // One draw of 0 to 999 picks the contents by rising limits, so the order of the tests
      // matters. The shares are 25% weapon, 25% armour, 15% souls, 10% elixir, 5% key, 19% gold
      // and 1% a heap of gold.
      const long r = randomDraw() % 1000;
      if (r < 250) {
        // Weapon and armour are handed the return code instead of getting a button here; the other
        // contents set their own way on.
        goWeaponGet(g, returnCode());
      } else if (r < 500) {
        goArmorGet(g, returnCode());
      } else if (r < 650) {
        // The amount is the day plus 0 to 2, so 4 to 6 on day 4.
        addKakera(g, engine::satAdd(day, static_cast<int>(randomDraw() % 3)));
        g.setButtons({{5, "次へ", returnCode()}});
      } else if (r < 750) {
        oneElixorGet(g);
        g.setButtons({{5, "次へ", returnCode()}});
      } else if (r < 800) {
        oneKeyGet(g);
        g.setButtons({{5, "次へ", returnCode()}});
      } else if (r < 990) {
        // Worked out in long long and narrowed at the end, so a huge day cannot overflow the
        // product. On day 10 it gives 150 to 190.
        const int gold = engine::saturate((15 + randomDraw() % 5) * static_cast<long long>(day));
        addMoney(g, gold);
        g.setTextBox(formatText("金だ！中には金貨が何枚も入っていた。^…… %d ゴールド手に入れた！", gold));
        g.setButtons({{5, "次へ", returnCode()}});
      } else {
        // The rare heap pays 45 to 59 per day, so 450 to 590 on day 10.
        const int gold = engine::saturate((45 + randomDraw() % 15) * static_cast<long long>(day));
        addMoney(g, gold);
        g.setTextBox(formatText(
            "金貨！それも、とんでもない量だ……！^宝箱から金貨がこぼれ落ちる……！^合計 %d ゴールド手に入れた！", gold));
        g.setButtons({{5, "次へ", returnCode()}});
      }
      break;
    }

    case kEquipArmor: {
      g.playSound("se_soubi.mp3");
      // The item number travels through the preferences, not through the code. It must be read
      // here before the slot is zeroed below.
      DungeonData::setArmor(prefs().getInt(storekey::kChestItem));
      g.refreshAll();
      g.setTextBox(formatText("【%s】を装備した！", DungeonData::getArmorName(DungeonData::getArmor()).c_str()));
      g.setButtons({{5, "次へ", returnCode()}});
      prefs().setInt(storekey::kChestItem, 0);
      break;
    }

    case kEquipWeapon: {
      g.playSound("se_soubi.mp3");
      DungeonData::setWeapon(prefs().getInt(storekey::kChestItem));
      g.refreshAll();
      g.setTextBox(formatText("【%s】を装備した！", DungeonData::getWeaponName(DungeonData::getWeapon()).c_str()));
      g.setButtons({{5, "次へ", returnCode()}});
      prefs().setInt(storekey::kChestItem, 0);
      break;
    }

    default:
      break;
  }
}
