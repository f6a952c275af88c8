// Command rows of the map: argument lists and conversion only; the work is
// in the modules.
#include "commands.hpp"

#include <vector>

#include "color_pools.hpp"
#include "country_flags.hpp"
#include "adjacency_checks.hpp"
#include "adjacency_rewrite.hpp"
#include "adjacency_table.hpp"
#include "climate_lists.hpp"
#include "effective_terrain.hpp"
#include "geo_network.hpp"
#include "geo_block_scaffold.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "icon_atlas.hpp"
#include "icon_import.hpp"
#include "map_image.hpp"
#include "map_modes.hpp"
#include "mode_data.hpp"
#include "modifier_icons.hpp"
#include "province_bitmap_ops.hpp"
#include "province_map.hpp"
#include "province_names.hpp"
#include "province_political.hpp"
#include "province_scaffold.hpp"
#include "shadowed_history_keys.hpp"
#include "sprite_index.hpp"
#include "sprite_texture.hpp"

namespace rk::map {

using gamefiles::GameContext;

namespace {

// Binds command names to the functions that do the map's work. Each row gives the table a name, a
// callable and one descriptor per parameter of that callable, in the same order, so a parameter
// and its descriptor must be added, moved or removed together. Most callables are thin lambdas
// that pass the arguments on and shape the answer: binary() wraps bytes as a binary response, some
// rows hand over finished JSON text, and others return typed values. A failed Result is passed on
// unchanged. The two callbacks given to register_map_commands serve get_mode_data alone.
template <class Bytes>
Result<core::BinaryResponse> binary(Result<Bytes> bytes) {
    if (!bytes) return bytes.failure();
    return core::BinaryResponse{std::move(bytes).value()};
}

}  // namespace

void register_map_commands(core::CommandTable& table, const GoodsSpawnCompute& goods_spawn,
                           const CultureColorsRead& culture_colors) {
    using gamefiles::game_context;
    // Takes no arguments, not even a game context. The rows are copied into a vector, which the
    // declared return type wraps in a Result.
    core::add_command(table, "list_map_modes", []() -> Result<std::vector<MapMode>> {
        return std::vector<MapMode>(map_modes().begin(), map_modes().end());
    });
    // The lambda declares no return type because binary() already yields the Result the table
    // needs.
    core::add_command(
        table, "get_province_ids",
        [](const GameContext& context) { return binary(province_id_raster(context)); }, game_context());
    core::add_command(
        table, "render_map_mode",
        [](const GameContext& context, std::string mode,
           const gamefiles::GameDate& date) -> Result<core::BinaryResponse> {
            return binary(render_map_mode_cached(context, mode, date));
        },
        game_context(), core::required<std::string>("mode"), gamedata::view_date());
    // Both callbacks are captured by value: they arrive as references, and the row is called after
    // register_map_commands has returned.
    core::add_command(
        table, "get_mode_data",
        [goods_spawn, culture_colors](const GameContext& context, const gamefiles::SharedLocMap& loc,
                                      std::string mode, const gamefiles::GameDate& date) -> Result<core::BinaryResponse> {
            // Stays empty, meaning no user colours, unless the mode is known, has user_colors and
            // a reader was supplied.
            std::map<std::string, gamefiles::Rgb> overrides;
            // The order of the tests matters: row is null for an unknown mode and culture_colors
            // may be empty, so both are tested before use. An unknown mode is not refused here but
            // goes on to build_mode_data.
            if (const MapMode* row = find_map_mode(mode); row && row->user_colors && culture_colors) {
                // The mod path is optional, and its absence is passed on as it is, which asks for
                // the colours of the bare installation. A failed read fails the whole command
                // instead of falling back to the files' colours.
                auto stored = culture_colors(gamefiles::cache_key(context).mod_path);
                if (!stored) return stored.failure();
                overrides = std::move(stored).value();
            }
            auto data = build_mode_data(context, *loc, mode, overrides, date, goods_spawn);
            if (!data) return data.failure();
            // The data leaves in encode_mode_data's byte form, not as JSON, so a change to that
            // encoding has to be matched by whoever reads the answer.
            return core::BinaryResponse{encode_mode_data(*data)};
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("mode"), gamedata::view_date());
    core::add_command(
        table, "get_province_political",
        [](const GameContext& context, const gamefiles::GameDate& date) -> Result<std::vector<ProvincePolitical>> {
            return load_province_political(context, date);
        },
        game_context(), gamedata::view_date());
    // The loaded keys pass through shadowed_keys_json, so the answer's shape is decided there and
    // not by a to_json of the record type.
    core::add_command(
        table, "get_province_shadowed_keys",
        [](const GameContext& context, const gamefiles::GameDate& date) -> Result<Json> {
            return shadowed_keys_json(load_shadowed_history_keys(context, date));
        },
        game_context(), gamedata::view_date());
    // The tag is handed on as received; load_country_flag_png validates it before it becomes part
    // of a path.
    core::add_command(
        table, "get_country_flag",
        [](const GameContext& context, std::string tag) { return binary(load_country_flag_png(context, tag)); },
        game_context(), core::required<std::string>("tag"));
    // Needs no game context, because the picture is read straight from the given path.
    // flag_images_json has already written the answer, so it travels as JsonText rather than as a
    // value still to be converted.
    core::add_command(
        table, "convert_flag",
        [](std::string path) -> Result<core::JsonText> {
            Result<FlagImages> flag = convert_flag_image(path);
            if (!flag) return flag.failure();
            return core::JsonText{flag_images_json(*flag)};
        },
        core::required<std::string>("path"));
    // The quoted names are what a caller sends, and they meet the lambda's parameters by position:
    // "sourceId" fills source_id. Renaming one changes the interface, while renaming the parameter
    // does not.
    core::add_command(
        table, "add_province_scaffold",
        [](const GameContext& context, std::vector<std::uint32_t> pixels, std::string name, std::uint32_t source_id,
           std::optional<std::vector<ReservedProvince>> reserved) {
            // A missing "reserved" and an empty list mean the same to carve_new_province.
            return carve_new_province(context, pixels, name, source_id,
                                      reserved.value_or(std::vector<ReservedProvince>{}));
        },
        game_context(), core::required<std::vector<std::uint32_t>>("pixels"), core::required<std::string>("name"),
        core::required<std::uint32_t>("sourceId"), core::optional<std::vector<ReservedProvince>>("reserved"));
    // The localisation arrives as a shared handle that the lambda's parameter refers to during the
    // call; the loader is given the map behind it.
    core::add_command(
        table, "get_effective_terrain",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) {
            return load_effective_terrain(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "get_climate", [](const GameContext& context) -> Result<ClimateLists> { return load_climate_lists(context); },
        game_context());
    core::add_command(
        table, "get_geo_network",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<GeoNetwork> {
            return read_geo_network(context, *loc);
        },
        game_context(), gamefiles::localisation());
    // This function and the next are registered without a lambda, so their own parameter lists
    // must match the descriptors. Changing either signature means changing its row.
    core::add_command(table, "get_adjacencies", read_adjacency_list, game_context());
    core::add_command(table, "validate_adjacencies", run_adjacency_checks, game_context(),
                      core::required<std::vector<AdjRow>>("rows"));
    // Shared by the area and continent commands, whose blocks have the same text form: a key and a
    // list of province ids. A change here alters both.
    auto province_list_block = [](std::string key, std::vector<std::uint32_t> ids) -> Result<std::string> {
        return scaffold_province_list_text(key, ids);
    };
    core::add_command(table, "scaffold_area_block", province_list_block, core::required<std::string>("key"),
                      core::required<std::vector<std::uint32_t>>("provinces"));
    core::add_command(table, "scaffold_continent_block", province_list_block, core::required<std::string>("key"),
                      core::required<std::vector<std::uint32_t>>("provinces"));
    // Only formats text from its two words and takes no game context, so nothing here can tell
    // whether the area exists. The superregion row below works the same way.
    core::add_command(
        table, "scaffold_region_block",
        [](std::string key, std::string area) -> Result<std::string> { return format_region_block(key, area); },
        core::required<std::string>("key"), core::required<std::string>("firstArea"));
    core::add_command(
        table, "scaffold_superregion_block",
        [](std::string key, std::string region) -> Result<std::string> {
            return format_superregion_block(key, region);
        },
        core::required<std::string>("key"), core::required<std::string>("firstRegion"));
    core::add_command(
        table, "get_sprite",
        [](const GameContext& context, std::string name) { return binary(load_sprite_png(context, name)); },
        game_context(), core::required<std::string>("name"));
    // A missing prefix reaches list_sprites as an empty optional, which stays distinct from an
    // empty string.
    core::add_command(
        table, "get_sprite_index",
        [](const GameContext& context, std::optional<std::string> prefix) -> Result<std::vector<SpriteEntry>> {
            return list_sprites(context, prefix);
        },
        game_context(), core::optional<std::string>("prefixFilter"));
    core::add_command(
        table, "get_color_pools",
        [](const GameContext& context) -> Result<ColorPools> { return load_color_pools(context); }, game_context());
    core::add_command(
        table, "get_province_names",
        [](const GameContext& context, std::string key) -> Result<ProvinceNames> {
            return load_province_names(context, key);
        },
        game_context(), core::required<std::string>("key"));
    core::add_command(
        table, "get_province_name_assignments",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           std::uint32_t id) -> Result<std::vector<ProvinceNameAssignment>> {
            return load_name_assignments(context, *loc, id);
        },
        game_context(), gamefiles::localisation(), core::required<std::uint32_t>("id"));
    core::add_command(
        table, "get_icon_atlas",
        [](const GameContext& context, std::string kind) { return binary(build_icon_atlas(context, kind)); },
        game_context(), core::required<std::string>("kind"));
    // Takes the context's paths instead of an opened GameContext, and they become part of the
    // request.
    core::add_command(
        table, "import_icon",
        [](gamefiles::ContextPaths game, std::string kind, std::uint32_t frame, std::string source,
           std::optional<std::vector<std::uint8_t>> pending) -> Result<core::JsonText> {
            // The braces fill the request by position, so their order has to follow its fields.
            // The arguments are the lambda's own copies and can be moved, which spares copying the
            // pending strip's bytes.
            Result<ImportedIcon> icon =
                import_icon_frame({std::move(game), std::move(kind), frame, std::move(source), std::move(pending)});
            if (!icon) return icon.failure();
            return core::JsonText{imported_icon_json(*icon)};
        },
        gamefiles::game_context_paths(), core::required<std::string>("kind"), core::required<std::uint32_t>("frame"),
        core::required<std::string>("sourcePath"), core::optional<std::vector<std::uint8_t>>("pendingStrip"));
    core::add_command(
        table, "get_modifier_icon",
        [](const GameContext& context, std::string key) { return binary(load_modifier_icon(context, key)); },
        game_context(), core::required<std::string>("key"));
}

}  // namespace rk::map
