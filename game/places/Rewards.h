// SPDX-License-Identifier: MIT
// What scenes hand out: money, elixirs, magic keys, chest weapons and armours, and
// souls. Each plays its sound, updates the saved run and its read-out;
// the items also say what happened. Free functions over GameScene's scene API.
#pragma once

class GameScene;

void addMoney(GameScene& g, int n);
// Charges a price: addMoney with its negative (a price of INT_MIN charges INT_MAX).
void payMoney(GameScene& g, int price);
void oneElixorGet(GameScene& g);
void oneKeyGet(GameScene& g);
// The chest's weapon or armour offered; declining leads to declineCode.
void goWeaponGet(GameScene& g, int declineCode);
void goArmorGet(GameScene& g, int declineCode);
void addKakera(GameScene& g, int n);
