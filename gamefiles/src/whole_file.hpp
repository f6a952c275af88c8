// A file's bytes taken whole, below everything that reads or writes game and
// project files: the game context, the layered access, the writers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rk::gamefiles {

// A regular file (links followed); any error counts as false.
bool is_file(const std::filesystem::path& path);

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
