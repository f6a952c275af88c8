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

// The failures of a read that have no system error of their own.
enum class ReadFailure { kNotRegularFile = 1, kChangedWhileRead = 2 };

class ReadFailureCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "rk-whole-file"; }
    std::string message(int code) const override {
        return code == static_cast<int>(ReadFailure::kChangedWhileRead) ? "the file changed while it was read"
                                                                         : "not a regular file";
    }
};

std::error_code read_failure(ReadFailure failure) {
    static const ReadFailureCategory category;
    return std::error_code(static_cast<int>(failure), category);
}

std::error_code not_a_regular_file_error() { return read_failure(ReadFailure::kNotRegularFile); }

std::error_code system_error() { return std::error_code(errno, std::generic_category()); }

bool is_file_or_folder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

}  // namespace

// A named pipe, socket or device is never opened: opening a pipe waits for a
// writer, and opening a device can act on it. The open itself is
// non-blocking for an entry swapped in after the check, whose type is then
// checked again; for a file or a folder the flag changes nothing. A folder
// is opened so that its read reports it.
std::optional<OpenFile> OpenFile::open(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = system_error();
        return std::nullopt;
    }
    if (!is_file_or_folder(st)) {
        error = not_a_regular_file_error();
        return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = system_error();
        return std::nullopt;
    }
    OpenFile file(fd, 0);
    if (::fstat(fd, &st) != 0) {
        error = system_error();
        return std::nullopt;
    }
    if (!is_file_or_folder(st)) {
        error = not_a_regular_file_error();
        return std::nullopt;
    }
    file.size_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return file;
}

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> read_fully_at(int fd, std::uint64_t offset, std::span<char> out, int& error) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + filled, out.size() - filled, static_cast<off_t>(offset + filled));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

bool write_fully(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

namespace {

// read_fully_at with the error as an error code.
std::optional<std::size_t> read_from(int fd, std::uint64_t offset, std::span<char> out, std::error_code& error) {
    int code = 0;
    std::optional<std::size_t> filled = read_fully_at(fd, offset, out, code);
    if (!filled) error = std::error_code(code, std::generic_category());
    return filled;
}

}  // namespace

bool OpenFile::read_at(std::uint64_t offset, std::span<char> out, std::error_code& error) const {
    error.clear();
    const std::optional<std::size_t> filled = read_from(fd_, offset, out, error);
    if (!filled) return false;
    if (*filled < out.size()) {
        error = read_failure(ReadFailure::kChangedWhileRead);
        return false;
    }
    return true;
}

std::optional<std::string> OpenFile::read_all(std::error_code& error) const {
    error.clear();
    // Read straight into the string: a province bitmap is tens of megabytes,
    // and a copy through a small buffer doubles the memory traffic. The size
    // is only a first guess; a file that grows or shrinks meanwhile is read
    // to its end all the same.
    std::string bytes;
    // Large files (the map bitmaps) land on huge pages: faulting in tens of
    // megabytes page by page costs more than the read on some machines.
    bytes.reserve(size_ + 1);
    prepare_large_storage(bytes);
    bytes.resize(size_ + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const std::span rest(bytes.data() + filled, bytes.size() - filled);
        const std::optional<std::size_t> n = read_from(fd_, filled, rest, error);
        if (!n) return std::nullopt;
        filled += *n;
        if (*n < rest.size()) break;
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> read_whole_file(const fs::path& path, std::error_code& error) {
    std::optional<OpenFile> file = OpenFile::open(path, error);
    if (!file) return std::nullopt;
    return file->read_all(error);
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
    if (int code = 0; !write_fully(fd, bytes, code)) return abandon(code);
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
