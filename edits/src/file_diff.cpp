// The line diff and the comparison of one project file.
#include "file_diff.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "journaled_commit.hpp"
#include "project_text.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

using Word = std::uint64_t;
constexpr std::size_t kWordBits = 64;

// Inclusive prefix parity of the bits of a word, from bit 0 upwards, with
// the parity carried in from the words below.
Word prefix_parity(Word x, bool carry_in) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return carry_in ? ~x : x;
}

// The walk's bits for the table of the lines a and b, each line an id
// (equal ids, equal texts).
//
// Both sequences are read backwards, so that the table of suffixes becomes
// the usual table of prefixes: bit q of a row stands for column j = m-1-q.
// With V the bit vector of a row (a 0 bit where the row's count steps up),
// the standard update for the next line of a is V' = (V + U) | (V - U) with
// U = V & match(line); as U lies inside V, V - U is V & ~U.
//
// For the walk at (i, j) with a[i] != b[j], L[i+1][j] >= L[i][j+1] holds
// exactly when h | !v, h being the step of row i at column j (a 0 bit of V')
// and v the step between rows i+1 and i at column j. Along a row the latter
// is 0 or 1 and changes only where the two rows' steps differ, beginning
// with a step of the new row, so it is the running parity of V ^ V'.
//
// Rows are computed from the last to the first, the walk reads them from the
// first to the last. So the state V is kept only every K rows (K about the
// square root of the row count), and the bits of one block of K rows are
// made again from its checkpoint when the walk enters it: about 2·K rows of
// bits in memory instead of all of them, for twice the arithmetic.
class DiffTable {
public:
    DiffTable(const std::vector<std::uint32_t>& a, const std::vector<std::vector<std::uint32_t>>& positions,
              std::size_t columns)
        : a_(a),
          positions_(positions),
          columns_(columns),
          words_((columns + kWordBits - 1) / kWordBits),
          block_rows_(std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(std::sqrt(double(a.size())))))),
          blocks_((a.size() + block_rows_ - 1) / block_rows_),
          checkpoints_(blocks_ * words_),
          block_bits_(block_rows_ * words_),
          match_(words_, 0) {
        std::vector<Word> v(words_, ~Word{0});
        for (std::size_t i = a.size(); i-- > 0;) {
            const std::size_t block = i / block_rows_;
            if (i + 1 == block_end(block)) std::copy(v.begin(), v.end(), checkpoints_.begin() + block * words_);
            step(v, i, nullptr);
        }
    }

    static std::uint64_t bytes_for(std::size_t rows, std::size_t columns) {
        const std::uint64_t words = (columns + kWordBits - 1) / kWordBits;
        return static_cast<std::uint64_t>(rows) * words * sizeof(Word);
    }

    // L[i+1][j] >= L[i][j+1] at row i, column j of the table's own numbering.
    bool prefers_deletion(std::size_t i, std::size_t j) {
        const std::size_t block = i / block_rows_;
        if (block != loaded_) load(block);
        const std::size_t q = columns_ - 1 - j;
        const Word word = block_bits_[(i - block * block_rows_) * words_ + q / kWordBits];
        return (word >> (q % kWordBits)) & 1;
    }

private:
    std::size_t block_end(std::size_t block) const { return std::min(a_.size(), (block + 1) * block_rows_); }

    // V of the rows below row i becomes V of row i; with `bits`, the walk's
    // bits of row i go there.
    void step(std::vector<Word>& v, std::size_t i, Word* bits) {
        const std::vector<std::uint32_t>& at = positions_[a_[i]];
        for (std::uint32_t q : at) match_[q / kWordBits] |= Word{1} << (q % kWordBits);
        bool carry = false;
        bool parity = false;
        for (std::size_t w = 0; w < words_; ++w) {
            const Word old = v[w];
            const Word u = old & match_[w];
            const Word sum = old + u + (carry ? 1 : 0);
            carry = sum < old || (carry && sum == old);
            const Word updated = sum | (old & ~u);
            v[w] = updated;
            if (bits) {
                const Word steps = prefix_parity(old ^ updated, parity);
                parity = (steps >> (kWordBits - 1)) & 1;
                bits[w] = ~updated | ~steps;
            }
        }
        for (std::uint32_t q : at) match_[q / kWordBits] = 0;
    }

    void load(std::size_t block) {
        std::vector<Word> v(checkpoints_.begin() + block * words_, checkpoints_.begin() + (block + 1) * words_);
        const std::size_t first = block * block_rows_;
        for (std::size_t i = block_end(block); i-- > first;) step(v, i, block_bits_.data() + (i - first) * words_);
        loaded_ = block;
    }

    const std::vector<std::uint32_t>& a_;
    const std::vector<std::vector<std::uint32_t>>& positions_;
    std::size_t columns_;
    std::size_t words_;
    std::size_t block_rows_;
    std::size_t blocks_;
    std::vector<Word> checkpoints_;  // V before the last row of each block
    std::vector<Word> block_bits_;   // the walk's bits of the loaded block
    std::vector<Word> match_;
    std::size_t loaded_ = static_cast<std::size_t>(-1);
};

std::string os_error(const std::error_code& ec) { return ec.message(); }

}  // namespace

void to_json(Json& j, const DiffLine& line) {
    j = Json::object();
    j["tag"] = line.tag == DiffTag::Same ? "same" : line.tag == DiffTag::Del ? "del" : "add";
    j["text"] = line.text;
}

void to_json(Json& j, const FileDiff& diff) {
    j = Json::object();
    j["rel"] = diff.rel;
    j["added"] = diff.added;
    j["binary"] = diff.binary;
    j["baseSize"] = diff.base_size;
    j["modSize"] = diff.mod_size;
    j["lines"] = diff.lines;
}

Result<std::vector<DiffLine>> diff_lines(const std::vector<std::string_view>& base,
                                         const std::vector<std::string_view>& mod) {
    const std::size_t n = base.size();
    const std::size_t m = mod.size();
    std::vector<DiffLine> out;
    out.reserve(std::max(n, m));
    std::size_t i = 0;
    std::size_t j = 0;
    // Equal first lines are kept whatever the table says.
    while (i < n && j < m && base[i] == mod[j]) out.push_back({DiffTag::Same, std::string(base[i++])}), ++j;

    const std::size_t rows = n - i;
    const std::size_t columns = m - j;
    if (rows > 0 && columns > 0) {
        const std::uint64_t bytes = DiffTable::bytes_for(rows, columns);
        if (bytes > kMaxDiffTableBytes)
            return fail("The files are too large to compare: " + std::to_string(n) + " lines against " +
                        std::to_string(m) + " make a table of " + std::to_string((bytes + (1 << 20) - 1) >> 20) +
                        " MB, over the limit of 256 MB");
        // Lines as ids, so equality is one comparison. Lines of the
        // installation's file that the project lacks match nothing.
        std::unordered_map<std::string_view, std::uint32_t> ids;
        ids.reserve(columns * 2);
        std::vector<std::uint32_t> b_ids(columns);
        for (std::size_t c = 0; c < columns; ++c)
            b_ids[c] = ids.try_emplace(mod[j + c], static_cast<std::uint32_t>(ids.size())).first->second;
        const auto unmatched = static_cast<std::uint32_t>(ids.size());
        std::vector<std::uint32_t> a_ids(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            auto found = ids.find(base[i + r]);
            a_ids[r] = found == ids.end() ? unmatched : found->second;
        }
        std::vector<std::vector<std::uint32_t>> positions(unmatched + 1);
        for (std::size_t c = 0; c < columns; ++c)
            positions[b_ids[c]].push_back(static_cast<std::uint32_t>(columns - 1 - c));

        DiffTable table(a_ids, positions, columns);
        std::size_t r = 0;
        std::size_t c = 0;
        while (r < rows && c < columns) {
            if (a_ids[r] == b_ids[c]) {
                out.push_back({DiffTag::Same, std::string(base[i + r])});
                ++r, ++c;
            } else if (table.prefers_deletion(r, c)) {
                out.push_back({DiffTag::Del, std::string(base[i + r])});
                ++r;
            } else {
                out.push_back({DiffTag::Add, std::string(mod[j + c])});
                ++c;
            }
        }
        i += r;
        j += c;
    }
    for (; i < n; ++i) out.push_back({DiffTag::Del, std::string(base[i])});
    for (; j < m; ++j) out.push_back({DiffTag::Add, std::string(mod[j])});
    return out;
}

Result<FileDiff> diff_project_file(const gamefiles::GameContext& context, std::string_view rel) {
    if (!context.mod_root) return fail("No mod project in this session");
    if (gamefiles::leaves_root(rel)) return fail("File not found: " + std::string(rel));

    // Each side alone, as a layer of its own: the project's file, and the
    // installation's whatever the replace_path list says.
    const gamefiles::GameContext project{*context.mod_root, std::nullopt, {}};
    const gamefiles::GameContext installation{context.install_root, std::nullopt, {}};
    const auto mod_file = gamefiles::resolve_layered_file(project, rel);
    if (!mod_file) return fail("Not a project file: " + std::string(rel));
    const auto base_file = gamefiles::resolve_layered_file(installation, rel);

    FileDiff diff;
    diff.rel = std::string(rel);
    diff.added = !base_file;
    diff.binary = is_binary_extension(rel);
    std::error_code ec;
    const auto mod_size = fs::file_size(*mod_file, ec);
    diff.mod_size = ec ? 0 : static_cast<std::uint64_t>(mod_size);
    if (diff.added) return diff;
    const auto base_size = fs::file_size(*base_file, ec);
    diff.base_size = ec ? 0 : static_cast<std::uint64_t>(base_size);
    if (diff.binary) return diff;

    auto base_bytes = gamefiles::read_whole_file(*base_file, ec);
    if (!base_bytes) return fail(os_error(ec));
    auto mod_bytes = gamefiles::read_whole_file(*mod_file, ec);
    if (!mod_bytes) return fail(os_error(ec));
    const bool yml = is_yml_path(rel);
    const std::string base_text = decode_project_text(*base_bytes, yml);
    const std::string mod_text = decode_project_text(*mod_bytes, yml);
    auto lines = diff_lines(text_lines(base_text), text_lines(mod_text));
    if (!lines) return lines.failure();
    diff.lines = std::move(lines).value();
    return diff;
}

}  // namespace rk::edits
