// Planning a country's deletion over the blast radius's lookups.
#include "country_deletion.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "country_blast_radius.hpp"
#include "gamedata/src/country_tag_check.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "gamefiles/src/province_history_index.hpp"

namespace rk::countries {

namespace {

using edits::TypedEdit;
using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// One undated scalar statement as the edit model finds it: "key" alone
// while the file has one scalar of that key (ASCII case folded), else
// "key#N" with the scalars of that key before it.
struct ScalarStatement {
    std::size_t entry = 0;  // in the file's top-level entries
    std::string address;
    std::string value;
};

// Every top-level scalar statement with exactly this key (the political
// state reads no other), addressed among all scalars of the folded key.
std::vector<ScalarStatement> undated_scalars(const ScriptEntries& entries, std::string_view key) {
    std::vector<ScalarStatement> found;
    std::uint64_t folded_count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScriptEntry& e = entries[i];
        if (!e.key || e.value.is_block || !core::equals_ignore_ascii_case(*e.key, key)) continue;
        const std::uint64_t n = folded_count++;
        if (*e.key == key) found.push_back({i, std::string(key) + "#" + std::to_string(n), e.value.scalar});
    }
    if (folded_count == 1)
        for (ScalarStatement& s : found) s.address = std::string(key);
    return found;
}

TypedEdit remove_statement(const std::string& file, std::string address, std::optional<std::string> value) {
    return {edits::RemoveStatement{file, {}, std::move(address), std::move(value)}};
}

TypedEdit set_scalar(const std::string& file, std::string address, const std::string& value) {
    return {edits::SetScalar{file, {std::move(address)}, value, false}};
}

// The statements of each province as its political state reads them: the
// last readable file of its id.
std::unordered_map<std::uint32_t, const ScriptEntries*> province_entries(const gamefiles::ProvinceHistoryIndex& index) {
    std::unordered_map<std::uint32_t, const ScriptEntries*> of;
    for (const gamefiles::ProvinceHistoryFile& file : index)
        if (file.entries) of.insert_or_assign(file.province_id, &*file.entries);
    return of;
}

void plan_province(std::vector<TypedEdit>& out, const OwnedProvince& province, const ScriptEntries& entries,
                   std::string_view tag, const std::optional<std::string>& transfer_to) {
    const std::string& file = province.file;
    const std::vector<ScalarStatement> owners = undated_scalars(entries, "owner");
    const std::vector<ScalarStatement> controllers = undated_scalars(entries, "controller");
    if (transfer_to) {
        // The last undated statement decides; the earlier ones stay overruled.
        if (!owners.empty()) out.push_back(set_scalar(file, owners.back().address, *transfer_to));
        if (!controllers.empty()) out.push_back(set_scalar(file, controllers.back().address, *transfer_to));
        else out.push_back({edits::InsertStatement{file, {}, "controller = " + *transfer_to}});
    } else {
        // Every undated owner line goes, highest first: an earlier one left
        // behind would decide in place of the removed one.
        for (auto s = owners.rbegin(); s != owners.rend(); ++s) out.push_back(remove_statement(file, s->address, std::nullopt));
        for (auto s = controllers.rbegin(); s != controllers.rend(); ++s)
            out.push_back(remove_statement(file, s->address, std::nullopt));
    }
    const std::vector<ScalarStatement> cores = undated_scalars(entries, "add_core");
    for (auto s = cores.rbegin(); s != cores.rend(); ++s)
        if (s->value == tag) out.push_back(remove_statement(file, s->address, std::string(tag)));
}

}  // namespace

Result<std::vector<TypedEdit>> plan_country_deletion(const gamefiles::GameContext& context, std::string_view tag,
                                                     const gamefiles::GameDate& date,
                                                     const std::optional<std::string>& transfer_to) {
    if (transfer_to)
        if (Result<void> valid = gamedata::validate_country_tag(*transfer_to); !valid) return valid.failure();
    std::vector<TypedEdit> out;

    const auto index = gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    const auto entries_of = province_entries(*index);
    for (const OwnedProvince& province : find_country_provinces(context, tag).owned)
        if (const auto found = entries_of.find(province.id); found != entries_of.end())
            plan_province(out, province, *found->second, tag, transfer_to);

    std::vector<gamedata::DiplomaticRelation> relations = gamedata::load_diplomatic_relations(context, date);
    std::erase_if(relations, [&](const gamedata::DiplomaticRelation& r) { return !relation_names_tag(r, tag); });
    std::stable_sort(relations.begin(), relations.end(),
                     [](const gamedata::DiplomaticRelation& a, const gamedata::DiplomaticRelation& b) {
                         if (a.file != b.file) return a.file < b.file;
                         return a.block_index > b.block_index;
                     });
    for (const gamedata::DiplomaticRelation& r : relations)
        out.push_back(remove_statement(r.file, r.block_key + "#" + std::to_string(r.edit_block_index), std::nullopt));

    const std::vector<CountryTagEntry> entries = find_country_tag_entries(context, tag);
    if (entries.empty()) return out;
    // Every declaration goes, the later lines of a file first so that each
    // "#n" still names the line it was counted for.
    for (auto declared = entries.rbegin(); declared != entries.rend(); ++declared)
        out.push_back(remove_statement(declared->tag_file, declared->key, std::nullopt));
    const std::optional<CountryTagEntry> entry = entries.front();
    if (entry->tag_file != kDiverarTagFile) return out;
    for (std::string& file : country_files_to_delete(entry, country_history_path(context, tag), tag))
        out.push_back({edits::DeleteFile{std::move(file)}});
    out.push_back({edits::LocRemove{std::string(tag)}});
    out.push_back({edits::LocRemove{std::string(tag) + "_ADJ"}});
    return out;
}

}  // namespace rk::countries
