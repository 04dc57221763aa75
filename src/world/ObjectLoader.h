#pragma once

#include "core/DataLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class Container;

// One level's object list: a fixed array of records addressed by index, with the level block's two free lists.
class ObjectLoader : public DataLoader {
public:
    static constexpr int GKDEMO = 0, GK1 = 1, GK2 = 2, VOLTAN = 3;

    static constexpr int NO_OF_RECORDS = 1024;
    static constexpr int NO_OF_RECORDS_VOLTAN = 1600;
    static constexpr int NO_OF_MOBILE = 256; // records 0 to 255 carry the mobile part
    static constexpr int FREE_MOBILE_LIST_SIZE = 254;
    static constexpr int FREE_STATIC_LIST_SIZE = 768;
    static constexpr int MOBILE_RECORD_SIZE = 27;
    static constexpr int STATIC_RECORD_SIZE = 8;

    // Level block layout.
    static constexpr int64_t OBJECTS_ADDRESS = 0x4000;
    static constexpr int64_t STATIC_OBJECTS_ADDRESS = 0x5B00;
    static constexpr int64_t FREE_MOBILE_ADDRESS = 0x7300;
    static constexpr int64_t FREE_STATIC_ADDRESS = 0x74FC;
    static constexpr int64_t UNINTERPRETED_ADDRESS = 0x7AFC;
    static constexpr int64_t FREE_MOBILE_COUNT_ADDRESS = 0x7C02;
    static constexpr int64_t FREE_STATIC_COUNT_ADDRESS = 0x7C04;

    static constexpr const char* DIAGNOSTIC_FILE = "_objInUse_At_Load_ark.txt";

    // One entry of a Voltan level's object cross-reference table: where an object stands, and the next entry in
    // the same tile. An object spanning several tiles has one entry per tile; all but one are duplicates.
    struct xrefTable {
        int tileX = 0;
        int tileY = 0;
        int next = 0;
        int MstIndex = 0;
        int nextTile = 0;
        bool duplicate = false;
        bool duplicateAssigned = false;
    };
    static constexpr int VOLTAN_MASTER_RECORD_SIZE = 27;
    static constexpr int VOLTAN_XREF_RECORD_SIZE = 10;

    std::vector<ObjectLoaderInfo> objInfo;
    // Reading a level block writes DIAGNOSTIC_FILE; a caller reading many blocks (a fuzzer) turns it off.
    bool WriteDiagnosticListing = true;
    std::vector<xrefTable> xref;
    int32_t NoOfFreeMobile = 0;
    int32_t NoOfFreeStatic = 0;
    std::array<int32_t, FREE_MOBILE_LIST_SIZE> FreeMobileList{};
    std::array<int32_t, FREE_STATIC_LIST_SIZE> FreeStaticList{};

    ObjectLoader() = default;
    // Records point back at their list.
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // Reading a level block.
    void LoadObjectList(TileMap& tileMap, const DataLoader::GKBlock& lev_ark);
    void BuildObjectListGK(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList,
                           const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                           const DataLoader::GKBlock& lev_ark, int LevelNo);
    void BuildFreeObjectLists(std::vector<ObjectLoaderInfo>& objList, const DataLoader::GKBlock& lev_ark,
                              int64_t& address_pointer, int64_t& objectsAddress);

    // Reading a Voltan level from the level archive's chunks (see TileMap::VoltanChunk): 1600 records, the
    // objects' class-table properties, buttons, trigger actions and lifts, then the tiles of the chains.
    void LoadObjectListVoltan(TileMap& tileMap, std::span<const uint8_t> archive);
    // False when the cross-reference (4009) or master (4008) chunk is missing.
    bool BuildObjectListVoltan(TileMap::TileGrid& tiles, std::vector<ObjectLoaderInfo>& objList,
                               const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                               std::span<const uint8_t> archive, int levelNo);
    // Record `index` of a class table (the class chunk's bytes) into object objIndex. False when the class chunk is
    // missing or the record lies outside it. `extra` is the level's table of 16-bit values (chunk 4043; empty when
    // missing).
    static bool lookUpSubClass(std::span<const uint8_t> classChunk, int objClass, int index, int recordSize,
                               std::vector<ObjectLoaderInfo>& objList,
                               const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                               std::span<const uint8_t> extra, int objIndex);
    // Class-table readers on a record that starts at recordStart of the class chunk.
    static void getVoltanButtons(std::span<const uint8_t> classChunk, int64_t recordStart,
                                 std::vector<ObjectLoaderInfo>& objList, int objIndex);
    static void getVoltanTriggerAction(std::span<const uint8_t> classChunk, int64_t recordStart,
                                       std::vector<ObjectLoaderInfo>& objList, int objIndex);
    static void setElevatorProperties(std::span<const uint8_t> classChunk, int64_t recordStart,
                                      std::vector<ObjectLoaderInfo>& objList, int objIndex);
    // The first row of the object type table with this class, sub-class and sub-class index; -1 when none.
    static int getVoltanObjectIndex(int objClass, int objSubClass, int objSubClassIndex);
    // Cross-reference entries whose next is indexToFind, and tiles whose first object is indexToFind, take
    // linkToReplace instead; nothing when both are 0.
    static void replaceLink(std::vector<xrefTable>& xref, int tableSize, int indexToFind, int linkToReplace);
    static void replaceMapLink(TileMap::TileGrid& tiles, int indexToFind, int linkToReplace);

    // Writing: the records, free lists and counts into a level block made by TileMap::TileMapToBytes.
    void RecordsToBytes(std::span<uint8_t> block) const;
    // The record is named at a valid position of its free list (index below 256: the mobile list).
    bool IsListedFree(int index) const;
    // The free lists and counts made anew from the in-use flags: the step of the write-back that the level
    // block needs (free records from 2 on, in index order, lose their object).
    void RebuildFreeLists();

    // Write-back: the level's list brought up to date from its scene objects (positions, containers, tile
    // chains in rising index order, free lists); nothing for a null list.
    static void UpdateObjectList(TileMap* currTileMap, ObjectLoader* currObjList);
    // The chain of a world container: its lock first, then its slots in order.
    static void linkContainerContents(Container* cn);
    // The carried objects in save order (the nineteen slots, then the inventory anchor's other children), linked
    // by 1-based positions in that order. Gives their names; `objects`, when given, gets the objects themselves.
    static std::vector<std::string> UpdateInventoryObjectList(int& NoOfInventoryItems,
                                                              std::vector<ObjectInteraction*>* objects = nullptr);
    static void linkInventoryContainers(Container* cn, const std::vector<std::string>& InventoryObjects);

    // Read-time record fixes.
    static void HandleMovingDoors(std::vector<ObjectLoaderInfo>& objList, int x);
    static void SetObjectTextureValue(std::vector<ObjectLoaderInfo>& objList,
                                      const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map, int x);

    // Tile marks after reading.
    static void setObjectTileXY(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);
    static void setDoorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);
    static void setElevatorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);
    static void setTerrainChangeBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);
    static void SetBullFrog(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList, int LevelNo);
    static void setQbert(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList, int LevelNo);
    static void FindOffMapOscillatorTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList,
                                          int LevelNo);
    static void SetColourCyclingTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);
    static void SetFloorCollapseTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList);

    // Record creation and lookup; the forms without a list work on the current level's list.
    static ObjectLoaderInfo* newObject(int item_id, int quality, int owner, int link, int startIndex);
    static ObjectLoaderInfo* newObject(ObjectLoader* objList, int item_id, int quality, int owner, int link,
                                       int startIndex);
    bool getFreeSlot(int startIndex, int& index) const;
    // The component's record fields (the creature and flight fields for an index below 256) are copied into
    // `info`, and the two are bound to each other.
    static void CopyDataToList(ObjectInteraction& objInt, ObjectLoaderInfo& info);
    // A record of the current list for a world object (a creature from the mobile slots, anything else from the
    // static ones), and for every object in its container, chained from its link through their next. An object
    // that already holds an in-use record of the list keeps it. The index, or -1 when the list is full (logged).
    static int AssignObjectToList(ObjectInteraction& objInt);
    static ObjectLoaderInfo* getObjectInfoAt(int index);
    static ObjectLoaderInfo* getObjectInfoAt(int index, std::vector<ObjectLoaderInfo>& objList);
    static ObjectInteraction* getObjectIntAt(int index);
    static engine::SceneObject* getGameObjectAt(int index);
    static int GetItemTypeAt(int index);
    static int GetItemTypeAt(int index, const std::vector<ObjectLoaderInfo>& objList);
    static int findObjectByTypeInTile(const std::vector<ObjectLoaderInfo>& objList, int tileX, int tileY, int itemType);
    static int GetTileIndexNext(int tileX, int tileY);

    static bool isTrap(const ObjectLoaderInfo& obj);
    static bool isTrigger(const ObjectLoaderInfo& obj);
    static bool isStatic(const ObjectLoaderInfo& obj);
    static bool isContainer(const ObjectLoaderInfo& obj);
    static bool isAlwaysInUse(const ObjectLoaderInfo& obj);
    static bool isMobile(const ObjectLoaderInfo& obj) { return obj.index < NO_OF_MOBILE; }

    // Naming.
    static std::string UniqueObjectName(const ObjectLoaderInfo& currObj);
    static std::string UniqueObjectNameEditor(const ObjectLoaderInfo& currObj);

    // World position of a record of the current level's list on the current level's map; WallAdjust 1 pulls
    // objects at a tile's edge inward.
    static glm::vec3 CalcObjectXYZ(int ObjectIndex, int WallAdjust);
    static glm::vec3 CalcObjectXYZ(const TileMap& tileMap, const ObjectLoader& objList, int ObjectIndex,
                                   int WallAdjust);

    // Makes the scene objects of every live record under `parent`, which loses its children first. Without a
    // map every object goes to the storage area. A map passed must be the current level's.
    static void RenderObjectList(ObjectLoader& instance, TileMap* tilemap, engine::SceneObject* parent);

    // Binding wands and potions to the records their links name (the binding itself is the behaviours').
    static void LinkObjectListWands(ObjectLoader& objLoader);
    static void LinkObjectListPotions(ObjectLoader& objLoader);

    // Records made with a negative start index belong to no list; they live here until play ends.
    static std::deque<ObjectLoaderInfo>& DetachedRecords();

private:
    // BuildObjectListGK's records, live (in use) from index liveFrom on.
    void ReadRecords(std::vector<ObjectLoaderInfo>& objList,
                     const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                     const DataLoader::GKBlock& lev_ark, int LevelNo, int liveFrom);
    // BuildFreeObjectLists on records already marked live.
    void ReadFreeLists(std::vector<ObjectLoaderInfo>& objList, const DataLoader::GKBlock& lev_ark,
                       int64_t& address_pointer, int64_t& objectsAddress);

    // The ids of the records of one read: one random id for the read, with the record's index in its last three
    // digits. Unique within the list and, with over a hundred random bits, across lists; a record read again
    // keeps its string's room, so a list read many times makes no new strings.
    class RecordIds {
    public:
        RecordIds();
        void Give(std::string& id, int index) const;

        // The id's characters as words with the index's three digits cleared, for a reader that gives ids in its
        // own loop; `usual` is false when the id has not the usual 36 characters.
        struct Words {
            static constexpr size_t kLength = 36;
            uint64_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;
            uint32_t tail = 0;
            bool usual = false;
        };
        const Words& words() const { return words_; }

    private:
        std::string base_;
        Words words_;
    };

    bool freshRecords_ = false; // objInfo was just made and holds default records
};

} // namespace Hollowmark
