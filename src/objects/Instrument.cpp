/*
 * Runs the play mode of an instrument. use() on a carried instrument enters the mode, Update()
 * then polls the keys each frame, PlayNote() records and sounds each note, and escape leaves the
 * mode. The three statics hold the mode for all instruments together, with the scene name telling
 * which one owns it. Whatever PlayInstrument() switches off (player movement, music, other input)
 * the escape branch of MusicInstrumentInteaction() switches back on, so a change to one needs its
 * counterpart in the other.
 */
#include "objects/Instrument.h"

#include "core/StringController.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Statics.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Hollowmark {

bool Instrument::PlayingInstrument = false;
std::string Instrument::CurrentInstrument;
std::string Instrument::NoteRecord;

namespace {
// The reset returns all three statics to idle. A static added to the play state belongs in here
// too, or its old value would survive the reset.
const bool registered = engine::Statics::Register([] {
    Instrument::PlayingInstrument = false;
    Instrument::CurrentInstrument.clear();
    Instrument::NoteRecord.clear();
});

constexpr int kKeyZero = 48; // the key codes of 0 to 9 follow on
constexpr int kCup = 174;

void PlayerMoves(bool moves) {
    GKCharacter* player = ObjectVerbs::Player();
    if (player && player->playerMotor) {
        player->playerMotor->enabled(moves);
    }
}
} // namespace

void Instrument::Start() {
    object_base::Start();
}

bool Instrument::use() {
    const ObjectInteraction* o = objInt();
    if (!o || !o->PickedUp()) {
        return false;
    }
    // An object in hand takes precedence: it is used on the instrument and no playing starts.
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return object_base::ActivateByObject(hand);
    }
    // Using an instrument while one is being played changes nothing, so the notes recorded so far
    // are kept, but the use still counts as handled.
    if (!PlayingInstrument) {
        PlayInstrument();
    }
    return true;
}

std::string Instrument::UseVerb() {
    return "play";
}

void Instrument::PlayInstrument() {
    WindowDetect::WaitingForInput = true;
    PlayerMoves(false);
    PlayingInstrument = true;
    CurrentInstrument = sceneObject().name();
    if (MusicController::instance) {
        MusicController::instance->Stop();
    }
    // Each session starts with an empty record, so notes from an earlier one cannot complete a
    // tune.
    NoteRecord.clear();
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Clear();
        GKHUD::instance->MessageScroll->Set(ObjectVerbs::Str(1, StringController::str_you_play_the_instrument_));
    }
}

void Instrument::Update() {
    object_base::Update();
    // Without the name test every instrument being updated would answer the same key press, and
    // each note would be recorded several times.
    if (PlayingInstrument && CurrentInstrument == sceneObject().name()) {
        MusicInstrumentInteaction();
    }
}

void Instrument::MusicInstrumentInteaction() {
    for (int k = 1; k <= 10; ++k) {
        // The remainder maps k = 10 to the 0 key: k = 3 gives code 51, k = 10 gives code 48.
        if (Game::InputManager::OnKeyDown(kKeyZero + k % 10)) {
            PlayNote(k);
        }
    }
    if (!Game::InputManager::EscapeKeyPressed()) {
        return;
    }
    PlayingInstrument = false;
    CurrentInstrument.clear();
    WindowDetect::WaitingForInput = false;
    PlayerMoves(true);
    ObjectVerbs::Say(1, StringController::str_you_put_the_instrument_down_);
    if (MusicController::instance) {
        MusicController::instance->Resume();
    }
    // The record outlives the end of the mode, since only the start of the next session clears it,
    // so the tune can be judged here. It is judged on escape, not while notes are played.
    if (TuneFindsTheCup()) {
        // The cup counts as found only once the object was made; if that fails, the tune can be
        // tried again.
        if (ObjectVerbs::NewObjectInHand(kCup, 0, 0, 0)) {
            if (Quest::instance) {
                Quest::instance->isCupFound = true;
            }
            ObjectVerbs::Say(1, 136);
        }
    }
}

bool Instrument::TuneFindsTheCup() const {
    const GameWorldController* world = GameWorldController::instance;
    // The whole record must equal the tune. As it holds just the last nine notes, wrong notes
    // before the tune do no harm, while one extra note after it shifts the record and spoils the
    // match.
    return _RES == GAME_GK1 && NoteRecord == kCupTune && item_id() == 292 && world && world->LevelNo == 2 &&
           Quest::instance && !Quest::instance->isCupFound && TileMap::visitTileX >= 23 && TileMap::visitTileX <= 27 &&
           TileMap::visitTileY >= 43 && TileMap::visitTileY <= 45;
}

void Instrument::PlayNote(int note) {
    // Note 10 needs its own case because '0' + 10 is no longer a digit.
    NoteRecord += note == 10 ? '0' : static_cast<char>('0' + note);
    // One note is added per call, so dropping one from the front is enough to keep the length at
    // nine.
    if (NoteRecord.size() > kRecordLength) {
        NoteRecord.erase(0, 1);
    }
    const MusicController* music = MusicController::instance;
    engine::AudioSource* source = music ? music->MusicalInstruments.get() : nullptr;
    if (source) {
        // Twelve semitones double the pitch: note 1 plays at about 1.06 times the clip's pitch,
        // note 10 at about 1.78.
        source->pitch = std::pow(2.0f, static_cast<float>(note) / 12.0f);
        source->Play();
    }
}

} // namespace Hollowmark
