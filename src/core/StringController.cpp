/*
 * Decodes a compressed string archive into GameStrings and answers lookups by block and string
 * number. LoadStringsPakBytes checks the code tree and block directory, then NibbleDecoder, whose
 * step table is built from that tree, decodes the strings one after another into a scratch buffer,
 * and StringMap copies them. StringMap keeps numbers below DenseLimit in slots per block and other
 * keys in a second map. Load fills the same map from a tilde-separated text file. The naming
 * methods build phrases from blocks 1, 4 and 10, partly through named numbers that
 * SetNamedStringNumbers sets for the game.
 */
#include "core/StringController.h"

#include "core/Loader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Hollowmark {

StringController* StringController::instance = nullptr;

namespace {

const bool registered = engine::Statics::Register([] {
    StringController::instance = nullptr;
    StringController::SetNamedStringNumbers(GKClass::GAME_GK1);
});

// Codes 128 and up are the Latin-1 characters of those codes; our texts are UTF-8.
inline char* PutCode(char* out, uint8_t code) {
    // Code 0xE9 becomes the two bytes 0xC3 0xA9: the top two bits go into the first, the low six
    // into the second.
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// A node with this value as either child is a leaf, so a child byte can name only nodes 0 to 254.
constexpr int LeafMark = 255;
constexpr char EndOfString = '|';

// The code tree read a nibble at a time: for each tree state and each 4-bit value, the characters it completes
// and where it leaves off: two table steps per byte instead of eight branchy bit steps.
class NibbleDecoder {
public:
    // A step without flags holds only codes below 128 and continues the string: the fast path.
    enum Flags : uint8_t { Ended = 1, BadChild = 2, Wide = 4 };
    // The outcome of four bits. Codes can be one bit long, so up to four characters can end in one
    // nibble; symbols holds their raw codes and count says how many are valid.
    struct Step {
        uint8_t symbols[4];
        uint8_t count;
        uint8_t flags;
        uint8_t next; // tree state after the nibble (meaningless once Ended or BadChild)
        uint8_t unused;
    };
    static_assert(sizeof(Step) == 8);

    // State s is node s for the nodes a child byte can name (0 to 254); state 255 stands for a root beyond them.
    static int StateOf(int node) { return node < LeafMark ? node : LeafMark; }

    // Fills a row of 16 steps for each state decoding can be in. The decoder keeps a reference to
    // nodes, so the vector has to outlive it, and it must not be empty, since the root is the last
    // node.
    NibbleDecoder(const std::vector<StringController::huffman_node>& nodes)
        : nodes_(nodes), root_((int)nodes.size() - 1) {
        for (int state = 0; state <= LeafMark; ++state) {
            // With 301 nodes the root is node 300 and state 255 stands for it; with 11 nodes the
            // root is node 10 and state 10, and the states above it are skipped.
            const int node = state == StateOf(root_) ? root_ : state;
            // A skipped row stays zero: no flags, no characters. With a leaf as root, decoding
            // would never see an end mark, so the caller has to return before it decodes.
            if (node >= static_cast<int>(nodes_.size()) || IsLeaf(node)) {
                continue; // never a state between characters
            }
            for (int v = 0; v < 16; ++v) {
                steps_[static_cast<size_t>(state * 16 + v)] = Walk(node, v);
            }
        }
    }

    bool IsLeaf(int node) const {
        return nodes_[static_cast<size_t>(node)].left == LeafMark ||
               nodes_[static_cast<size_t>(node)].right == LeafMark;
    }
    const Step& At(int state, int nibble) const { return steps_[static_cast<size_t>(state * 16 + nibble)]; }

    enum class Result { Ended, RanOut, BadChild };

    // Decodes the string that starts at byte pos into scratch[0, length); pos ends after its last byte (the bits
    // left in that byte are padding). Locals only in the loop, so nothing is reloaded per byte.
    Result DecodeString(std::span<const uint8_t> data, size_t& pos, std::vector<char>& scratch, size_t& length) const {
        const Step* const steps = steps_.data();
        const uint8_t* const bytes = data.data();
        const size_t size = data.size();
        char* out = scratch.data();
        // Two steps write at most 2 * 4 codes of two bytes each, 16 bytes. The scratch buffer has
        // to hold at least that many on entry, or limit would lie before its start.
        char* limit = scratch.data() + scratch.size() - 16; // room for two steps of wide characters
        unsigned state = static_cast<unsigned>(StateOf(root_));
        size_t at = pos;
        Result result = Result::Ended;
        for (;;) {
            if (at >= size) {
                result = Result::RanOut;
                break;
            }
            // One check per byte is enough for both nibbles. The resize can move the buffer, so
            // out and limit are worked out anew from the offset.
            if (out > limit) {
                const auto used = static_cast<size_t>(out - scratch.data());
                scratch.resize(scratch.size() * 2);
                out = scratch.data() + used;
                limit = scratch.data() + scratch.size() - 16;
            }
            const unsigned byte = bytes[at++];
            // The high nibble comes first, as Walk takes bits from the top down.
            Step step = steps[state * 16 + (byte >> 4)];
            if (step.flags == 0) {
                // Four bytes are copied whatever the count, which avoids a loop; those beyond
                // count are overwritten by the next step or left out of length.
                std::memcpy(out, step.symbols, sizeof step.symbols);
                out += step.count;
                state = step.next;
                step = steps[state * 16 + (byte & 0x0F)];
                if (step.flags == 0) {
                    std::memcpy(out, step.symbols, sizeof step.symbols);
                    out += step.count;
                    state = step.next;
                    continue;
                }
            } else if (!Finish(step, out)) {
                state = step.next;
                step = steps[state * 16 + (byte & 0x0F)];
                if (step.flags == 0) {
                    std::memcpy(out, step.symbols, sizeof step.symbols);
                    out += step.count;
                    state = step.next;
                    continue;
                }
            } else {
                // The string ended, or the tree broke, in the high nibble. The low one is not
                // decoded, and at is already past this byte, where the next string starts.
                result = step.flags & BadChild ? Result::BadChild : Result::Ended;
                break;
            }
            if (Finish(step, out)) {
                result = step.flags & BadChild ? Result::BadChild : Result::Ended;
                break;
            }
            state = step.next;
        }
        pos = at;
        length = static_cast<size_t>(out - scratch.data());
        return result;
    }

private:
    // The slow path of a flagged step: writes its characters; true when the string ends or the tree is broken.
    static bool Finish(const Step& step, char*& out) {
        // Each code goes through PutCode, so wide characters are encoded even in a step whose Wide
        // flag was replaced by Ended.
        for (uint8_t i = 0; i < step.count; ++i) {
            out = PutCode(out, step.symbols[i]);
        }
        return (step.flags & (Ended | BadChild)) != 0;
    }

    // Follows four bits from node, left for 0 and right for 1, and starts again at the root after
    // each character. The node given must not be a leaf, because a leaf's children are no node
    // numbers.
    Step Walk(int node, int nibble) const {
        Step step{};
        for (int bit = 3; bit >= 0; --bit) {
            const auto& n = nodes_[static_cast<size_t>(node)];
            const int child = (nibble >> bit) & 1 ? n.right : n.left;
            // A child byte can name a node the tree does not have; the step records that instead
            // of indexing past nodes_.
            if (child >= static_cast<int>(nodes_.size())) {
                step.flags = BadChild;
                return step;
            }
            node = child;
            if (IsLeaf(node)) {
                const char symbol = nodes_[static_cast<size_t>(node)].symbol;
                if (symbol == EndOfString) {
                    // Bits behind the end mark are ignored. The characters before it stay in the
                    // step; the mark itself is not stored.
                    step.flags = Ended;
                    return step;
                }
                step.symbols[step.count++] = static_cast<uint8_t>(symbol);
                if (static_cast<uint8_t>(symbol) >= 0x80) {
                    step.flags |= Wide;
                }
                node = root_;
            }
        }
        // The children followed here are below 255, so the one node StateOf folds into 255 is the
        // root.
        step.next = static_cast<uint8_t>(StateOf(node));
        return step;
    }

    const std::vector<StringController::huffman_node>& nodes_;
    int root_;
    std::array<Step, 256 * 16> steps_{};
};

// A number in at least three digits.
void PutPadded(std::string& key, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<size_t>(end - digits);
    // 7 becomes 007 and 1000 stays 1000; a negative number gets no zeros.
    if (value >= 0 && length < 3) {
        key.append(3 - length, '0');
    }
    key.append(digits, length);
}

int ReadU16(std::span<const uint8_t> data, size_t at) {
    return static_cast<int>(Loader::getValAtAddress(data, static_cast<int64_t>(at), 16));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0;;) {
        // from must not be empty, or at would never advance. Text put in by to is not searched
        // again.
        const size_t found = text.find(from, at);
        out.append(text.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos) {
            return out;
        }
        out.append(to);
        at = found + from.size();
    }
}

// The EntryCounts key of a block: "_" and the number without leading zeros.
std::string CountKey(int BlockNo) {
    std::string key(1, '_');
    key.append(std::to_string(BlockNo));
    return key;
}

// Names of block 4 may hold "singular&plural".
std::string BeforeAmpersand(const std::string& name) {
    const size_t amp = name.find('&');
    return amp == std::string::npos ? name : name.substr(0, amp);
}

// The article at the front of a block-4 name ("a_", "an_", "some_"), or "". Only the front counts: the same
// letters inside a name ("a_giant_tan_rat", "a_bit_of_a_map") are part of its words.
std::string_view LeadingArticle(std::string_view name) {
    for (std::string_view article : {"a_", "an_", "some_"}) {
        if (name.starts_with(article)) {
            return article;
        }
    }
    return {};
}

// Key text of the dense part: both numbers in canonical StringKey form; gives false for any other text.
bool ParseKey(std::string_view key, int& BlockNo, int& StringNo) {
    const size_t bar = key.find('_');
    if (bar == std::string_view::npos) {
        return false;
    }
    const auto parse = [](std::string_view digits, int& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= 0;
    };
    // The last comparison rejects other spellings: "004_012" gives 4 and 12, while "4_12" parses
    // but is refused, so it remains a key of its own in others_.
    return parse(key.substr(0, bar), BlockNo) && parse(key.substr(bar + 1), StringNo) &&
           StringController::StringKey(BlockNo, StringNo) == key;
}

} // namespace

std::optional<std::string_view> StringController::StringMap::find(std::string_view key) const {
    // Canonical keys lead to the same slots as number lookups, so a string stored by key is found
    // by number and the other way round.
    int block = 0;
    int number = 0;
    if (ParseKey(key, block, number) && number < DenseLimit) {
        return find(block, number);
    }
    const auto found = others_.find(std::string(key));
    return found == others_.end() ? std::nullopt : std::optional<std::string_view>(found->second);
}

std::optional<std::string_view> StringController::StringMap::find(int BlockNo, int StringNo) const {
    if (BlockNo < 0 || StringNo < 0 || StringNo >= DenseLimit) {
        const auto found = others_.find(StringKey(BlockNo, StringNo));
        return found == others_.end() ? std::nullopt : std::optional<std::string_view>(found->second);
    }
    const auto block = blocks_.find(BlockNo);
    if (block == blocks_.end() || static_cast<size_t>(StringNo) >= block->second.size()) {
        return std::nullopt;
    }
    const Slot& slot = block->second[static_cast<size_t>(StringNo)];
    // A null pointer marks a number never stored; a stored empty text has a non-null one from
    // Keep. The view of a slot stays valid until clear.
    return slot.data == nullptr ? std::nullopt : std::optional<std::string_view>(std::in_place, slot.data, slot.length);
}

std::string StringController::StringMap::at(std::string_view key) const {
    const auto found = find(key);
    if (!found) {
        throw std::out_of_range("no string " + std::string(key));
    }
    return std::string(*found);
}

void StringController::StringMap::insert_or_assign(std::string_view key, std::string_view text) {
    int block = 0;
    int number = 0;
    if (ParseKey(key, block, number) && number < DenseLimit) {
        insert_or_assign(block, number, text);
        return;
    }
    const auto [at, added] = others_.insert_or_assign(std::string(key), std::string(text));
    count_ += added ? 1 : 0;
}

void StringController::StringMap::insert_or_assign(int BlockNo, int StringNo, std::string_view text) {
    if (BlockNo < 0 || StringNo < 0 || StringNo >= DenseLimit) {
        const auto [at, added] = others_.insert_or_assign(StringKey(BlockNo, StringNo), std::string(text));
        count_ += added ? 1 : 0;
        return;
    }
    std::vector<Slot>& slots = blocks_[BlockNo];
    // Storing string 7 first makes eight slots, of which 0 to 6 stay null and are reported as not
    // found.
    if (static_cast<size_t>(StringNo) >= slots.size()) {
        slots.resize(static_cast<size_t>(StringNo) + 1);
    }
    Slot& slot = slots[static_cast<size_t>(StringNo)];
    // Has to be read before the slot is overwritten, as null here means a new string.
    count_ += slot.data == nullptr ? 1 : 0;
    const std::string_view kept = Keep(text);
    slot = {kept.data(), static_cast<uint32_t>(kept.size())};
}

void StringController::StringMap::reserve(int BlockNo, int count) {
    if (BlockNo >= 0 && count > 0) {
        blocks_[BlockNo].reserve(static_cast<size_t>(std::min(count, DenseLimit)));
    }
}

void StringController::StringMap::clear() {
    blocks_.clear();
    others_.clear();
    buffers_.clear();
    // free_ points into a buffer just released, so it has to be reset too; a zero freeLength_
    // makes Keep allocate for its next non-empty text.
    free_ = nullptr;
    freeLength_ = 0;
    count_ = 0;
}

std::string_view StringController::StringMap::Keep(std::string_view text) {
    // Gives empty text an address that is not null, which find needs to tell it from an unused
    // slot.
    static constexpr char Empty[] = "";
    if (text.empty()) {
        return {Empty, 0};
    }
    if (text.size() > freeLength_) {
        constexpr size_t BufferSize = 64 * 1024;
        // A text of 70000 bytes gets a buffer of exactly that size, a shorter one 65536 bytes.
        // Older buffers keep their place, so existing views hold; their unused rest is given up.
        const size_t size = std::max(BufferSize, text.size());
        buffers_.push_back(std::make_unique<char[]>(size));
        free_ = buffers_.back().get();
        freeLength_ = size;
    }
    char* kept = free_;
    std::memcpy(kept, text.data(), text.size());
    free_ += text.size();
    freeLength_ -= text.size();
    return {kept, text.size()};
}

void StringController::Awake() {
    instance = this;
}

void StringController::OnDestroy() {
    // Another controller may have awakened since and taken the place; it must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string StringController::StringKey(int BlockNo, int StringNo) {
    std::string key;
    key.reserve(15);
    PutPadded(key, BlockNo);
    key.push_back('_');
    PutPadded(key, StringNo);
    return key;
}

void StringController::SetNamedStringNumbers(const std::string& gameId) {
    const bool gk2 = gameId == GAME_GK2;
    for (const NamedString& named : NamedStrings) {
        *named.number = gk2 ? named.GK2 : named.GK1;
    }
}

bool StringController::LoadStringsPak(const std::string& path) {
    std::vector<uint8_t> data;
    if (!Loader::ReadStreamFile(path, data)) {
        // Without this a failed read would leave the strings of the previous archive in use.
        SetNamedStringNumbers(_RES);
        GameStrings.clear();
        EntryCounts.clear();
        return false;
    }
    return LoadStringsPakBytes(data, path);
}

// The archive holds a node count and 4-byte nodes, a block count and 6-byte directory entries
// (number, address), and for each block a string count, a table of 16-bit words and the coded
// strings. After a false result, the strings decoded up to then stay in GameStrings.
bool StringController::LoadStringsPakBytes(std::span<const uint8_t> data, const std::string& name) {
    SetNamedStringNumbers(_RES);
    GameStrings.clear();
    EntryCounts.clear();

    const size_t size = data.size();
    if (size < 2) {
        engine::LogErrorf("StringController: {} is too short for a code tree ({} bytes)", name, size);
        return false;
    }
    const size_t nodeCount = static_cast<size_t>(ReadU16(data, 0));
    // The final 2 is the block count behind the nodes: 100 nodes need at least 404 bytes.
    if (nodeCount == 0 || 2 + 4 * nodeCount + 2 > size) {
        engine::LogErrorf("StringController: {} declares {} code tree nodes, which do not fit its {} bytes", name,
                          nodeCount, size);
        return false;
    }
    std::vector<huffman_node> nodes(nodeCount);
    for (size_t j = 0; j < nodeCount; ++j) {
        const uint8_t* at = data.data() + 2 + 4 * j;
        nodes[j] = {static_cast<char>(at[0]), at[1], at[2], at[3]};
    }

    bool whole = true; // a damaged directory entry skips its block; the others are still read
    const size_t dirAt = 2 + 4 * nodeCount;
    size_t blockCount = static_cast<size_t>(ReadU16(data, dirAt));
    if (dirAt + 2 + 6 * blockCount > size) {
        // The node count test left room for the two count bytes, so the subtraction cannot wrap;
        // 20 bytes left give 3 entries.
        const size_t fits = (size - dirAt - 2) / 6;
        engine::LogErrorf("StringController: {} declares {} blocks at {}, only {} fit", name, blockCount,
                          engine::Hex(dirAt), fits);
        blockCount = fits;
        whole = false;
    }
    std::vector<block_dir> blocks;
    blocks.reserve(blockCount);
    for (size_t m = 0; m < blockCount; ++m) {
        const size_t entryAt = dirAt + 2 + 6 * m;
        block_dir block;
        block.block_no = ReadU16(data, entryAt);
        block.address = static_cast<uint32_t>(Loader::getValAtAddress(data, static_cast<int64_t>(entryAt + 2), 32));
        const auto address = static_cast<size_t>(block.address);
        // Testing address first keeps size - address from wrapping around, and the second test
        // leaves room for the string count.
        if (address > size || size - address < 2) {
            engine::LogErrorf("StringController: {}: block {} starts at {}, past the end of the file", name,
                              block.block_no, engine::Hex(block.address));
            whole = false;
            continue;
        }
        block.NoOfEntries = ReadU16(data, address);
        if (size - address - 2 < 2 * static_cast<size_t>(block.NoOfEntries)) {
            engine::LogErrorf("StringController: {}: block {} at {} declares {} strings, more than the file holds",
                              name, block.block_no, engine::Hex(block.address), block.NoOfEntries);
            whole = false;
            continue;
        }
        EntryCounts[CountKey(block.block_no)] = std::to_string(block.NoOfEntries);
        blocks.push_back(block);
    }

    const int root = static_cast<int>(nodeCount) - 1;
    const NibbleDecoder decoder(nodes);
    const bool rootIsLeaf = decoder.IsLeaf(root);
    if (rootIsLeaf && nodes[static_cast<size_t>(root)].symbol != EndOfString) {
        // Every character would take no bits: the string would never end.
        engine::LogErrorf("StringController: {}: the code tree's root is a leaf of character {}", name,
                          static_cast<int>(static_cast<uint8_t>(nodes[static_cast<size_t>(root)].symbol)));
        return false;
    }
    if (rootIsLeaf) {
        return whole; // every string is empty, and empty strings are not stored
    }

    for (const block_dir& block : blocks) {
        GameStrings.reserve(block.block_no, block.NoOfEntries);
    }

    std::vector<char> scratch(256);
    for (const block_dir& block : blocks) {
        // The table of words is skipped, not used: strings follow one another. A block at 1000
        // with 5 strings has its first at 1000 + 2 + 10 = 1012.
        size_t pos = static_cast<size_t>(block.address) + 2 + 2 * static_cast<size_t>(block.NoOfEntries);
        for (int s = 0; s < block.NoOfEntries; ++s) {
            size_t length = 0;
            // pos runs on from string to string, so a string that fails leaves no start for the
            // next, and the whole load stops.
            switch (decoder.DecodeString(data, pos, scratch, length)) {
            case NibbleDecoder::Result::Ended:
                break;
            case NibbleDecoder::Result::RanOut:
                engine::LogErrorf("StringController: {}: string {} of block {} runs past the end of the file ({})",
                                  name, s, block.block_no, engine::Hex(size));
                return false;
            case NibbleDecoder::Result::BadChild:
                engine::LogErrorf("StringController: {}: string {} of block {} at {} leads to a code tree node "
                                  "outside the {} nodes",
                                  name, s, block.block_no, engine::Hex(pos - 1), nodeCount);
                return false;
            }
            // An empty string is not stored; GetString gives the same empty text for a missing
            // one.
            if (length > 0) {
                GameStrings.insert_or_assign(block.block_no, s, std::string_view(scratch.data(), length));
            }
        }
    }
    return whole;
}

std::string StringController::GetString(int BlockNo, int StringNo) const {
    return std::string(GameStrings.find(BlockNo, StringNo).value_or(std::string_view()));
}

int StringController::AddString(int BlockNo, const std::string& NewString) {
    // A block the archive does not declare counts from 0.
    std::string& count = EntryCounts[CountKey(BlockNo)];
    int declared = 0;
    // An empty or unreadable count leaves declared at 0, so the first string added to an
    // undeclared block is number 1.
    std::from_chars(count.data(), count.data() + count.size(), declared);
    const int n = declared + 1;
    GameStrings.insert_or_assign(BlockNo, n, NewString);
    count = std::to_string(n);
    return n;
}

// Load adds to what is there, so this is the call that starts from an empty map.
bool StringController::InitStringController(const std::string& StringFilePath) {
    GameStrings.clear();
    EntryCounts.clear();
    return Load(StringFilePath);
}

// A string is a line of parts split by ~, the second and third being block and string number, the
// fourth the text; a line without ~ continues the text above it. The line "x~004~012~Hello" stores
// Hello as 004_012.
bool StringController::Load(const std::string& fileName) {
    const auto file = engine::files::ReadAllText(fileName);
    if (!file) {
        engine::Logf("StringController.Load: cannot read {}", fileName);
        return false;
    }
    std::string_view rest = *file;
    // The current string is built here and stored when the next key starts or the reading stops.
    std::string currentKey;
    std::string currentText;
    bool pending = false;
    const auto store = [&] {
        if (pending) {
            GameStrings.insert_or_assign(currentKey, currentText);
        }
    };
    while (!rest.empty()) {
        const size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.find('~') == std::string_view::npos) {
            if (!pending) {
                currentText = std::string(GameStrings.find(currentKey).value_or(std::string_view()));
                pending = true;
            }
            currentText.append("\n").append(line);
            continue;
        }
        std::vector<std::string_view> pieces;
        for (size_t start = 0;;) {
            const size_t tilde = line.find('~', start);
            pieces.push_back(
                line.substr(start, tilde == std::string_view::npos ? std::string_view::npos : tilde - start));
            if (tilde == std::string_view::npos) {
                break;
            }
            start = tilde + 1;
        }
        // Stored before the part count is checked, so a bad line does not cost the string before
        // it.
        store();
        if (pieces.size() < 4) {
            engine::Logf("StringController.Load: {}: line \"{}\" has fewer than four parts", fileName, line);
            return false;
        }
        // The numbers are joined as written: only padded ones such as 004_012 match a lookup by
        // number.
        currentKey = std::string(pieces[1]) + "_" + std::string(pieces[2]);
        currentText = std::string(pieces[3]);
        pending = true;
    }
    // No key follows the last string, so it is stored here.
    store();
    return true;
}

std::string StringController::VoltanStringsPath(const std::string& basePath) {
    return basePath + "voltan_strings.txt";
}

std::string StringController::GetSimpleObjectNameGK(int item_id) const {
    // "a_sword&swords" gives "a sword".
    return ReplaceAll(BeforeAmpersand(GetString(4, item_id)), "_", " ");
}

std::string StringController::GetObjectNounGK(int item_id) const {
    const std::string name = BeforeAmpersand(GetString(4, item_id));
    // "a_bit_of_a_map" gives "bit_of_a_map": underscores stay in the noun.
    return name.substr(LeadingArticle(name).size());
}

// Picks singular or plural first, then works the quality in, and turns underscores into spaces
// last. The order matters, because LeadingArticle recognises an article by its underscore.
std::string StringController::FormattedObjectName(int item_id, bool isQuant, bool isEnchanted, int link,
                                                  const std::string* quality) const {
    std::string name = GetString(4, item_id);
    const size_t amp = name.find('&');
    if (isQuant && !isEnchanted) {
        if (amp != std::string::npos) {
            if (link < 2) {
                name.resize(amp);
            } else {
                // "a_coin&coins" with link 5 gives "5 coins"; a second ampersand would end the
                // plural.
                const size_t pluralEnd = name.find('&', amp + 1);
                name = std::to_string(link) + " " +
                       name.substr(amp + 1, pluralEnd == std::string::npos ? std::string::npos : pluralEnd - amp - 1);
            }
        } else if (link > 1 && quality == nullptr) {
            // The count takes the article's place; a name without one only gets the plural "s".
            const std::string_view article = LeadingArticle(name);
            // "a_candle" with link 3 becomes "3_candles", while "candle" becomes "candles" with no
            // number.
            name = article.empty() ? name + "s" : std::to_string(link) + "_" + name.substr(article.size()) + "s";
        }
    } else if (amp != std::string::npos) {
        name.resize(amp);
    }

    if (quality != nullptr) {
        const char first =
            quality->empty() ? ' ' : static_cast<char>(std::toupper(static_cast<uint8_t>((*quality)[0])));
        const bool vowel = first == 'A' || first == 'E' || first == 'I' || first == 'O' || first == 'U';
        const std::string_view article = LeadingArticle(name);
        if (article == "a_" || article == "an_") {
            // The article is chosen anew to suit the quality: "a_sword" with "old" becomes "an old
            // sword".
            name = (vowel ? "an " : "a ") + *quality + " " + name.substr(article.size());
        } else if (article == "some_") {
            name = "some " + *quality + " " + name.substr(article.size());
        } else if (name.find('_') != std::string::npos) {
            name = *quality + " " + name;
        } else {
            name = *quality + " " + name + " ";
        }
    }
    return GetString(1, str_you_see_) + ReplaceAll(name, "_", " ");
}

std::string StringController::TextureDescription(int index) const {
    return GetString(1, str_you_see_) + GetString(10, index);
}

std::string StringController::GetTextureName(int index) const {
    // Outside GK2 the numbers from 210 up run backwards: index 210 reads string 510, index 300
    // reads 420.
    const int n = _RES == GAME_GK2 || index < 210 ? index : 720 - index;
    return GetString(10, n);
}

} // namespace Hollowmark
