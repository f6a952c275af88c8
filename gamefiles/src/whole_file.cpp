// Whole-file reads and writes with the operating system's own calls, so a
// failure carries its error code and a write replaces the file at once.
#include "whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "huge_pages.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

bool is_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

// The one failure of a read that has no system error of its own.
class NotRegularFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "rk-whole-file"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code not_a_regular_file_error() {
    static const NotRegularFileCategory category;
    return std::error_code(1, category);
}

bool is_file_or_folder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

}  // namespace

// A named pipe, socket or device is never opened: opening a pipe waits for a
// writer, and opening a device can act on it. The open itself is
// non-blocking for an entry swapped in after the check, whose type is then
// checked again; for a file or a folder the flag changes nothing. A folder
// is opened so that its read reports it.
std::optional<std::string> read_whole_file(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    if (!is_file_or_folder(st)) {
        error = not_a_regular_file_error();
        return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0) {
        error = std::error_code(errno, std::generic_category());
        ::close(fd);
        return std::nullopt;
    }
    if (!is_file_or_folder(st)) {
        error = not_a_regular_file_error();
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the string: a province bitmap is tens of megabytes,
    // and a copy through a small buffer doubles the memory traffic. The size
    // is only a first guess; a file that grows or shrinks meanwhile is read
    // to its end all the same.
    std::string bytes;
    std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    // Large files (the map bitmaps) land on huge pages: faulting in tens of
    // megabytes page by page costs more than the read on some machines.
    bytes.reserve(expected + 1);
    advise_huge_pages(bytes.data(), bytes.capacity());
    bytes.resize(expected + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

bool is_write_temporary_name(std::string_view file_name) {
    return file_name.starts_with(".rk-save-") || file_name.starts_with(".rk-write-");
}

// Writes a temporary file beside the target and renames it over the target,
// so a full disk or a crash never leaves a user's file cut short. A link in
// the target's place is replaced, not written through.
bool write_whole_file(const fs::path& path, std::string_view bytes, std::error_code& error) {
    error.clear();
    auto fail_with = [&](int code) {
        error = std::error_code(code, std::generic_category());
        return false;
    };
    fs::path folder = path.parent_path();
    std::string temp = (folder.empty() ? fs::path(".") : folder).string() + "/.rk-write-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail_with(errno);
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail_with(code);
    };
    // Keep an existing file's mode; a new file gets the usual one.
    struct stat existing {};
    mode_t mode;
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) return abandon(errno);
    // A failed close can be the first report of a failed write (NFS, quota).
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail_with(errno);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return fail_with(code);
    }
    return true;
}

}  // namespace rk::gamefiles
