#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// Books and scrolls: read from the inventory they replace the message scroll with their text (string 3 of the
// link); lying in the world they are only described. One GK1 book is the rotworm stew recipe.
class Readable : public object_base {
public:
    bool use() override;
    bool LookAt() override;
    float GetWeight() override;
    std::string UseVerb() override;
    std::string ExamineVerb() override;

    virtual bool Read();
    // The carried bowl (142) holding exactly a mushroom, a flask of port and a dead rotworm becomes rotworm stew.
    bool MixRotwormStew();
};

} // namespace Hollowmark
