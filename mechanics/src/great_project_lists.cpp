// The folder readers of great projects: the monument list of the files on
// disk and a province's projects with the pending edits applied.
#include <algorithm>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/text_decode.hpp"
#include "edited_folder_files.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/text_case.hpp"
#include "great_projects.hpp"
#include "map/src/sprite_index.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Cuts the prefix off each matching name, so "GFX_great_project_my_tower" is stored under
// "my_tower". The sort is needed by GreatProjectSprites::find, which searches by halves and would
// miss keys in an unsorted list.
GreatProjectSprites read_great_project_sprites(const gamefiles::GameContext& context) {
    GreatProjectSprites sprites;
    for (map::SpriteEntry& entry : map::read_sprite_index(context)) {
        if (!entry.name.starts_with(kGreatProjectSpritePrefix)) continue;
        sprites.by_key.emplace_back(entry.name.substr(kGreatProjectSpritePrefix.size()), std::move(entry.texturefile));
    }
    // The index holds each name once, so no two keys tie.
    std::sort(sprites.by_key.begin(), sprites.by_key.end());
    return sprites;
}

// Reads the sprites once for all files, then describes every project of a file and keeps only the
// monuments. Ties in the name sort stay in the order the files were listed and, within a file, in
// file order.
std::vector<MonumentSummary> load_monuments(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    const GreatProjectSprites sprites = read_great_project_sprites(context);
    std::vector<MonumentSummary> monuments;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, kGreatProjectsDir)) {
        Result<std::string> bytes = content::read_script_file(listed);
        // An unreadable file is left out and the rest of the list is still built.
        if (!bytes) continue;
        // Decoding comes before parsing, so the parsed entries and the raw text of a project come
        // from the same characters.
        core::decode_utf8_lossy_in_place(*bytes);
        std::vector<GreatProjectDetail> projects;
        read_great_projects_file(*bytes, listed.file, listed.origin, loc, sprites, projects);
        for (GreatProjectDetail& project : projects) {
            if (project.project_type != "monument") continue;
            MonumentSummary summary;
            // The fallback name is made from project.key, so the key may be moved out only after
            // this line.
            summary.name = project.name_loc ? std::move(*project.name_loc) : gamefiles::humanize_key(project.key);
            summary.key = std::move(project.key);
            summary.start = project.start;
            summary.project_type = std::move(project.project_type);
            summary.sprite = std::move(project.sprite);
            monuments.push_back(std::move(summary));
        }
    }
    std::stable_sort(monuments.begin(), monuments.end(), [](const MonumentSummary& a, const MonumentSummary& b) {
        return gamefiles::less_ignore_case(a.name, b.name);
    });
    return monuments;
}

// Compares each project's start with the id and describes only those that match, canals included.
// A project without a readable start counts as 0, so an id of 0 would select those.
ProvinceMonuments load_province_monuments(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                          std::uint32_t id, const std::vector<edits::TypedEdit>& edits,
                                          const edits::SaveWriters& writers) {
    const GreatProjectSprites sprites = read_great_project_sprites(context);
    ProvinceMonuments result;
    for (const EditedFolderFile& file :
         read_edited_folder_files(context, kGreatProjectsDir, kGreatProjectFile, edits, writers)) {
        // Only the province's projects are described: the start decides
        // first, and the rest of the folder costs a parse only.
        const ScriptEntries top = gamefiles::parse_script(file.text);
        // Belongs to this file's text alone and is built at the first match, then shared by later
        // matches in the same file; a file with no match never builds it.
        std::optional<edits::TopLevelIndex> index;
        for (const ScriptEntry& entry : top) {
            // The keyed block test must come first: the start is read from the block, and the key
            // is dereferenced below.
            if (!gamefiles::is_keyed_block(entry) || great_project_start(entry.value.block) != id) continue;
            if (!index) index.emplace(file.text);
            result.monuments.push_back(describe_great_project(file.text, *entry.key, entry.value.block, loc,
                                                              file.file, file.origin, sprites.find(*entry.key),
                                                              &*index));
        }
    }
    return result;
}

}  // namespace rk::mechanics
