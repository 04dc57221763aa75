// The tables of every cutscene kind, filled when the script is attached.
#include "cutscenes/Cutscene_AllWhoOppose.h"
#include "cutscenes/Cutscene_Arial.h"
#include "cutscenes/Cutscene_Credits.h"
#include "cutscenes/Cutscene_Dream_1.h"
#include "cutscenes/Cutscene_Dream_10.h"
#include "cutscenes/Cutscene_Dream_2.h"
#include "cutscenes/Cutscene_Dream_3.h"
#include "cutscenes/Cutscene_Dream_4.h"
#include "cutscenes/Cutscene_Dream_5.h"
#include "cutscenes/Cutscene_Dream_6.h"
#include "cutscenes/Cutscene_Dream_7.h"
#include "cutscenes/Cutscene_Dream_8.h"
#include "cutscenes/Cutscene_Dream_9.h"
#include "cutscenes/Cutscene_EndGame.h"
#include "cutscenes/Cutscene_Incense.h"
#include "cutscenes/Cutscene_Intro.h"
#include "cutscenes/Cutscene_PeaceSuchAsThis.h"
#include "cutscenes/Cutscene_SeeThyFuture.h"
#include "cutscenes/Cutscene_Splash.h"
#include "cutscenes/Cutscene_TauntAshgrove.h"
#include "cutscenes/Cutscene_ThisWorldIsMine.h"
#include "cutscenes/Cutscene_Tyrvald.h"
#include "cutscenes/MusicController.h"
#include "player/GKCharacter.h"
#include "world/Quest.h"

#include "engine/scene/SceneObject.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Hollowmark {

namespace {

// One picture change: the second it starts, the picture's name and its loop value. A row that
// leaves out the third value gets -1; rows that need another value write it out, as the 0 in
// several intro rows.
struct ImageRow {
    float time;
    const char* frame;
    int loops = -1;
};

// Copies the rows into the script's parallel picture arrays and sets the count to match, so a
// table can grow or shrink without a separate number to keep in step. Entries past the count are
// not touched. The tables here close with an "Anim_Base" row, whose time ends the last real
// picture: the credits show "cs012_n01" from 0 to 42.
void Images(Cuts& c, std::initializer_list<ImageRow> rows) {
    int i = 0;
    for (const ImageRow& row : rows) {
        // The at() calls check the index, so a table longer than the arrays throws instead of
        // writing past them.
        c.ImageTimes.at(static_cast<size_t>(i)) = row.time;
        c.ImageFrames.at(static_cast<size_t>(i)) = row.frame;
        c.ImageLoops.at(static_cast<size_t>(i)) = row.loops;
        ++i;
    }
    c.noOfImages = i;
}

// Subtitle i is string i of the block, every `spacing` seconds from `first`, each up for `duration`.
void EvenSubtitles(Cuts& c, int block, int count, float first, float spacing, float duration) {
    c.StringBlockNo = block;
    c.noOfSubs = count;
    // With first 5, spacing 5, duration 4.5 and count 3, the subtitles run 5 to 9.5, 10 to 14.5
    // and 15 to 19.5. A duration below the spacing leaves a gap between two lines.
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        c.SubsTimes.at(at) = first + spacing * static_cast<float>(i);
        c.SubsStringIndices.at(at) = i;
        c.SubsDuration.at(at) = duration;
    }
}

// The dreams: "cs000_n06" at 0, "cs000_n03" at t1 and again at t2, the end at t3; subtitles every 5 s from 5 s.
void Dream(Cuts& c, float t1, float t2, float t3, int block, int subtitles) {
    // The row at t2 names the same picture as the one at t1, so the dream has three picture
    // entries but two different pictures. The times must rise from 0 through t1 and t2 to t3.
    Images(c, {{0, "cs000_n06"}, {t1, "cs000_n03"}, {t2, "cs000_n03"}, {t3, "Anim_Base"}});
    EvenSubtitles(c, block, subtitles, 5.0f, 5.0f, 4.5f);
}

} // namespace

// Pictures and voice clips are separate lists that meet only through their times: at 18 s
// "cs000_n03" and "23.VOC" begin together. Moving a picture therefore means moving the voices that
// belong to it by hand.
void Cutscene_Intro::Awake() {
    Images(*this, {{0, "cs000_n01"},      {14, "cs000_n06"},      {18, "cs000_n03"},     {21, "cs000_n03"},
                   {24, "cs000_n04"},     {27, "cs000_n05"},      {32, "cs000_n07", 0},  {37, "cs000_n10", 0},
                   {65, "cs000_n15"},     {75, "cs000_n01"},      {80, "AlmricSitting"}, {85, "cs000_n11"},
                   {87, "cs000_n15"},     {100, "cs000_n11"},     {103, "AlmricSitting"}, {109, "cs000_n12"},
                   {133, "AlmricSitting"}, {138, "cs000_n12"},    {176, "cs000_n21", 0}, {179.8f, "cs000_n20", 0},
                   {182.3f, "cs000_n22", 0}, {185.8f, "cs000_n24"}, {199, "cs000_n23", 0}, {203, "Anim_Base"}});
    static const std::pair<const char*, float> kVoices[] = {
        {"26.VOC", 0},      {"27.VOC", 1.8f},   {"28.VOC", 9.2f},   {"23.VOC", 18},     {"24.VOC", 22},
        {"25.VOC", 27},     {"30.VOC", 32},     {"31.VOC", 36.5f},  {"37.VOC", 37},     {"38.VOC", 39.9f},
        {"39.VOC", 43.1f},  {"32.VOC", 47.1f},  {"12.VOC", 65},     {"13.VOC", 67.5f},  {"14.VOC", 69.7f},
        {"33.VOC", 75},     {"34.VOC", 80},     {"00.VOC", 85},     {"15.VOC", 87},     {"65.VOC", 88.3f},
        {"16.VOC", 89.7f},  {"17.VOC", 93.7f},  {"18.VOC", 96.1f},  {"50.VOC", 101},    {"35.VOC", 103},
        {"01.VOC", 109},    {"02.VOC", 111.1f}, {"03.VOC", 116.4f}, {"04.VOC", 122.8f}, {"05.VOC", 127.1f},
        {"36.VOC", 133},    {"06.VOC", 138},    {"07.VOC", 142},    {"08.VOC", 147.5f}, {"58.VOC", 151.8f},
        {"09.VOC", 155.8f}, {"10.VOC", 159.8f}, {"11.VOC", 165.6f}, {"19.VOC", 185.8f}, {"20.VOC", 190.6f},
        {"22.VOC", 193.6f}};
    // Both counts come from the size of the voice table, which gives each clip one subtitle. A row
    // added at the end needs no other change, but a row inserted earlier shifts the fixed
    // positions used below.
    noOfAudioClips = static_cast<int>(std::size(kVoices));
    noOfSubs = noOfAudioClips;
    StringBlockNo = 3072;
    for (int i = 0; i < noOfAudioClips; ++i) {
        Voice(i, kVoices[i].second, kVoices[i].first);
        // Clips 0 to 2 show strings 0 to 2 and later clips are one ahead: clip 3, "23.VOC", shows
        // string 4, and the last clip, number 40, shows string 41.
        SubsStringIndices.at(static_cast<size_t>(i)) = i < 3 ? i : i + 1; // string 3 is never shown
    }
    // These four positions count rows of the voice table, not strings: 7 is "31.VOC" at 36.5 s,
    // which the next clip follows half a second later. They are filled in before SyncSubtitles,
    // which is called last, once the clips and string indices are in place.
    SubsDuration[7] = 1.2f;
    SubsDuration[16] = 2.4f;
    SubsDuration[19] = 4.0f;
    SubsDuration[22] = 1.4f;
    SyncSubtitles();
}

// The ending sets no voice clips, so its subtitles carry their own times and durations instead of
// going through SyncSubtitles.
void Cutscene_EndGame::Awake() {
    Images(*this, {{0, "cs001_n01", 0},
                   {5.8f, "cs001_n02", 0},
                   {13.8f, "cs001_n03"},
                   {18, "cs001_n04"},
                   {23.8f, "cs001_n05"},
                   {33.8f, "cs001_n06"},
                   {38, "cs001_n07"},
                   {45.8f, "cs001_n10"},
                   {55, "cs000_n01"},
                   {63, "cs000_n06"},
                   {67, "cs000_n03"},
                   {69.6f, "cs000_n04"},
                   {74.8f, "cs000_n05"},
                   {90.6f, "Anim_Base"}});
    static constexpr float kTimes[] = {0.2f, 5.8f, 8.3f, 13.8f, 17.8f, 23.8f, 33.8f, 36.8f, 39.8f, 45.8f,
                                       55,   58,   63,   67,    70,    73,    76,    79,    82,    85};
    static constexpr float kFirstDurations[] = {2.5f, 2.9f, 2.5f, 2.9f, 2.9f, 2.5f};
    StringBlockNo = 3073;
    noOfSubs = static_cast<int>(std::size(kTimes));
    for (int i = 0; i < noOfSubs; ++i) {
        // The limit 6 must equal the length of kFirstDurations, or the lookup reads past the
        // array. Subtitle 2 runs from 8.3 to 10.8 s on its own 2.5; subtitle 19 takes the common
        // 2.9 and runs from 85 to 87.9 s, before the last row at 90.6.
        Subtitle(i, kTimes[i], i, i < 6 ? kFirstDurations[i] : 2.9f);
    }
}

void Cutscene_EndGame::PreCutsceneEvent() {
    if (GKCharacter::Instance) {
        GKCharacter::Instance->transform().position(glm::vec3(0.0f));
    }
    // Only a flag is raised here. The track changes when MusicController next runs
    // UpdateMusicState, where the end game outranks everything but a dead player.
    if (MusicController::instance) {
        MusicController::instance->EndGame = true;
    }
}

void Cutscene_EndGame::PostCutSceneEvent() {
    GotoMainMenu();
}

void Cutscene_Credits::Awake() {
    Images(*this, {{0, "cs012_n01"}, {42, "Anim_Base"}});
}

// Fifteen subtitles three seconds apart start at 0 and end with one from 42 to 44.5 s, so the
// fourth picture at 45.9 s appears without text.
void Cutscene_Tyrvald::Awake() {
    Images(*this, {{0, "cs002_n01"}, {10, "cs002_n02"}, {20, "cs002_n03"}, {45.9f, "cs002_n04", 0}, {49.2f, "Anim_Base"}});
    EvenSubtitles(*this, 3074, 15, 0.0f, 3.0f, 2.5f);
}

void Cutscene_Arial::Awake() {
    Images(*this, {{0, "cs003_n01"}, {7, "cs003_n02"}, {13, "Anim_Base"}});
    EvenSubtitles(*this, 3075, 4, 0.0f, 3.0f, 2.5f);
}

// The vision is chosen once, when the script wakes, and stays fixed for that script. Without a
// Quest, or with a number outside 0 to 2, the first picture is used, so the array index stays in
// range.
void Cutscene_Incense::Awake() {
    static const char* const kVisions[] = {"cs013_n01", "cs014_n01", "cs015_n01"};
    const int vision = Quest::instance ? Quest::instance->getIncenseDream() : 0;
    Images(*this, {{0, kVisions[vision >= 0 && vision < 3 ? vision : 0]}, {10, "Anim_Base"}});
}

// The game id picks the table. The shared picture "cs011_n01" starts at 2 s in each branch and
// stays for 2, 3 or 4 seconds. Another id matches no branch, and the picture arrays are left as
// they were.
void Cutscene_Splash::Awake() {
    if (_RES == GAME_GKDEMO) {
        Images(*this, {{0, "SplashMaridelDemo"}, {2, "cs011_n01"}, {4, "Anim_Base"}});
    } else if (_RES == GAME_GK1) {
        Images(*this, {{0, "SplashMaridel"}, {1, "SplashTarnwell"}, {2, "cs011_n01"}, {5, "Anim_Base"}});
    } else if (_RES == GAME_GK2) {
        Images(*this, {{0, "SplashMaridelVex"}, {1, "SplashQuillon"}, {2, "cs011_n01"}, {6, "Anim_Base"}});
    }
}

void Cutscene_Splash::PostCutSceneEvent() {
    GotoMainMenu();
}

// Dreams 1 and 4 pass the same values and so play alike; dream 3 keeps their times but reads
// another string block.
void Cutscene_Dream_1::Awake() { Dream(*this, 7, 14, 25.2f, 3096, 3); }
void Cutscene_Dream_2::Awake() { Dream(*this, 8, 22, 32.2f, 3097, 5); }
void Cutscene_Dream_3::Awake() { Dream(*this, 7, 14, 25.2f, 3101, 3); }
void Cutscene_Dream_4::Awake() { Dream(*this, 7, 14, 25.2f, 3096, 3); }
void Cutscene_Dream_5::Awake() { Dream(*this, 5, 11, 16.2f, 3102, 2); }
void Cutscene_Dream_6::Awake() { Dream(*this, 6, 13, 22.2f, 3103, 3); }
// Nine subtitles start at 5 to 45 s and the last lasts until 49.5 s, beyond the closing picture
// row at 48 s. The subtitle sequence has its own copy of the times and does not depend on the
// pictures.
void Cutscene_Dream_7::Awake() { Dream(*this, 6, 13, 48, 3098, 9); }
void Cutscene_Dream_8::Awake() { Dream(*this, 6, 13, 22.2f, 3105, 3); }
void Cutscene_Dream_9::Awake() { Dream(*this, 7, 25, 45.2f, 3098, 9); }
void Cutscene_Dream_10::Awake() { Dream(*this, 7, 20, 31.2f, 3099, 5); }

// Fills the whole table for a taunt, so a derived kind only supplies picture, string block and
// clip. The subtitle gets no time or duration here; SyncSubtitles must come after Voice has
// entered the clip at 0.5 s.
void Cutscene_GuardianTaunts::InitGuardianTaunt(const std::string& csFile, int BlockNo, const std::string& sfx) {
    noOfImages = 2;
    Image(0, 0.0f, csFile);
    Image(1, 5.0f, "Anim_Base");
    StringBlockNo = BlockNo;
    noOfSubs = 1;
    SubsStringIndices[0] = 0;
    noOfAudioClips = 1;
    Voice(0, 0.5f, sfx);
    SyncSubtitles();
}

void Cutscene_SeeThyFuture::Awake() { InitGuardianTaunt("cs037_n01", 3076, "BSP05.VOC"); }
void Cutscene_PeaceSuchAsThis::Awake() { InitGuardianTaunt("cs034_n01", 3077, "BSP06.VOC"); }
void Cutscene_AllWhoOppose::Awake() { InitGuardianTaunt("cs037_n01", 3078, "BSP07.VOC"); }
void Cutscene_ThisWorldIsMine::Awake() { InitGuardianTaunt("cs034_n01", 3079, "BSP12.VOC"); }

// A silent taunt with text only. The lines run 0.2 to 2.8, 3 to 5.6, 6 to 8.6 and 9 to 11.6 s, so
// the last is gone before the picture ends at 12 s. The count of 4 appears in noOfSubs and in the
// loop and must match kTimes.
void Cutscene_TauntAshgrove::Awake() {
    Images(*this, {{0, "CS040_N01"}, {12, "Anim_Base"}});
    StringBlockNo = 3104;
    noOfSubs = 4;
    static constexpr float kTimes[] = {0.2f, 3, 6, 9};
    for (int i = 0; i < 4; ++i) {
        Subtitle(i, kTimes[i], i, 2.6f);
    }
}

} // namespace Hollowmark
