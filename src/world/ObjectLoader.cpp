/*
 * Turns the object records of a level block into ObjectLoaderInfo records and back, and gives the
 * level's objects their places, names and scene objects. LoadObjectList reads the records, then
 * frees those that the free lists name, then marks tiles; these steps depend on one another and
 * keep that order. RenderObjectList afterwards makes an object for each live record and ties wands
 * and potions to what they link to. For the way back, AssignObjectToList and CopyDataToList bring
 * object values into records, RebuildFreeLists derives the free lists from the in-use flags, and
 * RecordsToBytes packs both into a block. InUseFlag is the state that these steps share.
 */
#include "world/ObjectLoader.h"

#include "core/StringController.h"
#include "core/Words.h"
#include "creatures/NPC.h"
#include "engine/core/Files.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/Container.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectChains.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Hollowmark {

namespace {

// An exclusive bound, in spite of the name: 463 is kept, while an id from 464 to 511, the most
// that nine bits hold, is read as 0.
constexpr int kMaxGK1ItemId = 464;

using R = ObjectLoaderInfo;

// One bit field of a record's mobile part: a byte or a little-endian word at `offset` of the block's record, held
// in the int16 field at byte `at` of ObjectLoaderInfo.
struct MobileField {
    size_t at;
    int offset;
    int bytes;
    // Counted from the low bit of the byte or word, so a shift of 10 in a two-byte field lies in
    // its second byte.
    int shift;
    int width;
};

// ReadMobile and WriteMobile both go by this table, so a field changed here changes in both
// directions at once. The rows must stay in the order in which ObjectLoaderInfo declares the
// fields, as LanesFillWordedPart walks them that way. For example, a word 0x8C50 at offset 22
// gives npc_yhome 5 (bits 4 to 9) and npc_xhome 35 (bits 10 to 15).
constexpr MobileField kMobileFields[] = {
    {offsetof(R, npc_hp), 8, 1, 0, 8},
    {offsetof(R, ProjectileHeadingMinor), 9, 1, 0, 5},
    {offsetof(R, ProjectileHeadingMajor), 9, 1, 5, 3},
    {offsetof(R, MobileUnk_0xA), 10, 1, 0, 8},
    {offsetof(R, npc_goal), 11, 2, 0, 4},
    {offsetof(R, npc_gtarg), 11, 2, 4, 8},
    {offsetof(R, MobileUnk_0xB_12_F), 11, 2, 12, 4},
    {offsetof(R, npc_level), 13, 2, 0, 4},
    {offsetof(R, MobileUnk_0xD_4_FF), 13, 2, 4, 8},
    {offsetof(R, MobileUnk_0xD_12_1), 13, 2, 12, 1},
    {offsetof(R, npc_talkedto), 13, 2, 13, 1},
    {offsetof(R, npc_attitude), 13, 2, 14, 2},
    {offsetof(R, MobileUnk_0xF_0_3F), 15, 2, 0, 6},
    {offsetof(R, npc_height), 15, 2, 6, 6},
    {offsetof(R, MobileUnk_0xF_C_F), 15, 2, 12, 4},
    {offsetof(R, MobileUnk_0x11), 17, 1, 0, 8},
    {offsetof(R, ProjectileSourceID), 18, 1, 0, 8},
    {offsetof(R, MobileUnk_0x13), 19, 1, 0, 8},
    {offsetof(R, Projectile_Speed), 20, 1, 0, 4},
    {offsetof(R, Projectile_Pitch), 20, 1, 4, 3},
    {offsetof(R, Projectile_Sign), 20, 1, 7, 1},
    {offsetof(R, npc_voidanim), 21, 1, 0, 3},
    {offsetof(R, MobileUnk_0x15_4_1F), 21, 1, 4, 4},
    {offsetof(R, MobileUnk_0x16_0_F), 22, 2, 0, 4},
    {offsetof(R, npc_yhome), 22, 2, 4, 6},
    {offsetof(R, npc_xhome), 22, 2, 10, 6},
    {offsetof(R, npc_heading), 24, 1, 0, 5},
    {offsetof(R, MobileUnk_0x18_5_7), 24, 1, 5, 3},
    {offsetof(R, npc_hunger), 25, 1, 0, 6},
    {offsetof(R, MobileUnk_0x19_6_3), 25, 1, 6, 2},
    {offsetof(R, npc_whoami), 26, 1, 0, 8},
};

// With the byte 0xB3, shift 0 and width 5 give 19, and shift 5 and width 3 give 5.
int Bits(int value, int shift, int width) {
    return (value >> shift) & ((1 << width) - 1);
}
// The reverse of Bits. The mask comes before the shift, so a value too large for its field loses
// its high bits instead of spilling into the neighbour: Place(9, 5, 3) keeps 1 of the 9 and gives
// 32.
int Place(int value, int shift, int width) {
    return (value & ((1 << width) - 1)) << shift;
}

int Read(std::span<const uint8_t> data, int64_t offset, int bytes) {
    return bytes == 2 ? Loader::ReadWord(data, offset) : Loader::ReadByte(data, offset);
}

void AppendNumber(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // returned pointer is what marks the end.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// PutPadded beyond 0 to 9999.
char* PutPaddedWide(char* out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    // The sign is moved ahead of the zeros and skipped in the digits: -5 at width 3 becomes "-05".
    // The length below still counts the sign, which is why one zero is enough there.
    if (value < 0) {
        *out++ = '-';
        ++first;
    }
    for (auto length = end - digits; length < width; ++length) {
        *out++ = '0';
    }
    return std::copy(first, end, out);
}

// As "{:0N}" formats it: the sign first, then zeros up to `width` characters in all. Writes at most 12 characters.
inline char* PutPadded(char* out, int value, int width) {
    // The digit count below stops at four, so larger values and negative ones have to leave here.
    if (value < 0 || value >= 10000) {
        return PutPaddedWide(out, value, width);
    }
    // Tiles, levels and record indices, every object's name has four: the digits by hand, zeros included.
    auto digits = static_cast<unsigned>(value);
    const int length = digits < 10 ? 1 : digits < 100 ? 2 : digits < 1000 ? 3 : 4;
    // A number longer than the width is written whole: 1234 at width 2 takes four characters.
    char* const end = out + std::max(length, width);
    // The digits are filled in from the right over the whole field. Once the number has run down
    // to 0 the same step writes the padding, so 7 at width 3 becomes "007", and 0 still gets its
    // one digit.
    for (char* p = end; p != out; digits /= 10) {
        *--p = static_cast<char>('0' + digits % 10);
    }
    return end;
}

// Records move between the block and ObjectLoaderInfo a word at a time: the sanitizer builds check every load and
// store, and a word of four fields is one check where the fields one by one are four.
static_assert(std::is_standard_layout_v<ObjectLoaderInfo>, "record words are placed by offsetof");
// WordsOf promises the compiler this alignment. It also keeps a naturally aligned field of up to
// eight bytes within one word, which Put and Get rely on.
static_assert(alignof(ObjectLoaderInfo) >= 8);

// A record's fields from the first up to `address`, as the words that hold them.
constexpr size_t kWordedBytes = offsetof(R, address);
constexpr size_t kRecordWords = kWordedBytes / 8;
// A remainder would leave the last fields before address outside the whole words that are loaded
// and stored.
static_assert(kWordedBytes % 8 == 0);

// Words in a tuple, not an array: the sanitizer builds check array indexing as pointer arithmetic, which keeps an
// array in memory, while a tuple's members stay in registers.
template <size_t... K>
auto WordTuple(std::index_sequence<K...>) -> std::tuple<decltype(static_cast<void>(K), uint64_t{})...>;
template <size_t N> using Words = decltype(WordTuple(std::make_index_sequence<N>()));

// Size 8 is a case of its own because shifting a 64-bit value by 64 is undefined. LaneMask(2) is
// 0xFFFF.
[[gnu::always_inline]] constexpr uint64_t LaneMask(size_t size) {
    return size == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1;
}

template <size_t From, size_t... K> constexpr auto ShiftedRange(std::index_sequence<K...>) {
    return std::index_sequence<From + K...>();
}
// A half-open range: WordRange<3, 5> yields the indices 3 and 4.
template <size_t From, size_t To> constexpr auto WordRange() {
    return ShiftedRange<From>(std::make_index_sequence<To - From>());
}

// A zero that the optimiser cannot see as one. Stores of a constant to adjacent fields are joined into a memset,
// which the sanitizer builds turn into a library call; stores of this stay single checked stores.
uint64_t OpaqueZero() {
    uint64_t zero = 0;
#if defined(__GNUC__)
    // The empty statement claims to read and change the variable, so the optimiser has to treat
    // its value as unknown. Without it the value is a plain 0 and the results are the same.
    asm("" : "+r"(zero));
#endif
    return zero;
}

// The words [first, second) that hold nothing but the mobile part and the creature values a read leaves at 0.
constexpr std::pair<size_t, size_t> kMobileOnlyWords{offsetof(R, npc_hp) / 8 + 1, offsetof(R, npc_name) / 8};
// The range leaves out the word that holds npc_hp and the one that holds npc_name, since either
// may also hold fields that a static record needs. Were npc_hp at byte 44, its word would be 5 and
// the range would start at 6. The creature values must lie before the range's end, or skipping it
// for a fresh static record would not cover them.
static_assert(offsetof(R, npc_health) < 8 * kMobileOnlyWords.second &&
              offsetof(R, npc_power) + sizeof(R::npc_power) <= 8 * kMobileOnlyWords.second);

// A copy of the record's first kWordedBytes bytes, held as words. Byte 0 of the record is the low
// byte of word 0, which is the order a little-endian host keeps the fields in, so whole words can
// be moved to and from the record.
struct RecordWords {
    Words<kRecordWords> w{};

    RecordWords() = default;
    // The mobile words start as `zero`, the opaque one: a static record's are then no constant stores.
    explicit RecordWords(uint64_t zero) { Fill(zero, WordRange<kMobileOnlyWords.first, kMobileOnlyWords.second>()); }
    template <size_t... K> [[gnu::always_inline]] void Fill(uint64_t value, std::index_sequence<K...>) {
        ((std::get<K>(w) = value), ...);
    }

    // The value is ORed in, so the lane must still be zero and a field may be put just once. The
    // mask stops a negative value's sign bits from running on: -1 put at byte 10 with size 2 sets
    // bits 16 to 31 of word 1 and nothing above.
    template <size_t At, size_t Size> [[gnu::always_inline]] void Put(int64_t value) {
        std::get<At / 8>(w) |= (static_cast<uint64_t>(value) & LaneMask(Size)) << (8 * (At % 8));
    }
    // The lane is not sign-extended, so an int16 of -1 comes back as 65535. The packing code masks
    // each value to its field's width, which makes the two alike there.
    template <size_t At, size_t Size> [[gnu::always_inline]] int Get() const {
        return static_cast<int>((std::get<At / 8>(w) >> (8 * (At % 8))) & LaneMask(Size));
    }
};
// Offset and size come from the field itself. A field at or after address has no word in
// RecordWords, so naming one here does not compile.
#define HM_PUT(words, field, value) (words).Put<offsetof(R, field), sizeof(R::field)>(value)
#define HM_GET(words, field) (words).Get<offsetof(R, field), sizeof(R::field)>()

// The fields that a read writes as words, in their order: a field added among them must be read and written here,
// or a read would clear it. Each lane is checked to follow the one before it with no more than alignment padding.
struct Lane {
    size_t at;
    size_t size;
    size_t align;
};
#define HM_LANE(field)                                                                                                 \
    Lane {                                                                                                             \
        offsetof(R, field), sizeof(R::field), alignof(decltype(R::field))                                              \
    }
constexpr Lane kHeadLanes[] = {HM_LANE(index),   HM_LANE(item_id), HM_LANE(flags),    HM_LANE(enchantment),
                               HM_LANE(doordir), HM_LANE(invis),   HM_LANE(is_quant), HM_LANE(texture),
                               HM_LANE(zpos),    HM_LANE(heading), HM_LANE(xpos),     HM_LANE(ypos),
                               HM_LANE(quality), HM_LANE(owner),   HM_LANE(next),     HM_LANE(link)};
constexpr Lane kTailLanes[] = {HM_LANE(npc_health), HM_LANE(npc_arms), HM_LANE(npc_power),   HM_LANE(npc_name),
                               HM_LANE(InUseFlag),  HM_LANE(levelno),  HM_LANE(ObjectTileX), HM_LANE(ObjectTileY)};
// The Voltan values, up to the record's end: a read of a level block clears them.
constexpr Lane kVoltanLanes[] = {HM_LANE(ObjectClass),   HM_LANE(ObjectSubClass), HM_LANE(ObjectSubClassIndex),
                                 HM_LANE(Angle1),        HM_LANE(Angle2),         HM_LANE(Angle3),
                                 HM_LANE(sprite),        HM_LANE(State),          HM_LANE(unk1),
                                 HM_LANE(TriggerAction), HM_LANE(TriggerOnce),    HM_LANE(voltanProperties),
                                 HM_LANE(conditions)};
#undef HM_LANE
// Walks lanes in order; next is the first byte after the lane taken last, and ok stays false once
// one lane has failed.
struct LaneCheck {
    size_t next;
    bool ok = true;
    constexpr void Take(Lane lane) {
        // A gap smaller than the lane's own alignment passes as padding. With next at 10, a
        // four-byte lane at 12 is accepted (gap 2, alignment 4), while a two-byte lane at 12 is
        // refused (gap 2, alignment 2), because padding would not explain that gap.
        ok = ok && lane.at >= next && lane.at - next < lane.align;
        next = lane.at + lane.size;
    }
    // Up to seven bytes may be left over, the padding that rounds the part up to a whole word.
    constexpr bool EndsAt(size_t end) const { return ok && next <= end && end - next < 8; }
};
constexpr bool LanesFillWordedPart() {
    LaneCheck check{0};
    for (Lane lane : kHeadLanes) {
        check.Take(lane);
    }
    for (MobileField f : kMobileFields) {
        // The mobile table holds no size of its own: its fields are taken as int16 here, as in
        // ReadMobileField and WriteMobileField.
        check.Take({f.at, sizeof(int16_t), alignof(int16_t)});
    }
    for (Lane lane : kTailLanes) {
        check.Take(lane);
    }
    return check.EndsAt(kWordedBytes);
}
static_assert(LanesFillWordedPart(), "ObjectLoaderInfo's fields before address changed: read and write them here");

constexpr size_t kVoltanBytes = offsetof(R, ObjectClass);
// ClearVoltanWords clears from ObjectClass to the record's end in whole words, so both ends have
// to lie on a word boundary.
static_assert(kVoltanBytes % 8 == 0 && sizeof(R) % 8 == 0);
constexpr bool LanesFillVoltanPart() {
    LaneCheck check{kVoltanBytes};
    for (Lane lane : kVoltanLanes) {
        check.Take(lane);
    }
    return check.EndsAt(sizeof(R));
}
static_assert(LanesFillVoltanPart(), "ObjectLoaderInfo's fields after ObjectClass changed: clear them here");

// The record is reached as bytes, which may alias an object of any type. The alignment promise is
// backed by the assertion on ObjectLoaderInfo above.
[[gnu::always_inline]] inline uint8_t* WordsOf(ObjectLoaderInfo& rec) {
    return std::assume_aligned<alignof(ObjectLoaderInfo)>(reinterpret_cast<uint8_t*>(&rec));
}
[[gnu::always_inline]] inline const uint8_t* WordsOf(const ObjectLoaderInfo& rec) {
    return std::assume_aligned<alignof(ObjectLoaderInfo)>(reinterpret_cast<const uint8_t*>(&rec));
}
template <size_t... K>
[[gnu::always_inline]] inline void StoreWords(ObjectLoaderInfo& rec, const RecordWords& words,
                                              std::index_sequence<K...>) {
    // Just the words in the index sequence are written; the rest of the record keeps its contents.
    // ReadRecords uses this to store a record in three parts and leave one out.
    uint8_t* base = WordsOf(rec);
    (Store64(base + 8 * K, std::get<K>(words.w)), ...);
}
template <size_t... K>
[[gnu::always_inline]] inline RecordWords LoadWords(const ObjectLoaderInfo& rec, std::index_sequence<K...>) {
    const uint8_t* base = WordsOf(rec);
    // Words outside the sequence stay zero, so a caller has to ask for enough of them to cover the
    // fields it will get: kHeadWords for a static record, kMobileWords for a mobile one.
    RecordWords words;
    ((std::get<K>(words.w) = Load64(base + 8 * K)), ...);
    return words;
}

// The record's object handle cleared: no object is generation 0, which is all a handle checks.
static_assert(sizeof(engine::Ref<ObjectInteraction>) == 16 &&
              std::is_trivially_copyable_v<engine::Ref<ObjectInteraction>>);
// Two word stores cover the 16 bytes that the assertion above fixes. The handle is trivially
// copyable, so its bytes can be overwritten without running any assignment.
[[gnu::always_inline]] inline void ClearInstance(ObjectLoaderInfo& rec, uint64_t zero) {
    uint8_t* at = WordsOf(rec) + offsetof(R, instance);
    Store64(at, zero);
    Store64(at + 8, zero);
}

template <size_t... K>
[[gnu::always_inline]] inline void ClearVoltanWords(ObjectLoaderInfo& rec, uint64_t zero, std::index_sequence<K...>) {
    uint8_t* base = WordsOf(rec) + kVoltanBytes;
    (Store64(base + 8 * K, zero), ...);
}
// These indices count from ObjectClass and not from the record's start; ClearVoltanWords adds
// kVoltanBytes to them.
constexpr auto kVoltanWordIndices = std::make_index_sequence<(sizeof(R) - kVoltanBytes) / 8>();

// Hex digits by arithmetic: a table would be a checked load for each.
[[gnu::always_inline]] inline uint32_t HexDigit(int value) {
    // Callers pass the index shifted but not masked, so the higher digits are dropped here.
    const auto n = static_cast<uint32_t>(value) & 0xF;
    // The last term is 1 for 10 to 15 and 0 below, which adds the 39 characters between '9' and
    // 'a'. So 9 gives 48 + 9 = 57, '9', and 10 gives 48 + 10 + 39 = 97, 'a'.
    return '0' + n + 39 * ((n + 6) >> 4);
}

// An id of the usual length, one that a record read before keeps, takes the new characters a word at a time in
// its own room. False (nothing done) for any other.
template <class IdWords> [[gnu::always_inline]] inline bool PutId(std::string& id, int index, const IdWords& words) {
    // The stores below write 36 characters in place without resizing, so a string of another
    // length, such as the empty id of a new record, must not get past this test.
    if (!words.usual || id.size() != words.kLength) {
        return false;
    }
    auto* out = reinterpret_cast<uint8_t*>(id.data());
    Store64(out, words.w0);
    Store64(out + 8, words.w1);
    Store64(out + 16, words.w2);
    Store64(out + 24, words.w3);
    // Characters 32 to 35: the kept one in the low byte, then the index as three hex digits, the
    // highest first. Record 679 (0x2a7) ends in "2a7". Three digits tell indices up to 4095 apart.
    Store32(out + 32, words.tail | HexDigit(index >> 8) << 8 | HexDigit(index >> 4) << 16 | HexDigit(index) << 24);
    return true;
}

// A block record's 27 bytes (8 for a static one) as words, low byte first; bytes past the record are zeros.
using BlockWords = Words<4>;

template <int Offset, int Bytes> [[gnu::always_inline]] inline int BlockField(const BlockWords& b) {
    uint64_t v = std::get<Offset / 8>(b) >> (8 * (Offset % 8));
    // A two-byte field whose first byte is the last of a word has its second byte in the next
    // word. Byte 15 is such a place: the low byte is the top of word 1, and the high byte is the
    // bottom of word 2.
    if constexpr (Bytes == 2 && Offset % 8 == 7) {
        v |= std::get<Offset / 8 + 1>(b) << 8;
    }
    return static_cast<int>(v & (Bytes == 2 ? 0xFFFF : 0xFF));
}

// One field at a time in forced-inline functions, not lambdas: a call left standing would put the words in memory.
template <size_t I> [[gnu::always_inline]] inline void ReadMobileField(RecordWords& words, const BlockWords& b) {
    // As a constant the row can supply template arguments, and each field comes down to fixed
    // shifts and masks with no table lookup at run time.
    constexpr MobileField f = kMobileFields[I];
    words.Put<f.at, sizeof(int16_t)>(Bits(BlockField<f.offset, f.bytes>(b), f.shift, f.width));
}
template <size_t... I>
[[gnu::always_inline]] inline void ReadMobile(RecordWords& words, const BlockWords& b, std::index_sequence<I...>) {
    (ReadMobileField<I>(words, b), ...);
}

template <size_t I> [[gnu::always_inline]] inline void WriteMobileField(const RecordWords& words, BlockWords& b) {
    constexpr MobileField f = kMobileFields[I];
    const auto placed = static_cast<uint64_t>(Place(words.Get<f.at, sizeof(int16_t)>(), f.shift, f.width));
    // The bits are ORed in, so the block words must start at zero. Several fields share a byte or
    // word and are gathered this way one after the other.
    std::get<f.offset / 8>(b) |= placed << (8 * (f.offset % 8));
    // The shift above drops what passes the end of the word, so the high byte is added to the next
    // one. An npc_height of 5 is placed as 5 << 6 = 0x140: 0x40 goes to byte 15 and 0x01 to byte
    // 16.
    if constexpr (f.bytes == 2 && f.offset % 8 == 7) {
        std::get<f.offset / 8 + 1>(b) |= placed >> 8;
    }
}
template <size_t... I>
[[gnu::always_inline]] inline void WriteMobile(const RecordWords& words, BlockWords& b, std::index_sequence<I...>) {
    (WriteMobileField<I>(words, b), ...);
}

constexpr auto kMobileFieldIndices = std::make_index_sequence<std::size(kMobileFields)>();

// The words that hold the fields of a static record (up to link) and of a mobile one (up to npc_whoami).
constexpr size_t kHeadWords = (offsetof(R, link) + sizeof(R::link) + 7) / 8;
// The 7 rounds up to whole words: a field that ends at byte 61 needs (61 + 7) / 8 = 8 of them.
constexpr size_t kMobileWords = (offsetof(R, npc_whoami) + sizeof(R::npc_whoami) + 7) / 8;

// A record's first 8 block bytes from its words.
[[gnu::always_inline]] inline uint64_t PackHead(const RecordWords& words) {
    // The bit positions must match those that ReadRecords takes apart. Item 320 with flags 5 and
    // enchantment 1, the other bits clear, packs to 320 + 2560 + 4096 = 6976, or 0x1B40.
    const auto w0 =
        static_cast<uint64_t>(Place(HM_GET(words, item_id), 0, 9) | Place(HM_GET(words, flags), 9, 3) |
                              Place(HM_GET(words, enchantment), 12, 1) | Place(HM_GET(words, doordir), 13, 1) |
                              Place(HM_GET(words, invis), 14, 1) | Place(HM_GET(words, is_quant), 15, 1));
    const auto w1 = static_cast<uint64_t>(Place(HM_GET(words, zpos), 0, 7) | Place(HM_GET(words, heading), 7, 3) |
                                          Place(HM_GET(words, ypos), 10, 3) | Place(HM_GET(words, xpos), 13, 3));
    // Ten bits hold a record index up to 1023, and six bits a quality or owner up to 63. Higher
    // bits are cut off without notice.
    const auto w2 = static_cast<uint64_t>(Place(HM_GET(words, quality), 0, 6) | Place(HM_GET(words, next), 6, 10));
    const auto w3 = static_cast<uint64_t>(Place(HM_GET(words, owner), 0, 6) | Place(HM_GET(words, link), 6, 10));
    // The first word ends up in the lowest 16 bits, so a low-byte-first store puts the four words
    // at bytes 0, 2, 4 and 6.
    return w0 | w1 << 16 | w2 << 32 | w3 << 48;
}

// Copies of one default record: value-initialising records one by one costs several times more.
const ObjectLoaderInfo& DefaultRecord() {
    static const ObjectLoaderInfo record;
    return record;
}

// The values of a record that a read's fixes look at and change, apart from the record until it is stored.
struct RecordHead {
    // The field names are those of ObjectLoaderInfo, so FixMovingDoor and SetTexture, which are
    // templates, work on either type.
    int32_t item_id;
    int16_t flags;
    int16_t enchantment;
    int16_t owner;
    int16_t quality;
    int16_t zpos;
    // Starts at 0 in ReadRecords and stays 0 for a type that SetTexture gives no texture.
    int32_t texture;
};

// The demo shares the item cap and the bridge textures with the full game. SetTexture's terrain
// trap case tests for GAME_GK1 itself, so it leaves the demo out.
bool IsGK1Family() {
    return GKClass::_RES == GKClass::GAME_GKDEMO || GKClass::_RES == GKClass::GAME_GK1;
}

// A moving door's record as the door it stands for.
template <class Record> void FixMovingDoor(Record& rec) {
    // Read before the branches below set owner to 0.
    const int o = rec.owner;
    // The result for an owner above 15, whose flags, enchantment and owner stay as they are: owner
    // 20 gives item 340.
    rec.item_id = o + 320;
    // Owners 8 to 15 become items 320 to 327, with flags and enchantment cleared.
    if (o >= 8 && o <= 15) {
        rec.item_id = o + 312;
        rec.flags = 0;
        rec.enchantment = 0;
        rec.owner = 0;
    } else if ((o >= 0 && o <= 5) || o == 7) {
        // Owners 0 to 5 become items 328 to 333, and owner 7 becomes 335.
        rec.item_id = o + 328;
        rec.flags = 5;
        rec.enchantment = 1;
        rec.owner = 0;
    } else if (o == 6) {
        // The same sum as above, 6 + 328, but this one door gets flags 4 where its neighbours get
        // 5.
        rec.item_id = 334;
        rec.flags = 4;
        rec.enchantment = 1;
        rec.owner = 0;
    }
}

// The texture of a record of item type `type` that shows one.
template <class Record>
[[gnu::always_inline]] inline void SetTexture(Record& rec, int type,
                                              const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map) {
    // An index outside the level's texture map gives 0 instead of a read past the array.
    auto textureAt = [&](int i) { return i >= 0 && i < TileMap::TEXTURE_MAP_ENTRIES ? texture_map[i] : 0; };
    if (type == ObjectInteraction::TMAP_SOLID || type == ObjectInteraction::TMAP_CLIP) {
        rec.texture = textureAt(rec.owner);
    }
    if (type == ObjectInteraction::BRIDGE) {
        // Flags 0 and 1 give the fixed textures 267 and 268. From 2 on the level's own map
        // decides: flags 2 takes entry 48 in the first game's family and entry 0 in GAME_GK2. In
        // other games the texture is left alone.
        if (rec.flags > 1) {
            rec.texture = IsGK1Family() ? textureAt(rec.flags + 46)
                                        : (GKClass::_RES == GKClass::GAME_GK2 ? textureAt(rec.flags - 2) : rec.texture);
        } else {
            rec.texture = rec.flags + 267;
        }
    }
    if (type == ObjectInteraction::BUTTON) {
        rec.texture = rec.flags;
    }
    if (type == ObjectInteraction::GRAVE) {
        rec.texture = rec.flags + 28;
    }
    if (type == ObjectInteraction::A_CHANGE_TERRAIN_TRAP && GKClass::_RES == GKClass::GAME_GK1) {
        // Quality 40 gives 20 % 16 = 4, so entry 52 of the map is used. Quality 22 gives 11, which
        // is above 9 and so yields -1.
        const int i = (rec.quality / 2) % 16;
        rec.texture = i <= 9 ? textureAt(i + 48) : -1;
        // The height limit is applied along with the texture, so a caller that keeps its own zpos
        // must take it again after this call, as ReadRecords does by storing head afterwards.
        if (rec.zpos > 96) {
            rec.zpos = 96;
        }
    }
}

void MarkTerrainChange(TileMap::TileGrid& tiles, int x, int y) {
    // Tiles off the map are skipped, so a caller may pass an area that runs over the edge.
    if (TileMap::ValidTile(x, y)) {
        tiles[x][y].TerrainChange = true;
    }
}

} // namespace

// One new id serves a whole read. The records share its beginning and differ in the last three
// characters, which spares making an id per record.
ObjectLoader::RecordIds::RecordIds() : base_(engine::NewGuid()) {
    // Any other length leaves the word form unset, and Give then takes its character-by-character
    // route.
    if (base_.size() == Words::kLength) {
        const auto* chars = reinterpret_cast<const uint8_t*>(base_.data());
        // Just one character is kept from the last four; PutId makes the other three from the
        // record's index.
        words_ = {Load64(chars), Load64(chars + 8), Load64(chars + 16), Load64(chars + 24), chars[32], true};
    }
}

void ObjectLoader::RecordIds::Give(std::string& id, int index) const {
    if (PutId(id, index, words_)) {
        return;
    }
    // Reached when the string is not yet of the usual length, as in a new record. It becomes a
    // copy of the base with its last three characters replaced, which gives the same id as PutId
    // would and leaves the string ready for the word route next time.
    id.assign(base_);
    static constexpr char kHex[] = "0123456789abcdef";
    char* tail = id.data() + id.size() - 3;
    tail[0] = kHex[(index >> 8) & 0xF];
    tail[1] = kHex[(index >> 4) & 0xF];
    tail[2] = kHex[index & 0xF];
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

void ObjectLoader::LoadObjectList(TileMap& tileMap, const DataLoader::GKBlock& lev_ark) {
    // A list read before keeps its records (BuildObjectListGK resets each): the next read makes no new ones.
    if (objInfo.size() != static_cast<size_t>(NO_OF_RECORDS)) {
        objInfo = std::vector<ObjectLoaderInfo>(NO_OF_RECORDS, DefaultRecord());
        // Tells the next ReadRecords that the clearing of old values can be left out.
        freshRecords_ = true;
    }
    // The records come out live from 2 on, as the free lists' reading wants them before it frees some.
    ReadRecords(objInfo, tileMap.texture_map, lev_ark, tileMap.thisLevelNo, 2);
    int64_t address_pointer = FREE_MOBILE_ADDRESS;
    int64_t objectsAddress = OBJECTS_ADDRESS;
    // Has to follow ReadRecords, which marks records live from 2 on; the other way round it would
    // mark the freed ones live again.
    ReadFreeLists(objInfo, lev_ark, address_pointer, objectsAddress);

    // ReadRecords leaves the records at the storage tile, so this pass comes before
    // SetColourCyclingTiles, which works from ObjectTileX and ObjectTileY.
    MarkChains(tileMap.Tiles, objInfo, kMarkAll);
    SetBullFrog(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
    if (_RES == GAME_GK2) {
        setQbert(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
        FindOffMapOscillatorTiles(tileMap.Tiles, objInfo, tileMap.thisLevelNo);
        SetColourCyclingTiles(tileMap.Tiles, objInfo);
        SetFloorCollapseTiles(tileMap.Tiles, objInfo);
    }
}

void ObjectLoader::BuildObjectListGK(TileMap::TileGrid& /*LevelInfo*/, std::vector<ObjectLoaderInfo>& objList,
                                     const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                                     const DataLoader::GKBlock& lev_ark, int LevelNo) {
    // With the live range starting at NO_OF_RECORDS, the records come out not in use.
    // BuildFreeObjectLists then sets the flags and applies the free lists.
    ReadRecords(objList, texture_map, lev_ark, LevelNo, NO_OF_RECORDS);
}

void ObjectLoader::ReadRecords(std::vector<ObjectLoaderInfo>& objList,
                               const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map,
                               const DataLoader::GKBlock& lev_ark, int LevelNo, int liveFrom) {
    const std::span<const uint8_t> data(lev_ark.Data);
    const bool capItemIds = IsGK1Family();
    const ItemTypes typeOf;
    // A list just made holds default records already.
    const bool fresh = &objList == &objInfo && freshRecords_;
    // Cleared at once, so a second read into the same records does clear what they have gathered
    // since. A read into another list clears it too, which costs objInfo's next read some extra
    // stores and nothing else.
    freshRecords_ = false;
    const RecordIds ids;
    const RecordIds::Words idWords = ids.words();
    const uint64_t zero = OpaqueZero();
    // A shorter list gets as many records as it has room for, and a longer one keeps its surplus
    // as it was.
    const int count = std::min(static_cast<int>(objList.size()), NO_OF_RECORDS);
    size_t offset = OBJECTS_ADDRESS;
    for (int i = 0; i < count; ++i) {
        const bool mobile = i < NO_OF_MOBILE;
        const size_t size = mobile ? MOBILE_RECORD_SIZE : STATIC_RECORD_SIZE;
        BlockWords b{};
        // The record lies wholly within the data. One that starts past the end matches neither
        // branch, keeps its zero words and is read as item 0.
        if (offset + size <= data.size()) {
            const uint8_t* p = data.data() + offset;
            std::get<0>(b) = Load64(p);
            if (mobile) {
                std::get<1>(b) = Load64(p + 8);
                std::get<2>(b) = Load64(p + 16);
                // Bytes 24 to 26. The load starts at 23 and drops that byte again, so it ends with
                // the record's 27th byte; a load from 24 would read one byte too far.
                std::get<3>(b) = Load32(p + 23) >> 8;
            }
        } else if (offset < data.size()) {
            // The record that the block's end cuts: the bytes present, zeros after.
            std::array<uint8_t, 8 * std::tuple_size_v<BlockWords>> cut{};
            std::memcpy(cut.data(), data.data() + offset, data.size() - offset);
            b = {Load64(cut.data()), Load64(cut.data() + 8), Load64(cut.data() + 16), Load64(cut.data() + 24)};
        }
        // The item type first: its lookup can be a call, and nothing else is then kept across it.
        int itemId = Bits(BlockField<0, 2>(b), 0, 9);
        // Comes before the type lookup, so that the type is that of the corrected item: 500
        // becomes 0 here.
        if (capItemIds && itemId >= kMaxGK1ItemId) {
            itemId = 0;
        }
        int type = typeOf(itemId);

        const int w0 = BlockField<0, 2>(b);
        const int w1 = BlockField<2, 2>(b);
        const int w2 = BlockField<4, 2>(b);
        const int w3 = BlockField<6, 2>(b);
        RecordHead head{};
        head.item_id = itemId;
        head.flags = static_cast<int16_t>(Bits(w0, 9, 3));
        head.enchantment = static_cast<int16_t>(Bits(w0, 12, 1));
        head.zpos = static_cast<int16_t>(Bits(w1, 0, 7));
        head.quality = static_cast<int16_t>(Bits(w2, 0, 6));
        head.owner = static_cast<int16_t>(Bits(w3, 0, 6));
        // The door fix changes item_id, so the type is asked for again. SetTexture below goes by
        // the type of the door and not by that of the moving one.
        if (type == ObjectInteraction::A_MOVING_DOOR) {
            FixMovingDoor(head);
            type = typeOf(head.item_id);
        }
        SetTexture(head, type, texture_map);

        // Every field before address in one pass of word stores: the ones the block does not hold take their
        // defaults (the creature values, a static record's mobile part).
        RecordWords words(zero);
        // What the fixes may have changed comes from head, and the rest straight from the block's
        // words. Taking item_id or owner from the block here would undo FixMovingDoor.
        HM_PUT(words, index, i);
        HM_PUT(words, item_id, head.item_id);
        HM_PUT(words, flags, head.flags);
        HM_PUT(words, enchantment, head.enchantment);
        HM_PUT(words, doordir, Bits(w0, 13, 1));
        HM_PUT(words, invis, Bits(w0, 14, 1));
        HM_PUT(words, is_quant, Bits(w0, 15, 1));
        HM_PUT(words, texture, head.texture);
        HM_PUT(words, zpos, head.zpos);
        HM_PUT(words, heading, Bits(w1, 7, 3));
        // The second word holds zpos, heading, ypos and xpos from the low bits up. 0x6D20 comes
        // apart as zpos 32, heading 2, ypos 3 and xpos 3.
        HM_PUT(words, xpos, Bits(w1, 13, 3));
        HM_PUT(words, ypos, Bits(w1, 10, 3));
        HM_PUT(words, quality, head.quality);
        HM_PUT(words, owner, head.owner);
        HM_PUT(words, next, Bits(w2, 6, 10));
        HM_PUT(words, link, Bits(w3, 6, 10));
        // A static record has no such bytes in the block; its mobile words stay at the zero they
        // were made with.
        if (mobile) {
            ReadMobile(words, b, kMobileFieldIndices);
        }
        HM_PUT(words, InUseFlag, i >= liveFrom ? 1 : 0);
        HM_PUT(words, levelno, static_cast<int16_t>(LevelNo));
        // Tile chains are not looked at here, so the records count as lying on no map tile until
        // the mark pass has run.
        HM_PUT(words, ObjectTileX, TileMap::ObjectStorageTile);
        HM_PUT(words, ObjectTileY, TileMap::ObjectStorageTile);

        ObjectLoaderInfo& rec = objList[static_cast<size_t>(i)];
        // The words are stored in three parts so that the middle one can be left out for a static
        // record of a new list.
        StoreWords(rec, words, WordRange<0, kMobileOnlyWords.first>());
        // A static record of a list just made holds the defaults there already.
        if (mobile || !fresh) {
            StoreWords(rec, words, WordRange<kMobileOnlyWords.first, kMobileOnlyWords.second>());
        }
        StoreWords(rec, words, WordRange<kMobileOnlyWords.second, kRecordWords>());
        // The place of the record's bytes: the block's own address plus the offset within it.
        rec.address = lev_ark.Address + static_cast<int64_t>(offset);
        if (!fresh) {
            // A reused record may still carry the handle of an object made for its former
            // contents, which must not be found under the new ones.
            ClearInstance(rec, zero);
            ClearVoltanWords(rec, zero, kVoltanWordIndices);
        }
        rec.parentList = this;
        // The id of a new record has no characters yet, so the word route is not tried here for
        // it. Give does the same for a string of any length.
        if (fresh || !PutId(rec.guid, i, idWords)) {
            ids.Give(rec.guid, i);
        }
        // Moves on by the size of the record just read, 27 bytes or 8, also when the data ran out;
        // the offsets of later records do not depend on what was read.
        offset += size;
    }
}

void ObjectLoader::BuildFreeObjectLists(std::vector<ObjectLoaderInfo>& objList, const DataLoader::GKBlock& lev_ark,
                                        int64_t& address_pointer, int64_t& objectsAddress) {
    // Records 0 and 1 are never handed out; every other record is live unless a free list names it.
    const int size = static_cast<int>(objList.size());
    for (int i = 0; i < size; ++i) {
        objList[i].InUseFlag = i >= 2 ? 1 : 0;
    }
    ReadFreeLists(objList, lev_ark, address_pointer, objectsAddress);
}

void ObjectLoader::ReadFreeLists(std::vector<ObjectLoaderInfo>& objList, const DataLoader::GKBlock& lev_ark,
                                 int64_t& address_pointer, int64_t& objectsAddress) {
    const std::span<const uint8_t> data(lev_ark.Data);
    const int mobileCount = Read(data, FREE_MOBILE_COUNT_ADDRESS, 2);
    const int staticCount = Read(data, FREE_STATIC_COUNT_ADDRESS, 2);
    // A count is the last valid position, so a list of n entries allows at most n - 1.
    NoOfFreeMobile = std::min(mobileCount, FREE_MOBILE_LIST_SIZE - 1);
    NoOfFreeStatic = std::min(staticCount, FREE_STATIC_LIST_SIZE - 1);
    if (NoOfFreeMobile != mobileCount || NoOfFreeStatic != staticCount) {
        engine::LogErrorf("Level block free counts {} and {} exceed their lists: read as {} and {}", mobileCount,
                          staticCount, NoOfFreeMobile, NoOfFreeStatic);
    }

    const int size = static_cast<int>(objList.size());

    // The diagnostic listing shows every position of both lists, valid or not, with its count; made only when
    // it is written.
    const bool listed = WriteDiagnosticListing;
    std::string listing;
    if (listed) {
        listing.reserve(24 * (FREE_MOBILE_LIST_SIZE + FREE_STATIC_LIST_SIZE));
    }
    // A line is made in a local buffer and appended once: five appends a line cost more than the numbers.
    auto AppendLine = [&listing](std::string_view label, int position, int value) {
        // The longest labels passed have 12 characters, so a line takes at most 12 + 11 + 3 + 11 +
        // 1 = 38.
        char line[64];
        char* end = std::copy(label.begin(), label.end(), line);
        end = std::to_chars(end, end + 12, position).ptr;
        end = std::copy_n(" = ", 3, end);
        end = std::to_chars(end, end + 12, value).ptr;
        *end++ = '\n';
        listing.append(line, end);
    };
    // A damaged list can name a thousand records outside the list: the first is logged, the rest counted.
    int outside = 0;
    auto readList = [&](int64_t listAddress, int listSize, int count, std::string_view freeLabel,
                        const char* countLabel, std::string_view junkLabel) {
        // The cursor belongs to the caller and is moved along with the reading. It ends just
        // behind the list whether or not a listing is made.
        address_pointer = listAddress;
        // The count is a position and not a number of entries, hence the <=: a count of 0 still
        // reads one entry.
        for (int p = 0; p <= count; ++p, address_pointer += 2) {
            const int v = address_pointer + 2 <= static_cast<int64_t>(data.size())
                              ? Load16(data.data() + address_pointer)
                              : Read(data, address_pointer, 2);
            if (listed) {
                AppendLine(freeLabel, p, v);
            }
            if (v < size) {
                // An entry named twice does no harm, as the flag is simply set to 0 again. The
                // entry itself is not copied to FreeMobileList or FreeStaticList; RebuildFreeLists
                // fills those from the flags.
                objList[v].InUseFlag = 0;
            } else if (outside++ == 0) {
                engine::LogErrorf("Level block free list entry {} at {} names record {}, outside the list", p,
                                  engine::Hex(address_pointer), v);
            }
        }
        if (!listed) {
            // Skips the positions that the listing would have shown. With a count of 5 in a list
            // of 10, positions 6 to 9 are left, which is 4 entries or 8 bytes.
            address_pointer += 2 * static_cast<int64_t>(std::max(listSize - count - 1, 0));
            return;
        }
        listing += countLabel;
        AppendNumber(listing, count);
        listing += '\n';
        for (int p = count + 1; p < listSize; ++p, address_pointer += 2) {
            AppendLine(junkLabel, p, Read(data, address_pointer, 2));
        }
    };
    if (listed) {
        listing += "Mobile List\n";
    }
    readList(FREE_MOBILE_ADDRESS, FREE_MOBILE_LIST_SIZE, NoOfFreeMobile, "Mobile Free:", "Count:", "Mobile Junk:");
    if (listed) {
        listing += "Static List\n";
    }
    objectsAddress = FREE_STATIC_ADDRESS;
    readList(FREE_STATIC_ADDRESS, FREE_STATIC_LIST_SIZE, NoOfFreeStatic,
             "Static Free:", "Count (static):", "Static Junk:");
    // The counter runs on over both lists, so at most one entry is described in full, and this
    // line sums up the others of the two together.
    if (outside > 1) {
        engine::LogErrorf("Level block free lists : {} more entries name records outside the list", outside - 1);
    }

    if (!listed) {
        return;
    }
    const std::string path = engine::files::PersistentDataPath() + DIAGNOSTIC_FILE;
    if (!engine::files::WriteAllText(path, listing)) {
        engine::LogErrorf("Could not write {}", path);
    }
}

void ObjectLoader::HandleMovingDoors(std::vector<ObjectLoaderInfo>& objList, int x) {
    ObjectLoaderInfo& rec = objList[x];
    // For other types the owner does not stand for a door, so the record has to pass this test
    // before its item is changed.
    if (rec.GetItemType() == ObjectInteraction::A_MOVING_DOOR) {
        FixMovingDoor(rec);
    }
}

void ObjectLoader::SetObjectTextureValue(std::vector<ObjectLoaderInfo>& objList,
                                         const std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES>& texture_map, int x) {
    ObjectLoaderInfo& rec = objList[x];
    // Uses the record's present type, so for a moving door HandleMovingDoors has to come first, in
    // the order that ReadRecords keeps.
    SetTexture(rec, rec.GetItemType(), texture_map);
}

// ---------------------------------------------------------------------------------------------------------------
// Tile marks

void ObjectLoader::setObjectTileXY(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkObjectTiles);
}

void ObjectLoader::setDoorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkDoors);
}

void ObjectLoader::setElevatorBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkElevators);
}

void ObjectLoader::setTerrainChangeBits(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    MarkChains(LevelInfo, objList, kMarkTerrainChanges);
}

void ObjectLoader::SetBullFrog(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/, int LevelNo) {
    if (_RES == GAME_GK1 && LevelNo == 3) {
        // A fixed square of 8 by 8 tiles. These coordinates are constants and are not checked
        // against the map.
        for (int x = 48; x <= 55; ++x) {
            for (int y = 48; y <= 55; ++y) {
                LevelInfo[x][y].TerrainChange = true;
            }
        }
    } else if (_RES == GAME_GK2 && LevelNo == 64) {
        // Row 48 is left out: the marks are three tiles on either side of it.
        for (int y : {45, 46, 47, 49, 50, 51}) {
            LevelInfo[10][y].TerrainChange = true;
        }
    }
}

void ObjectLoader::setQbert(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/, int LevelNo) {
    if (_RES != GAME_GK2 || LevelNo != 68) {
        return;
    }
    for (int x = 45; x <= 49; ++x) {
        LevelInfo[x][50].TerrainChange = true;
    }
    // A diagonal of six tiles, one step further in x and in y each time. It joins the row marked
    // before it and the column marked after it.
    constexpr int kSteps[][2] = {{44, 51}, {45, 52}, {46, 53}, {47, 54}, {48, 55}, {49, 56}};
    for (const auto& t : kSteps) {
        LevelInfo[t[0]][t[1]].TerrainChange = true;
    }
    for (int y = 51; y <= 55; ++y) {
        LevelInfo[50][y].TerrainChange = true;
    }
}

void ObjectLoader::FindOffMapOscillatorTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& /*objList*/,
                                             int LevelNo) {
    if (_RES == GAME_GK2 && LevelNo == 71) {
        LevelInfo[34][44].TerrainChange = true;
    }
}

void ObjectLoader::SetColourCyclingTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    for (const ObjectLoaderInfo& rec : objList) {
        if (rec.item_id != 387 || rec.quality != 14) {
            continue;
        }
        // Seven tiles each way, from one before the record's tile to five after it. A record at
        // (20, 30) marks x 19 to 25 and y 29 to 35.
        for (int x = rec.ObjectTileX - 1; x <= rec.ObjectTileX + 5; ++x) {
            for (int y = rec.ObjectTileY - 1; y <= rec.ObjectTileY + 5; ++y) {
                MarkTerrainChange(LevelInfo, x, y);
            }
        }
    }
}

void ObjectLoader::SetFloorCollapseTiles(TileMap::TileGrid& LevelInfo, std::vector<ObjectLoaderInfo>& objList) {
    const int size = static_cast<int>(objList.size());
    // Triggers are sought among the static records, while the link may lead to any record of the
    // list.
    for (int i = NO_OF_MOBILE; i < size; ++i) {
        // The item type, a table lookup, is asked last: few records link to a collapsing floor.
        const ObjectLoaderInfo& trigger = objList[i];
        // A link of 0 stands for none. The bounds are tested before the link is used as an index
        // below.
        if (trigger.link <= 0 || trigger.link >= size) {
            continue;
        }
        const ObjectLoaderInfo& target = objList[trigger.link];
        if (target.item_id != 387 || target.quality != 17 || !isTrigger(trigger)) {
            continue;
        }
        // The trigger's quality and owner serve as the x and y of the middle tile. With quality
        // 30, x runs from 20 to 40, and the whole area is 21 tiles each way.
        for (int x = trigger.quality - 10; x <= trigger.quality + 10; ++x) {
            for (int y = trigger.owner - 10; y <= trigger.owner + 10; ++y) {
                // The map check has to come first, as it guards the access to the tile. Other tile
                // shapes in the area stay unmarked.
                if (TileMap::ValidTile(x, y) && LevelInfo[x][y].tileType == TileMap::TILE_OPEN) {
                    LevelInfo[x][y].TerrainChange = true;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

bool ObjectLoader::IsListedFree(int index) const {
    if (index < NO_OF_MOBILE) {
        // The count names the last valid position, so the search ends one behind it. The clamp
        // keeps a count outside the list's range from moving that end beyond the array.
        const int last = std::clamp(NoOfFreeMobile, 0, FREE_MOBILE_LIST_SIZE - 1);
        return std::find(FreeMobileList.begin(), FreeMobileList.begin() + last + 1, index) !=
               FreeMobileList.begin() + last + 1;
    }
    const int last = std::clamp(NoOfFreeStatic, 0, FREE_STATIC_LIST_SIZE - 1);
    return std::find(FreeStaticList.begin(), FreeStaticList.begin() + last + 1, index) !=
           FreeStaticList.begin() + last + 1;
}

void ObjectLoader::RecordsToBytes(std::span<uint8_t> block) const {
    // The size is checked once for the whole block, and nothing is written when it is too small.
    if (block.size() < static_cast<size_t>(TileMap::LEVEL_BLOCK_SIZE)) {
        engine::LogErrorf("A level block of {} bytes cannot hold the object list", block.size());
        return;
    }
    const int lastMobile = std::clamp(NoOfFreeMobile, 0, FREE_MOBILE_LIST_SIZE - 1);
    const int lastStatic = std::clamp(NoOfFreeStatic, 0, FREE_STATIC_LIST_SIZE - 1);

    // Which records the free lists name, worked out once instead of a list search per record.
    std::array<bool, NO_OF_RECORDS> listedFree{};
    for (int p = 0; p <= lastMobile; ++p) {
        const int v = FreeMobileList[p];
        // An entry counts just for its own list's part of the records. A static index in the
        // mobile list, or one out of range, has no effect.
        if (v >= 0 && v < NO_OF_MOBILE) {
            listedFree[v] = true;
        }
    }
    for (int p = 0; p <= lastStatic; ++p) {
        const int v = FreeStaticList[p];
        if (v >= NO_OF_MOBILE && v < NO_OF_RECORDS) {
            listedFree[v] = true;
        }
    }

    // Each record is packed from its words in registers and stored into the block a word at a time; a free
    // record's bytes are zeros.
    const int count = std::min(static_cast<int>(objInfo.size()), NO_OF_RECORDS);
    uint8_t* out = block.data() + OBJECTS_ADDRESS;
    for (int index = 0; index < NO_OF_MOBILE; ++index, out += MOBILE_RECORD_SIZE) {
        BlockWords b{};
        // Records that objInfo does not have are written as zeros, like the free ones.
        if (!listedFree[index] && index < count) {
            const RecordWords words = LoadWords(objInfo[index], std::make_index_sequence<kMobileWords>());
            std::get<0>(b) = PackHead(words);
            WriteMobile(words, b, kMobileFieldIndices);
        }
        Store64(out, std::get<0>(b));
        Store64(out + 8, std::get<1>(b));
        Store64(out + 16, std::get<2>(b));
        // Bytes 23 to 26: byte 23 again, with the value it has.
        Store32(out + 23, static_cast<uint32_t>(std::get<2>(b) >> 56 | std::get<3>(b) << 8));
    }
    // The pointer runs on from the mobile loop, because the static records start right behind the
    // last mobile one.
    for (int index = NO_OF_MOBILE; index < NO_OF_RECORDS; ++index, out += STATIC_RECORD_SIZE) {
        uint64_t head = 0;
        if (!listedFree[index] && index < count) {
            head = PackHead(LoadWords(objInfo[index], std::make_index_sequence<kHeadWords>()));
        }
        Store64(out, head);
    }

    // Positions behind the last valid one are not written and keep the bytes the block already
    // has.
    for (int p = 0; p <= lastMobile; ++p) {
        Store16(block.data() + FREE_MOBILE_ADDRESS + 2 * p, static_cast<uint16_t>(FreeMobileList[p]));
    }
    for (int p = 0; p <= lastStatic; ++p) {
        Store16(block.data() + FREE_STATIC_ADDRESS + 2 * p, static_cast<uint16_t>(FreeStaticList[p]));
    }
    // Stored as the last position, the way ReadFreeLists takes it, so a block that is written and
    // read again frees the same records.
    Store16(block.data() + FREE_MOBILE_COUNT_ADDRESS, static_cast<uint16_t>(lastMobile));
    Store16(block.data() + FREE_STATIC_COUNT_ADDRESS, static_cast<uint16_t>(lastStatic));
}

void ObjectLoader::RebuildFreeLists() {
    // Old entries must go first, since the new lists may be shorter than the ones before.
    FreeMobileList.fill(0);
    FreeStaticList.fill(0);
    int mobile = 0;
    int statics = 0;
    const uint64_t zero = OpaqueZero();
    const int size = static_cast<int>(objInfo.size());
    // Records 0 and 1 are not handed out, so they are not listed as free either.
    for (int i = 2; i < size; ++i) {
        ObjectLoaderInfo& rec = objInfo[i];
        if (rec.isInUse()) {
            continue;
        }
        if (i < NO_OF_MOBILE) {
            if (mobile < FREE_MOBILE_LIST_SIZE) {
                // A record that is free must not lead to the object it once had.
                ClearInstance(rec, zero);
                FreeMobileList[mobile++] = i;
            }
        } else if (statics < FREE_STATIC_LIST_SIZE) {
            ClearInstance(rec, zero);
            FreeStaticList[statics++] = i;
        }
    }
    // One free record gives 0, the position of its entry. With none free the result is 0 as well,
    // and position 0 then names record 0, which getFreeSlot passes over anyway.
    NoOfFreeMobile = std::max(mobile - 1, 0);
    NoOfFreeStatic = std::max(statics - 1, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Records

std::deque<ObjectLoaderInfo>& ObjectLoader::DetachedRecords() {
    // A deque, because adding a record at its end leaves the earlier ones where they are. The
    // pointers that newObject returns for detached records stay good until the whole list is
    // cleared.
    static std::deque<ObjectLoaderInfo> records;
    return records;
}

namespace {
// Registered during static initialisation. Pointers to detached records must not be used after
// this callback has run.
const bool registered = engine::Statics::Register([] { ObjectLoader::DetachedRecords().clear(); });
} // namespace

ObjectLoaderInfo* ObjectLoader::newObject(int item_id, int quality, int owner, int link, int startIndex) {
    return newObject(CurrentObjectList(), item_id, quality, owner, link, startIndex);
}

ObjectLoaderInfo* ObjectLoader::newObject(ObjectLoader* objList, int item_id, int quality, int owner, int link,
                                          int startIndex) {
    ObjectLoaderInfo* rec = nullptr;
    int slot = 0;
    // A negative start asks for a record that belongs to no list. It needs no ObjectLoader, and
    // its index stays 0.
    if (startIndex < 0) {
        rec = &DetachedRecords().emplace_back();
    } else {
        // No list and no free record both end in a null result, which callers have to expect.
        if (!objList || !objList->getFreeSlot(startIndex, slot)) {
            return nullptr;
        }
        rec = &objList->objInfo[slot];
    }
    rec->guid = engine::NewGuid();
    rec->item_id = item_id;
    rec->quality = static_cast<int16_t>(quality);
    rec->owner = static_cast<int16_t>(owner);
    rec->link = link;
    rec->flags = 0;
    rec->next = 0;
    rec->zpos = 0;
    rec->xpos = 0;
    rec->ypos = 0;
    rec->invis = 0;
    rec->doordir = 0;
    rec->is_quant = 0;
    rec->enchantment = 0;
    rec->ObjectTileX = TileMap::ObjectStorageTile;
    rec->ObjectTileY = TileMap::ObjectStorageTile;
    // Setting the flag is what takes the slot: the next getFreeSlot passes it by.
    rec->InUseFlag = 1;
    rec->index = slot;
    return rec;
}

bool ObjectLoader::getFreeSlot(int startIndex, int& index) const {
    const int size = static_cast<int>(objInfo.size());
    // The lowest free record from the start on is taken. Any start below 2 is raised to 2, so the
    // two reserved records are not found even if their flag is 0.
    for (int i = std::max(startIndex, 2); i < size; ++i) {
        if (objInfo[i].InUseFlag == 0) {
            index = i;
            return true;
        }
    }
    // The output is overwritten on failure too, so a caller cannot go on with an old slot by
    // mistake.
    index = -1;
    return false;
}

ObjectLoaderInfo* ObjectLoader::getObjectInfoAt(int index) {
    ObjectLoader* list = CurrentObjectList();
    return list ? getObjectInfoAt(index, list->objInfo) : nullptr;
}

ObjectLoaderInfo* ObjectLoader::getObjectInfoAt(int index, std::vector<ObjectLoaderInfo>& objList) {
    // The pointer leads into the vector and is good until the vector is replaced or resized, as
    // LoadObjectList may do.
    return index >= 0 && index < static_cast<int>(objList.size()) ? &objList[index] : nullptr;
}

ObjectInteraction* ObjectLoader::getObjectIntAt(int index) {
    ObjectLoaderInfo* rec = getObjectInfoAt(index);
    // Null can mean no list, an index out of range or a record without an object; a caller cannot
    // tell these apart.
    return rec ? rec->instance.get() : nullptr;
}

engine::SceneObject* ObjectLoader::getGameObjectAt(int index) {
    ObjectInteraction* obj = getObjectIntAt(index);
    return obj ? &obj->sceneObject() : nullptr;
}

int ObjectLoader::GetItemTypeAt(int index) {
    ObjectLoader* list = CurrentObjectList();
    return list ? GetItemTypeAt(index, list->objInfo) : -1;
}

int ObjectLoader::GetItemTypeAt(int index, const std::vector<ObjectLoaderInfo>& objList) {
    return index >= 0 && index < static_cast<int>(objList.size()) ? objList[index].GetItemType() : -1;
}

int ObjectLoader::findObjectByTypeInTile(const std::vector<ObjectLoaderInfo>& objList, int tileX, int tileY,
                                         int itemType) {
    for (const ObjectLoaderInfo& rec : objList) {
        // The type lookup comes last, after the cheaper comparisons. If several records match, the
        // one with the lowest position is returned.
        if (rec.isInUse() && rec.ObjectTileX == tileX && rec.ObjectTileY == tileY && rec.GetItemType() == itemType) {
            return rec.index;
        }
    }
    return -1;
}

int ObjectLoader::GetTileIndexNext(int tileX, int tileY) {
    TileMap* map = CurrentTileMap();
    // An index of 0 stands for no object, so a missing map or a tile outside it looks the same as
    // an empty tile.
    return map && TileMap::ValidTile(tileX, tileY) ? map->Tiles[tileX][tileY].indexObjectList : 0;
}

bool ObjectLoader::isTrap(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    // The range test depends on the numeric order of the type constants: a type numbered between
    // these two counts as a trap. A_PROXIMITY_TRAP is listed both here and in isTrigger, so the
    // two answers do not exclude each other.
    return (t >= ObjectInteraction::A_DAMAGE_TRAP && t <= ObjectInteraction::A_TEXT_STRING_TRAP) ||
           t == ObjectInteraction::AN_OSCILLATOR || t == ObjectInteraction::A_CHANGE_FROM_TRAP ||
           t == ObjectInteraction::A_CHANGE_TO_TRAP || t == ObjectInteraction::AN_EXPERIENCE_TRAP ||
           t == ObjectInteraction::A_NULL_TRAP || t == ObjectInteraction::A_JUMP_TRAP ||
           t == ObjectInteraction::A_SKILL_TRAP || t == ObjectInteraction::UNIMPLEMENTED_TRAP ||
           t == ObjectInteraction::A_PROXIMITY_TRAP || t == ObjectInteraction::A_BRIDGE_TRAP;
}

bool ObjectLoader::isTrigger(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return (t >= ObjectInteraction::A_MOVE_TRIGGER && t <= ObjectInteraction::AN_UNLOCK_TRIGGER) ||
           t == ObjectInteraction::A_TIMER_TRIGGER || t == ObjectInteraction::A_SCHEDULED_TRIGGER ||
           t == ObjectInteraction::A_PRESSURE_TRIGGER || t == ObjectInteraction::A_CLOSE_TRIGGER ||
           t == ObjectInteraction::AN_ENTER_TRIGGER || t == ObjectInteraction::A_PROXIMITY_TRAP;
}

bool ObjectLoader::isStatic(const ObjectLoaderInfo& obj) {
    // Traps and triggers are settled first, and the list below adds the fixtures that are neither.
    if (isTrap(obj) || isTrigger(obj)) {
        return true;
    }
    const int t = obj.GetItemType();
    return t == ObjectInteraction::DOOR || t == ObjectInteraction::BRIDGE || t == ObjectInteraction::BUTTON ||
           t == ObjectInteraction::SIGN || t == ObjectInteraction::LOCK || t == ObjectInteraction::HIDDENDOOR ||
           t == ObjectInteraction::PORTCULLIS || t == ObjectInteraction::PILLAR || t == ObjectInteraction::TMAP_SOLID ||
           t == ObjectInteraction::TMAP_CLIP || t == ObjectInteraction::FOUNTAIN || t == ObjectInteraction::GRAVE;
}

bool ObjectLoader::isContainer(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return t == ObjectInteraction::CONTAINER || t == ObjectInteraction::CORPSE;
}

bool ObjectLoader::isAlwaysInUse(const ObjectLoaderInfo& obj) {
    const int t = obj.GetItemType();
    return t == ObjectInteraction::LOCK || t == ObjectInteraction::SPELL;
}

// ---------------------------------------------------------------------------------------------------------------
// Names and positions

std::string ObjectLoader::UniqueObjectName(const ObjectLoaderInfo& currObj) {
    // Built by hand: a level switch names every object, and formatting each name costs more than making it.
    const ObjectMasters::ObjectProperties& row = ObjectMasters::CurrentRow(currObj.item_id);
    if (IsDoorType(row.type)) {
        // Made whole in a local buffer: a usual door's name then fits the string's own room.
        char door[5 + 2 * 13];
        char* end = std::copy_n("door_", 5, door);
        // A door's name holds just its tile, so it can be worked out from the coordinates alone:
        // the one at (5, 12) is "door_005_012". Two doors in one tile would have the same name.
        end = PutPadded(end, currObj.ObjectTileX, 3);
        *end++ = '_';
        end = PutPadded(end, currObj.ObjectTileY, 3);
        return std::string(door, end);
    }
    std::string name;
    // A creature with an identity of its own is named from the strings. If that yields nothing,
    // the item's description is used as for other objects.
    if (row.type == ObjectInteraction::NPC_TYPE && currObj.npc_whoami != 0 && StringController::instance) {
        name = StringController::instance->GetString(7, currObj.npc_whoami + 16);
    }
    const std::string& base = name.empty() ? row.desc : name;
    // Four fields of an underscore and up to 12 characters, and one more underscore, come to at
    // most 53.
    char numbers[5 * 13];
    char* end = numbers;
    const int fields[][2] = {
        {currObj.ObjectTileX, 2}, {currObj.ObjectTileY, 2}, {currObj.levelno, 2}, {currObj.index, 4}};
    for (const auto& [value, width] : fields) {
        *end++ = '_';
        // An item described as "torch" at tile (5, 12) of level 3 with index 700 gets
        // "_05_12_03_0700_" after its description, followed by its id. The id keeps names apart
        // when the rest is equal.
        end = PutPadded(end, value, width);
    }
    *end++ = '_';
    // Room for the whole name first: one allocation, and no fill of room that is written over.
    std::string out;
    out.reserve(base.size() + static_cast<size_t>(end - numbers) + currObj.guid.size());
    out.append(base).append(numbers, end).append(currObj.guid);
    return out;
}

std::string ObjectLoader::UniqueObjectNameEditor(const ObjectLoaderInfo& currObj) {
    const std::string name =
        StringController::instance ? StringController::instance->GetSimpleObjectNameGK(currObj.item_id) : "";
    return fmt::format("{}_{:04}", name, currObj.index);
}

glm::vec3 ObjectLoader::CalcObjectXYZ(int ObjectIndex, int WallAdjust) {
    TileMap* map = CurrentTileMap();
    ObjectLoader* list = CurrentObjectList();
    if (!map || !list) {
        // The spot of tile 99, the storage tile: 99 * 120 / 100 = 118.8. Objects without a usable
        // position are put there, off the map.
        return {118.8f, 5.0f, 118.8f};
    }
    return CalcObjectXYZ(*map, *list, ObjectIndex, WallAdjust);
}

glm::vec3 ObjectLoader::CalcObjectXYZ(const TileMap& tileMap, const ObjectLoader& objList, int ObjectIndex,
                                      int WallAdjust) {
    if (ObjectIndex < 0 || ObjectIndex >= static_cast<int>(objList.objInfo.size())) {
        return {118.8f, 5.0f, 118.8f};
    }
    const ObjectLoaderInfo& rec = objList.objInfo[ObjectIndex];
    const bool voltan = _RES == GAME_VOLTAN;
    const float C = static_cast<float>(tileMap.CEILING_HEIGHT);
    const float D = voltan ? 256.0f : 128.0f;
    // Both scales spread a position over a tile 120 wide: 7 steps of 120 / 7, or 256 steps of
    // 0.46875. The sums here are in hundredths of a scene unit and are divided by 100 at the end.
    const float S = voltan ? 0.46875f : 120.0f / 7.0f;
    const int tx = rec.ObjectTileX;
    const int ty = rec.ObjectTileY;

    // With a ceiling height of 32, a zpos of 64 gives 64 / 128 * 32 * 15 = 480, which is 4.8 scene
    // units.
    float h = static_cast<float>(rec.zpos) / D * C * 15.0f;
    float x = static_cast<float>(tx) * 120.0f + S * static_cast<float>(rec.xpos);
    float z = static_cast<float>(ty) * 120.0f + S * static_cast<float>(rec.ypos);

    // Off the map (tile 99 and anything else outside it) the tile's shape has no say.
    if (TileMap::ValidTile(tx, ty)) {
        const TileInfo& tile = tileMap.Tiles[tx][ty];
        if (!voltan) {
            // The rise grows with the position towards north and east and is counted from the far
            // side for south and west. With ypos 2 a north slope adds 6.4 and a south slope (8 -
            // 2) * 3.2 = 19.2.
            switch (tile.tileType) {
            case TileMap::TILE_SLOPE_N:
                h += static_cast<float>(rec.ypos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_S:
                h += static_cast<float>(8 - rec.ypos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_E:
                h += static_cast<float>(rec.xpos) * 3.2f;
                break;
            case TileMap::TILE_SLOPE_W:
                h += static_cast<float>(8 - rec.xpos) * 3.2f;
                break;
            default:
                break;
            }
        }
        // One step of floor height equals four of zpos, so the same formula gives the floor.
        const float floorLevel = static_cast<float>(tile.floorHeight) * 4.0f / D * C * 15.0f;
        const int type = rec.GetItemType();
        if (IsDoorType(type)) {
            const int bridge = findObjectByTypeInTile(objList.objInfo, tx, ty, ObjectInteraction::BRIDGE);
            // This replaces the height worked out from zpos and the slope. The recursive call
            // returns scene units, and the factor 100 brings them back to the hundredths used
            // here.
            h = bridge >= 0 ? CalcObjectXYZ(tileMap, objList, bridge, 0).y * 100.0f : floorLevel;
            // The heading fixes one coordinate at 20 or 100 within the tile, and the other keeps
            // the record's own position.
            switch (rec.heading) {
            case 0:
                x = static_cast<float>(tx) * 120.0f + 20.0f;
                break;
            case 2:
                z = static_cast<float>(ty) * 120.0f + 100.0f;
                break;
            case 4:
                x = static_cast<float>(tx) * 120.0f + 100.0f;
                break;
            case 6:
                z = static_cast<float>(ty) * 120.0f + 20.0f;
                break;
            default:
                break;
            }
            // Applied after the heading, so it also shifts a coordinate fixed there: with heading
            // 0 and xpos 7, x ends up 20 - 2 = 18 into the tile. Positions 0 and 7 are the tile's
            // edges, and the shift is towards its middle.
            if (rec.xpos == 7) {
                x -= 2.0f;
            } else if (rec.xpos == 0) {
                x += 2.0f;
            }
            if (rec.ypos == 7) {
                z -= 2.0f;
            } else if (rec.ypos == 0) {
                z += 2.0f;
            }
        } else if (type == ObjectInteraction::BUTTON || type == ObjectInteraction::SIGN) {
            if (rec.xpos == 7) {
                x -= 1.5f;
            } else if (rec.xpos == 0) {
                x += 1.5f;
            }
            if (rec.ypos == 7) {
                z -= 1.5f;
            } else if (rec.ypos == 0) {
                z += 1.5f;
            }
            // 127 is the highest zpos that the seven bits hold.
            if (rec.zpos == 127) {
                h -= 25.0f;
            }
        } else if (type == ObjectInteraction::TMAP_SOLID || type == ObjectInteraction::TMAP_CLIP) {
            // The texture is centred along one axis, and along the other it is moved 1 towards the
            // tile's middle when it sits on an edge.
            if (rec.heading == 0 || rec.heading == 4) {
                x = static_cast<float>(tx) * 120.0f + 60.0f;
                if (rec.ypos == 7) {
                    z -= 1.0f;
                } else if (rec.ypos == 0) {
                    z += 1.0f;
                }
            } else if (rec.heading == 2 || rec.heading == 6) {
                z = static_cast<float>(ty) * 120.0f + 60.0f;
                if (rec.xpos == 7) {
                    x -= 1.0f;
                } else if (rec.xpos == 0) {
                    x += 1.0f;
                }
            }
        } else if (type == ObjectInteraction::A_MOVE_TRIGGER) {
            // A trigger below the floor is raised to it. Tiles whose terrain can change are left
            // out, so the TerrainChange marks have to be set before positions are worked out.
            if (tile.tileType != TileMap::TILE_SOLID && !tile.TerrainChange && rec.zpos < tile.floorHeight * 4) {
                h = floorLevel;
            }
        } else if (WallAdjust == 1) {
            // Reached by the types that have no branch of their own above. RenderObjectList asks
            // for this shift, which moves an object at a tile's edge inwards.
            if (!voltan) {
                if (rec.xpos == 0) {
                    x += 4.0f;
                } else if (rec.xpos == 7) {
                    x -= 4.0f;
                }
                if (rec.ypos == 7) {
                    z -= 4.0f;
                } else if (rec.ypos == 0) {
                    z += 4.0f;
                }
            } else {
                if (rec.xpos == 0) {
                    x += 4.0f;
                } else if (rec.xpos == 128) {
                    x -= 4.0f;
                }
                if (rec.ypos == 128) {
                    z -= 3.0f;
                } else if (rec.ypos == 0) {
                    z += 4.0f;
                }
            }
        }
    }
    // The height is the second component; the tile's y becomes the third.
    return {x / 100.0f, h / 100.0f, z / 100.0f};
}

// ---------------------------------------------------------------------------------------------------------------
// Scene objects and bindings

void ObjectLoader::RenderObjectList(ObjectLoader& instance, TileMap* tilemap, engine::SceneObject* parent) {
    // Stays set until the linking below is done, so code that tests it can tell this bulk creation
    // from a single new object.
    GameWorldController::LoadingObjects = true;
    if (parent) {
        // A copy: destroying detaches children from the list being walked.
        const engine::Transform::ChildList children = parent->transform().children();
        for (engine::Transform* child : children) {
            engine::Destroy(child->sceneObject());
        }
    }
    for (size_t i = 0; i < instance.objInfo.size(); ++i) {
        ObjectLoaderInfo& rec = instance.objInfo[i];
        // Free records are passed over and keep whatever handle they hold.
        if (rec.InUseFlag != 1) {
            continue;
        }
        const glm::vec3 position =
            tilemap ? CalcObjectXYZ(*tilemap, instance, static_cast<int>(i), 1) : glm::vec3(118.8f, 5.0f, 118.8f);
        rec.instance = LevelServices::CreateNewObject(tilemap, rec, instance.objInfo, parent, position);
    }
    // The linking waits until the loop has ended, because a record may link to one that stands
    // later in the list and has no object before then.
    LinkObjectListWands(instance);
    LinkObjectListPotions(instance);
    GameWorldController::LoadingObjects = false;
}

void ObjectLoader::LinkObjectListWands(ObjectLoader& objLoader) {
    auto& list = objLoader.objInfo;
    const int size = static_cast<int>(list.size());
    for (int i = 1; i < size; ++i) {
        ObjectLoaderInfo& wand = list[i];
        // The record needs an object of its own and a link that names another record; 0 means no
        // link. Whether it can be bound is decided by the type of the linked record, not by its
        // own.
        if (!wand.instance || wand.link <= 0 || wand.link >= size) {
            continue;
        }
        ObjectLoaderInfo& spell = list[wand.link];
        if (spell.GetItemType() == ObjectInteraction::SPELL && spell.instance) {
            LevelServices::BindWand(wand, spell);
        }
    }
}

void ObjectLoader::LinkObjectListPotions(ObjectLoader& objLoader) {
    auto& list = objLoader.objInfo;
    const int size = static_cast<int>(list.size());
    for (int i = 1; i < size; ++i) {
        ObjectLoaderInfo& potion = list[i];
        if (!potion.instance || potion.link <= 0 || potion.link >= size) {
            continue;
        }
        ObjectLoaderInfo& linked = list[potion.link];
        const int type = linked.GetItemType();
        // Here a damage trap is accepted as well as a spell, which is the one difference from the
        // wands' pass.
        if ((type == ObjectInteraction::SPELL || type == ObjectInteraction::A_DAMAGE_TRAP) && linked.instance) {
            LevelServices::BindPotion(potion, linked);
        }
    }
}

} // namespace Hollowmark

namespace Hollowmark {

void ObjectLoader::CopyDataToList(ObjectInteraction& objInt, ObjectLoaderInfo& info) {
    info.item_id = objInt.item_id;
    info.flags = objInt.flags;
    info.enchantment = objInt.enchantment;
    info.doordir = objInt.doordir;
    info.invis = objInt.invis;
    info.is_quant = objInt.isquant;
    info.zpos = objInt.zpos;
    info.heading = objInt.heading;
    info.xpos = objInt.xpos;
    info.ypos = objInt.ypos;
    info.quality = objInt.quality;
    // The chain fields come from the object, so next and link must be right in it before this
    // call, or older values in it replace those of the record.
    info.next = objInt.next;
    info.owner = objInt.owner;
    info.link = objInt.link;
    info.ObjectTileX = objInt.ObjectTileX;
    info.ObjectTileY = objInt.ObjectTileY;
    // The block has no room for these values in a static record. The test goes by info.index,
    // which therefore has to be set before the call, as AssignObjectToList does.
    if (info.index < NO_OF_MOBILE) {
        info.npc_hp = objInt.npc_hp;
        info.ProjectileHeadingMinor = objInt.ProjectileHeadingMinor;
        info.ProjectileHeadingMajor = objInt.ProjectileHeadingMajor;
        info.MobileUnk_0xA = objInt.MobileUnk_0xA;
        info.npc_goal = objInt.npc_goal;
        info.npc_gtarg = objInt.npc_gtarg;
        info.MobileUnk_0xB_12_F = objInt.MobileUnk_0xB_12_F;
        info.npc_level = objInt.npc_level;
        info.MobileUnk_0xD_4_FF = objInt.MobileUnk_0xD_4_FF;
        info.MobileUnk_0xD_12_1 = objInt.MobileUnk_0xD_12_1;
        info.npc_talkedto = objInt.npc_talkedto;
        info.npc_attitude = objInt.npc_attitude;
        info.MobileUnk_0xF_0_3F = objInt.MobileUnk_0xF_0_3F;
        info.npc_height = objInt.npc_height;
        info.MobileUnk_0xF_C_F = objInt.MobileUnk_0xF_C_F;
        info.MobileUnk_0x11 = objInt.MobileUnk_0x11;
        info.ProjectileSourceID = objInt.ProjectileSourceID;
        info.MobileUnk_0x13 = objInt.MobileUnk_0x13;
        info.Projectile_Speed = objInt.Projectile_Speed;
        info.Projectile_Pitch = objInt.Projectile_Pitch;
        info.Projectile_Sign = objInt.Projectile_Sign;
        info.npc_voidanim = objInt.npc_voidanim;
        info.MobileUnk_0x15_4_1F = objInt.MobileUnk_0x15_4_1F;
        info.MobileUnk_0x16_0_F = objInt.MobileUnk_0x16_0_F;
        info.npc_yhome = objInt.npc_yhome;
        info.npc_xhome = objInt.npc_xhome;
        info.npc_heading = objInt.npc_heading;
        info.MobileUnk_0x18_5_7 = objInt.MobileUnk_0x18_5_7;
        info.npc_hunger = objInt.npc_hunger;
        info.MobileUnk_0x19_6_3 = objInt.MobileUnk_0x19_6_3;
        info.npc_whoami = objInt.npc_whoami;
        info.npc_health = objInt.npc_health;
        info.npc_arms = objInt.npc_arms;
        info.npc_power = objInt.npc_power;
        info.npc_name = objInt.npc_name;
    }
    // Record and object are tied in both directions, which is what AssignObjectToList checks to
    // recognise an object that already has its place.
    info.instance = &objInt;
    objInt.objectloaderinfo = &info;
}

int ObjectLoader::AssignObjectToList(ObjectInteraction& objInt) {
    ObjectLoader* list = CurrentObjectList();
    if (!list) {
        engine::Log("Unable to assign object to list " + objInt.sceneObject().name());
        return -1;
    }
    // Handing an object over twice (a container and then its contents, say) must not leave a second live record.
    ObjectLoaderInfo* own = objInt.objectloaderinfo;
    int slot = -1;
    // The record is kept just when it belongs to the current list, is live and points back at this
    // very object. A pointer left over from another level, or to a record since given to something
    // else, fails one of these and leads to a new slot.
    if (own && own->parentList == list && own->InUseFlag == 1 && own->instance.get() == &objInt) {
        slot = own->index;
    } else {
        const bool creature = objInt.GetComponent<NPC>() != nullptr;
        // A creature's search starts among the mobile records, where its values can be stored;
        // anything else starts at 256.
        if (!list->getFreeSlot(creature ? 1 : 256, slot)) {
            engine::Log("Unable to assign object to list " + objInt.sceneObject().name());
            return -1;
        }
    }
    ObjectLoaderInfo& info = list->objInfo[static_cast<size_t>(slot)];
    info.index = slot;
    // Taken before the contents are handled, as the calls for them look for free slots in the same
    // list and would find this one.
    info.InUseFlag = 1;
    info.parentList = list;
    objInt.objectloaderinfo = &info;
    if (const Container* cn = objInt.GetComponent<Container>()) {
        ObjectInteraction* previous = nullptr;
        // The chain is built anew from the items: with slots 300, 301 and 302, the container's
        // link is 300 and the next values are 301, 302 and 0.
        objInt.link = 0;
        for (const auto& item : cn->items) {
            ObjectInteraction* o = item.get();
            if (!o) {
                continue;
            }
            // Works down through containers within containers. The list does not grow meanwhile,
            // so the reference to this object's record stays good.
            const int index = AssignObjectToList(*o);
            // An item that finds no room is left out of the chain, and the ones after it are still
            // joined up.
            if (index < 0) {
                continue;
            }
            if (previous) {
                previous->next = index;
                // The previous item's record was filled when that item was assigned, before its
                // successor's slot was known, so the record is changed along with the object.
                previous->objectloaderinfo->next = index;
            } else {
                objInt.link = index;
            }
            // Ends the chain here for now; if another item follows, this 0 is replaced when that
            // item is joined on.
            o->next = 0;
            o->objectloaderinfo->next = 0;
            previous = o;
        }
    }
    // Comes last, because a container's link is known just after its contents have their slots.
    CopyDataToList(objInt, info);
    return slot;
}

#undef HM_PUT
#undef HM_GET

} // namespace Hollowmark
