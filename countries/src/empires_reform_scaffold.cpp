// Writing a new imperial reform.
#include "empires_reform_scaffold.hpp"

#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_word.hpp"
#include "mechanics/src/mechanic_families.hpp"
#include "mechanics/src/mechanic_scaffold.hpp"

namespace rk::countries {
namespace {

// Ends on the closing brace: the window adds the line feed.
constexpr std::string_view REFORM_TEMPLATE =
    "{0} = {\n"
    "\tempire = {1}\n"
    "{2}"
    "\tpotential = {\n"
    "\t\talways = yes\n"
    "\t}\n"
    "\temperor = {\n"
    "\t\timperial_authority_value = 1\n"
    "\t}\n"
    "}";

}  // namespace

// The key, the empire and the required reform are checked in that order and the first refusal is
// returned before any text is built, so a scaffold holds no unchecked word.
Result<mechanics::ObjectScaffold> scaffold_imperial_reform_text(std::string_view empire,
                                                                const std::optional<std::string>& required_reform,
                                                                std::string_view key) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    if (Result<void> checked = gamefiles::check_script_word(empire, "empire"); !checked) return checked.failure();
    // Absent and empty count alike as no predecessor, here and where the line is built; the two
    // conditions have to stay the same.
    if (required_reform && !required_reform->empty())
        if (Result<void> checked = gamefiles::check_script_word(*required_reform, "required reform"); !checked)
            return checked.failure();
    // Brings its own tab and line feed, because {2} in the template has none around it. An empty
    // string therefore leaves no blank line between "empire" and "potential".
    const std::string required_line = required_reform && !required_reform->empty()
                                          ? "\trequired_reform = " + *required_reform + "\n"
                                          : std::string();
    // By position: {0} is the key, {1} the empire, {2} the whole line. The last is a view of
    // required_line, which has to outlive fill_template.
    const std::string_view values[] = {key, empire, required_line};
    // The reform family's row names the file and the description key, as for
    // any reform made elsewhere.
    const mechanics::MechanicFamilySpec& family = *mechanics::find_mechanic_family_spec("imperial_reforms");
    mechanics::ObjectScaffold scaffold;
    scaffold.key = std::string(key);
    scaffold.file = std::string(family.project_file);
    scaffold.text = mechanics::fill_template(REFORM_TEMPLATE, values);
    // The name starts as a readable form of the key, the description as empty text.
    scaffold.loc_entries = {{scaffold.key, gamefiles::humanize_key(key)}, {mechanics::description_key(family, key), ""}};
    return scaffold;
}

}  // namespace rk::countries
