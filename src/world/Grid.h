#pragma once

#include "persistence/BlockData.h"
#include "persistence/ISavedGrid.h"
#include "persistence/Vector2IntSrl.h"
#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "world/BiomeConfig.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Orvane {

namespace Platform {
class FloorField;
class SceneObject;
} // namespace Platform
class GridObject;

// The mine of a level: a square grid of cells. On its first frame it rings the open cells with
// blocks and those with ceiling pieces and lays the floor (one field of tiles, drawn as a few large
// quads, rather than an object a cell); each broken block frees its cell and
// reveals the neighbourhood. What stands on a cell depends only on the cell, the seed and the
// biome marks, so a level rebuilt from its saved free cells looks as it did.
//
// Every look-up by cell answers as a search of its list from the front would, through indexes
// kept beside the lists, so a level's cost does not grow with the number of cells opened.
class Grid : public Platform::Component, public ISavedGrid {
public:
    // After the blocks' own set-up and the save manager's restore on a level's first frame.
    static constexpr int ExecutionOrder = 100;
    // World units per cell.
    static constexpr float CellSize = 1.32f;
    // The largest side a level file may give; levels are far smaller.
    static constexpr int MaxGridSize = 1024;

    // Marks one cell with a value: a biome index or a bonus type.
    class NodeData {
    public:
        glm::ivec2 cell{0};
        int32_t value = 0;

        NodeData() = default;
        NodeData(glm::ivec2 cell, int32_t value) : cell(cell), value(value) {}
        glm::ivec2 Cell() const { return cell; }
        int32_t Value() const { return value; }
    };

    using OnGridChanged = Platform::Event<Grid& /*sender*/>;

    static Grid* Instance() { return static_cast<Grid*>(ISavedGrid::Instance()); }
    // After every grid object that goes away; the fog and the markers listen.
    static OnGridChanged onGridChanged;
    // After a block broke and revealed its neighbours; the miner counts it.
    static OnGridChanged onBlockDestroyed;

    // Scene fields.
    std::shared_ptr<const BiomeConfig> biomeConfig;
    int32_t levelSeed = 69;
    // Editor switches; the game does not read them.
    bool editMode = false;
    bool showBiomes = true;
    bool showBonuses = true;
    // The longest side a level's grid may have, in cells.
    static constexpr int MaxSide = 1000;
    glm::ivec2 gridSize{20, 20};
    glm::ivec2 gridOffset{0, 0};

    void SetFreeCells(std::vector<glm::ivec2> cells);
    void SetHoles(std::vector<glm::ivec2> cells);
    void SetBiomes(std::vector<NodeData> nodes);
    void SetBonuses(std::vector<NodeData> nodes);
    const std::vector<glm::ivec2>& Holes() const { return holes; }
    bool IsHole(glm::ivec2 cell) const { return holeSet.contains(Key(cell)); }

    static glm::ivec2 GridPosFromWorld(const glm::vec3& pos);
    static glm::vec3 GridPosToWorld(glm::ivec2 cell);
    // The seed of a cell's random choices: x + y + the level's seed, wrapping like 32-bit sums.
    static int32_t CellSeed(glm::ivec2 cell, int32_t levelSeed);

    int FreeCellsCount() const { return static_cast<int>(freeCells.size()); }
    glm::ivec2 FreeCell(int index) const { return freeCells.at(static_cast<size_t>(index)); }
    bool FreeCellContains(glm::ivec2 cell) const { return freeCellSet.contains(Key(cell)); }
    std::vector<glm::ivec2> FreeCells() const { return freeCells; }

    int BiomesCount() const { return static_cast<int>(biomes.size()); }
    const NodeData& GetBiomeNodeByIndex(int index) const { return biomes.at(static_cast<size_t>(index)); }
    int BonusesCount() const { return static_cast<int>(bonuses.size()); }
    const NodeData& GetBonusNodeByIndex(int index) const { return bonuses.at(static_cast<size_t>(index)); }
    // Index of the first node of the cell, or -1.
    int GetBiomeNode(glm::ivec2 cell) const { return FirstNode(biomeIndex, cell); }
    int GetBonusNode(glm::ivec2 cell) const { return FirstNode(bonusIndex, cell); }

    // The first registered object whose cell this is, or null (also when that one was destroyed).
    GridObject* GetGridObject(glm::ivec2 cell) const;
    static std::array<glm::ivec2, 4> GetNeighboursPoses(glm::ivec2 cell);
    static std::array<glm::ivec2, 8> GetNeighboursPosesSquare(glm::ivec2 cell);
    // GetGridObject of the first 4 cells given.
    std::array<GridObject*, 4> GetGridObjects(const std::vector<glm::ivec2>& cells) const;
    std::array<GridObject*, 4> GetNeighbours(glm::ivec2 cell) const;
    bool CheckPos(glm::ivec2 cell) const;
    glm::ivec2 CellFromNodes(int x, int y) const;

    // The template names for a cell; the same first draw decides the coin version of both.
    const std::string& GetRandomBlock(glm::ivec2 cell) const;
    const std::string& GetCeiling(glm::ivec2 cell) const;

    // Null when refused: out of bounds, a hole, or no such grid template.
    GridObject* PlaceObject(std::string_view templateName, glm::ivec2 cell);
    GridObject* PlaceBlock(std::string_view templateName, glm::ivec2 cell);
    // Lays the biome's floor on the cell (none on a hole), turned by a random quarter turn when the
    // biome turns its floors.
    void PlaceFloor(glm::ivec2 cell);
    // The reveal step around a broken block.
    void UpdateGrid(GridObject& destroyed);
    // A registered object stopped being active.
    void ObjectDestroyed(GridObject& gridObject);
    // "x:y" finds the object on that cell; "uid:x:y" the scene object with that uid.
    GridObject* GetSceneObjectByID(std::string_view id) const;
    void Load(const std::vector<std::shared_ptr<BlockData>>& blockData,
              const std::vector<Vector2IntSrl>& cells) override;
    void SceneReload() override { Quitting = true; }
    std::vector<std::shared_ptr<BlockData>> BlockRecords() const override;
    std::vector<Vector2IntSrl> FreeCellRecords() const override;
    // Debug: logs the scene identifiers that more than one active block uses.
    void TestUIDs() const;

    // Every grid object in the scene when the grid was enabled, active or not.
    const std::vector<Platform::Ref<GridObject>>& SceneObjects() const { return sceneObjects; }
    // The registered objects in registration order, destroyed ones left out.
    std::vector<GridObject*> GridObjects() const;
    glm::ivec2 GridXBounds() const { return gridXBounds; }
    glm::ivec2 GridYBounds() const { return gridYBounds; }
    Platform::SceneObject* BlockHolder() const { return blockHolder.Get(); }
    // Holds the floor field.
    Platform::SceneObject* FloorHolder() const { return floorHolder.Get(); }
    // The laid floor, a cell of the field for each cell of the grid from the lowest corner of the
    // bounds; null before the first frame.
    const Platform::FloorField* Floor() const { return floor.Get(); }

    bool Quitting = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnQuit() override { Quitting = true; }
    // A grid that is going away places nothing more, whatever the order of the teardown.
    void OnDestroy() override { Quitting = true; }

private:
    using CellSet = std::unordered_set<uint64_t>;
    static uint64_t Key(glm::ivec2 cell) {
        return static_cast<uint64_t>(static_cast<uint32_t>(cell.x)) << 32 | static_cast<uint32_t>(cell.y);
    }
    static int FirstNode(const std::unordered_map<uint64_t, int>& index, glm::ivec2 cell);
    static std::unordered_map<uint64_t, int> IndexNodes(const std::vector<NodeData>& nodes);
    const BiomeConfig::BiomeDefinition& BiomeOf(glm::ivec2 cell) const;
    const std::string& ChooseTemplate(glm::ivec2 cell, bool block) const;
    void Register(GridObject& object);
    void Unregister(GridObject& object);
    void Generate();
    // Solid walls just outside the bounds, so a miner who breaks the last ring stays in the mine.
    void PlaceEdgeWalls();
    // The field's index of the material a floor template's tile is drawn with; -1 when it has none.
    int FloorMaterial(const std::string& floorTemplate);

    std::vector<glm::ivec2> freeCells;
    CellSet freeCellSet;
    std::vector<glm::ivec2> holes;
    CellSet holeSet;
    std::vector<NodeData> biomes;
    std::unordered_map<uint64_t, int> biomeIndex;
    std::vector<NodeData> bonuses;
    std::unordered_map<uint64_t, int> bonusIndex;

    std::vector<Platform::Ref<GridObject>> sceneObjects;
    std::unordered_map<std::string, int> sceneObjectOfUid;

    // The registration list: entries stay sorted by stamp, so one is found by binary search;
    // removed ones are blanked and swept out once they are the majority.
    struct Entry {
        uint64_t stamp;
        Platform::Ref<GridObject> object;
        bool removed = false;
    };
    std::vector<Entry> gridObjects;
    size_t removedEntries = 0;
    uint64_t nextStamp = 1;
    // Per cell, its registered objects in list order.
    struct CellEntry {
        uint64_t stamp = 0;
        Platform::Ref<GridObject> object;
    };
    // Nearly every cell holds one object, so the first is kept inline and only the rare stack of
    // several costs a list. A cell with none has no entry.
    struct CellEntries {
        CellEntry first;
        std::vector<CellEntry> rest;
    };
    std::unordered_map<uint64_t, CellEntries> objectsByCell;

    glm::ivec2 gridXBounds{0, 0};
    glm::ivec2 gridYBounds{0, 0};
    Platform::Ref<Platform::SceneObject> blockHolder;
    Platform::Ref<Platform::SceneObject> floorHolder;
    Platform::Ref<Platform::FloorField> floor;
    std::unordered_map<std::string, int> floorMaterials;
};

void from_json(const Platform::Json& j, Grid::NodeData& node);
// "biomeConfig" names a resource ("BiomeConfig").
void from_json(const Platform::Json& j, Grid& grid);

} // namespace Orvane
