/*
 * Keeps the mine's map of cells: which are dug free, which are holes, which carry a biome or
 * bonus, and which objects stand where. Enabling indexes the objects found in the scene; starting
 * generates blocks around the free cells, ceilings around the objects, floor tiles and edge walls.
 * When a block is destroyed its cell joins the free list, unless the block forbids it, the
 * neighbours are rebuilt and the change events fire. A saved game has to be loaded before
 * generation, which reads the free cells to decide what to place.
 */
#include "world/Grid.h"

#include "bonuses/BonusFactory.h"

#include "core/SavedValue.h"
#include "core/Utils.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/FloorField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "world/Block.h"
#include "world/GridObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace Orvane {

using namespace Platform;

Grid::OnGridChanged Grid::onGridChanged;
Grid::OnGridChanged Grid::onBlockDestroyed;
// Both events are static and outlive any one grid, so this registers a function that empties their
// subscriber lists.
static Platform::ClassState gridEventsReset{[] {
    Grid::onGridChanged.Clear();
    Grid::onBlockDestroyed.Clear();
}};

// --- lists and their indexes ---------------------------------------------------------------------

void Grid::SetFreeCells(std::vector<glm::ivec2> cells) {
    // The list keeps its order for saving and iteration, the set answers lookups. Both must change
    // together, or a cell could be listed as free and still be built over.
    freeCells = std::move(cells);
    freeCellSet.clear();
    for (glm::ivec2 c : freeCells)
        freeCellSet.insert(Key(c));
}

void Grid::SetHoles(std::vector<glm::ivec2> cells) {
    holes = std::move(cells);
    holeSet.clear();
    for (glm::ivec2 c : holes)
        holeSet.insert(Key(c));
}

std::unordered_map<uint64_t, int> Grid::IndexNodes(const std::vector<NodeData>& nodes) {
    std::unordered_map<uint64_t, int> index;
    // emplace keeps the first node of a cell, as a search from the front finds it.
    for (size_t i = 0; i < nodes.size(); ++i)
        index.emplace(Key(nodes[i].cell), static_cast<int>(i));
    return index;
}

void Grid::SetBiomes(std::vector<NodeData> nodes) {
    biomes = std::move(nodes);
    biomeIndex = IndexNodes(biomes);
}

void Grid::SetBonuses(std::vector<NodeData> nodes) {
    bonuses = std::move(nodes);
    bonusIndex = IndexNodes(bonuses);
}

int Grid::FirstNode(const std::unordered_map<uint64_t, int>& index, glm::ivec2 cell) {
    auto it = index.find(Key(cell));
    return it == index.end() ? -1 : it->second;
}

// --- cells ---------------------------------------------------------------------------------------

glm::ivec2 Grid::GridPosFromWorld(const glm::vec3& pos) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {static_cast<int>(std::nearbyint(pos.x / CellSize)),
            static_cast<int>(std::nearbyint(pos.z / CellSize))};
}

glm::vec3 Grid::GridPosToWorld(glm::ivec2 cell) {
    // A cell's y is the world's z; the result is the cell's centre at height 0.
    return {static_cast<float>(cell.x) * CellSize, 0.f, static_cast<float>(cell.y) * CellSize};
}

int32_t Grid::CellSeed(glm::ivec2 cell, int32_t levelSeed) {
    // Unsigned arithmetic makes overflow wrap where a signed sum would be undefined. Cell (2, 3)
    // with level seed 10 gives 15, and so does (4, 1).
    uint32_t sum =
        static_cast<uint32_t>(cell.x) + static_cast<uint32_t>(cell.y) + static_cast<uint32_t>(levelSeed);
    return static_cast<int32_t>(sum);
}

std::array<glm::ivec2, 4> Grid::GetNeighboursPoses(glm::ivec2 c) {
    return {{{c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}, {c.x + 1, c.y}}};
}

std::array<glm::ivec2, 8> Grid::GetNeighboursPosesSquare(glm::ivec2 c) {
    return {{{c.x - 1, c.y + 1},
             {c.x, c.y + 1},
             {c.x + 1, c.y + 1},
             {c.x - 1, c.y},
             {c.x + 1, c.y},
             {c.x - 1, c.y - 1},
             {c.x, c.y - 1},
             {c.x + 1, c.y - 1}}};
}

bool Grid::CheckPos(glm::ivec2 c) const {
    return c.x >= gridXBounds.x && c.x < gridXBounds.y && c.y >= gridYBounds.x && c.y < gridYBounds.y;
}

glm::ivec2 Grid::CellFromNodes(int x, int y) const {
    return {x + gridOffset.x - gridSize.x / 2, y + gridOffset.y - gridSize.y / 2};
}

// --- registered objects --------------------------------------------------------------------------

GridObject* Grid::GetGridObject(glm::ivec2 cell) const {
    auto it = objectsByCell.find(Key(cell));
    if (it == objectsByCell.end()) return nullptr;
    return it->second.first.object.Get();
}

std::array<GridObject*, 4> Grid::GetGridObjects(const std::vector<glm::ivec2>& cells) const {
    std::array<GridObject*, 4> found{};
    for (size_t i = 0; i < found.size() && i < cells.size(); ++i)
        found[i] = GetGridObject(cells[i]);
    return found;
}

std::array<GridObject*, 4> Grid::GetNeighbours(glm::ivec2 cell) const {
    std::array<GridObject*, 4> found{};
    auto poses = GetNeighboursPoses(cell);
    for (size_t i = 0; i < found.size(); ++i)
        found[i] = GetGridObject(poses[i]);
    return found;
}

std::vector<GridObject*> Grid::GridObjects() const {
    std::vector<GridObject*> live;
    live.reserve(gridObjects.size() - removedEntries);
    for (const Entry& e : gridObjects)
        if (!e.removed)
            if (GridObject* o = e.object.Get()) live.push_back(o);
    return live;
}

void Grid::Register(GridObject& object) {
    // Stamps only grow and entries are appended, so gridObjects stays sorted by stamp, which the
    // binary search in Unregister relies on.
    uint64_t stamp = nextStamp++;
    uint64_t key = Key(object.GridPos());
    gridObjects.push_back({stamp, Ref<GridObject>(object)});
    auto [bucket, made] = objectsByCell.try_emplace(key);
    if (made)
        bucket->second.first = {stamp, Ref<GridObject>(object)};
    else
        bucket->second.rest.push_back({stamp, Ref<GridObject>(object)});
    // The object remembers the key it was filed under, so Unregister finds the right bucket
    // without asking for its present cell.
    object.registrations.emplace_back(stamp, key);
}

void Grid::Unregister(GridObject& object) {
    // Like removing an element from a list: the earliest registration goes, a missing one is fine.
    if (object.registrations.empty()) return;
    auto [stamp, key] = object.registrations.front();
    object.registrations.erase(object.registrations.begin());

    auto it = std::lower_bound(gridObjects.begin(), gridObjects.end(), stamp,
                               [](const Entry& e, uint64_t s) { return e.stamp < s; });
    if (it != gridObjects.end() && it->stamp == stamp && !it->removed) {
        // The entry is only marked here, which avoids shifting the later entries on each removal.
        // Readers of gridObjects must therefore skip removed ones.
        it->removed = true;
        it->object = nullptr;
        ++removedEntries;
    }
    if (auto bucket = objectsByCell.find(key); bucket != objectsByCell.end()) {
        CellEntries& entries = bucket->second;
        // A bucket holds its oldest entry in first and later ones in rest. When the first goes,
        // the next oldest moves up; when nothing is left, the bucket goes too, so a found key
        // means at least one entry.
        if (entries.first.stamp != stamp) {
            std::erase_if(entries.rest, [stamp = stamp](const CellEntry& e) { return e.stamp == stamp; });
        } else if (entries.rest.empty()) {
            objectsByCell.erase(bucket);
        } else {
            entries.first = std::move(entries.rest.front());
            entries.rest.erase(entries.rest.begin());
        }
    }
    // Compacts once dead entries exceed 64 and make up more than half: 65 of 129 triggers it, 65
    // of 130 does not. Erasing this way keeps the order, so the stamps stay sorted.
    if (removedEntries > 64 && removedEntries * 2 > gridObjects.size()) {
        std::erase_if(gridObjects, [](const Entry& e) { return e.removed; });
        removedEntries = 0;
    }
}

// --- lifecycle -----------------------------------------------------------------------------------

void Grid::OnEnable() {
    SetInstance(this);
    // Rebuilt on each enabling. The uid map stores positions in sceneObjects, so both are cleared
    // together; emplace keeps the first object when a uid repeats.
    sceneObjects.clear();
    sceneObjectOfUid.clear();
    for (GridObject* o : FindObjectsOfType<GridObject>(true)) {
        sceneObjects.emplace_back(o);
        if (!o->UID().empty()) sceneObjectOfUid.emplace(o->UID(), static_cast<int>(sceneObjects.size()) - 1);
    }
    // Init before registering, so that each object is indexed under the cell Init gave it; Init
    // itself looks nothing up, so the order of the two makes no difference otherwise.
    std::vector<GridObject*> found;
    for (auto& ref : sceneObjects)
        found.push_back(ref.Get());
    for (GridObject* o : found)
        o->Init(*this, GridPosFromWorld(o->GetTransform().Position()));
    for (GridObject* o : found)
        Register(*o);
}

void Grid::OnDisable() {
    Release(this);
}

void Grid::OnStart() {
    Generate();
}

void Grid::Generate() {
    // The upper bound is exclusive and halves are integers: with no offset a side of 5 gives -2
    // and 3, so cells -2 to 2; a side of 4 gives -2 and 2, so cells -2 to 1.
    gridXBounds = {gridOffset.x - gridSize.x / 2, gridOffset.x + gridSize.x - gridSize.x / 2};
    gridYBounds = {gridOffset.y - gridSize.y / 2, gridOffset.y + gridSize.y - gridSize.y / 2};
    floorHolder = &CreateObject("FloorHolder");
    floor = &floorHolder->AddComponent<FloorField>();
    floor->Reset(GridPosToWorld({gridXBounds.x, gridYBounds.x}) - glm::vec3(CellSize, 0.f, CellSize) * 0.5f,
                 CellSize, {gridXBounds.y - gridXBounds.x, gridYBounds.y - gridYBounds.x});
    // Cached material indexes belong to the previous field, so they go with it.
    floorMaterials.clear();
    blockHolder = &CreateObject("BlockHolder");
    if (!biomeConfig || biomeConfig->BiomesCount() == 0)
        Log::Error("The grid of {} has no biome table; the mine stays empty", Name());

    // Every free cell rings itself with about two blocks and two ceiling pieces.
    objectsByCell.reserve(objectsByCell.size() + freeCells.size() * 4);
    CellSet occupied;
    occupied.reserve(gridObjects.size() + freeCells.size() * 2);
    for (const Entry& e : gridObjects)
        if (!e.removed)
            if (GridObject* o = e.object.Get()) occupied.insert(Key(o->GridPos()));

    std::vector<glm::ivec2> candidates;
    // Two free cells can share a neighbour, so a cell may be listed twice; the check in the next
    // loop drops the second.
    for (glm::ivec2 free : freeCells)
        for (glm::ivec2 n : GetNeighboursPoses(free))
            if (!occupied.contains(Key(n)) && !FreeCellContains(n)) candidates.push_back(n);
    for (glm::ivec2 cell : candidates) {
        if (GetGridObject(cell)) continue;
        PlaceObject(GetRandomBlock(cell), cell);
        // Marked even when PlaceObject placed nothing, for example for a biome without a block
        // name, so the ceiling pass leaves the cell bare.
        occupied.insert(Key(cell));
    }

    // Ceilings go around the objects registered so far, new blocks included. They are collected
    // first and placed afterwards; placing them during the scan would grow the list and ring each
    // ceiling with more ceilings.
    candidates.clear();
    // Indexing: the list does not grow here, but the entries are read by position.
    for (size_t i = 0; i < gridObjects.size(); ++i) {
        if (gridObjects[i].removed) continue;
        GridObject* o = gridObjects[i].object.Get();
        if (!o) continue;
        for (glm::ivec2 n : GetNeighboursPoses(o->GridPos()))
            if (!occupied.contains(Key(n)) && !FreeCellContains(n) && !GetGridObject(n))
                candidates.push_back(n);
    }
    for (glm::ivec2 cell : candidates)
        if (!GetGridObject(cell)) PlaceObject(GetCeiling(cell), cell);

    // Negating before halving gives the same start as the bounds, as integer division drops the
    // fraction: -5 / 2 is -2. The nesting order matters because tiles draw their random turns in
    // this sequence.
    for (int i = -gridSize.x / 2; i < gridSize.x - gridSize.x / 2; ++i)
        for (int j = -gridSize.y / 2; j < gridSize.y - gridSize.y / 2; ++j)
            PlaceFloor({i + gridOffset.x, j + gridOffset.y});
    PlaceEdgeWalls();
}

void Grid::PlaceEdgeWalls() {
    const glm::ivec2 x = gridXBounds, y = gridYBounds;
    if (x.x >= x.y || y.x >= y.y) return;
    // Each wall fills the row or column of cells just outside the bounds, corners included.
    auto wall = [&](const char* name, glm::ivec2 from, glm::ivec2 to) {
        glm::vec3 a = GridPosToWorld(from), b = GridPosToWorld(to);
        SceneObject& o = CreateObject(name, &GetTransform());
        o.GetTransform().SetPosition((a + b) * 0.5f + glm::vec3(0.f, 1.5f, 0.f));
        auto& box = o.AddComponent<BoxCollider>();
        // The distance runs between cell centres, so one more cell is added to reach the outer
        // edges; a height of 3 around a centre of 1.5 stands on the ground.
        box.SetSize(glm::abs(b - a) + glm::vec3(CellSize, 3.f, CellSize));
    };
    // South and north take the corners, west and east fill the rows between. With bounds -2 and 3
    // the south wall runs from -3 to 3, seven cells, and the west wall from -2 to 2, five.
    wall("EdgeSouth", {x.x - 1, y.x - 1}, {x.y, y.x - 1});
    wall("EdgeNorth", {x.x - 1, y.y}, {x.y, y.y});
    wall("EdgeWest", {x.x - 1, y.x}, {x.x - 1, y.y - 1});
    wall("EdgeEast", {x.y, y.x}, {x.y, y.y - 1});
}

// --- templates and placement ---------------------------------------------------------------------

const BiomeConfig::BiomeDefinition& Grid::BiomeOf(glm::ivec2 cell) const {
    static const BiomeConfig empty;
    int node = GetBiomeNode(cell);
    // A cell without a biome node belongs to biome 0.
    int index = node < 0 ? 0 : biomes[static_cast<size_t>(node)].value;
    return (biomeConfig ? *biomeConfig : empty).GetBiome(index);
}

const std::string& Grid::ChooseTemplate(glm::ivec2 cell, bool block) const {
    // Reseeding per cell makes the coin draw depend on the cell, its biome and the level seed, not
    // on when the cell is placed. A ceiling and the block that later replaces it start from the
    // same seed, so the draw comes out alike for both.
    Random::Seed(CellSeed(cell, levelSeed));
    const auto& biome = BiomeOf(cell);
    bool coin = Utils::CalculateChance(biome.CoinChance());
    if (block) return coin ? biome.CoinBlock() : biome.Block();
    return coin ? biome.CoinCeiling() : biome.Ceiling();
}

const std::string& Grid::GetRandomBlock(glm::ivec2 cell) const {
    return ChooseTemplate(cell, true);
}

const std::string& Grid::GetCeiling(glm::ivec2 cell) const {
    return ChooseTemplate(cell, false);
}

GridObject* Grid::PlaceObject(std::string_view templateName, glm::ivec2 cell) {
    // Cells outside the bounds, holes and empty names are ordinary cases and yield null without a
    // log; callers pass neighbours unchecked and rely on this.
    if (!CheckPos(cell) || IsHole(cell) || templateName.empty()) return nullptr;
    if (!Templates::Has(templateName)) {
        Log::Error("The grid has no template {} to place at {}:{}", templateName, cell.x, cell.y);
        return nullptr;
    }
    Transform* parent = blockHolder ? &blockHolder->GetTransform() : nullptr;
    SceneObject& made =
        Instantiate(templateName, GridPosToWorld(cell), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    auto* object = made.GetComponent<GridObject>();
    if (!object) {
        Log::Error("The template {} is no grid object", templateName);
        DestroyNow(made);
        return nullptr;
    }
    object->Init(*this, cell);
    Register(*object);
    return object;
}

GridObject* Grid::PlaceBlock(std::string_view templateName, glm::ivec2 cell) {
    GridObject* placed = PlaceObject(templateName, cell);
    // Empty neighbours get a ceiling, so the mine stays closed around a new block. Free cells and
    // holes are left open.
    for (glm::ivec2 n : GetNeighboursPoses(cell))
        if (!GetGridObject(n) && !FreeCellContains(n) && !IsHole(n)) PlaceObject(GetCeiling(n), n);
    return placed;
}

void Grid::PlaceFloor(glm::ivec2 cell) {
    if (IsHole(cell)) return;
    const auto& biome = BiomeOf(cell);
    if (biome.Floor().empty() || !Templates::Has(biome.Floor())) return;
    // Drawn whether or not the field takes the cell, so that the draws after it stay where they were.
    const int turn = biome.RandomRot() ? Random::Range(0, 4) : 0;
    FloorField* field = floor.Get();
    if (!field) return;
    const int material = FloorMaterial(biome.Floor());
    // The field counts from 0: with bounds starting at -2, cell (-2, 0) becomes (0, 2).
    const glm::ivec2 at = cell - glm::ivec2(gridXBounds.x, gridYBounds.x);
    if (material < 0)
        field->Clear(at);
    else
        field->Set(at, material, turn);
}

int Grid::FloorMaterial(const std::string& floorTemplate) {
    auto known = floorMaterials.find(floorTemplate);
    if (known != floorMaterials.end()) return known->second;
    // The template says how a tile of it looks; one made and unmade at once tells the field.
    SceneObject& sample = Instantiate(floorTemplate, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f),
                                      floorHolder ? &floorHolder->GetTransform() : nullptr);
    const MeshRenderer* tile = sample.GetComponentInChildren<MeshRenderer>(true);
    const int material = tile ? floor->MaterialIndex(tile->material) : -1;
    if (!tile) Log::Error("The floor template {} draws no tile; its cells stay bare", floorTemplate);
    DestroyNow(sample);
    // A template without a tile is cached as -1 too, so the sample is made and the error logged
    // once per template and generation.
    floorMaterials.emplace(floorTemplate, material);
    return material;
}

// --- changes -------------------------------------------------------------------------------------

void Grid::UpdateGrid(GridObject& destroyed) {
    // Each side neighbour of the lost piece is brought up to date: an empty one gets a ceiling, a
    // replaceable one gives way to a block, an important one stays. Thus the ceiling ring moves
    // outward as digging goes on.
    for (glm::ivec2 cell : GetNeighboursPoses(destroyed.GridPos())) {
        GridObject* there = GetGridObject(cell);
        if (!there) {
            if (!FreeCellContains(cell)) PlaceObject(GetCeiling(cell), cell);
        } else if (!there->Important()) {
            // The old piece leaves the list when the engine destroys it at the end of the frame.
            Destroy(there->Owner());
            // Until then the new block waits behind the old one in the same bucket, and Unregister
            // moves it up. GetGridObject still returns the old piece in the meantime.
            PlaceBlock(GetRandomBlock(cell), cell);
        }
    }
}

void Grid::ObjectDestroyed(GridObject& gridObject) {
    if (Quitting) return;
    // Must precede UpdateGrid, whose lookups would otherwise still find the lost object in its
    // cell.
    Unregister(gridObject);
    if (dynamic_cast<Block*>(&gridObject)) {
        if (!gridObject.DontFreeCell()) {
            glm::ivec2 cell = gridObject.GridPos();
            // Recorded before UpdateGrid: PlaceBlock puts ceilings on empty neighbours, and only
            // the free mark keeps it from covering the cell just dug.
            freeCells.push_back(cell);
            freeCellSet.insert(Key(cell));
            if (const int node = GetBonusNode(cell); node >= 0)
                BonusFactory::SpawnBonus(GridPosToWorld(cell),
                                         static_cast<BonusType>(GetBonusNodeByIndex(node).value));
        }
        UpdateGrid(gridObject);
        onBlockDestroyed.Invoke(*this);
    }
    // Fires for lost ceilings and other pieces too, and last, so that listeners such as the fog
    // read the finished free list.
    onGridChanged.Invoke(*this);
}

// --- saving --------------------------------------------------------------------------------------

namespace {
bool ParseInt(std::string_view text, int& value) {
    // Succeeds only if the whole text is a number that fits: -3 passes; an empty text, 12a and +5
    // fail.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

GridObject* Grid::GetSceneObjectByID(std::string_view id) const {
    std::vector<std::string_view> parts;
    // Splits at colons, keeping empty parts. An id of 3:-2 has two parts and names a cell; a:3:-2
    // has three and is looked up by its first part, the uid; a lone part finds nothing.
    for (size_t start = 0;;) {
        size_t colon = id.find(':', start);
        parts.push_back(
            id.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3) {
        glm::ivec2 cell;
        if (parts.size() < 2 || !ParseInt(parts[0], cell.x) || !ParseInt(parts[1], cell.y)) return nullptr;
        return GetGridObject(cell);
    }
    auto it = sceneObjectOfUid.find(std::string(parts[0]));
    return it == sceneObjectOfUid.end() ? nullptr : sceneObjects[static_cast<size_t>(it->second)].Get();
}

std::vector<std::shared_ptr<BlockData>> Grid::BlockRecords() const {
    std::vector<std::shared_ptr<BlockData>> blocks;
    blocks.reserve(20);
    // Goes over the objects found at enabling; destroyed ones give a null Ref and drop out, so a
    // mined block leaves no record.
    for (const Platform::Ref<GridObject>& object : sceneObjects)
        if (GridObject* live = object.Get())
            if (auto data = std::dynamic_pointer_cast<BlockData>(live->GetData()))
                blocks.push_back(std::move(data));
    return blocks;
}

std::vector<Vector2IntSrl> Grid::FreeCellRecords() const {
    std::vector<Vector2IntSrl> cells;
    cells.reserve(freeCells.size());
    for (glm::ivec2 cell : freeCells)
        cells.emplace_back(cell);
    return cells;
}

void Grid::Load(const std::vector<std::shared_ptr<BlockData>>& blockData,
                const std::vector<Vector2IntSrl>& cells) {
    // Null records and ids that match no object are skipped, so one stale record does not stop the
    // rest.
    for (const auto& record : blockData) {
        if (!record) continue;
        if (GridObject* object = GetSceneObjectByID(record->ID)) object->Load(record);
    }
    // Only a cell of this grid can have been cleared; one beyond it (a coordinate near the end of its type
    // would overflow the grid's and the fog's sums) is left out.
    const glm::ivec2 low = gridOffset - gridSize / 2;
    // Computed here because Generate, which sets the grid's bounds, may not have run yet; the
    // range is the same, with the upper end exclusive.
    const glm::ivec2 high = low + gridSize;
    std::vector<glm::ivec2> restored;
    restored.reserve(cells.size());
    size_t outside = 0;
    for (const Vector2IntSrl& c : cells) {
        const auto cell = static_cast<glm::ivec2>(c);
        if (cell.x < low.x || cell.y < low.y || cell.x >= high.x || cell.y >= high.y) {
            ++outside;
            continue;
        }
        restored.push_back(cell);
    }
    if (outside)
        Log::Error("{} saved free cells lie outside the grid of {} ({}..{} by {}..{}); they are left out",
                   outside, Name(), low.x, high.x - 1, low.y, high.y - 1);
    // Replaces the list even when the save holds no cells. Nothing is placed and no event fires,
    // so a load after Generate would leave the generated blocks as they were.
    SetFreeCells(std::move(restored));
}

void Grid::TestUIDs() const {
    // The map sorts by uid; this list keeps the order in which uids were first found for the
    // report.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Block*>> byUid;
    for (const Block* block : FindObjectsOfType<Block>()) {
        if (block->UID().empty()) continue;
        auto& group = byUid[block->UID()];
        if (group.empty()) order.push_back(block->UID());
        group.push_back(block);
    }
    Log::Info("Beginning the test...");
    for (const std::string& uid : order) {
        const auto& group = byUid[uid];
        if (group.size() < 2) continue;
        Log::Info("The uid:{} is repeating!", uid);
        for (const Block* block : group)
            Log::Info(block->Owner().Name());
    }
    Log::Info("Test complete!");
}

// --- data ----------------------------------------------------------------------------------------

void from_json(const Json& j, Grid::NodeData& node) {
    Read(j, "cell", node.cell);
    Read(j, "value", node.value);
}

void from_json(const Json& j, Grid& grid) {
    if (j.contains("biomeConfig")) {
        const Json& field = j.at("biomeConfig");
        // An explicit null clears the table, a missing key keeps the present one, and a name that
        // loads nothing throws.
        if (field.is_null()) {
            grid.biomeConfig = nullptr;
        } else {
            auto name = field.get<std::string>();
            grid.biomeConfig = Resources::Load<BiomeConfig>(name);
            if (!grid.biomeConfig)
                throw Json::type_error::create(302, "biomeConfig: no resource " + name, &field);
        }
    }
    Read(j, "levelSeed", grid.levelSeed);
    Read(j, "editMode", grid.editMode);
    Read(j, "showBiomes", grid.showBiomes);
    Read(j, "showBonuses", grid.showBonuses);
    Read(j, "gridSize", grid.gridSize);
    // A side beyond this would be a mine of more cells than any level can hold in memory.
    if (grid.gridSize.x < 1 || grid.gridSize.y < 1 || grid.gridSize.x > Grid::MaxSide ||
        grid.gridSize.y > Grid::MaxSide)
        throw Json::out_of_range::create(406,
                                         fmt::format("gridSize: each side is 1 to {} cells, not {}x{}",
                                                     Grid::MaxSide, grid.gridSize.x, grid.gridSize.y),
                                         &j);
    // Every cell gets a floor tile, so a runaway size would exhaust memory rather than fail.
    if (grid.gridSize.x < 0 || grid.gridSize.y < 0 || grid.gridSize.x > Grid::MaxGridSize ||
        grid.gridSize.y > Grid::MaxGridSize)
        throw Json::type_error::create(
            302, fmt::format("gridSize: each side must lie in 0..{}", Grid::MaxGridSize), &j);
    Read(j, "gridOffset", grid.gridOffset);
    // These go through the setters so that the lookup sets and node indexes are rebuilt with the
    // lists. A missing key leaves the present cells alone.
    if (j.contains("freeCells")) grid.SetFreeCells(j.at("freeCells").get<std::vector<glm::ivec2>>());
    if (j.contains("holes")) grid.SetHoles(j.at("holes").get<std::vector<glm::ivec2>>());
    if (j.contains("biomes")) grid.SetBiomes(j.at("biomes").get<std::vector<Grid::NodeData>>());
    if (j.contains("bonuses")) grid.SetBonuses(j.at("bonuses").get<std::vector<Grid::NodeData>>());
}

} // namespace Orvane
