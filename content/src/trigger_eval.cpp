#include "trigger_eval.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>

#include "core/src/ascii_case.hpp"
#include "core/src/json_text_writer.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamedata/src/numbers.hpp"

namespace rk::content {

using edits::NodeType;
using edits::ScriptNode;

std::string_view verdict_text(TriggerVerdict verdict) {
    switch (verdict) {
        case TriggerVerdict::Yes: return "yes";
        case TriggerVerdict::No: return "no";
        case TriggerVerdict::Unknown: break;
    }
    return "unknown";
}

void to_json(Json& j, TriggerVerdict verdict) { j = verdict_text(verdict); }

void write_json_text(const TriggerEvaluation& v, std::string& out) {
    core::JsonObjectWriter text;
    core::JsonRows verdicts = text.open_rows("verdicts");
    for (const CountryVerdict& tag : v.verdicts) {
        verdicts.begin_row();
        verdicts.field("tag", tag.tag);
        verdicts.field("verdict", verdict_text(tag.verdict));
        verdicts.end_row();
    }
    text.close_list();
    text.open_list("unevaluated");
    for (const std::string& tag : v.unevaluated) text.text_item(tag);
    text.close_list();
    out += std::move(text).finish().text;
}

TriggerVerdict invert(TriggerVerdict verdict) {
    if (verdict == TriggerVerdict::Yes) return TriggerVerdict::No;
    if (verdict == TriggerVerdict::No) return TriggerVerdict::Yes;
    return verdict;
}

namespace {

// Which verdicts a fold has seen; the folds read only that.
struct Tally {
    bool yes = false;
    bool no = false;
    bool unknown = false;
    void add(TriggerVerdict v) {
        if (v == TriggerVerdict::Yes) yes = true;
        else if (v == TriggerVerdict::No) no = true;
        else unknown = true;
    }
    TriggerVerdict all() const {
        return no ? TriggerVerdict::No : unknown ? TriggerVerdict::Unknown : TriggerVerdict::Yes;
    }
    TriggerVerdict any() const {
        return yes ? TriggerVerdict::Yes : unknown ? TriggerVerdict::Unknown : TriggerVerdict::No;
    }
    TriggerVerdict none() const {
        return yes ? TriggerVerdict::No : unknown ? TriggerVerdict::Unknown : TriggerVerdict::Yes;
    }
    TriggerVerdict not_all() const { return invert(all()); }
};

// The groups that fold their children, alike in both scopes.
struct LogicalKind {
    TriggerVerdict (Tally::*fold)() const;
    // The text line of a custom tooltip block is no condition.
    bool skip_tooltip = false;
    TriggerVerdict fold_of(const Tally& t) const { return (t.*fold)(); }
};

std::optional<LogicalKind> logical_kind(std::string_view kind) {
    if (kind == "and" || kind == "limit" || kind == "hidden") return LogicalKind{&Tally::all};
    if (kind == "or") return LogicalKind{&Tally::any};
    if (kind == "not" || kind == "nor") return LogicalKind{&Tally::none};
    if (kind == "nand") return LogicalKind{&Tally::not_all};
    if (kind == "tooltip") return LogicalKind{&Tally::all, true};
    return std::nullopt;
}

Tally tally_of(const std::vector<TriggerVerdict>& operands) {
    Tally t;
    for (TriggerVerdict v : operands) t.add(v);
    return t;
}

}  // namespace

TriggerVerdict fold_and(const std::vector<TriggerVerdict>& operands) { return tally_of(operands).all(); }
TriggerVerdict fold_or(const std::vector<TriggerVerdict>& operands) { return tally_of(operands).any(); }
TriggerVerdict fold_nor(const std::vector<TriggerVerdict>& operands) { return tally_of(operands).none(); }
TriggerVerdict fold_nand(const std::vector<TriggerVerdict>& operands) { return tally_of(operands).not_all(); }

namespace {

// On either side of an active war.
bool in_a_war(const std::vector<EvalWar>& wars, const std::string& tag) {
    return std::any_of(wars.begin(), wars.end(), [&](const EvalWar& war) {
        return war.attackers.contains(tag) || war.defenders.contains(tag);
    });
}

}  // namespace

bool at_war_with(const std::vector<EvalWar>& wars, std::string_view tag, std::string_view other) {
    const std::string a(tag);
    const std::string b(other);
    for (const EvalWar& war : wars) {
        if ((war.attackers.contains(a) && war.defenders.contains(b)) ||
            (war.attackers.contains(b) && war.defenders.contains(a))) {
            return true;
        }
    }
    return false;
}

namespace {

bool is_tag_key(std::string_view key) {
    if (key.size() != 3) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::string_view key_of(const ScriptNode& node) { return node.key ? std::string_view(*node.key) : std::string_view(); }

std::string_view value_text(const ScriptNode& node) {
    return node.value ? gamefiles::trim_unicode_space(node.value->text) : std::string_view();
}

// A key's ASCII lower case, on the stack when it is short (as keys are), so
// judging a node allocates nothing.
class FoldedKey {
public:
    explicit FoldedKey(std::string_view key) {
        if (key.size() <= buffer_.size()) {
            std::transform(key.begin(), key.end(), buffer_.begin(), core::ascii_lower);
            view_ = std::string_view(buffer_.data(), key.size());
        } else {
            long_ = core::to_ascii_lower(key);
            view_ = long_;
        }
    }
    FoldedKey(const FoldedKey&) = delete;
    FoldedKey& operator=(const FoldedKey&) = delete;
    std::string_view view() const { return view_; }

private:
    std::array<char, 64> buffer_;
    std::string long_;
    std::string_view view_;
};

// The text is this word, in any ASCII case.
bool is_word(std::string_view text, std::string_view word) { return core::equals_ignore_ascii_case(text, word); }
bool is_no(std::string_view value) { return is_word(value, "no"); }
bool is_yes(std::string_view value) { return is_word(value, "yes"); }

// A table of lower-case keys, its rows found by a key's length and first
// byte and then compared: every leaf of every country's walk is looked up, and
// this costs less than hashing the whole key.
template <class Row>
class KeyTable {
public:
    KeyTable(std::initializer_list<std::pair<std::string_view, Row>> rows) {
        for (const auto& row : rows) {
            if (row.first.empty() || row.first.size() > kLongest) throw std::logic_error("key table row too long");
            buckets_[bucket(row.first)].push_back(row);
        }
    }

    const Row* find(std::string_view folded) const {
        if (folded.empty() || folded.size() > kLongest) return nullptr;
        for (const auto& [key, row] : buckets_[bucket(folded)]) {
            if (key == folded) return &row;
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kLongest = 24;
    static std::size_t bucket(std::string_view key) { return key.size() * 32 + (static_cast<unsigned char>(key[0]) & 31); }
    std::array<std::vector<std::pair<std::string_view, Row>>, (kLongest + 1) * 32> buckets_;
};

enum class CountryLeaf : std::uint8_t {
    Tag, Exists, Always, Owns, OwnsCore, Capital, Culture, Religion, Government, TechnologyGroup, Dynasty,
    CultureGroup, ReligionGroup, IsSubject, IsSubjectOf, OverlordOf, IsAtWar, WarWith, IsEmperor, IsPartOfHre,
    IsYear, NumOfCities, TotalDevelopment, HasDlc, MapSetup, Flag,
};

const KeyTable<CountryLeaf>& country_leaves() {
    static const KeyTable<CountryLeaf> table = {
        {"tag", CountryLeaf::Tag},
        {"was_tag", CountryLeaf::Tag},
        {"exists", CountryLeaf::Exists},
        {"always", CountryLeaf::Always},
        {"owns", CountryLeaf::Owns},
        {"controls", CountryLeaf::Owns},
        {"owns_core_province", CountryLeaf::OwnsCore},
        {"capital", CountryLeaf::Capital},
        {"culture", CountryLeaf::Culture},
        {"primary_culture", CountryLeaf::Culture},
        {"religion", CountryLeaf::Religion},
        {"government", CountryLeaf::Government},
        {"technology_group", CountryLeaf::TechnologyGroup},
        {"dynasty", CountryLeaf::Dynasty},
        {"culture_group", CountryLeaf::CultureGroup},
        {"religion_group", CountryLeaf::ReligionGroup},
        {"is_subject", CountryLeaf::IsSubject},
        {"is_subject_of", CountryLeaf::IsSubjectOf},
        {"overlord_of", CountryLeaf::OverlordOf},
        {"is_at_war", CountryLeaf::IsAtWar},
        {"war_with", CountryLeaf::WarWith},
        {"is_emperor", CountryLeaf::IsEmperor},
        {"is_part_of_hre", CountryLeaf::IsPartOfHre},
        {"is_year", CountryLeaf::IsYear},
        {"num_of_cities", CountryLeaf::NumOfCities},
        {"total_development", CountryLeaf::TotalDevelopment},
        {"has_dlc", CountryLeaf::HasDlc},
        {"map_setup", CountryLeaf::MapSetup},
        {"has_country_flag", CountryLeaf::Flag},
        {"has_ruler_flag", CountryLeaf::Flag},
        {"has_global_flag", CountryLeaf::Flag},
        {"has_province_flag", CountryLeaf::Flag},
    };
    return table;
}

enum class ProvinceLeaf : std::uint8_t { Area, Region, Superregion, Continent, Owner, IsCapital, ProvinceId };

const KeyTable<ProvinceLeaf>& province_leaves() {
    static const KeyTable<ProvinceLeaf> table = {
        {"area", ProvinceLeaf::Area},           {"region", ProvinceLeaf::Region},
        {"superregion", ProvinceLeaf::Superregion}, {"continent", ProvinceLeaf::Continent},
        {"owned_by", ProvinceLeaf::Owner},      {"owner", ProvinceLeaf::Owner},
        {"is_capital", ProvinceLeaf::IsCapital}, {"province_id", ProvinceLeaf::ProvinceId},
    };
    return table;
}

TriggerVerdict yes_if(bool condition) { return condition ? TriggerVerdict::Yes : TriggerVerdict::No; }

template <class Map, class Key>
bool maps_to(const Map& map, const Key& key, std::string_view value) {
    auto it = map.find(key);
    return it != map.end() && it->second == value;
}

bool equals(const std::optional<std::string>& field, std::string_view value) { return field && *field == value; }

struct MemoKey {
    const void* body;
    const EvalCountry* country;
    std::uint32_t depth;
    friend bool operator==(const MemoKey&, const MemoKey&) = default;
};

struct Memo {
    TriggerVerdict verdict;
    std::uint32_t level;  // of the call that judged it
    std::uint32_t reach;  // how far below that level its walk went
};

// The scripted triggers one call has judged: open addressing in one array, so
// that looking up and storing a verdict, done for every call of a scripted
// trigger in every country, allocates nothing once the array has grown. A
// slot holds a verdict of the current round only, so emptying the table for
// the next call touches no slot.
class MemoTable {
public:
    const Memo* find(const MemoKey& key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.round != round_) return nullptr;
            if (slot.key == key) return &slot.memo;
        }
    }

    // Stores the verdict, replacing one kept for the same key.
    void put(const MemoKey& key, const Memo& memo) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (slot.round != round_) {
                slot = Slot{key, memo, round_};
                ++used_;
                return;
            }
            if (slot.key == key) {
                slot.memo = memo;
                return;
            }
        }
    }

    void clear() {
        used_ = 0;
        if (++round_ != 0) return;
        for (Slot& slot : slots_) slot.round = 0;
        round_ = 1;
    }

    std::size_t capacity() const { return slots_.size(); }

private:
    struct Slot {
        MemoKey key{};
        Memo memo{};
        std::uint32_t round = 0;
    };

    std::size_t mask() const { return slots_.size() - 1; }

    // A walk looks up the verdicts of its own country over and over: the
    // country picks a window of neighbouring slots, the trigger and depth a
    // slot in it, so those lookups stay within a few cache lines.
    std::size_t home(const MemoKey& key) const {
        constexpr std::size_t kWindow = 64;
        std::uint64_t c = reinterpret_cast<std::uintptr_t>(key.country) * 0xc2b2ae3d27d4eb4full;
        std::uint64_t b = reinterpret_cast<std::uintptr_t>(key.body) * 0x9e3779b97f4a7c15ull;
        b ^= key.depth * 0x165667b19e3779f9ull;
        const std::size_t window = static_cast<std::size_t>(c ^ (c >> 29)) & ~(kWindow - 1);
        const std::size_t slot = static_cast<std::size_t>(b ^ (b >> 29)) & (kWindow - 1);
        return (window | slot) & mask();
    }

    void grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 256 : 2 * slots_.size()));
        const std::uint32_t round = std::exchange(round_, 1);
        used_ = 0;
        for (const Slot& slot : old) {
            if (slot.round == round) put(slot.key, slot.memo);
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::uint32_t round_ = 1;
};

// The tables of finished calls, kept per thread so that the next call reuses
// their storage; one grown past a few megabytes is let go.
std::vector<MemoTable>& spare_memo_tables() {
    thread_local std::vector<MemoTable> spare;
    return spare;
}

MemoTable take_memo_table() {
    std::vector<MemoTable>& spare = spare_memo_tables();
    if (spare.empty()) return MemoTable();
    MemoTable table = std::move(spare.back());
    spare.pop_back();
    table.clear();
    return table;
}

void give_back_memo_table(MemoTable&& table) {
    constexpr std::size_t kLargestKept = std::size_t{1} << 17;
    if (table.capacity() <= kLargestKept) spare_memo_tables().push_back(std::move(table));
}

// A quantifier over owned provinces that the judge decides: its conditions
// are all leaves on a province's culture, religion or trade goods.
bool is_simple_quantifier(const ScriptNode& node) {
    return !node.children.empty() && std::all_of(node.children.begin(), node.children.end(), [](const ScriptNode& child) {
        return child.node_type == NodeType::Leaf && child.key &&
               (*child.key == "culture" || *child.key == "trade_goods" || *child.key == "religion");
    });
}

// The conditions of a simple quantifier, read once for all the provinces it
// goes over: a province fact and the value it must have; a condition
// without a value fails.
class ProvinceConditions {
public:
    void read(const ScriptNode& quantifier, const EvalWorld& world) {
        conditions_.clear();
        for (const ScriptNode& child : quantifier.children) {
            const std::string& key = *child.key;
            const auto& facts = key == "culture"       ? world.province_cultures
                                : key == "religion"    ? world.province_religions
                                                       : world.province_trade_goods;
            std::optional<std::string_view> want;
            if (child.value) want = child.value->text;
            conditions_.push_back({&facts, want});
        }
    }

    bool pass(std::uint32_t province) const {
        for (const Condition& condition : conditions_) {
            if (!condition.want || !maps_to(*condition.facts, province, *condition.want)) return false;
        }
        return true;
    }

private:
    struct Condition {
        const std::unordered_map<std::uint32_t, std::string>* facts;
        std::optional<std::string_view> want;
    };
    std::vector<Condition> conditions_;
};

// One call's walk: the world, the keys it could not judge, and the verdicts
// of scripted triggers already judged.
class Judge {
public:
    Judge(const EvalWorld& world, UnevaluatedKeys& unevaluated) : world_(world), unevaluated_(unevaluated) {}
    Judge(const Judge&) = delete;
    Judge& operator=(const Judge&) = delete;
    ~Judge() { give_back_memo_table(std::move(memo_)); }

    TriggerVerdict country_node(const ScriptNode& node, const EvalCountry& country, std::uint32_t depth,
                                std::uint32_t level) {
        if (too_deep(level)) return TriggerVerdict::Unknown;
        if (node.node_type != NodeType::Group) return country_leaf(node, country, depth, level);
        const std::string& kind = node.group_kind;
        if (auto logic = logical_kind(kind)) {
            return logic->fold_of(country_children(node, country, depth, level, logic->skip_tooltip));
        }
        if (kind == "scope") return country_scope(node, country, depth, level);
        if (kind == "quantifier") return quantifier(node, country);
        return record_group(node);
    }

    TriggerVerdict province_node(const ScriptNode& node, std::uint32_t province, const EvalCountry& country,
                                 std::uint32_t depth, std::uint32_t level) {
        if (too_deep(level)) return TriggerVerdict::Unknown;
        if (node.node_type != NodeType::Group) return province_leaf(node, province, country);
        const std::string& kind = node.group_kind;
        if (auto logic = logical_kind(kind)) {
            return logic->fold_of(province_children(node, province, country, depth, level, logic->skip_tooltip));
        }
        if (kind == "scope") return province_scope(node, province, country, depth, level);
        return record_group(node);
    }

private:
    TriggerVerdict record(std::string_view key) {
        if (auto it = unevaluated_.find(key); it == unevaluated_.end()) unevaluated_.emplace(key);
        return TriggerVerdict::Unknown;
    }

    TriggerVerdict record_group(const ScriptNode& node) {
        if (node.key) return record(*node.key);
        return record("<" + node.group_kind + ">");
    }

    bool too_deep(std::uint32_t level) {
        deepest_ = std::max(deepest_, level);
        if (level <= kMaxEvalLevel) return false;
        record("<too deep>");
        return true;
    }

    static bool skipped(const ScriptNode& child, bool skip_tooltip) {
        return skip_tooltip && child.key && *child.key == "tooltip";
    }

    Tally country_children(const ScriptNode& node, const EvalCountry& country, std::uint32_t depth,
                           std::uint32_t level, bool skip_tooltip = false) {
        Tally t;
        for (const ScriptNode& child : node.children) {
            if (!skipped(child, skip_tooltip)) t.add(country_node(child, country, depth, level + 1));
        }
        return t;
    }

    Tally province_children(const ScriptNode& node, std::uint32_t province, const EvalCountry& country,
                            std::uint32_t depth, std::uint32_t level, bool skip_tooltip = false) {
        Tally t;
        for (const ScriptNode& child : node.children) {
            if (!skipped(child, skip_tooltip)) t.add(province_node(child, province, country, depth, level + 1));
        }
        return t;
    }

    TriggerVerdict country_scope(const ScriptNode& node, const EvalCountry& country, std::uint32_t depth,
                                 std::uint32_t level) {
        const std::string_view key = key_of(node);
        if (is_word(key, "capital_scope")) {
            if (!country.capital) return record("capital_scope");
            return province_children(node, *country.capital, country, depth, level).all();
        }
        if (is_word(key, "root") || is_word(key, "this")) return country_children(node, country, depth, level).all();
        if (is_tag_key(key)) {
            auto it = world_.countries.find(std::string(key));
            if (it == world_.countries.end()) return record(key);
            return country_children(node, it->second, depth, level).all();
        }
        return record(key);
    }

    TriggerVerdict province_scope(const ScriptNode& node, std::uint32_t province, const EvalCountry& country,
                                  std::uint32_t depth, std::uint32_t level) {
        const std::string_view key = key_of(node);
        if (is_word(key, "root")) return country_children(node, country, depth, level).all();
        if (is_word(key, "this")) return province_children(node, province, country, depth, level).all();
        if (is_tag_key(key)) {
            auto it = world_.countries.find(std::string(key));
            if (it == world_.countries.end()) return record(key);
            return country_children(node, it->second, depth, level).all();
        }
        if (is_word(key, "owner") || is_word(key, "controller")) {
            auto owner = world_.province_owners.find(province);
            if (owner == world_.province_owners.end()) return record(key);
            auto it = world_.countries.find(owner->second);
            if (it == world_.countries.end()) return record(key);
            return country_children(node, it->second, depth, level).all();
        }
        return record(key);
    }

    TriggerVerdict quantifier(const ScriptNode& node, const EvalCountry& country) {
        const FoldedKey lower(key_of(node));
        const bool any = lower.view() == "any_owned_province";
        if (!any && lower.view() != "all_owned_province") return record(key_of(node));
        if (!is_simple_quantifier(node)) return record(lower.view());
        conditions_.read(node, world_);
        if (any) {
            for (std::uint32_t id : country.owned_provinces) {
                if (conditions_.pass(id)) return TriggerVerdict::Yes;
            }
            return TriggerVerdict::No;
        }
        if (country.owned_provinces.empty()) return TriggerVerdict::No;
        for (std::uint32_t id : country.owned_provinces) {
            if (!conditions_.pass(id)) return TriggerVerdict::No;
        }
        return TriggerVerdict::Yes;
    }

    TriggerVerdict country_leaf(const ScriptNode& node, const EvalCountry& country, std::uint32_t depth,
                                std::uint32_t level) {
        if (!node.value) return TriggerVerdict::Unknown;
        const std::string_view value = value_text(node);
        const bool no_valued = is_no(value);
        const FoldedKey lower(key_of(node));
        TriggerVerdict verdict;
        if (const CountryLeaf* row = country_leaves().find(lower.view())) {
            verdict = table_leaf(*row, node, value, no_valued, country);
        } else {
            verdict = scripted_call(node, value, no_valued, country, depth, level);
        }
        return no_valued ? invert(verdict) : verdict;
    }

    TriggerVerdict table_leaf(CountryLeaf leaf, const ScriptNode& node, std::string_view value, bool no_valued,
                              const EvalCountry& country) {
        const std::string_view key = key_of(node);
        auto province = [&] { return gamedata::parse_u32(value); };
        auto at_least = [&](double have) {
            auto number = gamedata::parse_f64(value);
            if (!number) return record(key);
            return yes_if(have >= *number);
        };
        switch (leaf) {
            case CountryLeaf::Tag: return yes_if(country.tag == value);
            case CountryLeaf::Exists: {
                if (no_valued || is_yes(value)) return yes_if(!country.owned_provinces.empty());
                auto it = world_.countries.find(std::string(value));
                return yes_if(it != world_.countries.end() && !it->second.owned_provinces.empty());
            }
            case CountryLeaf::Always: return TriggerVerdict::Yes;
            case CountryLeaf::Owns: {
                auto id = province();
                if (!id) return record(key);
                return yes_if(country.owned_provinces.contains(*id));
            }
            case CountryLeaf::OwnsCore: {
                auto id = province();
                if (!id) return record(key);
                return yes_if(country.owned_provinces.contains(*id) && country.cores.contains(*id));
            }
            case CountryLeaf::Capital: {
                auto id = province();
                if (!id) return record(key);
                return yes_if(country.capital == id);
            }
            case CountryLeaf::Culture: return yes_if(equals(country.primary_culture, value));
            case CountryLeaf::Religion: return yes_if(equals(country.religion, value));
            case CountryLeaf::Government: return yes_if(equals(country.government, value));
            case CountryLeaf::TechnologyGroup: return yes_if(equals(country.technology_group, value));
            case CountryLeaf::Dynasty: return yes_if(equals(country.ruler_dynasty, value));
            case CountryLeaf::CultureGroup: {
                if (!country.primary_culture) return TriggerVerdict::No;
                auto it = world_.culture_groups.find(*country.primary_culture);
                if (it == world_.culture_groups.end()) return record(key);
                return yes_if(it->second == value);
            }
            case CountryLeaf::ReligionGroup: {
                if (!country.religion) return TriggerVerdict::No;
                auto it = world_.religion_groups.find(*country.religion);
                if (it == world_.religion_groups.end()) return record(key);
                return yes_if(it->second == value);
            }
            case CountryLeaf::IsSubject: return yes_if(country.overlord.has_value());
            case CountryLeaf::IsSubjectOf: return yes_if(equals(country.overlord, value));
            case CountryLeaf::OverlordOf: return yes_if(maps_to(world_.overlords, std::string(value), country.tag));
            case CountryLeaf::IsAtWar: return yes_if(in_a_war(world_.active_wars, country.tag));
            case CountryLeaf::WarWith: return yes_if(at_war_with(world_.active_wars, country.tag, value));
            case CountryLeaf::IsEmperor: return yes_if(country.is_emperor);
            case CountryLeaf::IsPartOfHre: return yes_if(country.capital_in_hre);
            case CountryLeaf::IsYear: return at_least(static_cast<double>(world_.year));
            case CountryLeaf::NumOfCities: return at_least(static_cast<double>(country.num_of_cities));
            case CountryLeaf::TotalDevelopment: return at_least(static_cast<double>(country.total_development));
            case CountryLeaf::HasDlc: return yes_if(world_.dlc_names.contains(std::string(value)));
            case CountryLeaf::MapSetup: return yes_if(!core::equals_ignore_ascii_case(value, "map_setup_random"));
            case CountryLeaf::Flag: return TriggerVerdict::No;
        }
        return TriggerVerdict::Unknown;
    }

    // A call of a scripted trigger by name, before the "no" inversion.
    TriggerVerdict scripted_call(const ScriptNode& node, std::string_view value, bool no_valued,
                                 const EvalCountry& country, std::uint32_t depth, std::uint32_t level) {
        const std::string_view key = key_of(node);
        const ScriptedTriggerTable& table = *world_.scripted_triggers;
        auto body = node.key ? table.find(*node.key) : table.end();
        if (body == table.end() || !(no_valued || is_yes(value)) || depth > kMaxScriptedDepth) return record(key);
        const MemoKey memo_key{&body->second, &country, depth};
        if (const Memo* hit = memo_.find(memo_key)) {
            const Memo& m = *hit;
            // A verdict stands at another level while the walk below it
            // stays within the level bound there as it did before.
            if (m.level == level || (m.level + m.reach <= kMaxEvalLevel && level + m.reach <= kMaxEvalLevel)) {
                deepest_ = std::max(deepest_, level + m.reach);
                return m.verdict;
            }
        }
        const std::uint32_t outer_deepest = deepest_;
        deepest_ = level;
        Tally t;
        for (const ScriptNode& child : body->second) t.add(country_node(child, country, depth + 1, level + 1));
        const TriggerVerdict verdict = t.all();
        memo_.put(memo_key, Memo{verdict, level, deepest_ - level});
        deepest_ = std::max(outer_deepest, deepest_);
        return verdict;
    }

    TriggerVerdict province_leaf(const ScriptNode& node, std::uint32_t province, const EvalCountry& country) {
        if (!node.value) return TriggerVerdict::Unknown;
        const std::string_view key = key_of(node);
        const std::string_view value = value_text(node);
        const FoldedKey lower(key);
        const ProvinceLeaf* row = province_leaves().find(lower.view());
        if (!row) return record(key);
        switch (*row) {
            case ProvinceLeaf::Area: return yes_if(maps_to(world_.province_areas, province, value));
            case ProvinceLeaf::Region: return yes_if(maps_to(world_.province_regions, province, value));
            case ProvinceLeaf::Superregion: return yes_if(maps_to(world_.province_superregions, province, value));
            case ProvinceLeaf::Continent: {
                auto it = world_.continents.find(std::string(value));
                return yes_if(it != world_.continents.end() && it->second.contains(province));
            }
            case ProvinceLeaf::Owner: {
                const bool here = is_word(value, "root") || is_word(value, "this");
                const std::string_view want = here ? std::string_view(country.tag) : value;
                return yes_if(maps_to(world_.province_owners, province, want));
            }
            case ProvinceLeaf::IsCapital: {
                const bool here = country.capital == province;
                return yes_if(is_no(value) ? !here : here);
            }
            case ProvinceLeaf::ProvinceId: {
                auto id = gamedata::parse_u32(value);
                if (!id) return record(key);
                return yes_if(*id == province);
            }
        }
        return TriggerVerdict::Unknown;
    }

    const EvalWorld& world_;
    UnevaluatedKeys& unevaluated_;
    ProvinceConditions conditions_;
    MemoTable memo_ = take_memo_table();
    std::uint32_t deepest_ = 0;
};

std::vector<std::string> sorted_keys(UnevaluatedKeys&& keys) {
    return std::vector<std::string>(std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
}

TriggerVerdict judge_block(Judge& judge, const std::vector<ScriptNode>& nodes, const EvalCountry& country) {
    Tally t;
    for (const ScriptNode& node : nodes) t.add(judge.country_node(node, country, 0, 0));
    return t.all();
}

}  // namespace

edits::ScriptNode unbuilt_block(std::string_view block_text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t pos = 0;
    while (auto token = edits::next_span_token(block_text, pos)) {
        if (token->kind == edits::SpanTokenKind::OpenBrace) deepest = std::max(deepest, ++depth);
        else if (token->kind == edits::SpanTokenKind::CloseBrace && depth > 0) --depth;
    }
    // A keyless group of a kind the evaluator does not know records
    // "<kind>".
    ScriptNode node;
    node.node_type = NodeType::Group;
    node.group_kind = deepest > kMaxEvalLevel ? "too deep" : "too large";
    return node;
}

std::vector<const EvalCountry*> existing_countries(const EvalWorld& world) {
    std::vector<const EvalCountry*> existing;
    for (const auto& [tag, country] : world.countries) {
        if (!country.owned_provinces.empty()) existing.push_back(&country);
    }
    std::sort(existing.begin(), existing.end(), [](const EvalCountry* a, const EvalCountry* b) { return a->tag < b->tag; });
    return existing;
}

TriggerEvaluation evaluate_for_all_countries(const std::vector<ScriptNode>& nodes, const EvalWorld& world) {
    return evaluate_for_countries(nodes, world, existing_countries(world));
}

TriggerEvaluation evaluate_for_countries(const std::vector<ScriptNode>& nodes, const EvalWorld& world,
                                         const std::vector<const EvalCountry*>& existing) {
    UnevaluatedKeys unevaluated;
    Judge judge(world, unevaluated);
    TriggerEvaluation result;
    result.verdicts.reserve(existing.size());
    for (const EvalCountry* country : existing) {
        result.verdicts.push_back({country->tag, judge_block(judge, nodes, *country)});
    }
    result.unevaluated = sorted_keys(std::move(unevaluated));
    return result;
}

CountryIndex::CountryIndex(const EvalWorld& world) : world_(world), countries_(existing_countries(world)) {
    auto put = [](ByText& map, const std::optional<std::string>& field, std::uint32_t at) {
        if (field) map[*field].push_back(at);
    };
    for (std::uint32_t at = 0; at < countries_.size(); ++at) {
        const EvalCountry& c = *countries_[at];
        by_tag_.emplace(c.tag, at);
        put(by_culture_, c.primary_culture, at);
        put(by_religion_, c.religion, at);
        put(by_government_, c.government, at);
        put(by_technology_group_, c.technology_group, at);
        put(by_dynasty_, c.ruler_dynasty, at);
        put(by_overlord_, c.overlord, at);
        if (c.primary_culture) {
            auto group = world.culture_groups.find(*c.primary_culture);
            if (group == world.culture_groups.end()) culture_in_no_group_.push_back(at);
            else by_culture_group_[group->second].push_back(at);
        }
        if (c.religion) {
            auto group = world.religion_groups.find(*c.religion);
            if (group == world.religion_groups.end()) religion_in_no_group_.push_back(at);
            else by_religion_group_[group->second].push_back(at);
        }
        if (c.capital) by_capital_[*c.capital].push_back(at);
        else without_capital_.push_back(at);
        for (std::uint32_t id : c.owned_provinces) by_owned_province_[id].push_back(at);
        if (c.overlord) subjects_.push_back(at);
        if (c.is_emperor) emperors_.push_back(at);
        if (c.capital_in_hre) in_hre_.push_back(at);
        if (in_a_war(world.active_wars, c.tag)) at_war_.push_back(at);
    }
    by_cities_.resize(countries_.size());
    for (std::uint32_t at = 0; at < countries_.size(); ++at) by_cities_[at] = at;
    by_development_ = by_cities_;
    std::stable_sort(by_cities_.begin(), by_cities_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return countries_[a]->num_of_cities < countries_[b]->num_of_cities;
    });
    std::stable_sort(by_development_.begin(), by_development_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return countries_[a]->total_development < countries_[b]->total_development;
    });
}

// The countries one block can tell apart. Every other country takes the
// same verdict and records the same keys: each leaf below answers "no"
// without recording for all of them alike (a tag that is not theirs, a
// culture they lack) or does not look at the country at all. The walk
// follows the judge's: the same leaf table, the same scripted lookup, the
// same level bound.
class CountrySplit {
public:
    explicit CountrySplit(const CountryIndex& index) : index_(index) {}

    // False when the node tests what the index does not hold.
    bool add(const ScriptNode& node, std::uint32_t depth, std::uint32_t level) {
        if (level > kMaxEvalLevel) return true;
        if (node.node_type != NodeType::Group) return leaf(node, depth, level);
        const std::string& kind = node.group_kind;
        if (auto logic = logical_kind(kind)) return children(node, depth, level, logic->skip_tooltip);
        if (kind == "scope") {
            const std::string_view key = key_of(node);
            if (is_word(key, "capital_scope")) {
                // Recorded for a country without a capital.
                all(index_.without_capital_);
                return province_children(node, depth, level, false);
            }
            if (is_word(key, "root") || is_word(key, "this")) return children(node, depth, level, false);
            // Another country's scope, or a scope not judged: the same for
            // every country.
            return true;
        }
        if (kind == "quantifier") {
            // A simple quantifier over owned provinces holds, or for all of
            // them fails, only in a country owning a province that passes;
            // any other is recorded alike.
            const FoldedKey lower(key_of(node));
            if (lower.view() != "any_owned_province" && lower.view() != "all_owned_province") return true;
            if (!is_simple_quantifier(node)) return true;
            ProvinceConditions conditions;
            conditions.read(node, index_.world_);
            CountryIndex::Positions passing;
            for (const auto& [province, owners] : index_.by_owned_province_) {
                if (conditions.pass(province)) passing.insert(passing.end(), owners.begin(), owners.end());
            }
            // "Any" holds exactly there; "all" fails alike everywhere else.
            if (lower.view() == "any_owned_province") two_sided(std::move(passing));
            else all(passing);
            return true;
        }
        return true;
    }

    // The positions added, ascending, each once.
    CountryIndex::Positions take() && {
        std::sort(told_apart_.begin(), told_apart_.end());
        told_apart_.erase(std::unique(told_apart_.begin(), told_apart_.end()), told_apart_.end());
        return std::move(told_apart_);
    }

private:
    bool children(const ScriptNode& node, std::uint32_t depth, std::uint32_t level, bool skip_tooltip) {
        for (const ScriptNode& child : node.children) {
            if (skip_tooltip && child.key && *child.key == "tooltip") continue;
            if (!add(child, depth, level + 1)) return false;
        }
        return true;
    }

    void all(const CountryIndex::Positions& positions) {
        told_apart_.insert(told_apart_.end(), positions.begin(), positions.end());
    }
    // Where the leaf holds by the map's value; it fails alike elsewhere.
    void by(const CountryIndex::ByText& map, std::string_view value) {
        if (auto it = map.find(value); it != map.end()) two_sided(it->second);
    }
    // Where the map's value is the group the leaf holds; it fails alike in
    // the other groups and is recorded alike in no group: either the
    // holding side is told apart with those in no group, or all but it.
    void in_group(const CountryIndex::ByText& map, const CountryIndex::Positions& in_no_group,
                  std::string_view value) {
        auto it = map.find(value);
        if (it == map.end() || two_sided(it->second)) all(in_no_group);
    }
    void tag(std::string_view value) {
        if (auto it = index_.by_tag_.find(value); it != index_.by_tag_.end()) told_apart_.push_back(it->second);
    }

    // The countries of `sorted` (ascending by have) whose have is at least
    // the number, as at_least judges them; a value that is no number is
    // recorded alike for every country.
    template <class Have>
    void at_least(const CountryIndex::Positions& sorted, std::string_view value, Have&& have) {
        const auto number = gamedata::parse_f64(value);
        if (!number) return;
        CountryIndex::Positions holds;
        for (auto it = sorted.rbegin(); it != sorted.rend() && have(*index_.countries_[*it]) >= *number; ++it) {
            holds.push_back(*it);
        }
        two_sided(std::move(holds));
    }

    // A leaf that holds for these countries and fails alike for all the
    // others: the smaller side is told apart, so that a test most countries
    // pass leaves the few that fail it. True when that is the holding side.
    bool two_sided(CountryIndex::Positions holds) {
        const std::size_t count = index_.countries_.size();
        std::sort(holds.begin(), holds.end());
        holds.erase(std::unique(holds.begin(), holds.end()), holds.end());
        if (holds.size() * 2 <= count) {
            all(holds);
            return true;
        }
        auto next = holds.begin();
        for (std::uint32_t at = 0; at < count; ++at) {
            if (next != holds.end() && *next == at) ++next;
            else told_apart_.push_back(at);
        }
        return false;
    }

    // A node in the scope of each country's capital.
    bool province_add(const ScriptNode& node, std::uint32_t depth, std::uint32_t level) {
        if (level > kMaxEvalLevel) return true;
        if (node.node_type != NodeType::Group) return capital_leaf(node);
        const std::string& kind = node.group_kind;
        if (auto logic = logical_kind(kind)) return province_children(node, depth, level, logic->skip_tooltip);
        if (kind != "scope") return true;
        const std::string_view key = key_of(node);
        if (is_word(key, "root")) return children(node, depth, level, false);
        if (is_word(key, "this")) return province_children(node, depth, level, false);
        if (is_tag_key(key)) return true;
        return !(is_word(key, "owner") || is_word(key, "controller"));
    }

    bool province_children(const ScriptNode& node, std::uint32_t depth, std::uint32_t level, bool skip_tooltip) {
        for (const ScriptNode& child : node.children) {
            if (skip_tooltip && child.key && *child.key == "tooltip") continue;
            if (!province_add(child, depth, level + 1)) return false;
        }
        return true;
    }

    // A province leaf judged at each country's capital: it holds there or
    // is "no", or is recorded (an unknown key, a province id that is no
    // number) alike everywhere.
    bool capital_leaf(const ScriptNode& node) {
        if (!node.value) return true;
        const std::string_view value = value_text(node);
        const FoldedKey lower(key_of(node));
        const ProvinceLeaf* row = province_leaves().find(lower.view());
        if (!row || *row == ProvinceLeaf::IsCapital) return true;
        const EvalWorld& world = index_.world_;
        const std::optional<std::uint32_t> id = gamedata::parse_u32(value);
        if (*row == ProvinceLeaf::ProvinceId && !id) return true;
        const bool here = is_word(value, "root") || is_word(value, "this");
        // The countries without a capital are told apart by the scope.
        CountryIndex::Positions holding;
        for (const auto& [province, positions] : index_.by_capital_) {
            for (std::uint32_t at : positions) {
                bool holds = false;
                switch (*row) {
                    case ProvinceLeaf::Area: holds = maps_to(world.province_areas, province, value); break;
                    case ProvinceLeaf::Region: holds = maps_to(world.province_regions, province, value); break;
                    case ProvinceLeaf::Superregion: holds = maps_to(world.province_superregions, province, value); break;
                    case ProvinceLeaf::Continent: {
                        auto it = world.continents.find(std::string(value));
                        holds = it != world.continents.end() && it->second.contains(province);
                        break;
                    }
                    case ProvinceLeaf::Owner:
                        holds = maps_to(world.province_owners, province,
                                        here ? std::string_view(index_.countries_[at]->tag) : value);
                        break;
                    case ProvinceLeaf::ProvinceId: holds = *id == province; break;
                    case ProvinceLeaf::IsCapital: break;
                }
                if (holds) holding.push_back(at);
            }
        }
        two_sided(std::move(holding));
        return true;
    }

    // A call of a scripted trigger judges its body in the same country, one
    // depth further down; each body is walked once per depth, at the lowest
    // level it is reached at.
    bool scripted(const ScriptNode& node, std::string_view value, std::uint32_t depth, std::uint32_t level) {
        const ScriptedTriggerTable& table = *index_.world_.scripted_triggers;
        auto body = node.key ? table.find(*node.key) : table.end();
        if (body == table.end() || !(is_no(value) || is_yes(value)) || depth > kMaxScriptedDepth) return true;
        auto [seen, fresh] = walked_.try_emplace(std::pair<const void*, std::uint32_t>{&body->second, depth}, level);
        if (!fresh) {
            if (seen->second <= level) return true;
            seen->second = level;
        }
        for (const ScriptNode& child : body->second) {
            if (!add(child, depth + 1, level + 1)) return false;
        }
        return true;
    }

    bool leaf(const ScriptNode& node, std::uint32_t depth, std::uint32_t level) {
        if (!node.value) return true;
        const std::string_view value = value_text(node);
        const FoldedKey lower(key_of(node));
        const CountryLeaf* row = country_leaves().find(lower.view());
        if (!row) return scripted(node, value, depth, level);
        const EvalWorld& world = index_.world_;
        switch (*row) {
            case CountryLeaf::Tag: tag(value); return true;
            case CountryLeaf::Culture: by(index_.by_culture_, value); return true;
            case CountryLeaf::Religion: by(index_.by_religion_, value); return true;
            case CountryLeaf::Government: by(index_.by_government_, value); return true;
            case CountryLeaf::TechnologyGroup: by(index_.by_technology_group_, value); return true;
            case CountryLeaf::Dynasty: by(index_.by_dynasty_, value); return true;
            case CountryLeaf::IsSubjectOf: by(index_.by_overlord_, value); return true;
            case CountryLeaf::CultureGroup:
                in_group(index_.by_culture_group_, index_.culture_in_no_group_, value);
                return true;
            case CountryLeaf::ReligionGroup:
                in_group(index_.by_religion_group_, index_.religion_in_no_group_, value);
                return true;
            case CountryLeaf::IsSubject: two_sided(index_.subjects_); return true;
            case CountryLeaf::IsEmperor: two_sided(index_.emperors_); return true;
            case CountryLeaf::IsPartOfHre: two_sided(index_.in_hre_); return true;
            case CountryLeaf::IsAtWar: two_sided(index_.at_war_); return true;
            case CountryLeaf::WarWith: {
                const std::string other(value);
                for (const EvalWar& war : world.active_wars) {
                    if (war.attackers.contains(other))
                        for (const std::string& t : war.defenders) tag(t);
                    if (war.defenders.contains(other))
                        for (const std::string& t : war.attackers) tag(t);
                }
                return true;
            }
            case CountryLeaf::OverlordOf:
                if (auto it = world.overlords.find(std::string(value)); it != world.overlords.end()) tag(it->second);
                return true;
            case CountryLeaf::Owns:
            case CountryLeaf::OwnsCore: {
                // Only a country owning it can own it as a core as well.
                auto id = gamedata::parse_u32(value);
                if (!id) return true;
                if (auto it = index_.by_owned_province_.find(*id); it != index_.by_owned_province_.end()) all(it->second);
                return true;
            }
            case CountryLeaf::Capital: {
                auto id = gamedata::parse_u32(value);
                if (!id) return true;
                if (auto it = index_.by_capital_.find(*id); it != index_.by_capital_.end()) all(it->second);
                return true;
            }
            // Every country of the index owns a province, so "exists = yes"
            // holds for each; any other value names a country of the world.
            case CountryLeaf::Exists:
            case CountryLeaf::Always:
            case CountryLeaf::IsYear:
            case CountryLeaf::HasDlc:
            case CountryLeaf::MapSetup:
            case CountryLeaf::Flag: return true;
            case CountryLeaf::NumOfCities:
                at_least(index_.by_cities_, value, [](const EvalCountry& c) { return static_cast<double>(c.num_of_cities); });
                return true;
            case CountryLeaf::TotalDevelopment:
                at_least(index_.by_development_, value,
                         [](const EvalCountry& c) { return static_cast<double>(c.total_development); });
                return true;
        }
        return false;
    }

    struct WalkHash {
        std::size_t operator()(const std::pair<const void*, std::uint32_t>& k) const {
            return std::hash<const void*>{}(k.first) ^ (std::size_t{k.second} * 0x9e3779b97f4a7c15ull);
        }
    };

    const CountryIndex& index_;
    CountryIndex::Positions told_apart_;
    std::unordered_map<std::pair<const void*, std::uint32_t>, std::uint32_t, WalkHash> walked_;
};

IndexedEvaluation evaluate_indexed(const std::vector<ScriptNode>& nodes, const EvalWorld& world,
                                   const CountryIndex& index) {
    const std::vector<const EvalCountry*>& countries = index.countries();
    CountrySplit split(index);
    const bool indexed = std::all_of(nodes.begin(), nodes.end(), [&](const ScriptNode& node) { return split.add(node, 0, 0); });
    CountryIndex::Positions told_apart;
    if (indexed) {
        told_apart = std::move(split).take();
    } else {
        told_apart.resize(countries.size());
        for (std::uint32_t at = 0; at < countries.size(); ++at) told_apart[at] = at;
    }
    UnevaluatedKeys unevaluated;
    Judge judge(world, unevaluated);
    IndexedEvaluation result;
    result.listed.reserve(told_apart.size());
    for (std::uint32_t at : told_apart) result.listed.emplace_back(at, judge_block(judge, nodes, *countries[at]));
    // One of the others stands for all of them: the first not told apart.
    std::uint32_t other = 0;
    for (std::uint32_t at : told_apart) {
        if (at != other) break;
        ++other;
    }
    if (other < countries.size()) result.rest = judge_block(judge, nodes, *countries[other]);
    result.unevaluated = sorted_keys(std::move(unevaluated));
    return result;
}

std::pair<TriggerVerdict, std::vector<std::string>> evaluate_for_country(const std::vector<ScriptNode>& nodes,
                                                                         const EvalCountry& country,
                                                                         const EvalWorld& world) {
    UnevaluatedKeys unevaluated;
    Judge judge(world, unevaluated);
    const TriggerVerdict verdict = judge_block(judge, nodes, country);
    return {verdict, sorted_keys(std::move(unevaluated))};
}

TriggerVerdict eval_trigger_node(const ScriptNode& node, const EvalCountry& country, const EvalWorld& world,
                                 UnevaluatedKeys& unevaluated, std::uint32_t depth) {
    Judge judge(world, unevaluated);
    return judge.country_node(node, country, depth, 0);
}

TriggerVerdict eval_province_node(const ScriptNode& node, std::uint32_t province, const EvalCountry& country,
                                  const EvalWorld& world, UnevaluatedKeys& unevaluated, std::uint32_t depth) {
    Judge judge(world, unevaluated);
    return judge.province_node(node, province, country, depth, 0);
}

}  // namespace rk::content
