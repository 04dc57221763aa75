#pragma once

#include "core/GKEBase.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Hollowmark {

class StringController;

// A string of the strings archive spelled out on a wall of a Voltan scene, one letter image per character.
class Words : public GKEBase {
public:
    static StringController* sc;

    int font = 0;
    int BlockNo = 0;
    int StringNo = 0;
    int colour = 0; // not read
    int size = 0;   // not read
    float fontSpacing = 0.0f;

    void Start() override;
    void BuildString();

    // "Fonts/font_" with the font and the character code written with four digits each, joined by "_".
    static std::string LetterResource(int font, int code);
    // The letter image of that resource: drawn from the interface typeface the first time it is asked for.
    static std::shared_ptr<engine::Sprite> LetterSprite(int font, int code);
};

} // namespace Hollowmark
