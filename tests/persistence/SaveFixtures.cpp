/*
 * Builds records with known contents, turns records into text and moves test files to and from the
 * disk. FullProgress and LargeProgress supply the input, and Dump gives the text by which tests
 * compare what was written with what was read. Dump follows the record's pointers without checking
 * them, so it needs complete records, as the builders here return. A change to the values or the
 * text format also has to be made where the expected text or bytes are kept.
 */
#include "persistence/SaveFixtures.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Orvane::Testing {

ProgressFile FullProgress() {
    ProgressFile p;
    p.MapName = 3;
    p.IsPortalActive = true;
    p.TutorialStep = 7;
    p.PlayerData = std::make_shared<PlayerData>(
        std::vector<int32_t>{123, 4, 0, 7}, std::vector<int32_t>{3, 3, 0, 1}, 2, 3, 41, 2,
        std::vector<bool>{true, false, true, false, false, false, false, true});
    p.GunData =
        std::make_shared<GunSaveData>(std::vector<bool>{true, true, false, false, false, true}, 4, 1, true);
    auto a = std::make_shared<BlockData>();
    a->ID = "3:4";
    a->Enabled = false;
    a->Dead = true;
    a->RecoverTime = 2.5f;
    a->HP = 0.f;
    auto b = std::make_shared<BlockData>();
    b->ID = "7:-2:5";
    b->HP = 12.75f;
    // A new BlockData already owns its ExchangeData, so the fields are set in place. Blocks a and
    // c keep the default one.
    b->ExchangeData->DealStep = 2;
    b->ExchangeData->CurrentValue = {5, 0, 9};
    b->ExchangeData->ConvertionTime = 1.25f;
    b->ExchangeData->Store = 6;
    auto c = std::make_shared<BlockData>();
    // Eight characters but twelve bytes in UTF-8, which shows up a length counted in characters
    // instead of bytes.
    c->ID = "Ünïcode✓";
    c->RecoverTime = -0.5f;
    p.LevelBlocks = {a, b, c};
    p.CurrencyData->Poses = {{1.5f, 0.f, -2.25f}, {8.f, 0.f, 0.125f}};
    p.CurrencyData->Currencies = {Currency::Emeralds, Currency::Stone};
    p.FreeCells = {{0, 0}, {-3, 12}, {5, 6}};
    return p;
}

ProgressFile LargeProgress(int blocks, int pickups, int cells) {
    ProgressFile p;
    for (int i = 0; i < blocks; ++i) {
        auto block = std::make_shared<BlockData>();
        // The index keeps the ids unique, and the second number only varies them: block 2 gets 14
        // % 13, so "2:1".
        block->ID = fmt::format("{}:{}", i, i * 7 % 13);
        block->HP = float(i) * 0.5f;
        p.LevelBlocks.push_back(block);
    }
    for (int i = 0; i < pickups; ++i) {
        // The minus is applied to the int, so pickup 0 gets 0 and not -0, which would print
        // differently.
        p.CurrencyData->Poses.emplace_back(float(i) * 0.25f, 0.f, float(-i) * 0.5f);
        p.CurrencyData->Currencies.push_back(Currency(i % 4));
    }
    // Fills rows of 50: cell 53 is (3, 1).
    for (int i = 0; i < cells; ++i)
        p.FreeCells.emplace_back(i % 50, i / 50);
    return p;
}

namespace {

std::string Ints(const std::vector<int32_t>& a) {
    return fmt::format("[{}]", fmt::join(a, ","));
}

std::string Bools(const std::vector<bool>& a) {
    std::string s = "[";
    for (size_t i = 0; i < a.size(); ++i)
        s += (i ? "," : "") + std::string(a[i] ? "1" : "0");
    return s + "]";
}

} // namespace

std::string Dump(const ProgressFile& p) {
    // Floats are printed in the shortest form that reads back to the same value, so two different
    // numbers do not give the same text.
    std::string o = fmt::format("ProgressFile Version={} MapName={} IsPortalActive={} TutorialStep={}\n",
                                p.Version(), p.MapName, int(p.IsPortalActive), p.TutorialStep);
    const PlayerData& d = *p.PlayerData;
    o += fmt::format(
        "PlayerData Inventory={} Bag={} PickaxeLevel={} BagLevel={} BlocksDestroyed={} SelectedSkin={} "
        "BoughtSkins={}\n",
        Ints(d.Inventory), Ints(d.Bag), d.PickaxeLevel, d.BagLevel, d.BlocksDestroyed, d.SelectedSkin,
        Bools(d.BoughtSkins));
    const GunSaveData& g = *p.GunData;
    o += fmt::format("GunSaveData BoughtGuns={} UpgradeLevel={} SelectedGun={} EnhancementBought={}\n",
                     Bools(g.BoughtGuns), g.UpgradeLevel, g.SelectedGun, int(g.EnhancementBought));
    for (const auto& b : p.LevelBlocks) {
        const ExchangeData& e = *b->ExchangeData;
        o += fmt::format("BlockData ID={} Enabled={} Dead={} RecoverTime={} HP={} ExchangeData DealStep={} "
                         "CurrentValue={} ConvertionTime={} Store={}\n",
                         b->ID, int(b->Enabled), int(b->Dead), b->RecoverTime, b->HP, e.DealStep,
                         Ints(e.CurrentValue), e.ConvertionTime, e.Store);
    }
    const CurrencyData& c = *p.CurrencyData;
    // The positions decide how many lines there are. A position without a currency prints -99, and
    // currencies beyond the last position are not printed.
    for (size_t i = 0; i < c.Poses.size(); ++i)
        o += fmt::format("Pickup {} {} {} {}\n", c.Poses[i].X, c.Poses[i].Y, c.Poses[i].Z,
                         i < c.Currencies.size() ? int(c.Currencies[i]) : -99);
    for (const auto& cell : p.FreeCells)
        o += fmt::format("FreeCell {} {}\n", cell.X, cell.Y);
    return o;
}

std::string Dump(const SettingsFile& s) {
    return fmt::format("SettingsFile Version={} Sounds={} Vibration={} LangCode={}\n", s.Version(),
                       int(s.Sounds), int(s.Vibration), s.LangCode);
}

std::string FixturePath(std::string_view name) {
    // The build names the source folder: __FILE__ may be relative to a compiler cache's base.
    return (std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "persistence" / "data" / name).string();
}

// Binary mode keeps line-end bytes as they are. A file that cannot be opened throws, while an
// empty one gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // The empty braces are the end-of-stream iterator.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace Orvane::Testing
