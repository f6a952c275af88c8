// The colour pool reader. Comments are found by a line scan of their own,
// because the parser drops them; the scan and the parser are matched by
// count, per key, before a comment is given to a colour.
#include "color_pools.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::map {

namespace {

// Reads the colour files of two fixed folders into groups of colours, scalars and other block
// keys. load_color_pools lists each folder, decodes its .txt files and gives each text to
// read_color_pool_file, which parses it and scans the same text line by line for comments. The two
// results are joined by position: the n-th colour of a key takes the n-th scanned comment,
// provided that both sides counted the same number. The to_json functions turn the finished
// records into objects.
struct PoolFolder {
    std::string_view pool;
    std::string_view dir;
};

constexpr std::array<PoolFolder, 2> kPools = {{{"custom_country_colors", "common/custom_country_colors"},
                                               {"dynasty_colors", "common/dynasty_colors"}}};

// Exact match, case included. A block keyed "Color" is therefore no colour here and ends in
// extra_keys, although path_color_key_index still counts it.
std::optional<std::size_t> color_key_index(std::string_view key) {
    for (std::size_t i = 0; i < kColorPoolKeys.size(); ++i)
        if (kColorPoolKeys[i] == key) return i;
    return std::nullopt;
}

// The colour key as a block path element matches it: ASCII case ignored.
std::optional<std::size_t> path_color_key_index(std::string_view key) {
    for (std::size_t i = 0; i < kColorPoolKeys.size(); ++i)
        if (core::equals_ignore_ascii_case(kColorPoolKeys[i], key)) return i;
    return std::nullopt;
}

// The colour key that states the line's colour: the line starts with it,
// then white space or "=", and the rest holds "=", "{" and "}".
std::optional<std::size_t> claiming_key(std::string_view line) {
    for (std::size_t i = 0; i < kColorPoolKeys.size(); ++i) {
        const std::string_view key = kColorPoolKeys[i];
        // A line holding nothing but the key is passed over, which also lets rest.front() below
        // rely on at least one character.
        if (!line.starts_with(key) || line.size() == key.size()) continue;
        const std::string_view rest = line.substr(key.size());
        // Keeps longer words from claiming the line: "colors = { 1 2 3 }" leaves "s = { 1 2 3 }",
        // which begins with neither "=" nor white space.
        if (rest.front() != '=' && gamefiles::unicode_space_at(rest) == 0) continue;
        // Both braces must be on this line. A colour spread over several lines is not claimed, so
        // the scan counts fewer colours than the parser and the key's comments are dropped.
        if (rest.find('=') == std::string_view::npos || rest.find('{') == std::string_view::npos ||
            rest.find('}') == std::string_view::npos)
            continue;
        return i;
    }
    return std::nullopt;
}

// Expects a line that claiming_key accepted, so a "}" is present. The search for "#" starts behind
// the last one, and a comment of white space alone counts as none.
std::optional<std::string> comment_behind_colour(std::string_view line) {
    const std::size_t close = line.rfind('}');
    const std::size_t hash = line.find('#', close + 1);
    if (hash == std::string_view::npos) return std::nullopt;
    const std::string_view comment = gamefiles::trim_unicode_space(line.substr(hash + 1));
    if (comment.empty()) return std::nullopt;
    return std::string(comment);
}

}  // namespace

void to_json(Json& j, const ColorPoolEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["occ"] = v.occ;
    j["r"] = v.r;
    j["g"] = v.g;
    j["b"] = v.b;
    put_optional(j, "comment", v.comment);
    j["block_occ"] = v.block_occ;
}

void to_json(Json& j, const ColorPoolFile& v) {
    j = Json::object();
    j["pool"] = v.pool;
    j["rel"] = v.rel;
    j["origin"] = v.origin;
    j["colors"] = v.colors;
    j["scalars"] = v.scalars;
    j["extra_keys"] = v.extra_keys;
}

void to_json(Json& j, const ColorPoolGroup& v) {
    j = Json::object();
    j["pool"] = v.pool;
    j["dir"] = v.dir;
    j["new_file"] = v.new_file;
    j["files"] = v.files;
}

void to_json(Json& j, const ColorPools& v) {
    j = Json::object();
    j["groups"] = v.groups;
}

ColorCommentScan scan_color_comments(std::string_view text) {
    ColorCommentScan scan;
    gamefiles::for_each_line(
        text,
        [&](const gamefiles::TextLine& text_line) {
            // Indentation is removed first because claiming_key tests the very start of the line.
            // Each pass drops one white space character, which may be several bytes long.
            std::string_view line = text_line.bytes;
            while (std::size_t n = gamefiles::unicode_space_at(line)) line.remove_prefix(n);
            // A colour line without a comment still adds an empty element, which keeps positions
            // equal to occ: "color = { 1 2 3 }" followed by "color = { 4 5 6 } # red" gives none,
            // then "red".
            if (const auto key = claiming_key(line)) scan[*key].push_back(comment_behind_colour(line));
        },
        gamefiles::LastLine::KeptAsIs);
    return scan;
}

ColorPoolFile read_color_pool_file(std::string pool, std::string rel, gamefiles::FileOrigin origin,
                                   std::string_view text) {
    ColorPoolFile file{std::move(pool), std::move(rel), origin, {}, {}, {}};
    const gamefiles::ScriptEntries entries = gamefiles::parse_script(text);
    const ColorCommentScan comments = scan_color_comments(text);

    // The totals need a pass of their own: whether a key's comments can be used must be known
    // before its first colour is stored.
    std::array<std::size_t, kColorPoolKeys.size()> parsed_total{};
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key || !entry.value.is_block) continue;
        const auto key = color_key_index(*entry.key);
        if (key && gamefiles::parse_color_triple(entry.value.block)) ++parsed_total[*key];
    }

    std::array<std::uint64_t, kColorPoolKeys.size()> seen{};
    // Counts blocks whether or not they are colours, while seen counts colours only. With "Color =
    // { x }" before "color = { 1 2 3 }", the second block gets block_occ 1 but occ 0.
    std::array<std::uint64_t, kColorPoolKeys.size()> blocks_before{};
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        const auto& key = *entry.key;
        if (!entry.value.is_block) {
            file.scalars.push_back({key, entry.value.scalar});
            continue;
        }
        const auto path_index = path_color_key_index(key);
        // Counted before the block is tested as a colour, so that rejected blocks move the number
        // on as well. The 0 for other keys is not stored, since those blocks go to extra_keys.
        const std::uint64_t block_occ = path_index ? blocks_before[*path_index]++ : 0;
        const auto index = color_key_index(key);
        // Holds a value only if index does, which the uses of *index below depend on.
        const std::optional<gamefiles::Rgb> rgb =
            index ? gamefiles::parse_color_triple(entry.value.block) : std::nullopt;
        // Also takes a block under a colour key whose content is no colour triple. The search
        // keeps each key once, in order of first appearance.
        if (!rgb) {
            if (std::find(file.extra_keys.begin(), file.extra_keys.end(), key) == file.extra_keys.end())
                file.extra_keys.push_back(key);
            continue;
        }
        ColorPoolEntry color;
        color.key = key;
        color.occ = seen[*index]++;
        color.r = rgb->r;
        color.g = rgb->g;
        color.b = rgb->b;
        color.block_occ = block_occ;
        const auto& key_comments = comments[*index];
        // Equal counts also keep the subscript in range, because occ stays below parsed_total. The
        // two keys are judged apart: a mismatch for "flag_color" leaves the comments of "color" in
        // place.
        if (key_comments.size() == parsed_total[*index]) color.comment = key_comments[color.occ];
        file.colors.push_back(std::move(color));
    }
    return file;
}

ColorPools load_color_pools(const gamefiles::GameContext& context) {
    ColorPools pools;
    for (const PoolFolder& folder : kPools) {
        // For the second pool the new file is
        // "common/dynasty_colors/zz_rktoolkit_dynasty_colors.txt". Only the name is made here; no
        // file is written.
        ColorPoolGroup group{std::string(folder.pool), std::string(folder.dir),
                             std::string(folder.dir) + "/zz_rktoolkit_" + std::string(folder.pool) + ".txt", {}};
        for (const gamefiles::LayeredDirEntry& listed : gamefiles::list_layered_dir(context, folder.dir)) {
            // The ending is compared in lower case, so "COLORS.TXT" is read too.
            if (!gamefiles::to_unicode_lower(listed.name).ends_with(".txt")) continue;
            std::error_code error;
            std::optional<std::string> bytes = gamefiles::read_whole_file(listed.path, error);
            if (!bytes) continue;
            // The origin is judged by where the listed path lies. Without a mod root, files count
            // as Base.
            const bool from_mod = context.mod_root && gamefiles::lies_inside(listed.path, *context.mod_root);
            // Must come before the reader, so that the parser and the comment scan work on the
            // same decoded text.
            core::decode_utf8_lossy_in_place(*bytes);
            group.files.push_back(read_color_pool_file(std::string(folder.pool),
                                                       std::string(folder.dir) + "/" + listed.name,
                                                       from_mod ? gamefiles::FileOrigin::Mod
                                                                : gamefiles::FileOrigin::Base,
                                                       *bytes));
        }
        pools.groups.push_back(std::move(group));
    }
    return pools;
}

}  // namespace rk::map
