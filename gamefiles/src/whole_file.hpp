// A file's bytes taken whole, below everything that reads or writes game and
// project files: the game context, the layered access, the writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace rk::gamefiles {

// A regular file (links followed); any error counts as false.
bool is_file(const std::filesystem::path& path);

// A file held open for reads at any offset, from any thread; closed with
// the object. A reader that wants only parts of a large file, or wants them
// in its own buffers, reads them straight from here.
class OpenFile {
public:
    // As read_whole_file opens: absent with the operating system's error,
    // "not a regular file" for a named pipe, socket or device.
    static std::optional<OpenFile> open(const std::filesystem::path& path, std::error_code& error);

    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    ~OpenFile();

    // The file's length when it was opened.
    std::uint64_t size() const { return size_; }

    // Fills out with the bytes from offset; false with the operating
    // system's error, or "the file changed while it was read" when it ends
    // before out is full.
    bool read_at(std::uint64_t offset, std::span<char> out, std::error_code& error) const;

    // Every byte to the file's end, which a file that grows or shrinks
    // meanwhile moves.
    std::optional<std::string> read_all(std::error_code& error) const;

private:
    OpenFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Raw descriptor I/O, resumed after a signal. read_fully_at reads from
// offset until out is full or the file ends (fewer bytes only at its end)
// and gives the count; write_fully writes every byte. Both give the errno of
// a failure in error.
std::optional<std::size_t> read_fully_at(int fd, std::uint64_t offset, std::span<char> out, int& error);
bool write_fully(int fd, std::string_view bytes, int& error);

// Reads a whole file; absent with the operating system's error on failure,
// "not a regular file" for a named pipe, socket or device, which is never
// read (nor waited on).
std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::error_code& error);

// Whether a file name is one of the program's own write files: the
// temporaries of write_whole_file (".rk-write-") and of a save, its journal
// and its lock (".rk-save-"). They are never game files: folder listings
// skip them and forks do not copy them.
bool is_write_temporary_name(std::string_view file_name);

// Replaces the file with the bytes through a temporary file and a rename,
// so a failure leaves the old file whole; false with the operating system's
// error on failure.
bool write_whole_file(const std::filesystem::path& path, std::string_view bytes, std::error_code& error);

}  // namespace rk::gamefiles
