// Reading the colonial regions or trade companies of one kind.
#include "colonial_data.hpp"

#include <string>
#include <utility>

#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "edits/src/span_parser.hpp"
#include "gamedata/src/colonial_membership.hpp"
#include "gamedata/src/layered_script_files.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::countries {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// Each known_keys list must match what read_entry decodes for that kind: a decoded key left out
// would also turn up in raw_extra, and a listed key that nobody decodes would vanish from the
// answer. So a tax_income in a trade company, which is not decoded there, is kept as raw text.
// find_colonial_kind hands out pointers into this table.
const ColonialKind kKinds[] = {
    {"colonial_regions",
     "common/colonial_regions",
     "common/colonial_regions/zz_rktoolkit_colonial_regions.txt",
     true,
     {"color", "tax_income", "native_size", "native_ferocity", "native_hostileness", "trade_goods", "culture",
      "religion", "provinces", "names"}},
    {"trade_companies",
     "common/trade_companies",
     "common/trade_companies/zz_rktoolkit_trade_companies.txt",
     false,
     {"color", "provinces", "names"}},
};

// A scalar's text read as a float once trimmed; game files quote numbers
// with blanks around them now and then.
std::optional<double> scalar_number(std::string_view text) {
    return gamedata::parse_f64(gamefiles::trim_unicode_space(text));
}

std::optional<double> first_value(const ScriptEntries& block, std::string_view key) {
    return gamedata::first_number<double>(block, key, scalar_number);
}

// A missing table and one written as a plain value both give an empty list. Rows keep the file's
// order, and a key written twice gives two rows. For example, { grain = 10 wool = { } } gives the
// single row grain with weight 10.
std::vector<WeightEntry> weight_table(const ScriptEntries& block, std::string_view key) {
    std::vector<WeightEntry> rows;
    const ScriptEntry* table = gamefiles::find_entry(block, key);
    if (!table || !table->value.is_block) return rows;
    for (const ScriptEntry& item : table->value.block) {
        if (!item.key || item.value.is_block) continue;
        if (std::optional<double> weight = scalar_number(item.value.scalar)) rows.push_back({*item.key, *weight});
    }
    return rows;
}

// The file's text and its top-level index, made when the first rule of the
// file looks for its raw block.
struct FileText {
    // Only a view: the caller's text must outlive this object, and the index is built from that
    // same text.
    std::string_view text;
    std::optional<edits::TopLevelIndex> index;

    std::string raw_block(const edits::BlockPath& path) {
        // Built at most once for each file, and not at all for a file whose sets have no name
        // rules.
        if (!index) index.emplace(text);
        return edits::raw_block_text(text, path, &*index);
    }
};

// The index is the rule's position among the set's names blocks, counted from 0, and is also what
// addresses the block in the file. A rule without a name keeps both name_key and name empty, which
// read_entry relies on to pass over it.
ColonialNameRule read_name_rule(const std::string& set_key, std::uint32_t index, const ScriptEntries& rule,
                                FileText& file, const gamefiles::LocMap& loc) {
    ColonialNameRule out;
    out.index = index;
    out.name_key = gamefiles::find_scalar(rule, "name").value_or("");
    if (!out.name_key.empty()) out.name = gamefiles::loc_or_humanized(loc, out.name_key);
    const ScriptEntry* trigger = gamefiles::find_entry(rule, "trigger");
    // Only a block counts as a trigger; a plain value after the key leaves this false.
    out.has_trigger = trigger && trigger->value.is_block;
    // The path reaches the first block of this key in the file, also for a
    // key's later blocks: that is how an edit addresses them too.
    out.raw = file.raw_block({set_key, "names#" + std::to_string(index)});
    return out;
}

// Decodes one set in three passes: colour and provinces through the shared membership reader, then
// the names blocks, then the numbers and weight tables when the kind has them. Statements outside
// the kind's known keys are kept as raw text.
ColonialEntry read_entry(const ColonialKind& kind, const std::string& key, const ScriptEntries& block,
                         FileText& file, const std::string& source_file, const gamefiles::LocMap& loc) {
    gamedata::ColonialMembership member = gamedata::read_colonial_block(key, block);
    ColonialEntry entry;
    entry.key = key;
    entry.color = member.color;
    entry.has_color = member.has_color;
    entry.provinces = std::move(member.provinces);
    for (const ScriptEntry& statement : block) {
        // A statement without a key compares unequal to "names" and is skipped here as well.
        if (statement.key != "names" || !statement.value.is_block) continue;
        // Taken before the push, so the first rule gets 0 and the index equals the rule's place in
        // entry.names.
        const auto index = static_cast<std::uint32_t>(entry.names.size());
        entry.names.push_back(read_name_rule(key, index, statement.value.block, file, loc));
    }
    // The set is shown under the first rule that has a name, whether or not that rule has a
    // trigger. With no such rule, the set's own key supplies the name.
    for (const ColonialNameRule& rule : entry.names) {
        if (rule.name.empty()) continue;
        entry.name = rule.name;
        break;
    }
    if (entry.name.empty()) entry.name = gamefiles::loc_or_humanized(loc, key);
    entry.raw_extra = gamefiles::collect_raw_extra(block, kind.known_keys);
    // For a kind without weight tables these fields stay absent or empty, even if the block
    // contains such statements.
    if (kind.has_weight_tables) {
        entry.tax_income = first_value(block, "tax_income");
        entry.native_size = first_value(block, "native_size");
        entry.native_ferocity = first_value(block, "native_ferocity");
        entry.native_hostileness = first_value(block, "native_hostileness");
        entry.trade_goods = weight_table(block, "trade_goods");
        entry.culture = weight_table(block, "culture");
        entry.religion = weight_table(block, "religion");
    }
    entry.source_file = source_file;
    return entry;
}

void read_file_entries(const ColonialKind& kind, const ScriptEntries& top, std::string_view text,
                       const std::string& source_file, const gamefiles::LocMap& loc,
                       std::vector<ColonialEntry>& entries) {
    // One FileText serves all sets of the file, so they share a single index.
    FileText file{text, std::nullopt};
    for (const ScriptEntry& statement : top) {
        // Plain values and blocks without a key at the top level are not sets, and the dereference
        // of the key below depends on this check.
        if (!gamefiles::is_keyed_block(statement)) continue;
        entries.push_back(read_entry(kind, *statement.key, statement.value.block, file, source_file, loc));
    }
}

}  // namespace

// The text is passed twice on purpose: once parsed for the values, once as written, because the
// raw blocks are cut from it.
void read_colonial_file(const ColonialKind& kind, std::string_view text, const std::string& source_file,
                        const gamefiles::LocMap& loc, std::vector<ColonialEntry>& entries) {
    read_file_entries(kind, gamefiles::parse_script(text), text, source_file, loc, entries);
}

const ColonialKind* find_colonial_kind(std::string_view kind) {
    for (const ColonialKind& row : kKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

void to_json(Json& j, const ColonialNameRule& v) {
    j = Json::object();
    j["index"] = v.index;
    j["name_key"] = v.name_key;
    j["name"] = v.name;
    j["has_trigger"] = v.has_trigger;
    j["raw"] = v.raw;
}

void to_json(Json& j, const WeightEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    // Wrapped in an optional only to go through json_or_null, which writes a non-finite weight as
    // null.
    j["weight"] = json_or_null(std::optional<double>(v.weight));
}

void to_json(Json& j, const ColonialEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["color"] = v.color;
    j["has_color"] = v.has_color;
    j["provinces"] = v.provinces;
    j["names"] = v.names;
    put_optional(j, "tax_income", v.tax_income);
    put_optional(j, "native_size", v.native_size);
    put_optional(j, "native_ferocity", v.native_ferocity);
    put_optional(j, "native_hostileness", v.native_hostileness);
    j["trade_goods"] = v.trade_goods;
    j["culture"] = v.culture;
    j["religion"] = v.religion;
    j["raw_extra"] = v.raw_extra;
    j["source_file"] = v.source_file;
}

core::JsonText colonial_data_json(const ColonialData& v) {
    core::JsonObjectWriter out;
    out.field("kind", v.kind);
    out.field("dir", v.dir);
    out.field("project_file", v.project_file);
    out.field("has_weight_tables", v.has_weight_tables);
    out.list("entries", v.entries);
    return std::move(out).finish();
}

// The kind is looked up before the folder is read, so an unknown one costs no file access.
Result<ColonialData> load_colonial_data(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        std::string_view kind) {
    const ColonialKind* row = find_colonial_kind(kind);
    if (!row) return fail("Unknown colonial kind: " + std::string(kind));
    ColonialData data{std::string(kind), std::string(row->dir), std::string(row->project_file),
                      row->has_weight_tables, {}};
    // The text has to be kept beside the parsed entries because the name rules quote their blocks
    // from it. The views into it are used only while the callback runs; the entries own their
    // strings.
    gamedata::for_each_layered_script_file(context, row->dir, gamedata::KeepText::Yes, [&](gamedata::NamedScriptFile&& file) {
        // The recorded path is relative to the game folders: the kind's folder, a slash and the
        // file name.
        read_file_entries(*row, file.entries, file.text, std::string(row->dir) + "/" + file.name, loc, data.entries);
    });
    return data;
}

}  // namespace rk::countries
