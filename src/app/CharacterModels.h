#pragma once

#include "platform/base/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvane {

// The selectable characters, in skin-index order; each is the template "Skins/<name>".
extern const std::vector<std::string> SkinNames;

// Levels that have a pickaxe model of their own.
constexpr int PickaxeModelLevels = 5;

// Registers the character templates: the skins, the plain pickaxe ("Pickaxe") and one per level.
void RegisterCharacterModels();

// The pickaxe the miner holds at a level, 1 to PickaxeModelLevels.
std::string PickaxeTemplate(int level);

// The materials the characters are drawn with, by name and colour.
std::vector<std::pair<std::string, Platform::Color>> CharacterPalette();

} // namespace Orvane
