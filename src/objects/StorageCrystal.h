#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// A storage crystal, named from its quality.
class StorageCrystal : public object_base {
public:
    std::string DisplayName;

    void Start() override;
    bool use() override;
    std::string ContextMenuDesc(int item_id) override;

    // A letter, a digit, "Y" and a digit: quality 0 gives Q6Y6, quality 7 gives C9Y3.
    static std::string BuildCrystalName(int quality);
};

} // namespace Hollowmark
