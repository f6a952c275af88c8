#include "mechanics_loader.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const MechanicsList& v) {
    j = Json::object();
    j["meta"] = v.meta;
    j["objects"] = v.objects;
}

namespace {

// An idea group names its category on a scalar line; the other blocks of
// the folder (a country's national ideas) are no objects of the family.
bool is_idea_group(const ScriptEntries& block) {
    if (block.empty()) return false;
    const ScriptEntry* category = gamefiles::find_entry(block, "category");
    return category && category->value.is_scalar();
}

// One block that is an object, before it is described.
struct FoundObject {
    const ScriptEntry* entry;
    std::string edit_key;
    // The religion group of a school.
    const gamefiles::ScriptText* group = nullptr;
};

std::vector<FoundObject> find_regular_objects(const MechanicFamilySpec& row, const ScriptEntries& top) {
    const std::span<const std::string_view> skip = mechanic_skip_keys(row.key);
    const bool idea_groups = row.key == "idea_groups";
    std::vector<FoundObject> found;
    // Counts as block paths do, ASCII case folded, so that each editKey
    // reaches its own block; a block skipped below still counts.
    edits::OccurrenceCounter occurrences;
    for (const ScriptEntry& entry : top) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        const auto& key = *entry.key;
        const std::uint64_t n = occurrences.next(key, true);
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        if (idea_groups && !is_idea_group(entry.value.block)) continue;
        found.push_back({&entry, edits::path_element(key, n)});
    }
    return found;
}

std::vector<FoundObject> find_schools(const ScriptEntries& top) {
    std::vector<FoundObject> found;
    for (const ScriptEntry& group : top) {
        if (!gamefiles::is_keyed_block(group) || group.value.block.empty()) continue;
        const ScriptEntry* schools = gamefiles::find_entry(group.value.block, kSchoolsContainer);
        if (!schools || !schools->value.is_block) continue;
        // Counted as in a file's top level: a school after one whose key
        // differs in letter case only is reached as key#1.
        edits::OccurrenceCounter occurrences;
        for (const ScriptEntry& school : schools->value.block) {
            if (!gamefiles::is_keyed_block(school)) continue;
            found.push_back({&school, edits::path_element(*school.key, occurrences.next(*school.key, true)),
                             &*group.key});
        }
    }
    return found;
}

// Fields the object sets: the present scalars, blocks and lists, its own
// rows and its unmodelled keys.
std::size_t weight(const MechanicObject& object) {
    std::size_t n = object.self_rows.size() + object.raw_extra.size();
    for (const ScalarField& field : object.scalars) n += field.present;
    for (const ModifierBlock& block : object.modifier_blocks) n += block.present;
    for (const ListField& list : object.list_fields) n += list.present;
    for (const ScriptBlock& block : object.script_blocks) n += block.present;
    return n;
}

}  // namespace

void read_mechanics_file(const MechanicFamilySpec& row, std::string_view bytes, std::string_view file,
                         gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                         std::vector<MechanicObject>& objects) {
    read_mechanics_file(row, bytes, file, origin, loc,
                        [&objects](MechanicObject&& object) { objects.push_back(std::move(object)); });
}

void read_mechanics_file(const MechanicFamilySpec& row, std::string_view bytes, std::string_view file,
                         gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                         const std::function<void(MechanicObject&&)>& visit) {
    std::string decoded;
    std::string_view text = bytes;
    if (!core::is_valid_utf8(bytes)) {
        decoded = core::decode_utf8_lossy(bytes);
        text = decoded;
    }
    const ScriptEntries top = gamefiles::parse_script(text);
    const std::vector<FoundObject> found = row.group_nested ? find_schools(top) : find_regular_objects(row, top);
    // Most files of a folder that holds other blocks too (a country's ideas
    // beside the idea groups) have no object: only a file with one is indexed.
    if (found.empty()) return;
    const edits::TopLevelIndex index(text);
    const MechanicSourceFile source{text, &index, file, origin};
    // The schools of a group found in one scan of its container, not each
    // from the container's start.
    std::unordered_map<std::string, std::optional<edits::BodyBlockIndex>> containers;
    for (const FoundObject& object : found) {
        std::optional<std::string_view> group;
        const edits::BodyBlockIndex* siblings = nullptr;
        if (object.group) {
            group = *object.group;
            auto [at, fresh] = containers.try_emplace(*object.group);
            if (fresh) {
                const auto container =
                    edits::find_block_by_path(text, {*object.group, std::string(kSchoolsContainer)}, &index);
                if (container && !container->top_level) at->second.emplace(text, container->open);
            }
            if (at->second) siblings = &*at->second;
        }
        visit(describe_mechanic_object(source, {*object.entry->key, object.edit_key, group, siblings},
                                       object.entry->value.block, loc, row));
    }
}

void merge_duplicate_subject_types(std::vector<MechanicObject>& objects) {
    std::unordered_map<std::string, std::size_t> slot_of;
    std::vector<MechanicObject> merged;
    merged.reserve(objects.size());
    for (MechanicObject& object : objects) {
        auto [it, fresh] = slot_of.try_emplace(object.key, merged.size());
        if (fresh) {
            merged.push_back(std::move(object));
        } else if (weight(merged[it->second]) < weight(object)) {
            merged[it->second] = std::move(object);
        }
    }
    objects = std::move(merged);
}

namespace {

// Every object of the family's files, one by one; subject types defined twice
// are merged first, which needs them all at once.
void for_each_mechanic_object(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                              const MechanicFamilySpec& row, const std::function<void(MechanicObject&&)>& visit) {
    const bool merged = row.key == "subject_types";
    std::vector<MechanicObject> all;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, row.dir)) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        if (merged) read_mechanics_file(row, *bytes, listed.file, listed.origin, loc, all);
        else read_mechanics_file(row, *bytes, listed.file, listed.origin, loc, visit);
    }
    if (!merged) return;
    merge_duplicate_subject_types(all);
    for (MechanicObject& object : all) visit(std::move(object));
}

}  // namespace

Result<MechanicsList> load_mechanics(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                     std::string_view family) {
    const MechanicFamilySpec* row = find_mechanic_family_spec(family);
    if (!row) return fail(unknown_family_message(family));
    MechanicsList list;
    for_each_mechanic_object(context, loc, *row,
                             [&list](MechanicObject&& object) { list.objects.push_back(std::move(object)); });
    list.meta = describe_mechanic_family(*row);
    return list;
}

Result<core::JsonText> write_mechanics(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       std::string_view family) {
    const MechanicFamilySpec* row = find_mechanic_family_spec(family);
    if (!row) return fail(unknown_family_message(family));
    core::JsonObjectWriter out;
    out.field("meta", Json(describe_mechanic_family(*row)));
    out.open_list("objects");
    for_each_mechanic_object(context, loc, *row, [&out](MechanicObject&& object) { out.item(Json(object)); });
    out.close_list();
    return std::move(out).finish();
}

}  // namespace rk::mechanics
