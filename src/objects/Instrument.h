#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// A musical instrument: while it is played the number keys play notes (1 to 9, and 0 the highest) and the player
// stands still, until escape puts it down. In GK1 one tune on one instrument at one place finds a hidden cup.
class Instrument : public object_base {
public:
    static constexpr int kRecordLength = 9;
    static constexpr const char* kCupTune = "354237875";

    // One instrument is played at a time.
    static bool PlayingInstrument;
    static std::string CurrentInstrument; // scene name of the instrument played; "" when none
    static std::string NoteRecord;        // the last notes played, one digit each

    void Start() override;
    bool use() override;
    std::string UseVerb() override;
    void Update() override;

    void PlayInstrument();
    void MusicInstrumentInteaction();
    // Note 1 to 10 (10 recorded as "0"), that many semitones above the instrument clip.
    void PlayNote(int note);

private:
    // GK1: the cup tune on instrument 292 on level 2, tiles x 23 to 27, y 43 to 45, before the cup was found.
    bool TuneFindsTheCup() const;
};

} // namespace Hollowmark
