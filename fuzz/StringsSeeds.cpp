// Writes seed inputs for hm_fuzz_strings from the fixture writer: hm_fuzz_strings_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/StringsPakWriter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// Takes the image by value because it puts the game byte in front of its own copy; `full` is used
// for more than one seed and must stay unchanged.
Bytes Seed(bool gk2, Bytes image) {
    image.insert(image.begin(), static_cast<uint8_t>(gk2 ? 1 : 0));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_strings_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }

    fixtures::StringsPakWriter names;
    names.Add(1, {"", "You see ", "x"});
    // Covers the shapes a name can have: with and without an article before the underscore, with
    // and without a plural after `&`, and one with two `&` marks.
    names.Add(4, {"a_coin&coins", "some_bread", "an_axe", "sword", "a_box&boxes&crates"});
    names.Add(10, {"stone", "", "the last one"});
    const Bytes full = names.Bytes();

    fixtures::StringsPakWriter wide;
    // Each accented letter is the single byte 0xE9, outside ASCII. A hex escape runs on through
    // any hex digits after it, so the letter `t` ends it here where an `a` to `f` would not.
    wide.Add(3584, {"\xE9t\xE9", "caf\xE9", "a much longer line of text to make the tree deeper: 0123456789"});

    fixtures::StringsPakWriter empties;
    empties.Add(2, {"", "", ""}); // a tree of one leaf: every string takes no bits

    Bytes truncated = full;
    // Cuts the last three bytes from a copy, so the archive ends before its data does.
    truncated.resize(full.size() - 3);

    // The first two seeds differ only in their leading byte, so the same archive is read under
    // both games.
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"gk1-names", Seed(false, full)},
        {"gk2-names", Seed(true, full)},
        {"wide-characters", Seed(false, wide.Bytes())},
        {"only-empty-strings", Seed(false, empties.Bytes())},
        {"truncated", Seed(false, truncated)},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
