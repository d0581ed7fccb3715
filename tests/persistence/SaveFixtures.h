#pragma once

#include "persistence/ProgressFile.h"
#include "persistence/SettingsFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Testing {

// The library name the .NET peer's files carry.
inline constexpr std::string_view PeerLibrary = "peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Non-default values in every field, empty and non-empty arrays side by side; the peer's
// "progress-full" holds the same.
ProgressFile FullProgress();
// A level played for long: blocks, pickups and free cells.
ProgressFile LargeProgress(int blocks, int pickups, int cells);

// The text the peer prints for a record, to compare what both sides read.
std::string Dump(const ProgressFile& p);
std::string Dump(const SettingsFile& s);

std::string FixturePath(std::string_view name);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace Orvane::Testing
