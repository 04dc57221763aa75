#pragma once

#include "core/ArtLoader.h"
#include "core/CritterInfo.h"

#include <memory>
#include <string>

namespace Hollowmark {

// The sprite animations of one creature kind (item id - 64), found through the "CRIT" folder's tables.
class CritLoader : public ArtLoader {
public:
    static constexpr int kKinds = 64;

    // None when the kind has no animations or its tables cannot be read.
    std::unique_ptr<CritterInfo> critter;

    explicit CritLoader(int CritterToLoad);

    void ReadGk1AssocFile(int CritterToLoad, const std::string& assocPath);
    void ReadGK2AssocFile(int CritterToLoad);
};

} // namespace Hollowmark
