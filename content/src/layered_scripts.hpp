// The script files of one game folder as the readers of script content walk
// them: mod over installation by file name, ".txt" in any letter case, each
// named by its folder and file name and marked with the layer it comes from.
// Listing is apart from reading, so that a command that needs every file can
// answer a read error where a listing passes the file over.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/fan_out.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::content {

struct ScriptFolderFile {
    // "{folder}/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::filesystem::path path;
};

// In listing order; never fails: a missing folder lists nothing.
std::vector<ScriptFolderFile> list_script_files(const gamefiles::GameContext& context, std::string_view folder);

// The whole file, undecoded; "Failed to read {file}: {}" when it cannot be read.
Result<std::string> read_script_file(const ScriptFolderFile& file);

// A listed file decoded as UTF-8 (invalid sequences as U+FFFD) and parsed.
struct ScriptFile {
    // "{folder}/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    gamefiles::ScriptEntries entries;
};

// The listed file's bytes decoded and parsed.
ScriptFile parse_script_file(const ScriptFolderFile& listed, std::string bytes);

// A file's bytes decoded as UTF-8 (invalid sequences as U+FFFD) beside the
// bytes as written, for a reader that parses the text and finds blocks where
// locate_block finds them in the file. A file of valid UTF-8 (nearly every
// one) decodes to itself and is held once.
class DecodedBytes {
public:
    explicit DecodedBytes(std::string bytes);
    const std::string& decoded() const { return decoded_; }
    std::string_view written() const { return written_.empty() ? std::string_view(decoded_) : std::string_view(written_); }

private:
    std::string decoded_;
    std::string written_;  // only when decoding changed the bytes
};

// Calls `visit` once per readable file, in listing order; a file that cannot
// be read is passed over.
void for_each_script_file(const gamefiles::GameContext& context, std::string_view folder,
                          const std::function<void(const ScriptFile&)>& visit);

// The records of every listed file, in listing order: read(listed, bytes)
// turns one readable file into its records. Files are read and turned on the
// fan-out, each by one thread; a file that cannot be read is passed over.
template <class Record, class Read>
std::vector<Record> read_script_files(const std::vector<ScriptFolderFile>& files, Read&& read) {
    std::vector<std::vector<Record>> per_file(files.size());
    core::fan_out_items(files.size(), [&](std::size_t i) {
        Result<std::string> bytes = read_script_file(files[i]);
        if (bytes) per_file[i] = read(files[i], std::move(*bytes));
    });
    std::size_t total = 0;
    for (const auto& records : per_file) total += records.size();
    std::vector<Record> out;
    out.reserve(total);
    for (auto& records : per_file) {
        for (Record& record : records) out.push_back(std::move(record));
        std::vector<Record>().swap(records);
    }
    return out;
}

// The path element of the first entry keyed exactly `key` when that entry is
// a block: the key, with "#N" for the N keyed blocks before it whose keys
// differ from it only in ASCII letter case, so that the element reaches this
// block. The bare key when the first such entry is a scalar or there is none.
std::string first_block_element(const gamefiles::ScriptEntries& entries, std::string_view key);

}  // namespace rk::content
