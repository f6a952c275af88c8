// common/bookmarks: the start dates the game offers, spread over files of
// uneven length the way mods add theirs (one default start, an upper-case
// ".TXT" file, CRLF in one file, one bookmark whose date is mistyped).
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

struct BookmarkFile {
    const char* name;
    int bookmarks;
    bool crlf;
};

// The game's own start first; the other files as mods write them.
const BookmarkFile kFiles[] = {
    {"00_bookmarks.txt", 8, false},
    {"01_early_starts.txt", 4, true},
    {"02_Discovery.TXT", 3, false},
    {"03_late_starts.txt", 6, false},
    {"zz_more_starts.txt", 2, false},
};

std::string bookmark_text(const World& world, Random& random, const std::string& date, bool is_default) {
    std::string key = rk::core::to_ascii_upper(make_words(random, 1));
    const Country& focus = random.pick(world.countries);
    std::string t = "bookmark = {\n";
    t += "\tname = \"BM_" + key + "_NAME\"\n";
    t += "\tdesc = \"BM_" + key + "_DESC\"\n";
    t += "\tdate = " + date + "\n";
    t += "\tcenter = " + std::to_string(focus.capital) + "\n";
    if (is_default) t += "\tdefault = yes\n";
    else if (random.chance(0.3)) t += "\tdefault = no\n";
    t += "\n\tcountry = " + focus.tag + "\n";
    const int countries = 2 + static_cast<int>(random.below(7));
    for (int i = 0; i < countries; ++i) t += "\tcountry = " + random.pick(world.countries).tag + "\n";
    if (random.chance(0.5)) {
        t += "\n\teasy_country = " + random.pick(world.countries).tag + "\n";
        t += "\teasy_country = " + random.pick(world.countries).tag + "\n";
    }
    if (random.chance(0.4)) t += "\n\teffect = {\n\t\tset_global_flag = bm_" + make_words(random, 1) + "\n\t}\n";
    t += "}\n";
    return t;
}

}  // namespace

void write_bookmarks(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x424F4F4Bull};
    int written = 0;
    for (const BookmarkFile& file : kFiles) {
        std::string t = "# " + make_words(random, 4) + "\n\n";
        for (int b = 0; b < file.bookmarks; ++b, ++written) {
            std::string date;
            if (written == 0) date = "1444.11.11";
            // A date with its day left out: the game skips that bookmark.
            else if (written == 13) date = "1492.10";
            else
                date = date_text(1356 + static_cast<int>(random.below(420)), 1 + static_cast<int>(random.below(12)),
                                 1 + static_cast<int>(random.below(28)));
            t += bookmark_text(world, random, date, written == 0);
            t += "\n";
        }
        game.write(std::string("common/bookmarks/") + file.name, file.crlf ? with_crlf(t) : t);
    }
}

}  // namespace gen_install
