// Loading localisation files and the key lookups. Lines are scanned with
// plain searches for line feed, colon and quote, and the files are read and
// the map built on every core: the files are tens of megabytes and every
// command that shows names waits on the first load.
#include "localisation.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "core/src/fan_out.hpp"
#include "core/src/text_decode.hpp"
#include "huge_pages.hpp"
#include "layered_files.hpp"
#include "text_case.hpp"
#include "text_encoding.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace {

// Rules 2 to 4: the key of an entry line, or nothing.
std::optional<std::string_view> line_key(std::string_view line, std::size_t& colon) {
    std::string_view rest = line;
    while (std::size_t n = unicode_space_at(rest)) rest.remove_prefix(n);
    if (rest.empty() || rest.front() == '#') return std::nullopt;
    colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view key = trim_unicode_space(line.substr(0, colon));
    if (key.empty()) return std::nullopt;
    return key;
}

// Calls f(LocEntry) for every entry line of a decoded text, in order.
template <class F>
void for_each_loc_entry(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        const char* found = static_cast<const char*>(std::memchr(text.data() + start, '\n', text.size() - start));
        const std::size_t end = found ? static_cast<std::size_t>(found - text.data()) : text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<LocEntry> entry = parse_loc_entry(line)) f(*entry);
        start = end + 1;
    }
}

// An entry of a loaded file with its key's hash, which the parallel part of
// the load computes.
struct HashedEntry {
    std::string_view key;
    std::string_view value;
    std::size_t hash;
};

// A file's entries ordered by shard, in line order within each: shard s
// holds entries[starts[s], starts[s + 1]).
struct LoadedFile {
    std::unique_ptr<const std::string> text;
    std::vector<HashedEntry> entries;
    std::array<std::uint32_t, LocMap::kShards + 1> starts{};
};

// The entries reordered by shard, each shard's in their order: a stable
// counting sort.
void order_by_shard(LoadedFile& file, std::vector<HashedEntry>& in_lines) {
    std::array<std::uint32_t, LocMap::kShards + 1> next{};
    for (const HashedEntry& entry : in_lines) ++next[LocMap::shard_of(entry.hash) + 1];
    for (std::size_t s = 0; s < LocMap::kShards; ++s) next[s + 1] += next[s];
    file.starts = next;
    file.entries.resize(in_lines.size());
    for (const HashedEntry& entry : in_lines) file.entries[next[LocMap::shard_of(entry.hash)]++] = entry;
}

}  // namespace

std::optional<LocEntry> parse_loc_entry(std::string_view line) {
    while (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t colon = 0;
    std::optional<std::string_view> key = line_key(line, colon);
    if (!key) return std::nullopt;
    const std::size_t open = line.find('"', colon + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = line.rfind('"');
    if (close == open) return std::nullopt;
    return LocEntry{*key, line.substr(open + 1, close - open - 1)};
}

std::optional<std::string> parse_loc_line(std::string_view line) {
    std::size_t colon = 0;
    std::optional<std::string_view> key = line_key(line, colon);
    if (!key || line.find('"', colon + 1) == std::string_view::npos) return std::nullopt;
    return std::string(*key);
}

LocMap::LocMap(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
}

LocMap::LocMap(const LocMap& other) {
    for (const Table& table : other.tables_) {
        for (const Slot& slot : table.slots)
            if (slot.first.data()) insert_or_assign(slot.first, slot.second);
    }
}

LocMap& LocMap::operator=(const LocMap& other) {
    if (this != &other) *this = LocMap(other);
    return *this;
}

std::size_t LocMap::size() const {
    std::size_t n = 0;
    for (const Table& table : tables_) n += table.size;
    return n;
}

void LocMap::Table::reserve(std::size_t keys) {
    // At most three quarters full.
    std::size_t wanted = 16;
    while (wanted / 4 * 3 < keys) wanted *= 2;
    if (wanted <= slots.size()) return;
    std::vector<Slot> old = std::exchange(slots, {});
    resize_on_huge_pages(slots, wanted);
    const std::size_t mask = wanted - 1;
    for (const Slot& slot : old) {
        if (!slot.first.data()) continue;
        std::size_t i = slot.hash & mask;
        while (slots[i].first.data()) i = (i + 1) & mask;
        slots[i] = slot;
    }
}

LocMap::Slot* LocMap::Table::slot_for(std::size_t hash, std::string_view key) {
    if (slots.empty() || size + 1 > slots.size() / 4 * 3) reserve(size + 1);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (!slot.first.data() || (slot.hash == hash && slot.first == key)) return &slot;
    }
}

LocMap::Table& LocMap::table_for(std::size_t hash) { return tables_[shard_of(hash)]; }

void LocMap::reserve_shard(std::size_t shard, std::size_t keys) { tables_[shard].reserve(keys); }

LocMap::const_iterator LocMap::find(std::string_view key) const {
    const std::size_t hash = LocKeyHash{}(key);
    const Table& table = tables_[shard_of(hash)];
    if (table.slots.empty()) return end();
    const std::size_t mask = table.slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = table.slots[i];
        if (!slot.first.data()) return end();
        if (slot.hash == hash && slot.first == key) return &slot;
    }
}

std::string_view LocMap::at(std::string_view key) const {
    const_iterator it = find(key);
    if (it == end()) throw std::out_of_range("no localisation key " + std::string(key));
    return it->second;
}

void LocMap::hold(std::unique_ptr<const std::string> text) { texts_.push_back(std::move(text)); }

void LocMap::put_held(std::size_t hash, std::string_view key, std::string_view value) {
    Table& table = table_for(hash);
    Slot* slot = table.slot_for(hash, key);
    if (!slot->first.data()) {
        *slot = {key, value, hash};
        ++table.size;
    } else {
        slot->second = value;
    }
}

std::string_view LocMap::copied(std::string_view key, std::string_view value, std::string_view& value_copy) {
    auto text = std::make_unique<std::string>();
    text->reserve(key.size() + value.size());
    text->append(key).append(value);
    const std::string_view both = *text;
    texts_.push_back(std::move(text));
    value_copy = both.substr(key.size());
    return both.substr(0, key.size());
}

void LocMap::insert_or_assign(std::string_view key, std::string_view value) {
    const std::size_t hash = LocKeyHash{}(key);
    Table& table = table_for(hash);
    Slot* slot = table.slot_for(hash, key);
    std::string_view value_copy;
    const std::string_view key_copy = copied(slot->first.data() ? std::string_view() : key, value, value_copy);
    if (!slot->first.data()) {
        *slot = {key_copy, value_copy, hash};
        ++table.size;
    } else {
        slot->second = value_copy;
    }
}

bool LocMap::emplace(std::string_view key, std::string_view value) {
    const std::size_t hash = LocKeyHash{}(key);
    Table& table = table_for(hash);
    Slot* slot = table.slot_for(hash, key);
    if (slot->first.data()) return false;
    std::string_view value_copy;
    const std::string_view key_copy = copied(key, value, value_copy);
    *slot = {key_copy, value_copy, hash};
    ++table.size;
    return true;
}

void add_localisation_text(std::string_view text, LocMap& into) {
    for_each_loc_entry(text, [&](const LocEntry& entry) { into.insert_or_assign(entry.key, entry.value); });
}

namespace {

// Every English file read, decoded and split on whichever thread is free,
// keeping the entries keep(key) wants, as views into their file's text;
// then each shard of the map filled on whichever thread is free, in file
// order and line order, so that a later line and a later file win. It keeps
// the texts of the files it points into. keeps_most: room for every entry
// line is made up front.
template <class Keep>
LocMap load_matching(const GameContext& context, const Keep& keep, bool keeps_most) {
    const std::vector<std::filesystem::path> files = list_localisation_files(context, "_l_english.yml");
    std::vector<LoadedFile> loaded(files.size());
    core::fan_out_items(files.size(), [&](std::size_t i) {
        std::error_code error;
        std::optional<std::string> bytes = read_whole_file(files[i], error);
        if (!bytes) return;
        core::decode_utf8_lossy_in_place(*bytes);
        auto text = std::make_unique<const std::string>(std::move(*bytes));
        std::vector<HashedEntry> in_lines;
        // Entry lines run to about a hundred bytes.
        if (keeps_most) in_lines.reserve(text->size() / 96);
        for_each_loc_entry(*text, [&](const LocEntry& entry) {
            if (keep(entry.key)) in_lines.push_back({entry.key, entry.value, LocKeyHash{}(entry.key)});
        });
        if (in_lines.empty()) return;
        order_by_shard(loaded[i], in_lines);
        loaded[i].text = std::move(text);
    });

    LocMap map;
    core::fan_out_items(LocMap::kShards, [&](std::size_t s) {
        std::size_t entries = 0;
        for (const LoadedFile& file : loaded) entries += file.starts[s + 1] - file.starts[s];
        map.reserve_shard(s, entries);
        for (const LoadedFile& file : loaded) {
            for (std::uint32_t e = file.starts[s]; e < file.starts[s + 1]; ++e) {
                const HashedEntry& entry = file.entries[e];
                map.put_held(entry.hash, entry.key, entry.value);
            }
        }
    });
    for (LoadedFile& file : loaded) {
        if (file.text) map.hold(std::move(file.text));
    }
    return map;
}

}  // namespace

LocMap load_localisation(const GameContext& context) {
    return load_matching(context, [](std::string_view) { return true; }, true);
}

LocMap load_localisation_keys(const GameContext& context, const std::vector<std::string>& keys) {
    const std::unordered_set<std::string, LocKeyHash, std::equal_to<>> wanted(keys.begin(), keys.end());
    if (wanted.empty()) return {};
    return load_matching(
        context, [&](std::string_view key) { return wanted.find(key) != wanted.end(); }, false);
}

std::string humanize_key(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 4);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(key.find('_', start), key.size());
        const std::string_view piece = key.substr(start, end - start);
        if (start > 0) out += ' ';
        if (!piece.empty()) {
            // The first character is one UTF-8 sequence; a stray byte counts
            // as one character (and comes out as U+FFFD).
            const auto lead = static_cast<std::uint8_t>(piece[0]);
            std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            len = std::min(len, piece.size());
            out += to_unicode_upper(piece.substr(0, len));
            out += piece.substr(len);
        }
        if (end == key.size()) break;
        start = end + 1;
    }
    return out;
}

std::string loc_or(const LocMap& map, std::string_view key, std::string_view fallback) {
    auto it = map.find(key);
    return std::string(it != map.end() ? it->second : fallback);
}

std::string loc_or_humanized(const LocMap& map, std::string_view key) {
    auto it = map.find(key);
    return it != map.end() ? std::string(it->second) : humanize_key(key);
}

}  // namespace rk::gamefiles
