// The treasure chest every finder shares (2000..2012): shown closed, forced open or
// opened with a magic key, or given up; forcing can blow up or wake a mimic; an open
// chest gives a weapon, an armour, souls, an elixir, a key or gold. Every way out
// leads back to the code the finder stored in "boxkey".
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
// Enters through goTakarabako like any other finder, with the hub as the place to return to.
constexpr int kFromLair = 2000;
constexpr int kForce = 2001;
constexpr int kMimic = 2002;
constexpr int kExplosion = 2003;
constexpr int kUseKey = 2005;
constexpr int kOpen = 2006;
// goTakarabako raises event(kChest), which lands here, so this code has to stay equal to kChest.
constexpr int kShowChest = 2010;  // == kChest
constexpr int kEquipArmor = 2011;
constexpr int kEquipWeapon = 2012;

constexpr int kMimicMonster = 62;
constexpr int kForcedAt = 41;     // the dice that force the lid
constexpr int kMimicOdds = 7;     // one failed force in seven wakes a mimic
constexpr int kDeathMusic = 99;

// Chest state for resume ("宝箱").
constexpr int kNoChest = 0;
constexpr int kClosedChest = 1;
constexpr int kOpenChest = 2;

constexpr const char* kChestName = "箱";
constexpr int kChestZ = 9000;
constexpr const char* kClosedPicture = "hako_c.png";
constexpr const char* kOpenPicture = "hako_o.png";

engine::Preferences& prefs() { return engine::Preferences::shared(); }
// Read from the preferences on each call rather than kept in a member, so whichever chest scene
// builds the last button finds the finder's code there.
int returnCode() { return prefs().getInt("boxkey"); }
}  // namespace

void GameScene::addChestScenes(SceneTable& table) {
  // All nine codes share one handler. A code left out of this list would not be found by event(),
  // which logs it and draws nothing.
  table.add({kFromLair, kForce, kMimic, kExplosion, kUseKey, kOpen, kShowChest, kEquipArmor, kEquipWeapon},
            &GameScene::chest);
}

void GameScene::goTakarabako(int code) {
  // The return code must be stored before the event is raised, because the scene that follows
  // already reads it for its give-up button.
  prefs().setInt("boxkey", code);
  event(kChest);
}

void GameScene::chest(int code) {
  // The sprite is added under a fixed name, by which later scenes remove it. Adding does not
  // replace, so a caller that changes the picture removes the old one first.
  const auto showChest = [this](const char* picture) {
    auto box = engine::Sprite::create(picture);
    box->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 60);
    addChild(std::move(box), kChestZ, kChestName);
  };
  // Used when the chest appears and again when a key is asked for but none is held. Giving up
  // jumps straight to the finder's stored code.
  const auto chestButtons = [this] {
    setButtons({{1, "こじあける", kForce}, {5, "魔法の鍵を使う", kUseKey}, {8, "あきらめる", returnCode()}});
  };
  const int day = DungeonData::getDay();

  switch (code) {
    case kFromLair:
      goTakarabako(kHub);
      break;

    case kShowChest:
      // The equip scenes take their item from this key, so each new chest starts with it at zero.
      prefs().setInt("アイテム", 0);
      prefs().setInt("宝箱", kClosedChest);
      showChest(kClosedPicture);
      refreshFade(120, 0);
      playSound("se_jan.mp3");
      setTextBox("これは……宝箱がある！^しかし罠があるかもしれない。^無理やり開けることもできそうだが…。");
      chestButtons();
      break;

    case kForce: {
      // Luck adds two points each and every day takes two away. With luck 10 on day 5 the modifier
      // is 20 - 10 = 10, so a draw of 31 or more out of 0..99 reaches 41 and the lid gives way.
      const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk() - 2L * day;
      engine::log("dice : %ld", dice);
      if (dice >= kForcedAt) {
        playSound("se_muriopen.mp3");
        // The closed picture goes before the open one comes, since both carry the same name and
        // would otherwise stand on top of each other.
        removeChildByName(kChestName);
        prefs().setInt("宝箱", kOpenChest);
        showChest(kOpenPicture);
        setTextBox("見事……こじ開けることができた。^宝箱が口を開いていく――。");
        setButtons({{5, "中を見る", kOpen}});
      } else if (randomDraw() % kMimicOdds == 0) {
        playSound("se_mimic.mp3");
        setTextBox(
            "こじ開けた瞬間、宝箱が低い唸り声を上げた……。^蓋の奥にぬらりと光る牙が並んでいる！^"
            "箱がひとりでに跳ね上がり、獣のようにうごめき出す。^これは宝箱ではない――ッ！");
        // All eight choices carry the same code, so there is no way round the fight.
        setButtons("ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！",
                   kMimic, "ミミック！", kMimic, "ミミック！", kMimic, "ミミック！", kMimic);
      } else {
        playSound("se_boxmiss.mp3");
        refreshFade(0, 120);
        setTextBox("変な音がした……");
        setButtons({{5, "あ……", kExplosion}});
      }
      break;
    }

    case kMimic:
      // The chest state and picture are cleared before the battle, and the finder's code is handed
      // over as the place to go on from afterwards.
      prefs().setInt("宝箱", kNoChest);
      removeChildByName(kChestName);
      BattleStart(kMimicMonster, returnCode());
      break;

    case kExplosion: {
      refreshFade(0, 0);
      playSound("se_bakuhatu.mp3");
      // A quarter of the maximum life, rounded down, plus 0..day. With 210 life on day 8 that is
      // 52 + 0..8, so 52 to 60. A negative day uses a divisor of 1, which adds nothing and keeps
      // the remainder from dividing by zero.
      const int damage =
          engine::saturate(DungeonData::getMaxHP() / 4 + randomDraw() % (day < 0 ? 1 : static_cast<long>(day) + 1));
      DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
      refreshAll();
      prefs().setInt("宝箱", kNoChest);
      removeChildByName(kChestName);
      // Life is read back after the setter has stored it. Only a survivor gets the way back to the
      // finder; otherwise the death screen takes over.
      if (DungeonData::getNowHP() > 0) {
        setTextBox(formatText("宝箱が勢い良く爆ぜたッ！^^痛み――ッ！^お前は%dのダメージを受けた！", damage));
        setButtons({{5, "次へ", returnCode()}});
      } else {
        setBGM(kDeathMusic);
        showDeath(formatText("宝箱が勢い良く爆ぜたッ！^痛み……ッ！^お前は%dのダメージを受けた！^あぁ、死んでしまった！",
                             damage),
                  5, "終わった…");
      }
      break;
    }

    case kUseKey:
      // A key skips the dice altogether, so neither mimic nor explosion can follow. It is spent
      // only in this branch.
      if (DungeonData::getKey() > 0) {
        playSound("se_openbox.mp3");
        removeChildByName(kChestName);
        prefs().setInt("宝箱", kOpenChest);
        showChest(kOpenPicture);
        DungeonData::setKey(DungeonData::getKey() - 1);
        refreshStatusLabels();
        setTextBox(
            "お前は【魔法の鍵】を鍵穴に差し込んだ。^鍵はひとりでに回り、カチリと音がした……。^"
            "罠が外れる気配がする。^宝箱が静かに口を開いていく――。");
        setButtons({{5, "次へ", kOpen}});
      } else {
        setTextBox("だが無い……。");
        // Nothing has changed: the closed chest stays in the picture and in the saved state, and
        // the same three choices are offered again.
        chestButtons();
      }
      break;

    case kOpen: {
      // The contents take the chest's place on screen, so a resume from here or from
      // the finder's scene after it must not draw the open chest again.
      prefs().setInt("宝箱", kNoChest);
      removeChildByName(kChestName);
      // The limits are cumulative, so the order of the branches matters. Of 1000 draws 250 give a
      // weapon, 250 an armour, 150 souls, 100 an elixir, 50 a key, 190 gold and 10 the great
      // hoard.
      const long r = randomDraw() % 1000;
      if (r < 250) {
        goWeaponGet(returnCode());
      } else if (r < 500) {
        goArmorGet(returnCode());
      } else if (r < 650) {
        // The day plus 0..2, so 7 to 9 on day 7.
        addKakera(engine::satAdd(day, static_cast<int>(randomDraw() % 3)));
        setButtons({{5, "次へ", returnCode()}});
      } else if (r < 750) {
        oneElixorGet();
        setButtons({{5, "次へ", returnCode()}});
      } else if (r < 800) {
        oneKeyGet();
        setButtons({{5, "次へ", returnCode()}});
      } else if (r < 990) {
        // 15 to 19 gold per day, so 150 to 190 on day 10. The product is formed in long long and
        // then narrowed by saturate, so a huge day cannot wrap the sum.
        const int gold = engine::saturate((15 + randomDraw() % 5) * static_cast<long long>(day));
        addMoney(gold);
        setTextBox(formatText("金だ！中には金貨が何枚も入っていた。^…… %d ゴールド手に入れた！", gold));
        setButtons({{5, "次へ", returnCode()}});
      } else {
        // The same sum with 45 to 59 gold per day: 450 to 590 on day 10.
        const int gold = engine::saturate((45 + randomDraw() % 15) * static_cast<long long>(day));
        addMoney(gold);
        setTextBox(formatText("金貨！それも、とんでもない量だ……！^宝箱から金貨がこぼれ落ちる……！^合計 %d ゴールド手に入れた！",
                              gold));
        setButtons({{5, "次へ", returnCode()}});
      }
      break;
    }

    case kEquipArmor: {
      playSound("se_soubi.mp3");
      // The item number waits in the preferences until this scene. It is cleared only after it has
      // been put on; clearing it first would equip item 0.
      DungeonData::setArmor(prefs().getInt("アイテム"));
      refreshAll();
      setTextBox(formatText("【%s】を装備した！", DungeonData::getArmorName(DungeonData::getArmor()).c_str()));
      setButtons({{5, "次へ", returnCode()}});
      prefs().setInt("アイテム", 0);
      break;
    }

    case kEquipWeapon: {
      playSound("se_soubi.mp3");
      // Works as for the armour: equip from the stored number, name what is now worn, then empty
      // the store.
      DungeonData::setWeapon(prefs().getInt("アイテム"));
      refreshAll();
      setTextBox(formatText("【%s】を装備した！", DungeonData::getWeaponName(DungeonData::getWeapon()).c_str()));
      setButtons({{5, "次へ", returnCode()}});
      prefs().setInt("アイテム", 0);
      break;
    }

    default:
      break;
  }
}
