/*
 * Composes the dragon pictures once at the start, then steps four independent channels through the
 * rows of AnimFrames. A request goes by name through PlaySequence, which finds row, channel and
 * looping in kSequences, to PlayAnimSequence, which restarts that channel; Update advances it and
 * ShowFrame puts the picture on the channel's control. Requests reach the object through the
 * static Instance, so Start has to set that before it plays anything.
 */
#include "hud/Dragons.h"

#include "core/GRLoader.h"
#include "hud/HudArt.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

Dragons* Dragons::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { Dragons::Instance = nullptr; });

// One rule for the pictures first to last: draw each onto the base at (x, y).
struct Composed {
    int first;
    int last;
    int base; // picture number, or -1 for a blank base
    int blankWidth;
    int blankHeight;
    int x;
    int y;
};
constexpr Composed kComposed[] = {
    {2, 4, 1, 0, 0, 4, 0},      {5, 5, 1, 0, 0, 4, -1},      {6, 9, 1, 0, 0, 12, 10},     {11, 13, -1, 37, 23, 0, 5},
    {20, 20, 19, 0, 0, -1, -3}, {21, 22, 19, 0, 0, 0, 0},    {23, 23, 19, 0, 0, 0, -1},   {24, 26, 28, 0, 0, 3, 10},
    {27, 27, 28, 0, 0, 4, 10},  {29, 29, -1, 34, 23, -4, 5}, {30, 30, -1, 34, 23, -6, 9}, {31, 31, -1, 34, 23, -4, 9},
};

// The sequence is a row of AnimFrames. Scroll, cower and idle of one head share a channel, so
// starting one of them replaces another.
struct Named {
    const char* name;
    int sequence;
    int channel;
    bool loops;
};
constexpr Named kSequences[] = {
    {"LeftTailShake", 0, 0, false},  {"LeftHeadScroll", 1, 1, false}, {"LeftHeadCower", 2, 1, false},
    {"LeftHeadIdle", 3, 1, true},    {"RightTailShake", 4, 2, false}, {"RightHeadScroll", 5, 3, false},
    {"RightHeadCower", 6, 3, false}, {"RightHeadIdle", 7, 3, true},
};
} // namespace

std::vector<ArtLoader::TexturePtr> Dragons::BuildOutput(std::vector<ArtLoader::TexturePtr> pictures) {
    std::vector<ArtLoader::TexturePtr> out = pictures;
    // Reads the untouched input, not out, so a composed picture can never serve as a base.
    const auto at = [&pictures](int n) -> ArtLoader::TexturePtr {
        return n >= 0 && static_cast<size_t>(n) < pictures.size() ? pictures[static_cast<size_t>(n)] : nullptr;
    };
    for (const Composed& c : kComposed) {
        // Picture 3, for example, is drawn onto picture 1 at (4, 0), and picture 12 onto a new
        // blank of 37 by 23 at (0, 5). The size test lets a short or empty set through, and a
        // picture whose base is missing stays as loaded.
        for (int n = c.first; n <= c.last && static_cast<size_t>(n) < out.size(); ++n) {
            ArtLoader::TexturePtr base =
                c.base < 0 ? ArtLoader::CreateBlankImage(c.blankWidth, c.blankHeight) : at(c.base);
            if (base) {
                out[static_cast<size_t>(n)] = ArtLoader::InsertImage(at(n), base, c.x, c.y);
            }
        }
    }
    return out;
}

void Dragons::Start() {
    Instance = this;
    GRLoader art(GRLoader::DRAGONS_GR);
    std::vector<ArtLoader::TexturePtr> pictures;
    if (art.LoadImageFile()) {
        for (int i = 0; i < art.NoOfFileImages(); ++i) {
            pictures.push_back(art.LoadImageAt(i));
        }
    }
    Output = BuildOutput(std::move(pictures));
    const auto picture = [this](int n) {
        return static_cast<size_t>(n) < Output.size() ? Output[static_cast<size_t>(n)] : nullptr;
    };
    // Controls 4 and 5 hold still pictures; controls 0 to 3 belong to the channels.
    ShowPicture(targetControls[4], picture(0));
    ShowPicture(targetControls[5], picture(18));
    PlaySequence("LeftTailShake");
    PlaySequence("RightTailShake");
    PlaySequence("LeftHeadIdle");
    PlaySequence("RightHeadIdle");
    InvokeRepeating([this] { IdleTail(); }, 10.0f, 10.0f);
}

void Dragons::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Dragons::PlaySequence(const std::string& SequenceName) {
    if (!Instance) {
        return;
    }
    for (const Named& s : kSequences) {
        if (SequenceName == s.name) {
            Instance->PlayAnimSequence(s.sequence, s.channel, s.loops);
            return;
        }
    }
}

void Dragons::PlayAnimSequence(int AnimSequence, int CounterIndex, bool looping) {
    // Both numbers index fixed arrays, so a value outside them is dropped here.
    if (CounterIndex < 0 || CounterIndex > 3 || AnimSequence < 0 || AnimSequence > 7) {
        return;
    }
    const auto ch = static_cast<size_t>(CounterIndex);
    AnimSequencePlaying[ch] = AnimSequence;
    loops[ch] = looping;
    currentFrames[ch] = 0;
    // Current and target frame are reset together; otherwise the next Update would see a
    // difference and jump to the old target.
    targetFrames[ch] = 0;
    ShowFrame(CounterIndex);
    counters[ch] = 0.0f;
}

void Dragons::ShowFrame(int channel) {
    const auto ch = static_cast<size_t>(channel);
    const int n = AnimFrames[static_cast<size_t>(AnimSequencePlaying[ch])][static_cast<size_t>(currentFrames[ch])];
    if (n >= 0 && static_cast<size_t>(n) < Output.size()) {
        ShowPicture(targetControls[ch], Output[static_cast<size_t>(n)]);
    }
}

void Dragons::MoveScroll() {
    if (!Instance) {
        return;
    }
    // A roll of 1 or 2 turns the left head, 3 to 5 the right, and a higher one neither.
    const int r = engine::Random::Range(1, 8);
    if (r <= 2) {
        PlaySequence("LeftHeadScroll");
    } else if (r <= 5) {
        PlaySequence("RightHeadScroll");
    }
}

void Dragons::IdleTail() {
    PlaySequence("LeftTailShake");
    PlaySequence("RightTailShake");
}

// A channel moves at most one frame per update, because the counter goes back to zero whatever the
// excess. At half a second a frame, frame 5 comes up after 2.5 seconds; a looping channel then
// returns to frame 0, the others rest on frame 5.
void Dragons::Update() {
    GuiBase::Update();
    const float dt = engine::Time::deltaTime;
    for (size_t ch = 0; ch < 4; ++ch) {
        counters[ch] += dt;
        if (counters[ch] >= frameRate) {
            counters[ch] = 0.0f;
            if (targetFrames[ch] < 5) {
                ++targetFrames[ch];
            } else if (loops[ch]) {
                targetFrames[ch] = 0;
            }
        }
        if (targetFrames[ch] != currentFrames[ch]) {
            currentFrames[ch] = targetFrames[ch];
            ShowFrame(static_cast<int>(ch));
        }
    }
}

} // namespace Hollowmark
