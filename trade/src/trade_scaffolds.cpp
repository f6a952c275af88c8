// Both texts are fixed: one tab per level, no line break after the last
// closing brace, so the view can insert them where it needs them.
#include "trade_scaffolds.hpp"

#include "decimal_text.hpp"
#include "gamefiles/src/script_word.hpp"

namespace rk::trade {

namespace {

// Six decimals, the nearest such value; "-0.000000" would write a sign on
// a zero, so a value that rounds to zero is written "0.000000".
std::string six_decimals(double value) {
    std::string written = fixed_decimals(value, 6);
    if (written == "-0.000000") return "0.000000";
    return written;
}

}  // namespace

Result<std::string> format_trade_node(std::string_view key, std::uint32_t location, const edits::Rgb& color) {
    if (Result<void> checked = gamefiles::check_script_word(key, "trade node key"); !checked) return checked.failure();
    const std::string id = std::to_string(location);
    return std::string(key) + "={\n\tlocation=" + id + "\n\tcolor={ " + std::to_string(color.r) + " " +
           std::to_string(color.g) + " " + std::to_string(color.b) + " }\n\tmembers={\n\t\t" + id + "\n\t}\n}";
}

Result<std::string> format_trade_route(std::string_view target, const std::vector<std::uint32_t>& path,
                                       const std::vector<Point>& control) {
    if (Result<void> checked = gamefiles::check_script_word(target, "trade route target"); !checked)
        return checked.failure();
    std::string text = "outgoing={\n\tname=\"" + std::string(target) + "\"\n\tpath={\n\t\t";
    for (std::size_t i = 0; i < path.size(); ++i) text += (i ? " " : "") + std::to_string(path[i]);
    text += "\n\t}\n\tcontrol={\n\t\t";
    for (std::size_t i = 0; i < control.size(); ++i)
        text += (i ? " " : "") + six_decimals(control[i][0]) + " " + six_decimals(control[i][1]);
    text += "\n\t}\n}";
    return text;
}

}  // namespace rk::trade
