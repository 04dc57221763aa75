#pragma once

#include "core/GKClass.h"

#include <array>
#include <cstddef>
#include <string>

namespace Hollowmark {

// The object type table of the current game: what each item id is (item type, description, images, flags).
// GK0 and GK1 read the GK1 rows, every other game id the GK2 rows. Built once when play starts.
class ObjectMasters : public GKClass {
public:
    struct ObjectProperties {
        int index = 0;
        int objClass = 0;
        int objSubClass = 0;
        int objSubClassIndex = 0;
        int type = 0;
        std::string desc;
        int WorldIndex = 0;
        bool isUseable = false;
        bool isMoveable = false;
        int InventoryIndex = 0;
        int startFrame = 0;
        int useSprite = 0;
    };

    static constexpr int RowCount = 500;

    // The 500 rows by item id. Any id outside them reads as an unwritten row (all zero, item type NPC_TYPE,
    // empty desc), so a 9-bit id from a damaged record never reads past the array.
    class Rows {
    public:
        const ObjectProperties& operator[](int item_id) const {
            return item_id >= 0 && item_id < RowCount ? rows_[static_cast<size_t>(item_id)] : Empty;
        }
        static constexpr int size() { return RowCount; }
        auto begin() const { return rows_.begin(); }
        auto end() const { return rows_.end(); }

    private:
        friend class ObjectMasters;
        static const ObjectProperties Empty;
        std::array<ObjectProperties, RowCount> rows_{};
    };

    Rows objProp;

    // Row `item_id` of the world controller's table; the unwritten (empty) row while there is none (play for Halcy
    // builds no table).
    static const ObjectProperties& CurrentRow(int item_id);

    // Fills the table of the current game id.
    ObjectMasters();

    // The arguments follow this order, not the field order: InventoryIndex comes before the two flags.
    void InitObj(int index, int objClass, int objSubClass, int objSubClassIndex, int type, std::string desc,
                 int WorldIndex, int InventoryIndex, bool isUseable, bool isMoveable, int startFrame, int useSprite);

    void initGK1ObjectProps();
    void initGK2ObjectProps();

    // One row of the generated tables (class numbers are 0 in every row of both games).
    struct TableRow {
        int index;
        int type;
        const char* desc;
        int WorldIndex;
        int InventoryIndex;
        bool isUseable;
        bool isMoveable;
        int startFrame;
        int useSprite;
    };

private:
    template <size_t N> void InitRows(const TableRow (&rows)[N]) {
        for (const TableRow& row : rows) {
            InitObj(row.index, 0, 0, 0, row.type, row.desc, row.WorldIndex, row.InventoryIndex, row.isUseable,
                    row.isMoveable, row.startFrame, row.useSprite);
        }
    }
};

} // namespace Hollowmark
