#pragma once

namespace Hollowmark {

class StringController;

// The letter-sprite words of Voltan scenes: only the strings they read from so far; spelling a string as a row of
// letter images is not built yet.
class Words {
public:
    static StringController* sc;
};

} // namespace Hollowmark
