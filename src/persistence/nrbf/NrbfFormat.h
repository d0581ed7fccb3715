#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The record kinds and type codes of .NET's binary object-graph format, as far as the save files use them.
namespace Orvane::Nrbf {

// The library that our class records name. Readers on both sides match types by their full name
// alone, so files naming another library load as well.
inline constexpr std::string_view LibraryName =
    "Orvane, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class RecordType : uint8_t {
    SerializationHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Anything wrong with a file's content: one line that says what and where.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A name taken from a file, made safe to put into a one-line message.
std::string Printable(std::string_view text);

} // namespace Orvane::Nrbf
