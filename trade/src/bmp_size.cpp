// Reads exactly the bitmap's header, so the size costs one small read
// whatever the map's size.
#include "bmp_size.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "gamefiles/src/layered_files.hpp"

namespace rk::trade {

namespace {

// Locates the map through the layered file lookup, fills a fixed buffer from its start and passes
// that to the header parser, which checks the "BM" mark before taking the two sizes. Width sits at
// offset 18 and height at 22, four bytes each, so the last byte needed is number 25 and this
// length covers both. Each failure comes back as a Result with its own text.
constexpr std::size_t kHeaderBytes = 26;

// The caller must have checked that at + 4 bytes exist. Going through unsigned char keeps a byte
// of 0x80 or more from spreading its sign over the higher bits: FE FF FF FF gives 0xFFFFFFFE,
// which the last cast turns into -2.
std::int64_t signed_le32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return static_cast<std::int32_t>(value);
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string system_error_text(int error) { return std::system_category().message(error); }

}  // namespace

Result<BmpSize> bmp_size_of_header(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return fail("provinces.bmp is not a BMP");
    // In 64 bits, so that the least 32-bit height reads as 2147483648.
    return BmpSize{static_cast<std::uint32_t>(std::llabs(signed_le32(bytes, 18))),
                   static_cast<std::uint32_t>(std::llabs(signed_le32(bytes, 22)))};
}

Result<BmpSize> read_bmp_size(const gamefiles::GameContext& context) {
    const std::optional<std::filesystem::path> path = gamefiles::resolve_layered_file(context, "map/provinces.bmp");
    if (!path) return fail("map/provinces.bmp not found");
    FileDescriptor file{::open(path->c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return fail("open provinces.bmp: " + system_error_text(errno));
    std::string header(kHeaderBytes, '\0');
    std::size_t have = 0;
    while (have < kHeaderBytes) {
        const ssize_t got = ::read(file.fd, header.data() + have, kHeaderBytes - have);
        // A signal that interrupts the read is no failure: nothing was taken, so the same request
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail("read provinces.bmp header: " + system_error_text(errno));
        if (got == 0) return fail("read provinces.bmp header: failed to fill whole buffer");
        // A read may return fewer bytes than asked, so the next one continues behind what is
        // already there.
        have += static_cast<std::size_t>(got);
    }
    return bmp_size_of_header(header);
}

}  // namespace rk::trade
