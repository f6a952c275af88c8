// Scanning a country file's raw text for its name pools.
#include "name_pools.hpp"

#include <cstring>

#include "gamefiles/src/script_blank.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_encoding.hpp"

namespace rk::gamedata {

namespace {

// The offset after blanks and "#" comments from i; npos when a comment runs
// to the end of the text.
std::size_t skip_blanks_and_comments(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        if (gamefiles::is_script_blank(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            // Stops on the newline itself, not after it, and leaves the next turn to judge that
            // character.
            i = text.find('\n', i);
            if (i == std::string_view::npos) return i;
        } else {
            break;
        }
    }
    return i;
}

// The offset just after the "{" of "= {" following a word, or npos.
std::size_t opening_after_word(std::string_view text, std::size_t i) {
    i = skip_blanks_and_comments(text, i);
    // The size test also catches npos from an unfinished comment, as npos is the largest offset,
    // so text[i] is never read out of range.
    if (i >= text.size() || text[i] != '=') return std::string_view::npos;
    i = skip_blanks_and_comments(text, i + 1);
    if (i >= text.size() || text[i] != '{') return std::string_view::npos;
    return i + 1;
}

// Only the signs themselves go: the tokens A, =, 5 leave both A and 5 in a plain list.
std::vector<std::string> without_equals(std::vector<std::string> tokens) {
    std::erase(tokens, "=");
    return tokens;
}

std::vector<WeightedName> weighted_names(const std::vector<std::string>& tokens) {
    std::vector<WeightedName> names;
    for (std::size_t k = 0; k < tokens.size();) {
        // The tokens A = 10 B C = 5 give A with 10 and C with 5; B has no sign after it and is
        // stepped over. The bound makes sure the weight exists, so a trailing "A =" adds nothing.
        if (k + 2 < tokens.size() && tokens[k + 1] == "=") {
            names.push_back(WeightedName{tokens[k], tokens[k + 2]});
            k += 3;
        } else {
            ++k;
        }
    }
    return names;
}

}  // namespace

void to_json(Json& j, const WeightedName& v) { j = Json{{"name", v.name}, {"weight", v.weight}}; }

void to_json(Json& j, const NamePools& v) {
    j = Json::object();
    j["monarch_names"] = v.monarch_names;
    j["leader_names"] = v.leader_names;
    j["ship_names"] = v.ship_names;
    j["army_names"] = v.army_names;
    j["fleet_names"] = v.fleet_names;
}

std::optional<std::vector<std::string>> scan_name_pool(std::string_view text, std::string_view key) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        // Braces are stepped over like blanks without counting depth, which is why a pool is found
        // at any nesting.
        if (gamefiles::is_script_blank(c) || c == '=' || c == '{' || c == '}') {
            ++i;
        } else if (c == '"') {
            // A quoted string is jumped over whole, so a key inside it cannot match; an unclosed
            // one ends the scan.
            const std::size_t close = text.find('"', i + 1);
            i = close == std::string_view::npos ? n : close + 1;
        } else if (c == '#') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) return std::nullopt;
        } else {
            // The word takes its first character unchecked, so the scan moves on whatever that
            // character is. A NUL byte ends a word too, because strchr also matches the terminator
            // of its set.
            std::size_t end = i + 1;
            while (end < n && !gamefiles::is_script_blank(text[end]) && std::strchr("\"#={}", text[end]) == nullptr) ++end;
            if (text.substr(i, end - i) == key) {
                const std::size_t body = opening_after_word(text, end);
                // A matching word without "= {" after it, as in "army_names = 3", does not end the
                // search; the scan goes on behind the word.
                if (body != std::string_view::npos) return gamefiles::tokenize_block_body(text, body);
            }
            i = end;
        }
    }
    return std::nullopt;
}

NamePools read_name_pools(std::string_view bytes) {
    // Decoded once, then scanned from the start for each pool, so the pools may stand in any order
    // in the file.
    const std::string text = gamefiles::decode_text(bytes, gamefiles::detect_text_encoding(bytes));
    auto plain = [&](std::string_view key) {
        return without_equals(scan_name_pool(text, key).value_or(std::vector<std::string>{}));
    };
    NamePools pools;
    // The monarch tokens keep their equals signs, since weighted_names finds its pairs by them;
    // the plain lists drop them. A missing pool and an empty one both come out as an empty list.
    pools.monarch_names = weighted_names(scan_name_pool(text, "monarch_names").value_or(std::vector<std::string>{}));
    pools.leader_names = plain("leader_names");
    pools.ship_names = plain("ship_names");
    pools.army_names = plain("army_names");
    pools.fleet_names = plain("fleet_names");
    return pools;
}

}  // namespace rk::gamedata
