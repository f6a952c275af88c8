/*
 * Builds the texts for a new object of a family without touching any file. The family's row
 * supplies the template, the project file and, for some families, the sprite settings; the key is
 * filled into each text it belongs in. Unknown families and refused words end in a failed Result
 * before any text is made, so a scaffold that comes back has its key and group already checked.
 */
#include "mechanic_scaffold.hpp"

#include <utility>

#include "gamefiles/src/localisation.hpp"
#include "mechanic_families.hpp"
#include "gamefiles/src/script_word.hpp"

namespace rk::mechanics {

namespace {

// The key goes between the quotes unescaped, so it must have passed check_script_word first, as
// build_mechanic_scaffold sees to.
std::string sprite_definition(const IconGfxSpec& gfx, std::string_view key) {
    std::string text = "spriteTypes = {\n\tspriteType = {\n\t\tname = \"";
    text += gfx.sprite_prefix;
    text += key;
    text += "\"\n\t\ttexturefile = \"";
    text += gfx.default_texture;
    text += "\"\n\t\tloadType = \"INGAME\"\n\t}\n}";
    return text;
}

}  // namespace

void to_json(Json& j, const MechanicScaffold& v) {
    // This assignment replaces the whole of j, so it has to come before the keys added below.
    j = v.object;
    j["group"] = v.group ? Json(*v.group) : Json(nullptr);
    j["groupNested"] = v.group_nested;
    j["gfxFile"] = v.gfx_file ? Json(*v.gfx_file) : Json(nullptr);
    j["gfxText"] = v.gfx_text ? Json(*v.gfx_text) : Json(nullptr);
}

std::string fill_template(std::string_view template_text, std::string_view key) {
    const std::string_view values[] = {key};
    return fill_template(template_text, values);
}

std::string fill_template(std::string_view template_text, std::span<const std::string_view> values) {
    std::string text;
    // Room for about four uses of the first value; only a hint, as the string still grows when a
    // template needs more.
    text.reserve(template_text.size() + 4 * (values.empty() ? 0 : values.front().size()));
    for (std::size_t p = 0; p < template_text.size();) {
        if (!values.empty() && template_text.substr(p, 2) == "{}") {
            text += values.front();
            p += 2;
            continue;
        }
        // The bound on p + 2 keeps both the digit and the closing brace inside the template, so a
        // "{" near its end is copied as it stands.
        if (template_text.substr(p, 1) == "{" && p + 2 < template_text.size() && template_text[p + 2] == '}') {
            const char digit = template_text[p + 1];
            // Anything but a digit gives values.size(), which fails the test below. With two
            // values, "{1}" becomes values[1], while "{2}" and "{x}" stay in the text literally.
            const std::size_t n = digit >= '0' && digit <= '9' ? static_cast<std::size_t>(digit - '0') : values.size();
            if (n < values.size()) {
                text += values[n];
                p += 3;
                continue;
            }
        }
        // Ordinary script braces also end up here and are copied one character at a time.
        text += template_text[p++];
    }
    return text;
}

Result<MechanicScaffold> build_mechanic_scaffold(std::string_view family, std::string_view key,
                                                 const std::optional<std::string>& group) {
    const MechanicFamilySpec* row = find_mechanic_family_spec(family);
    if (!row) return fail(unknown_family_message(family));
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    // The group becomes a key of the path the new object is inserted under.
    if (group)
        if (Result<void> checked = gamefiles::check_script_word(*group, "group"); !checked) return checked.failure();

    MechanicScaffold scaffold;
    ObjectScaffold& object = scaffold.object;
    object.key = std::string(key);
    object.file = std::string(row->project_file);
    object.text = fill_template(row->template_text, key);
    const std::string name = gamefiles::humanize_key(key);
    object.loc_entries = {{std::string(key), name}, {description_key(*row, key), name + "."}};
    scaffold.group = group;
    scaffold.group_nested = row->group_nested;
    if (row->icon_gfx) {
        scaffold.gfx_file = std::string(row->icon_gfx->gfx_file);
        scaffold.gfx_text = sprite_definition(*row->icon_gfx, key);
    }
    return scaffold;
}

}  // namespace rk::mechanics
