/*
 * Holds the game's texts by block and string number and builds from them the names and
 * descriptions shown in play. Loading an archive or a text dump fills GameStrings; the archive
 * also supplies the declared counts in EntryCounts and sets the named message numbers for the game
 * in play. Lookups and name formatting work on that loaded state, so a load has to come before
 * them. The name templates reduce an object to its plain id, flags and link, which keeps the
 * formatting itself independent of the object's type. The named numbers are static and shared by
 * the whole program, so they should be read at the moment of use.
 */
#pragma once

#include "core/GKEBase.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Hollowmark {

// An object as the name rules read it: its item id, its link (the quantity of a stack), whether link is a quantity,
// whether it is enchanted. The object component is the one caller's type.
template <typename T>
concept NamedObject = requires(const T& object) {
    { object.item_id } -> std::convertible_to<int>;
    { object.link } -> std::convertible_to<int>;
    { object.isQuant() } -> std::convertible_to<bool>;
    { object.isEnchanted() } -> std::convertible_to<bool>;
};

// The game strings of "STRINGS.PAK" (blocks of Huffman-coded strings) and the object-name formatting.
class StringController : public GKEBase {
public:
    // A raw pointer: it does not keep the controller alive, and destroying the pointer frees
    // nothing.
    static StringController* instance;

    // A node of the decoding tree. Its links are ints rather than pointers, so a table of nodes
    // can be copied or regrown without patching them. A default node has 0 in each link, which is
    // also the index of a table's first element, so 0 by itself does not prove that a child is
    // missing.
    struct huffman_node {
        char symbol = 0;
        int parent = 0;
        int left = 0;
        int right = 0;
    };
    // Directory entry for one block: which block it is, where its data lies and how many strings
    // it declares.
    struct block_dir {
        int block_no = 0;
        // Signed 64 bits hold every unsigned 32-bit offset without turning negative, and leave
        // room to add a size to it before a bounds check.
        int64_t address = 0;
        int NoOfEntries = 0;
    };

    // A map from key text to string text. Keys made by StringKey are kept densely by block and number, their
    // texts in a few large buffers, so loading some ten thousand strings costs no allocation per string; any
    // other key (a text dump may hold "1_5") goes to an ordinary map.
    class StringMap {
    public:
        // Has to be spelled out, because declaring the copy constructor below suppresses the
        // implicit default constructor.
        StringMap() = default;
        // Slots hold raw pointers into buffers_, so a memberwise copy would point into the other
        // map's memory. Declaring the copy operations also suppresses the implicit moves; a map
        // therefore stays where it was built, and so does the controller that holds one.
        StringMap(const StringMap&) = delete;
        // With no assignment, a reload has to empty this same map with clear() and fill it again.
        StringMap& operator=(const StringMap&) = delete;

        // The view refers to the map's own storage, so it must not be used after clear() or after
        // the same key is assigned again. An empty optional means that the key is absent, which
        // differs from a stored text of length 0. Spelling matters: "001_005" is the dense entry
        // for block 1, number 5, while "1_5" is a separate entry in others_.
        std::optional<std::string_view> find(std::string_view key) const;
        // Takes the numbers directly, so a dense lookup needs no key text to be built and parsed.
        // The view has the same lifetime as the one from the other overload.
        std::optional<std::string_view> find(int BlockNo, int StringNo) const;
        // A stored empty text counts as present, since the test is for an entry and not for its
        // length.
        bool contains(std::string_view key) const { return find(key).has_value(); }
        // Throws std::out_of_range when the key is absent.
        std::string at(std::string_view key) const;
        // Assigning to an existing key replaces its text and must leave count_ alone; a new key
        // raises it by one. A text that comes later in a dump thus wins over an earlier one with
        // the same key.
        void insert_or_assign(std::string_view key, std::string_view text);
        // The form for callers that already have both numbers, such as an archive reader walking a
        // block in order.
        void insert_or_assign(int BlockNo, int StringNo, std::string_view text);
        // Makes room for a block's slots when the count is known beforehand, so the vector need
        // not regrow while it is filled. Reserved slots hold no string and must not show up in
        // size().
        void reserve(int BlockNo, int count);
        // Kept as a running count because the dense vectors can have gaps: a block holding just
        // numbers 0 and 9 needs ten slots but counts as two strings.
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        // Ends the life of every view that find has returned. free_ and freeLength_ have to be
        // reset together with buffers_, or the next Keep would write into released memory.
        void clear();

    private:
        // One dense entry, a view without ownership; the characters belong to buffers_. Since null
        // data marks a gap, an empty string needs a non-null pointer with length 0, or it would
        // read as absent.
        struct Slot {
            const char* data = nullptr; // null: no string
            // Bounds the text, so a reader must use it rather than look for a terminating zero.
            // Being 32 bits wide, it limits one text to under 4 GiB.
            uint32_t length = 0;
        };
        // Numbers below this stay dense; the archive declares at most 65535 per block.
        static constexpr int DenseLimit = 1 << 17;

        // Places the text in the current buffer and returns a view of the stored characters, which
        // is what a Slot records. This lets the caller's own text go away after the insert.
        std::string_view Keep(std::string_view text);

        // Block number to its slots, indexed by string number. DenseLimit is 1 << 17, or 131072,
        // so a block with the full 65535 declared strings still has room for added ones, while a
        // stray huge number in a dump cannot force a huge vector.
        std::unordered_map<int, std::vector<Slot>> blocks_;
        // Entries whose key is not in the dense form. The nodes of an unordered_map stay put on a
        // rehash, so views into these strings survive the insertion of other keys.
        std::unordered_map<std::string, std::string> others_;
        // Owns the characters the slots point to. When this vector grows it moves the unique_ptrs
        // and not the arrays, so earlier Slot pointers stay valid; a single growing std::string
        // would break them.
        std::vector<std::unique_ptr<char[]>> buffers_;
        // Next unused character in the newest buffer, null before there is one. It points into
        // buffers_ and owns nothing.
        char* free_ = nullptr;
        // Characters left from free_ onward. It starts at 0, so the first text that is not empty
        // finds no room and needs a buffer.
        size_t freeLength_ = 0;
        // Strings in blocks_ and others_ together, so each path that adds a new key has to raise
        // it.
        size_t count_ = 0;
    };

    // Key: the block and the string number, each in at least three digits, joined by "_" (see StringKey).
    StringMap GameStrings;
    // "_" + block number -> the number of strings the archive declares for the block, as decimal text.
    std::unordered_map<std::string, std::string> EntryCounts;

    void Awake() override;
    void OnDestroy() override;

    // Replaces both maps by the archive at the full path. False when the file is missing or malformed (the
    // strings decoded before the fault stay).
    bool LoadStringsPak(const std::string& path);
    // The same on an archive image; name is the file named in log lines.
    bool LoadStringsPakBytes(std::span<const uint8_t> data, const std::string& name);

    // "" when the string is absent or nothing is loaded.
    std::string GetString(int BlockNo, int StringNo) const;
    // Adds a string after the block's declared ones and returns its number (declared count + 1, then on).
    int AddString(int BlockNo, const std::string& NewString);

    // Empties both maps and reads a text dump.
    bool InitStringController(const std::string& StringFilePath);
    // Adds the strings of a text dump: "~block~number~text" lines, further lines continuing the text.
    bool Load(const std::string& fileName);
    // The Voltan text dump lives in the Voltan data folder (basePath ends in "/").
    static std::string VoltanStringsPath(const std::string& basePath);

    // Works from the id alone, so a stack's quantity and an enchantment have no influence on the
    // result.
    std::string GetObjectNounGK(int item_id) const;
    std::string GetSimpleObjectNameGK(int item_id) const;
    // Chosen for object types; a plain int has no item_id, fails the concept and goes to the
    // overload above.
    template <NamedObject T> std::string GetObjectNounGK(const T& objInt) const {
        // The concept merely promises that item_id converts to int. The cast does that conversion
        // here, so the call reaches the int overload whatever the field's own type is.
        return GetObjectNounGK(static_cast<int>(objInt.item_id));
    }
    template <NamedObject T> std::string GetSimpleObjectNameGK(const T& objInt) const {
        return GetSimpleObjectNameGK(static_cast<int>(objInt.item_id));
    }
    // Link is passed on even when it is not a quantity, so the formatter has to look at isQuant
    // first: link 5 with isQuant false does not mean five objects.
    template <NamedObject T> std::string GetFormattedObjectNameGK(const T& objInt) const {
        // Mind the argument order, with link last. Ints and bools convert to each other silently,
        // so a swapped pair would still compile.
        return FormattedObjectName(objInt.item_id, objInt.isQuant(), objInt.isEnchanted(), objInt.link);
    }
    template <NamedObject T>
    std::string GetFormattedObjectNameGK(const T& objInt, const std::string& QualityString) const {
        // The address of a reference is never null, so this overload selects the quality form even
        // for an empty QualityString. The pointer is to the caller's string, which lives until the
        // call returns.
        return FormattedObjectName(objInt.item_id, objInt.isQuant(), objInt.isEnchanted(), objInt.link, &QualityString);
    }

    // The "You see" text followed by string index of block 10.
    std::string TextureDescription(int index) const;
    // String index of block 10; GK1's floor textures from 210 up are named from 510 down.
    std::string GetTextureName(int index) const;

    // Block 1, string 5 gives "001_005". Three digits are a minimum and not a fixed width, so
    // block 1, string 1234 gives "001_1234" with nothing cut off.
    static std::string StringKey(int BlockNo, int StringNo);
    // The named numbers below for a game id: GK2's values for "GK2", GK1's for every other id.
    static void SetNamedStringNumbers(const std::string& gameId);

    // One row ties a named number to its value in each game, so switching games is a walk over the
    // table that writes one of the two columns through the pointer.
    struct NamedString {
        // Points at one of the static ints below, which exist for the whole run of the program, so
        // the pointer cannot dangle.
        int* number;
        // Has to equal the initializer of the int it belongs to, for example 260 for str_you_see_;
        // otherwise the number in use before a load would differ from the one set for GK1.
        int GK1;
        int GK2;
    };
    // Matches the number of named ints below. A new name needs its int, its table row and this
    // count raised together: with too few rows std::array fills the rest with null pointers, and
    // with too many the table does not compile.
    static constexpr size_t NamedStringCount = 225;
    // The rows are const, but that does not extend to the ints they point at, so the numbers can
    // still be written through this table.
    static const std::array<NamedString, NamedStringCount> NamedStrings;

    // Numbers of the named messages of block 1 (generated from the game table). They start with the GK1
    // values; loading the archive sets those of the game in play.
    static inline int str_it_looks_to_be_that_of_ = 22;
    // Inline gives the program one variable per name across all translation units, so a load
    // changes the number everywhere at once. These are not constants: they cannot be case labels,
    // and a value copied before the load keeps the GK1 number.
    static inline int str_they_look_to_be_those_of_ = 23;
    static inline int str_you_are_not_ready_to_advance_ = 24;
    static inline int str_that_is_not_a_mantra_ = 25;
    static inline int str_knowledge_and_understanding_fill_you_ = 26;
    static inline int str_you_cannot_advance_any_further_in_that_skill_ = 27;
    static inline int str_you_have_advanced_greatly_in_ = 28;
    static inline int str_you_have_advanced_in_ = 29;
    static inline int str_none_of_your_skills_improved_ = 30;
    // The numbering has gaps, here from 30 to 34, so a number should be taken from its own name
    // and not counted on from a neighbour.
    static inline int str_you_cannot_advance_in_ = 34;
    // In GK1 the eight directions run clockwise from north, 36 to 43: southeast is three steps on,
    // 36 + 3 = 39. Computing a direction this way for GK2 needs the same unbroken run in the
    // table's GK2 column.
    static inline int str_to_the_north = 36;
    static inline int str_to_the_northeast = 37;
    static inline int str_to_the_east = 38;
    static inline int str_to_the_southeast = 39;
    static inline int str_to_the_south = 40;
    static inline int str_to_the_southwest = 41;
    static inline int str_to_the_west = 42;
    static inline int str_to_the_northwest = 43;
    // The suffixes _1 and _2 keep names apart when the same wording stands at several numbers.
    static inline int str_far_far_below_you_1 = 44;
    static inline int str_far_far_below_you_2 = 45;
    static inline int str_far_below_you_1 = 46;
    static inline int str_far_below_you_2 = 47;
    static inline int str_below_you_1 = 48;
    static inline int str_below_you_2 = 49;
    static inline int str_underneath_you = 50;
    static inline int str_above_you_1 = 52;
    static inline int str_above_you_2 = 53;
    static inline int str_above_you_3 = 54;
    static inline int str_far_above_you_1 = 55;
    static inline int str_far_above_you_2 = 56;
    static inline int str_far_far_above_you_1 = 57;
    static inline int str_far_far_above_you_2 = 58;
    static inline int str_you_detect_a_creature_ = 59;
    static inline int str_you_detect_a_few_creatures_ = 60;
    static inline int str_you_detect_the_activity_of_many_creatures_ = 61;
    static inline int str_you_detect_no_monster_activity_ = 62;
    static inline int str__is_currently_active_ = 63;
    static inline int str_you_are_currently_ = 64;
    static inline int str_you_are_on_the_ = 65;
    static inline int str__level_of_the_abyss_ = 66;
    static inline int str_it_is_the_ = 67;
    static inline int str__day_of_your_imprisonment_ = 68;
    static inline int str_it_has_been_an_uncountable_number_of_days_since_you_entered_the_abyss_ = 69;
    static inline int str_you_guess_that_it_is_currently_ = 70;
    // Twelve consecutive GK1 numbers, 71 to 82, cover the day, with night at both ends: 71 and 72
    // before dawn, 82 after evening.
    static inline int str_night_1 = 71;
    static inline int str_night_2 = 72;
    static inline int str_dawn = 73;
    static inline int str_early_morning = 74;
    static inline int str_morning = 75;
    static inline int str_late_morning = 76;
    static inline int str_mid_day = 77;
    static inline int str_afternoon = 78;
    static inline int str_late_afternoon = 79;
    static inline int str_early_evening = 80;
    static inline int str_evening = 81;
    static inline int str_night_3 = 82;
    static inline int str__ = 83;
    // Five grades in rising order, 84 to 88 in GK1.
    static inline int str_barely = 84;
    static inline int str_mildly = 85;
    static inline int str_badly = 86;
    static inline int str_seriously = 87;
    static inline int str_egregiously = 88;
    static inline int str_your_current_vitality_is_ = 89;
    static inline int str_your_current_mana_points_are_ = 90;
    static inline int str_you_are_ = 91;
    static inline int str__poisoned_ = 92;
    static inline int str_that_is_too_far_away_to_take_ = 93;
    static inline int str_you_cannot_reach_that_ = 94;
    static inline int str_that_is_too_heavy_for_you_to_pick_up_ = 95;
    static inline int str_you_cannot_pick_that_up_ = 96;
    static inline int str_you_detect_no_traps_ = 97;
    // The same wording returns far away as number 244, under the suffix _2.
    static inline int str_you_found_a_trap__do_you_wish_to_try_to_disarm_it_1 = 98;
    static inline int str_you_catch_a_lovely_fish_ = 99;
    static inline int str_no_luck_this_time_ = 100;
    static inline int str_you_cannot_fish_there__perhaps_somewhere_else_ = 101;
    static inline int str_you_feel_a_nibble_but_the_fish_gets_away_ = 102;
    static inline int str__and_ = 103;
    // Nine steps from starving to satiated, 104 to 112 in GK1; the six for tiredness follow
    // directly from 113.
    static inline int str_starving = 104;
    static inline int str_famished = 105;
    static inline int str_very_hungry = 106;
    static inline int str_hungry = 107;
    static inline int str_peckish = 108;
    static inline int str_fed = 109;
    static inline int str_well_fed = 110;
    static inline int str_full = 111;
    static inline int str_satiated = 112;
    static inline int str_fatigued = 113;
    static inline int str_very_tired = 114;
    static inline int str_drowsy = 115;
    static inline int str_awake = 116;
    static inline int str_rested = 117;
    static inline int str_wide_awake = 118;
    static inline int str_you_can_only_use_those_individually__take_one_from_this_group_if_you_wish_to_use_it_ = 119;
    static inline int str_your_lockpicking_attempt_failed_ = 120;
    static inline int str_you_succeed_in_picking_the_lock_ = 121;
    static inline int str_that_is_not_locked_ = 122;
    static inline int str_lights_may_only_be_used_if_equipped_ = 123;
    static inline int str_that_light_is_already_used_up_ = 124;
    static inline int str_with_a_loud_snap_the_wand_cracks_ = 125;
    static inline int str_you_are_too_full_to_eat_that_now_ = 126;
    static inline int str_it_seems_to_have_no_effect_ = 132;
    static inline int str_you_thoughtfully_give_the_bones_a_final_resting_place_ = 134;
    static inline int str_the_rock_breaks_into_smaller_pieces_ = 135;
    static inline int str__is_nearly_done_ = 137;
    static inline int str__is_unstable_ = 138;
    static inline int str__is_stable_ = 139;
    static inline int str_you_destroyed_the_ = 140;
    static inline int str_you_damaged_the_ = 141;
    static inline int str_you_cannot_repair_that_ = 142;
    static inline int str_your_attempt_has_no_effect_on_the_ = 143;
    static inline int str_you_have_partially_repaired_the_ = 144;
    static inline int str_you_have_fully_repaired_the_ = 145;
    static inline int str_the_noise_you_made_has_attracted_attention_ = 146;
    static inline int str_you_have_attained_experience_level_ = 147;
    static inline int str_the_bowl_does_not_contain_the_correct_ingredients_ = 148;
    static inline int str_you_mix_the_ingredients_into_a_stew_ = 149;
    static inline int str_you_need_a_bowl_to_mix_the_ingredients_ = 150;
    static inline int str_enscribed_upon_the_scroll_is_your_map_ = 151;
    static inline int str_you_cannot_use_that_ = 152;
    static inline int str_why_is_this_being_printed_ = 153;
    static inline int str_you_see_nothing_ = 154;
    static inline int str_nothing_to_get_ = 155;
    static inline int str_you_cannot_talk_to_that_ = 156;
    static inline int str_using_the_pole_you_trigger_the_switch_ = 157;
    static inline int str_the_pole_cannot_be_used_on_that_ = 158;
    static inline int str_impossible_you_are_between_worlds_ = 159;
    static inline int str_you_cannot_select_options_partway_through_an_action_ = 160;
    static inline int str_no_save_game_there_ = 161;
    static inline int str_restore_game_complete_ = 162;
    static inline int str_restore_game_failed_ = 163;
    static inline int str_save_game_failed_ = 164;
    static inline int str_save_game_succeeded_ = 165;
    static inline int str_restoring_game_ = 166;
    static inline int str_saving_game_ = 167;
    static inline int str_please_enter_a_save_file_description_ = 168;
    static inline int str_error_bad_save_file = 169;
    static inline int str_you_see_a_bridge_ = 171;
    // Five verdicts from worst to best, 172 to 176 in GK1.
    static inline int str__tasted_putrid_ = 172;
    static inline int str__tasted_a_little_rancid_ = 173;
    static inline int str__tasted_kind_of_bland_ = 174;
    static inline int str__tasted_pretty_good_ = 175;
    static inline int str__tasted_great_ = 176;
    static inline int str_you_cannot_use_oil_on_that_ = 177;
    static inline int str_you_think_it_is_a_bad_idea_to_add_oil_to_the_lit_lantern_ = 178;
    static inline int str_adding_oil_you_refuel_the_lantern_ = 179;
    static inline int str_the_lantern_is_already_full_ = 180;
    static inline int str_dousing_a_cloth_with_oil_and_applying_it_to_the_wood_you_make_a_torch_ = 181;
    static inline int str_you_think_it_is_a_bad_idea_to_add_oil_to_the_lit_torch_ = 182;
    static inline int str_you_refresh_the_torch_ = 183;
    static inline int str_the_torch_is_unused_ = 184;
    static inline int str_you_are_unable_to_use_that_from_here_ = 185;
    static inline int str_you_cannot_barter_a_container__instead_remove_the_contents_you_want_to_trade_ = 186;
    static inline int str_a_level_ = 187;
    static inline int str_after_ = 189;
    // Two parallel runs of eight in GK1: 194 to 201 for operating a control and 202 to 209 for
    // setting it back. The counterpart lies eight further on, so the first button is 194 and 202,
    // and the lever is pulled at 199 and pushed at 207.
    static inline int str_you_press_in_the_button_1 = 194;
    static inline int str_you_press_in_the_button_2 = 195;
    static inline int str_you_press_in_the_button_3 = 196;
    static inline int str_you_flip_the_switch_1 = 197;
    static inline int str_you_flip_the_switch_2 = 198;
    static inline int str_you_pull_the_lever_1 = 199;
    static inline int str_you_pull_the_chain_1 = 200;
    static inline int str_you_pull_the_chain_2 = 201;
    static inline int str_the_button_returns_to_its_original_state_1 = 202;
    static inline int str_the_button_returns_to_its_original_state_2 = 203;
    static inline int str_the_button_returns_to_its_original_state_3 = 204;
    static inline int str_you_flip_the_switch_3 = 205;
    static inline int str_you_flip_the_switch_4 = 206;
    static inline int str_you_push_the_lever_2 = 207;
    static inline int str_you_return_the_chain_to_its_original_position_1 = 208;
    static inline int str_you_return_the_chain_to_its_original_position_2 = 209;
    static inline int str_you_are_not_experienced_enough_to_cast_spells_of_that_circle_ = 210;
    static inline int str_you_do_not_have_enough_mana_to_cast_the_spell_ = 211;
    static inline int str_the_incantation_failed_ = 212;
    static inline int str_casting_was_not_successful_ = 213;
    static inline int str_the_spell_backfires_ = 214;
    static inline int str_you_attempt_to_use_the_wand_ = 215;
    static inline int str_you_think_it_will_be_ = 216;
    static inline int str__to_repair_the_ = 217;
    static inline int str__make_an_attempt_ = 218;
    // Five degrees of difficulty in rising order, 219 to 223 in GK1.
    static inline int str_trivial = 219;
    static inline int str_simple = 220;
    static inline int str_possible = 221;
    static inline int str_hard = 222;
    static inline int str_very_difficult = 223;
    static inline int str_the_leeches_remove_the_poison_as_well_as_some_of_your_skin_and_blood_ = 224;
    static inline int str__is_angered_by_your_action_ = 225;
    static inline int str__is_annoyed_by_your_action_ = 226;
    static inline int str__notes_your_action_ = 227;
    static inline int str_your_vision_distorts_and_you_feel_light_headed_ = 228;
    static inline int str_you_manage_to_finish_eating_the_leeches__barely_ = 229;
    static inline int str_you_eat_the_candle_but_doubt_that_it_was_good_for_you_ = 230;
    static inline int str_the_toadstool_tastes_odd_and_you_begin_to_feel_ill_ = 231;
    static inline int str_the_mushroom_causes_your_head_to_spin_and_your_vision_to_blur_ = 232;
    static inline int str_the_plant_is_plain_tasting_but_nourishing_ = 233;
    static inline int str_although_you_have_to_eat_around_the_thorny_flowers_the_plant_is_quite_good_ = 236;
    static inline int str_the_water_refreshes_you_ = 237;
    static inline int str_you_drink_the_dark_ale_ = 239;
    static inline int str_you_quaff_the_potion_in_one_gulp_ = 240;
    static inline int str_as_the_alcohol_hits_you_you_stumble_and_collapse_into_sleep_ = 241;
    static inline int str_the_drink_makes_you_feel_a_little_better_for_now_ = 242;
    static inline int str_you_wake_feeling_somewhat_unstable_but_better_ = 243;
    static inline int str_you_found_a_trap__do_you_wish_to_try_to_disarm_it_2 = 244;
    static inline int str_your_rune_of_warding_has_been_set_off_ = 245;
    static inline int str_your_hands_are_full_ = 246;
    static inline int str_you_can_only_put_runes_in_the_rune_bag_ = 247;
    static inline int str_that_item_does_not_fit_ = 248;
    static inline int str_the_waters_of_the_fountain_renew_your_strength_ = 249;
    static inline int str_you_play_the_instrument_ = 250;
    static inline int str_you_put_the_instrument_down_ = 251;
    static inline int str_that_is_too_heavy_to_take_ = 252;
    static inline int str_there_is_no_space_to_drop_that_ = 253;
    static inline int str_you_need_more_space_to_fire_that_weapon_ = 254;
    static inline int str_there_is_not_enough_room_to_release_that_spell_ = 255;
    static inline int str_enters_the_abyss___ = 256;
    static inline int str_you_reenter_the_abyss___ = 257;
    static inline int str_there_is_no_place_to_put_that_ = 258;
    // The opening words for TextureDescription. The number depends on the game, so it has to be
    // read when the text is built.
    static inline int str_you_see_ = 260;
    static inline int str_the_spell_unlocks_the_lock_ = 270;
    static inline int str_the_spell_has_no_discernable_effect_ = 271;
    static inline int str_the_moonstone_is_not_available_ = 273;
    static inline int str_the_cauldron_is_empty_ = 274;
    static inline int str_gamename = 275;
    static inline int str_there_is_no_room_to_create_that_ = 277;
    static inline int str_a_rending_sound_fills_the_air_ = 278;
    // The highest GK1 number with a name. Other strings of block 1 are still reachable through
    // GetString by their plain number.
    static inline int str_you_cannot_save_or_restore_games_in_the_demo_version_ = 281;

private:
    // quality null: the plain form; else the form with a quality word after the article.
    std::string FormattedObjectName(int item_id, bool isQuant, bool isEnchanted, int link,
                                    const std::string* quality = nullptr) const;
};

} // namespace Hollowmark
