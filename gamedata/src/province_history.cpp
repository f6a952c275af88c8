// Province history statements as the panel reads them: into the record, as
// one line of text, as dated blocks. Blocks are rendered with an explicit
// stack because mod files nest deeply enough to exhaust a thread's stack.
#include "province_history.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/src/json_optional.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;
using gamefiles::ScriptValue;
using Fields = ProvinceHistoryFields;

// The field table: which statement key sets which field, and how its text
// is read. Every key of PROVINCE_HISTORY_KEYS has exactly one row.
struct TextRow {
    std::string_view key;
    // A pointer to member, so one lookup serves every row: the caller writes through
    // fields.*row->field, and a new text key needs a row here but no new branch.
    std::optional<std::string> Fields::*field;
};
constexpr TextRow kTextRows[] = {
    {"owner", &Fields::owner},
    {"controller", &Fields::controller},
    {"culture", &Fields::culture},
    {"religion", &Fields::religion},
    {"trade_goods", &Fields::trade_goods},
    {"tribal_owner", &Fields::tribal_owner},
    {"reformation_center", &Fields::reformation_center},
    {"capital", &Fields::capital},
    {"add_to_trade_company", &Fields::trade_company},
};

struct FloatRow {
    std::string_view key;
    std::optional<double> Fields::*field;
};
constexpr FloatRow kFloatRows[] = {
    {"base_tax", &Fields::base_tax},
    {"base_production", &Fields::base_production},
    {"base_manpower", &Fields::base_manpower},
    {"native_size", &Fields::native_size},
    {"native_ferocity", &Fields::native_ferocity},
    {"native_hostileness", &Fields::native_hostileness},
    {"unrest", &Fields::unrest},
    // Replaces the earlier value: the panel shows what the file states.
    {"add_local_autonomy", &Fields::local_autonomy},
};

struct WholeRow {
    std::string_view key;
    std::optional<std::int64_t> Fields::*field;
};
constexpr WholeRow kWholeRows[] = {
    {"center_of_trade", &Fields::center_of_trade},
    {"extra_cost", &Fields::extra_cost},
};

struct FlagRow {
    std::string_view key;
    std::optional<bool> Fields::*field;
};
constexpr FlagRow kFlagRows[] = {
    {"is_city", &Fields::is_city},
    {"hre", &Fields::hre},
    {"seat_in_parliament", &Fields::seat_in_parliament},
};

struct ListRow {
    std::string_view key;
    std::vector<std::string> Fields::*field;
    // True appends the text unless it is already listed, false erases it; add_core and remove_core
    // thus work on the same list.
    bool adds;
};
constexpr ListRow kListRows[] = {
    {"add_core", &Fields::cores, true},       {"remove_core", &Fields::cores, false},
    {"add_claim", &Fields::claims, true},     {"remove_claim", &Fields::claims, false},
    {"discovered_by", &Fields::discovered_by, true},
};

// Returns nullptr when no row has the key, which lets the caller try one table after another. The
// row lies in a constexpr table, so the pointer stays valid.
template <class Row, std::size_t N>
const Row* find_row(const Row (&rows)[N], std::string_view key) {
    for (const Row& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

// Optional fields go through put_optional, while the four lists are assigned directly and so are
// written even when empty.
void to_json(Json& j, const ProvinceHistoryFields& v) {
    j = Json::object();
    put_optional(j, "owner", v.owner);
    put_optional(j, "controller", v.controller);
    j["cores"] = v.cores;
    j["claims"] = v.claims;
    put_optional(j, "culture", v.culture);
    put_optional(j, "religion", v.religion);
    put_optional(j, "trade_goods", v.trade_goods);
    put_optional(j, "latent_trade_goods", v.latent_trade_goods);
    put_optional(j, "base_tax", v.base_tax);
    put_optional(j, "base_production", v.base_production);
    put_optional(j, "base_manpower", v.base_manpower);
    put_optional(j, "capital", v.capital);
    put_optional(j, "is_city", v.is_city);
    put_optional(j, "hre", v.hre);
    put_optional(j, "seat_in_parliament", v.seat_in_parliament);
    j["discovered_by"] = v.discovered_by;
    j["buildings"] = v.buildings;
    put_optional(j, "native_size", v.native_size);
    put_optional(j, "native_ferocity", v.native_ferocity);
    put_optional(j, "native_hostileness", v.native_hostileness);
    put_optional(j, "center_of_trade", v.center_of_trade);
    put_optional(j, "extra_cost", v.extra_cost);
    put_optional(j, "tribal_owner", v.tribal_owner);
    put_optional(j, "reformation_center", v.reformation_center);
    put_optional(j, "local_autonomy", v.local_autonomy);
    put_optional(j, "unrest", v.unrest);
    put_optional(j, "trade_company", v.trade_company);
}

bool is_province_history_key(std::string_view key) {
    // Building keys are not in the list, so this gives false for them although
    // parse_province_history_field accepts them.
    return std::find(PROVINCE_HISTORY_KEYS.begin(), PROVINCE_HISTORY_KEYS.end(), key) != PROVINCE_HISTORY_KEYS.end();
}

// Statements must be applied in history order, since a later one replaces a single value and the
// lists depend on what was added before. The key picks the rule: the tables are tried in turn, and
// a key found in none of them is taken as a building.
void parse_province_history_field(ProvinceHistoryFields& fields, std::string_view key, const ScriptValue& value) {
    // Handled before the tables because this is the one key whose block is read; the check for
    // blocks further down would drop it.
    if (key == "latent_trade_goods") {
        if (value.is_scalar()) {
            fields.latent_trade_goods = value.scalar;
            return;
        }
        // Cleared first, so a block without a key-less scalar leaves the field absent instead of
        // keeping the earlier value. Otherwise the first such item wins: { a = b coal gems } gives
        // "coal".
        fields.latent_trade_goods.reset();
        for (const ScriptEntry& item : value.block) {
            if (item.key || item.value.is_block) continue;
            fields.latent_trade_goods = item.value.scalar;
            break;
        }
        return;
    }
    // Every other rule reads a scalar; a block under a history key changes nothing.
    if (value.is_block) return;
    const auto& text = value.scalar;
    if (const TextRow* row = find_row(kTextRows, key)) {
        fields.*row->field = text;
    } else if (const FloatRow* row = find_row(kFloatRows, key)) {
        // Text that gives no number clears the field; the earlier value does not survive.
        fields.*row->field = parse_f64(text);
    } else if (const WholeRow* row = find_row(kWholeRows, key)) {
        // Read as a double first, so that a number written with a fraction still gives a whole
        // value.
        std::optional<double> number = parse_f64(text);
        fields.*row->field = number ? std::optional<std::int64_t>(truncate_to_i64(*number)) : std::nullopt;
    } else if (const FlagRow* row = find_row(kFlagRows, key)) {
        // Any text but "yes" or "no" makes the flag absent, which is not the same as false.
        fields.*row->field = parse_yes_no(text);
    } else if (const ListRow* row = find_row(kListRows, key)) {
        if (row->adds) add_unique_entry(fields.*row->field, text);
        else remove_matching_entries(fields.*row->field, text);
    } else if (text == "yes") {
        // With no table row, the key itself is the building name: temple = yes lists "temple", a
        // later temple = no takes it out, and any other text changes nothing.
        add_unique_entry(fields.buildings, key);
    } else if (text == "no") {
        remove_matching_entries(fields.buildings, key);
    }
}

std::optional<bool> parse_yes_no(std::string_view text) {
    // The match is exact, so "Yes" gives an absent value.
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

void add_unique_entry(std::vector<std::string>& list, std::string_view text) {
    // A repeated text keeps its first position, so the list stays in order of first addition.
    if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

void remove_matching_entries(std::vector<std::string>& list, std::string_view text) {
    // Erases every equal entry and keeps the order of the rest; a text that is not listed changes
    // nothing.
    std::erase(list, text);
}

void to_json(Json& j, const RawStatement& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
    j["is_block"] = v.is_block;
}

void to_json(Json& j, const DatedBlock& v) {
    j = Json::object();
    j["date"] = v.date;
    j["post_start"] = v.post_start;
    j["occurrence_index"] = v.occurrence_index;
    j["entries"] = v.entries;
}

// Walks the block depth first, each frame standing for one open brace. A block holding a = 1 and a
// nested block with b gives "{ a = 1 { b } }".
std::string script_value_to_text(const ScriptValue& value) {
    if (value.is_scalar()) return value.scalar;
    if (value.block.empty()) return "{ }";
    struct Frame {
        // Borrowed from the value being rendered, which must stay unchanged until the walk ends.
        const ScriptEntries* items;
        std::size_t next;
    };
    std::string out = "{";
    std::vector<Frame> stack{{&value.block, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        // All items of this block are written, so its brace is closed and the enclosing block
        // resumes at its own next item.
        if (top.next == top.items->size()) {
            out += " }";
            stack.pop_back();
            continue;
        }
        // The index moves on before a nested block is pushed; otherwise the parent would render
        // that same block again on its return, without end.
        const ScriptEntry& item = (*top.items)[top.next++];
        out += ' ';
        if (item.key) {
            out += *item.key;
            out += " = ";
        }
        if (item.value.is_scalar()) {
            out += item.value.scalar;
        } else if (item.value.block.empty()) {
            out += "{ }";
        } else {
            out += '{';
            // `top` is not used after this push, which may move the frames.
            stack.push_back({&item.value.block, 0});
        }
    }
    return out;
}

std::vector<DatedBlock> collect_dated_blocks(const ScriptEntries& entries, const gamefiles::GameDate& view_date) {
    std::vector<DatedBlock> blocks;
    // Per exact key text: two spellings of one date count apart.
    std::unordered_map<std::string, std::uint64_t> seen;
    for (const ScriptEntry& entry : entries) {
        // A date key with a scalar value is no dated block and is skipped.
        if (!entry.key || !entry.value.is_block) continue;
        std::optional<gamefiles::GameDate> date = gamefiles::parse_game_date(*entry.key);
        if (!date) continue;
        DatedBlock block;
        block.date = *entry.key;
        // Strictly later: a block dated exactly on the view date is not marked.
        block.post_start = *date > view_date;
        // The count starts at 0 and rises after use, so a second block with the same key text gets
        // 1. Blocks after the view date count too.
        block.occurrence_index = seen[*entry.key]++;
        block.entries.reserve(entry.value.block.size());
        // Items are kept as text in file order, uninterpreted; one without a key gets an empty
        // key.
        for (const ScriptEntry& item : entry.value.block)
            block.entries.push_back(
                RawStatement{item.key.value_or(""), script_value_to_text(item.value), item.value.is_block});
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace rk::gamedata
