#pragma once

#include "persistence/nrbf/NrbfFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Orvane::Nrbf {

// A root record as one object graph in .NET's binary serializer format. Defined for ProgressFile
// and SettingsFile.
template <class T> std::vector<uint8_t> Serialize(const T& root, std::string_view library = LibraryName);

// The root record of a graph, which must be a T. Accepts any encoding of the save records that a
// .NET serializer may write and nothing else: another type, a malformed record, a reference cycle
// or a count beyond the end of the data throws a FormatError. Nulls read as defaults (empty text,
// empty arrays, default sub-records) and null elements of record arrays are dropped, so a record
// built here never holds a null.
template <class T> std::shared_ptr<T> Deserialize(std::span<const uint8_t> data);

} // namespace Orvane::Nrbf
