#pragma once

#include "platform/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvane {

// The selectable characters, in skin-index order; each is the template "Skins/<name>".
extern const std::vector<std::string> SkinNames;

// Registers the character templates: the skins and the pickaxe ("Pickaxe").
void RegisterCharacterModels();

// The materials the characters are drawn with, by name and colour.
std::vector<std::pair<std::string, Platform::Color>> CharacterPalette();

} // namespace Orvane
