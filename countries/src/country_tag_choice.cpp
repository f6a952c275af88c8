// Choosing a new country's tag and colour, afresh from the files on every call.
#include "country_tag_choice.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "gamedata/src/country_colors.hpp"
#include "gamedata/src/country_tags.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::countries {

namespace {

// The rebels, pirates, natives and the game's helper country.
constexpr std::array<std::string_view, 4> RESERVED_TAGS{"REB", "PIR", "NAT", "AUX"};

// The ASCII letters, upper-cased; every other character is dropped.
std::string letters_of(std::string_view text) {
    std::string letters;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') letters += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') letters += c;
    }
    return letters;
}

bool is_vowel(char c) { return std::string_view("AEIOU").find(c) != std::string_view::npos; }

bool is_acceptable(const std::string& tag, const TagSet& used) {
    if (tag.size() != 3) return false;
    for (const char c : tag)
        if (c < 'A' || c > 'Z') return false;
    for (const std::string_view reserved : RESERVED_TAGS)
        if (tag == reserved) return false;
    return !used.contains(tag);
}

// Declared tags are raised to upper case because candidates are matched byte for byte, so a file's
// "swe" blocks "SWE". The excluded tags go in exactly as given, and so must already be upper case
// to count.
TagSet used_tags(const gamefiles::GameContext& context, const TagSet& excluded) {
    TagSet used = excluded;
    for (const gamedata::CountryTagEntry& entry : gamedata::collect_country_tag_entries(context))
        used.insert(gamefiles::to_unicode_upper(entry.tag));
    return used;
}

std::int64_t squared_distance(const gamefiles::Rgb& a, const gamefiles::Rgb& b) {
    // Each first operand is widened before the subtraction, so a smaller channel minus a larger
    // one gives a negative number rather than wrapping. For (10,0,0) and (13,4,0) the sum is 9 +
    // 16 = 25.
    const std::int64_t dr = std::int64_t{a.r} - b.r, dg = std::int64_t{a.g} - b.g, db = std::int64_t{a.b} - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

std::vector<std::string> tag_candidates(std::string_view name) {
    const std::string letters = letters_of(name);
    std::vector<std::string> words;
    // A piece with no ASCII letter is left out, so each kept word has at least one letter and
    // words[n][0] below is valid.
    for (const std::string_view piece : gamefiles::split_at_unicode_space(name))
        if (std::string word = letters_of(piece); !word.empty()) words.push_back(std::move(word));

    std::vector<std::string> candidates;
    if (letters.size() >= 3) candidates.push_back(letters.substr(0, 3));
    if (words.size() >= 3) {
        candidates.push_back({words[0][0], words[1][0], words[2][0]});
    } else if (words.size() == 2) {
        // The third letter comes from the second word if it has one to spare, else from the first,
        // else the first initial repeats: "New York" gives NYO, "Ab C" gives ACB, "A B" gives ABA.
        const char third = words[1].size() >= 2 ? words[1][1] : words[0].size() >= 2 ? words[0][1] : words[0][0];
        candidates.push_back({words[0][0], words[1][0], third});
    }
    if (!letters.empty()) {
        std::string tag(1, letters[0]);
        // The first letter stays even when it is a vowel and only consonants follow it: "Austria"
        // gives AST here, after AUS above and before STR below.
        for (std::size_t i = 1; i < letters.size() && tag.size() < 3; ++i)
            if (!is_vowel(letters[i])) tag += letters[i];
        if (tag.size() == 3) candidates.push_back(std::move(tag));
    }
    std::string consonants;
    for (const char c : letters)
        if (!is_vowel(c) && consonants.size() < 3) consonants += c;
    if (consonants.size() == 3) candidates.push_back(std::move(consonants));
    return candidates;
}

Result<std::string> choose_country_tag(const gamefiles::GameContext& context, std::string_view name,
                                       const TagSet& excluded) {
    const TagSet used = used_tags(context, excluded);
    for (const std::string& candidate : tag_candidates(name))
        if (is_acceptable(candidate, used)) return candidate;
    std::string tag = "AAA";
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c) {
                // Reached only when no candidate from the name is free. The search runs in
                // alphabetical order over 26 * 26 * 26 = 17576 texts, so it fails only when each
                // one is reserved or used.
                tag = {a, b, c};
                if (is_acceptable(tag, used)) return tag;
            }
    return fail("No unused 3-letter tag is available");
}

gamefiles::Rgb choose_country_color(const gamefiles::GameContext& context, std::string_view tag) {
    const std::shared_ptr<const gamedata::CountryColorMap> in_use =
        gamedata::cached_country_tags(gamefiles::cache_key(context), context);
    gamefiles::Rgb best{};
    // Starting at the lowest value makes j = 0 win the first comparison, so the result is one of
    // the tag's own key colours.
    std::int64_t best_score = std::numeric_limits<std::int64_t>::min();
    for (int j = 0; j < 256; ++j) {
        const gamefiles::Rgb color =
            gamedata::unpack_rgb(gamedata::key_color(std::string(tag) + "#" + std::to_string(j)));
        // The score is the distance to the nearest colour in use. With no colours in use it stays
        // at the maximum for each j, and the strict comparison below then keeps j = 0. No entry is
        // skipped, so a colour already held by this same tag counts too.
        std::int64_t score = std::numeric_limits<std::int64_t>::max();
        for (const auto& [other_tag, other] : *in_use) score = std::min(score, squared_distance(color, other));
        if (score > best_score) {
            best = color;
            best_score = score;
        }
    }
    return best;
}

}  // namespace rk::countries
