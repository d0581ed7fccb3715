/*
 * Tests reading .NET binary-format save files into ProgressFile and SettingsFile. Good data comes
 * from Serialize, whose output must read back to the same record, and from Stream, which writes
 * records one by one to try other encodings. Records are mostly compared through the text Dump
 * makes of them. Bad data is made by cutting or patching serialized files, or by linking Stream
 * records wrongly, and must end in a FormatError; random damage may also leave a readable record.
 * A Stream needs Begin, then its records, then End, before Data is read.
 */
#include "persistence/SaveFixtures.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "persistence/nrbf/NrbfWriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace Orvane {
namespace {

using Nrbf::BinaryType;
using Nrbf::FormatError;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;
using Testing::Dump;

template <class T> std::shared_ptr<T> RoundTrip(const T& record) {
    return Nrbf::Deserialize<T>(Nrbf::Serialize(record));
}

TEST(NrbfReader, RoundTripsEveryRecord) {
    ProgressFile withNullBlocks = Testing::FullProgress();
    ProgressFile expected = withNullBlocks;
    // Makes runs of 1, 300 and 3 nulls. 300 does not fit the one-byte count of
    // ObjectNullMultiple256, so that run needs the form with an Int32 count. begin() + 2 lies
    // behind the first null and the first block, so FullProgress must hold at least one block.
    withNullBlocks.LevelBlocks.insert(withNullBlocks.LevelBlocks.begin(), nullptr);
    withNullBlocks.LevelBlocks.insert(withNullBlocks.LevelBlocks.begin() + 2, 300, nullptr);
    withNullBlocks.LevelBlocks.insert(withNullBlocks.LevelBlocks.end(), 3, nullptr);
    ProgressFile old = Testing::LargeProgress(40, 30, 20);
    old.SetVersion(4);

    for (const ProgressFile& p : {ProgressFile{}, Testing::FullProgress(), old})
        EXPECT_EQ(Dump(*RoundTrip(p)), Dump(p));
    // Null elements of a record array, in every null form, are written and then dropped.
    EXPECT_EQ(Dump(*RoundTrip(withNullBlocks)), Dump(expected));

    SettingsFile settings(false, true, "pt-BR");
    settings.SetVersion(0);
    for (const SettingsFile& s : {SettingsFile{}, settings})
        EXPECT_EQ(Dump(*RoundTrip(s)), Dump(s));
}

TEST(NrbfReader, RecordsReferredToTwiceStayOneRecord) {
    ProgressFile p;
    auto block = std::make_shared<BlockData>();
    p.LevelBlocks = {block, block};
    auto read = RoundTrip(p);
    ASSERT_EQ(read->LevelBlocks.size(), 2u);
    EXPECT_EQ(read->LevelBlocks[0], read->LevelBlocks[1]);
}

// Hand-made streams, in the forms another .NET serializer may choose.
struct Stream : Nrbf::Writer {
    Stream() : Writer("") {}

    // The header names the id of the root object, so an object with that id must follow somewhere
    // in the stream. The library takes id 2, which class records repeat as Int32(2) after their
    // members.
    void Begin(int32_t root = 1) {
        Header(root);
        Record(RecordType::BinaryLibrary);
        Int32(2);
        String("Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
    // Writes only the start of a class record. The caller adds the rest in this order: for
    // ClassWithMembersAndTypes a type byte per member and the details of those types, then the
    // library id, then the values in the order of the names.
    void ClassInfo(RecordType kind, int32_t id, std::string_view type,
                   std::vector<std::string_view> members) {
        Record(kind);
        Int32(id);
        String(type);
        Int32(int32_t(members.size()));
        for (auto m : members)
            String(m);
    }
    void Typed(PrimitiveType t, int32_t v) {
        Record(RecordType::MemberPrimitiveTyped);
        Byte(uint8_t(t));
        Int32(v);
    }
    void Str(int32_t id, std::string_view text) {
        Record(RecordType::BinaryObjectString);
        Int32(id);
        String(text);
    }
    void Null() { Record(RecordType::ObjectNull); }
    void End() { Record(RecordType::MessageEnd); }
    // The span owns nothing: use it only while the Stream lives and nothing more is written to it.
    std::span<const uint8_t> Data() const { return Bytes(); }
};

TEST(NrbfReader, AcceptsOtherValidEncodings) {
    Stream s;
    // The root refers to objects that come later; it has no member types, members out of order,
    // some missing (they keep their defaults).
    s.Begin();
    s.ClassInfo(RecordType::ClassWithMembers, 1, "Orvane.ProgressFile",
                {"MapName", "LevelBlocks", "PlayerData", "CurrencyData", "FreeCells"});
    // The library id comes first, then a value for each of the five names. MapName is a bare 9: no
    // types are declared, so the reader must go by the field it fills.
    s.Int32(2);
    s.Int32(9);
    s.Reference(5);
    s.Null();
    s.Reference(6);
    s.Null();
    // Blocks: runs of nulls in all three forms around two references to one record.
    s.Record(RecordType::BinaryArray);
    s.Int32(5);
    s.Byte(0);
    s.Int32(1);
    // Nine elements, which the entries below must fill exactly: 3 nulls, a reference, 1 null, a
    // reference and 3 nulls.
    s.Int32(9);
    s.Byte(uint8_t(BinaryType::Class));
    s.String("Orvane.BlockData");
    s.Int32(2);
    s.Record(RecordType::ObjectNullMultiple256);
    s.Byte(3);
    s.Reference(7);
    s.Null();
    s.Reference(7);
    s.Record(RecordType::ObjectNullMultiple);
    s.Int32(3);
    // The string the block refers to comes before it.
    s.Str(8, "2:5");
    // Members declared as Object hold boxed primitives; an unknown member is skipped.
    s.ClassInfo(RecordType::ClassWithMembersAndTypes, 7, "Orvane.BlockData", {"Dead", "Extra", "HP", "ID"});
    // One type byte per member, then details only where a type needs them: here just Int64 for
    // Extra. The 2 after that is the library id.
    for (auto t : {BinaryType::Object, BinaryType::Primitive, BinaryType::Object, BinaryType::String})
        s.Byte(uint8_t(t));
    s.Byte(uint8_t(PrimitiveType::Int64));
    s.Int32(2);
    s.Record(RecordType::MemberPrimitiveTyped);
    s.Byte(uint8_t(PrimitiveType::Boolean));
    s.Byte(1);
    // Extra is an Int64, written as two Int32 zeros. Skipping it must pass over exactly eight
    // bytes, or HP would be read from the wrong place.
    s.Int32(0);
    s.Int32(0);
    s.Record(RecordType::MemberPrimitiveTyped);
    s.Byte(uint8_t(PrimitiveType::Single));
    s.Float(3.5f);
    s.Reference(8);
    // Pickups: structs without member types, then by layout id; currencies as plain Int32 values.
    s.ClassInfo(RecordType::ClassWithMembers, 6, "Orvane.CurrencyData", {"Poses", "Currencies"});
    s.Int32(2);
    s.Reference(10);
    s.Reference(11);
    s.Record(RecordType::ArraySingleObject);
    s.Int32(10);
    s.Int32(2);
    s.ClassInfo(RecordType::ClassWithMembers, -20, "Orvane.Vector3Srl", {"X", "Y", "Z"});
    s.Int32(2);
    for (float f : {1.f, 0.f, 2.f})
        s.Float(f);
    // The second struct has no names of its own: it is object -21 with the layout of object -20,
    // which comes before it. No library id is repeated, so its three floats follow at once.
    s.Record(RecordType::ClassWithId);
    s.Int32(-21);
    s.Int32(-20);
    for (float f : {4.f, 0.f, -1.f})
        s.Float(f);
    // Object 11 holds the Int32 values 1 and 3. They pair by index with the positions in array 10,
    // so the pickup at 4 0 -1 gets currency 3.
    s.Record(RecordType::ArraySinglePrimitive);
    s.Int32(11);
    s.Int32(2);
    s.Byte(uint8_t(PrimitiveType::Int32));
    s.Int32(1);
    s.Int32(3);
    s.End();
    // Whatever follows the end is ignored.
    s.Byte(0xee);

    auto p = Nrbf::Deserialize<ProgressFile>(s.Data());
    // Of the nine elements two blocks remain, both read from record 7, so their lines are equal.
    // Version, Enabled and the gun data were not in the stream and show their defaults.
    EXPECT_EQ(Dump(*p),
              "ProgressFile Version=5 MapName=9 IsPortalActive=0 TutorialStep=0\n"
              "PlayerData Inventory=[0,0,0,0] Bag=[] PickaxeLevel=1 BagLevel=1 BlocksDestroyed=0 "
              "SelectedSkin=0 BoughtSkins=[1,0,0,0,0,0,0,0]\n"
              "GunSaveData BoughtGuns=[0,0,0,0,0,0] UpgradeLevel=0 SelectedGun=0 EnhancementBought=0\n"
              "BlockData ID=2:5 Enabled=1 Dead=1 RecoverTime=0 HP=3.5 ExchangeData DealStep=0 "
              "CurrentValue=[] ConvertionTime=0 Store=0\n"
              "BlockData ID=2:5 Enabled=1 Dead=1 RecoverTime=0 HP=3.5 ExchangeData DealStep=0 "
              "CurrentValue=[] ConvertionTime=0 Store=0\n"
              "Pickup 1 0 2 1\nPickup 4 0 -1 3\n");
}

TEST(NrbfReader, SettingsWithAStringByReferenceAndANullText) {
    for (bool null : {false, true}) {
        Stream s;
        s.Begin();
        // The text comes before the object that uses it, so the root is not the first object and
        // has to be found by the id in the header.
        s.Str(3, "de");
        s.ClassInfo(RecordType::ClassWithMembers, 1, "Orvane.SettingsFile",
                    {"Version", "Sounds", "Vibration", "LangCode"});
        s.Int32(2);
        s.Int32(0);
        s.Bool(false);
        s.Bool(true);
        if (null)
            s.Null();
        else
            s.Reference(3);
        s.End();
        EXPECT_EQ(Dump(*Nrbf::Deserialize<SettingsFile>(s.Data())),
                  null ? "SettingsFile Version=0 Sounds=0 Vibration=1 LangCode=\n"
                       : "SettingsFile Version=0 Sounds=0 Vibration=1 LangCode=de\n");
    }
}

// The message must contain the given part, so a refusal for another reason fails too. Only
// FormatError is caught: an exception of another kind leaves the helper and fails the test.
void ExpectOneLineError(const std::function<void()>& read, std::string_view part) {
    try {
        read();
        ADD_FAILURE() << "no error; expected one with '" << part << "'";
    } catch (const FormatError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(part), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

TEST(NrbfReader, EveryTruncationFailsCleanly) {
    for (const std::vector<uint8_t>& file :
         {Nrbf::Serialize(Testing::FullProgress()), Nrbf::Serialize(SettingsFile{})}) {
        bool progress = file.size() > 200;
        // Stops one byte short of the full size, since the whole file is valid; losing just the
        // last byte must already be refused.
        for (size_t n = 0; n < file.size(); ++n) {
            std::span<const uint8_t> prefix(file.data(), n);
            EXPECT_THROW(progress ? (void)Nrbf::Deserialize<ProgressFile>(prefix)
                                  : (void)Nrbf::Deserialize<SettingsFile>(prefix),
                         FormatError)
                << "prefix of " << n << " bytes";
        }
    }
}

// Offsets in a default settings file as we write it.
constexpr size_t RootRecord = 17 + 1 + 4 + 1 + Nrbf::LibraryName.size();

// Overwrites bytes without changing the length, so the new bytes must end within the file. The
// file arrives by value, which leaves the caller's copy intact for the next case.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + long(at));
    return bytes;
}

// Both names must be equally long, because the length stored before the name stays as it was. The
// case below therefore changes a single letter.
std::vector<uint8_t> Renamed(std::vector<uint8_t> bytes, std::string_view from, std::string_view to) {
    std::string text(bytes.begin(), bytes.end());
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        std::copy(to.begin(), to.end(), bytes.begin() + long(at));
    return bytes;
}

TEST(NrbfReader, RefusesMalformedDataInOneLine) {
    const std::vector<uint8_t> settings = Nrbf::Serialize(SettingsFile{});
    const std::vector<uint8_t> progress = Nrbf::Serialize(Testing::FullProgress());
    // The inner lambda keeps its own copy of the bytes, because it runs in the loop further down,
    // when the outer argument is gone.
    auto asSettings = [](std::vector<uint8_t> b) { return [b] { Nrbf::Deserialize<SettingsFile>(b); }; };
    auto asProgress = [](std::vector<uint8_t> b) { return [b] { Nrbf::Deserialize<ProgressFile>(b); }; };

    struct Case {
        const char* name;
        std::function<void()> read;
        std::string_view message;
    };
    std::string text(progress.begin(), progress.end());
    // Looks for a primitive array record: the kind byte 0x0f, then object id 8 in four
    // little-endian bytes. The array's length therefore starts at inventory + 5. The explicit 5
    // keeps the zero bytes in the search string.
    size_t inventory = text.find(std::string("\x0f\x08\x00\x00\x00", 5));
    // A stored member's length prefix: "Version" follows the member count of the root.
    size_t memberName = RootRecord + 5 + 1 + std::string_view("Orvane.SettingsFile").size() + 4;

    // Offset 9 is the major format version, behind the kind byte and two Int32 ids. String lengths
    // carry seven bits a byte, the top bit meaning that more follow, in at most five bytes: the
    // first pattern is merely a huge length, while the second still continues after its fifth
    // byte. As an Int32, ff ff ff 7f is 2147483647 and four ff are -1. memberName - 4 is the
    // member count, just before the first name.
    std::vector<Case> cases = {
        {"empty", asSettings({}), "no serialization header"},
        {"another format version", asSettings(Patched(settings, 9, {2})), "format version 2.0"},
        {"unknown record kind", asSettings(Patched(settings, RootRecord, {0x42})), "unknown record kind 66"},
        {"header in the middle", asSettings(Patched(settings, RootRecord, {0x00})),
         "unexpected record kind 0"},
        {"another type", asSettings(Renamed(settings, "Orvane.SettingsFile", "Orvane.SettingsFilx")),
         "unexpected type 'Orvane.SettingsFilx'"},
        {"a system class", asSettings(Patched(settings, RootRecord, {4})),
         "unexpected type 'Orvane.SettingsFile'"},
        {"the other root", asSettings(progress),
         "the root is Orvane.ProgressFile, expected Orvane.SettingsFile"},
        {"huge array", asProgress(Patched(progress, inventory + 5, {0xff, 0xff, 0xff, 0x7f})),
         "beyond the end"},
        {"negative array length", asProgress(Patched(progress, inventory + 5, {0xff, 0xff, 0xff, 0xff})),
         "beyond the end"},
        {"huge string", asSettings(Patched(settings, memberName, {0xff, 0xff, 0xff, 0xff, 0x0f})),
         "beyond the end"},
        {"overlong string length",
         asSettings(Patched(settings, memberName, {0xff, 0xff, 0xff, 0xff, 0xff, 0x01})),
         "bad string length"},
        {"huge member count", asSettings(Patched(settings, memberName - 4, {0xff, 0xff, 0xff, 0x7f})),
         "beyond the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOneLineError(c.read, c.message);
    }
}

TEST(NrbfReader, RefusesBrokenGraphs) {
    auto settingsRoot = [](Stream& s, int32_t id = 1) {
        s.ClassInfo(RecordType::ClassWithMembers, id, "Orvane.SettingsFile", {"Version", "LangCode"});
        s.Int32(2);
        s.Int32(1);
    };
    // Stops before the value of PlayerData, so whatever the case writes next takes that place.
    auto progressRoot = [](Stream& s, int32_t id) {
        s.ClassInfo(RecordType::ClassWithMembers, id, "Orvane.ProgressFile", {"PlayerData"});
        s.Int32(2);
    };
    struct Case {
        const char* name;
        std::function<void(Stream&)> body;
        std::function<void(std::span<const uint8_t>)> read;
        std::string_view message;
    };
    auto settings = [](std::span<const uint8_t> d) { Nrbf::Deserialize<SettingsFile>(d); };
    auto progress = [](std::span<const uint8_t> d) { Nrbf::Deserialize<ProgressFile>(d); };
    std::vector<Case> cases = {
        {"reference to nothing",
         [&](Stream& s) {
             settingsRoot(s);
             s.Reference(9);
         },
         settings, "refers to object 9, which the data does not hold"},
        {"no root",
         [&](Stream& s) {
             settingsRoot(s, 4);
             s.Null();
         },
         settings, "root object 1 is missing"},
        {"an id twice",
         [&](Stream& s) {
             settingsRoot(s);
             s.Str(1, "en");
         },
         settings, "object id 1 defined twice"},
        {"a string where a number belongs",
         [&](Stream& s) {
             s.ClassInfo(RecordType::ClassWithMembersAndTypes, 1, "Orvane.SettingsFile", {"Version"});
             s.Byte(uint8_t(BinaryType::String));
             s.Int32(2);
             s.Str(3, "5");
         },
         settings, "Orvane.SettingsFile.Version: expected a primitive"},
        {"a float where an int belongs",
         [&](Stream& s) {
             s.ClassInfo(RecordType::ClassWithMembersAndTypes, 1, "Orvane.SettingsFile", {"Version"});
             s.Byte(uint8_t(BinaryType::Primitive));
             // A Single takes four bytes just as an Int32 does, so only the declared type shows
             // that the value is wrong. The 8 in the message stands for Int32.
             s.Byte(uint8_t(PrimitiveType::Single));
             s.Int32(2);
             s.Float(5.f);
         },
         settings, "Orvane.SettingsFile.Version: expected a primitive of type 8"},
        {"a sub-record of another type",
         [&](Stream& s) {
             s.ClassInfo(RecordType::ClassWithMembers, 1, "Orvane.ProgressFile", {"GunData"});
             s.Int32(2);
             s.Reference(3);
             s.ClassInfo(RecordType::ClassWithMembers, 3, "Orvane.PlayerData", {});
             s.Int32(2);
         },
         progress, "Orvane.ProgressFile.GunData: object 3 is Orvane.PlayerData, expected Orvane.GunSaveData"},
        {"a cycle",
         [&](Stream& s) {
             progressRoot(s, 1);
             // The root points to itself. It is also the wrong type for PlayerData, so the message
             // shows that the cycle is noticed first.
             s.Reference(1);
         },
         progress, "reference cycle through object 1"},
        {"a layout that is not there",
         [&](Stream& s) {
             s.Record(RecordType::ClassWithId);
             s.Int32(1);
             s.Int32(7);
         },
         settings, "unknown object 7"},
        {"objects nested without end",
         [&](Stream& s) {
             // Each object is the unfinished PlayerData of the one before, 199 levels deep, so the
             // reader has to stop at a depth limit.
             for (int i = 1; i < 200; ++i)
                 progressRoot(s, i);
         },
         progress, "nested too deeply"},
        {"a null run longer than its array",
         [&](Stream& s) {
             s.Record(RecordType::ArraySingleObject);
             s.Int32(3);
             s.Int32(2);
             s.Record(RecordType::ObjectNullMultiple256);
             s.Byte(3);
         },
         progress, "overflows the array"},
        {"a null run outside an array",
         [&](Stream& s) {
             // A run fills array slots and cannot be the value of a single member. 13 is the kind
             // number of ObjectNullMultiple256.
             progressRoot(s, 1);
             s.Record(RecordType::ObjectNullMultiple256);
             s.Byte(3);
         },
         progress, "unexpected record kind 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        s.Begin();
        c.body(s);
        s.End();
        ExpectOneLineError([&] { c.read(s.Data()); }, c.message);
    }
}

// Damage anywhere is reported as bad data, never as a crash, a hang or another kind of failure.
TEST(NrbfReader, RandomDamageIsAFormatErrorOrAReadableRecord) {
    const std::vector<uint8_t> file = Nrbf::Serialize(Testing::FullProgress());
    // The fixed seed gives the same 3000 damaged files on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = file;
        // One to four writes, as random() % 4 gives 0 to 3. A write may hit the same place twice
        // or put back the old value, so a successful read is allowed as well.
        int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = uint8_t(random());
        try {
            Nrbf::Deserialize<ProgressFile>(damaged);
        } catch (const FormatError&) {
        }
    }
}

} // namespace
} // namespace Orvane
