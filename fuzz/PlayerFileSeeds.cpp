// Writes seed inputs for hm_fuzz_player_file from the player-file writers: hm_fuzz_player_file_seeds DIR
#include "PlayerFileScene.h"

#include "player/SaveGame.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <vector>

using Hollowmark::SaveGame;
using Bytes = std::vector<uint8_t>;

// Produces four files from one scene: seed0 (GK1) and seed1 (GK2) with nothing carried, then seed2
// and seed3 with three items. Exits with 2 for a wrong argument count and 1 when the directory or
// a file can't be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_player_file_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    PlayerFileScene s;
    int written = 0;
    // The empty pass has to come first, because nothing takes carried items out of the scene
    // again.
    for (const int carried : {0, 3}) {
        for (int i = 0; i < carried; ++i) {
            auto& obj = s.Carry("carried_" + std::to_string(written) + "_" + std::to_string(i), 10 + i);
            // Only the first item goes into the backpack, at slot 0. The others exist just under
            // the inventory marker, so the writers meet both cases.
            if (i == 0) {
                s.backpack->AddItemToContainer(&obj, 0);
            }
        }
        for (const bool gk2 : {false, true}) {
            s.UseGame(gk2);
            s.player->CharName = "Seed";
            SaveGame::SaveModel side;
            Bytes image = gk2 ? SaveGame::PlayerDatBytesGK2() : SaveGame::PlayerDatBytesGK1(side);
            if (gk2) {
                // GK2 encoding takes the image's own first byte as its second argument and returns
                // the result, while GK1 scrambling changes the image in place.
                image = SaveGame::DecodeEncodeGK2PlayerDat(image, image[0]);
            } else {
                SaveGame::ScrambleGK1(image);
            }
            Bytes seed{static_cast<uint8_t>(gk2 ? 1 : 0)};
            seed.insert(seed.end(), image.begin(), image.end());
            if (!engine::files::WriteAllBytesAtomic(dir + "seed" + std::to_string(written++), seed)) {
                return 1;
            }
        }
    }
    return 0;
}
