// Lookup and serving of the embedded UI files.
#include "ui_assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>

namespace rk::app {

namespace {

// Turns a request path into the bytes and content type to answer with. The path is percent-decoded
// and repaired to valid UTF-8, then tried under a few keys in the sorted table, ending with the
// start page. The entry found is decompressed in full and its type judged from those bytes and the
// entry's own path. No state is kept between calls; a missing entry or a failed decompression
// gives nullopt.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Replaces every invalid UTF-8 sequence with U+FFFD, one per maximal
// invalid subpart, as lossy decoders do.
std::string repair_utf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    std::size_t n = in.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // len stays 0 for bytes that cannot start a sequence: stray continuation bytes, C0, C1 and
        // F5 upwards. lo and hi narrow the second byte alone, which shuts out overlong forms (E0,
        // F0), surrogates (ED) and values above U+10FFFF (F4).
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) len = 3;
        else if (c == 0xED) len = 3, hi = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) len = 3;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j < len && i + j < n; ++j) {
            unsigned char b = s[i + j];
            unsigned char l = j == 1 ? lo : 0x80, h = j == 1 ? hi : 0xBF;
            if (b < l || b > h) break;
        }
        // The byte that broke a sequence is not consumed: E2 82 41 stops with j at 2, gives one
        // U+FFFD, and 41 is then read afresh as 'A'.
        if (j == len) out.append(in, i, len);
        else out += "\xEF\xBF\xBD";
        i += j;
    }
    return out;
}

std::string content_type_for(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature is tested before the name, so PNG data is image/png under any extension.
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return "image/png";
    auto ends = [&](std::string_view ext) {
        return path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext;
    };
    if (ends(".html")) return "text/html";
    if (ends(".js")) return "text/javascript";
    if (ends(".css")) return "text/css";
    if (ends(".json")) return "application/json";
    if (ends(".svg")) return "image/svg+xml";
    if (ends(".png")) return "image/png";
    return "application/octet-stream";
}

std::optional<std::vector<std::uint8_t>> decompress(const UiAsset& asset) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (!state) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[65536];
    std::size_t available_in = asset.brotli_size;
    const std::uint8_t* next_in = asset.brotli;
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // A truncated stream leaves the loop with NEEDS_MORE_INPUT, which counts as failure below, so
    // partial output is never returned.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::size_t available_out = sizeof chunk;
        std::uint8_t* next_out = chunk;
        result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
        out.insert(out.end(), chunk, next_out);
    }
    BrotliDecoderDestroyInstance(state);
    if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
    return out;
}

}  // namespace

const UiAsset* UiAssetTable::find(std::string_view path) const {
    auto* end = entries + count;
    // The comparison is bytewise and case-sensitive, so the entries must be sorted that way too.
    auto* it = std::lower_bound(entries, end, path,
                                [](const UiAsset& a, std::string_view p) { return std::string_view(a.path) < p; });
    return it != end && std::string_view(it->path) == path ? it : nullptr;
}

std::string percent_decode_lossy(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands: "%zz" passes through, "%41"
        // becomes 'A'.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        bytes += text[i];
    }
    // Repair waits for all the bytes, as one character may span several escapes, such as "%C3%A9".
    return repair_utf8(bytes);
}

std::optional<UiFile> resolve_ui_asset(const UiAssetTable& table, std::string_view request_path) {
    if (!request_path.empty() && request_path.back() == '/') request_path.remove_suffix(1);
    std::string path = percent_decode_lossy(request_path);
    if (path.empty()) path = "index.html";
    else if (path.front() == '/') path.erase(0, 1);

    const UiAsset* asset = nullptr;
    // "/docs/" has become "docs" here and tries "/docs", "/docs.html", "/docs/index.html", then
    // "/index.html".
    for (std::string key : {"/" + path, "/" + path + ".html", "/" + path + "/index.html", std::string("/index.html")}) {
        asset = table.find(key);
        if (asset) break;
    }
    if (!asset) return std::nullopt;
    auto bytes = decompress(*asset);
    if (!bytes) return std::nullopt;
    UiFile file;
    // The entry's path decides, not the requested one: "/docs" answered with the start page is
    // text/html.
    file.content_type = content_type_for(asset->path, *bytes);
    file.bytes = std::move(*bytes);
    return file;
}

}  // namespace rk::app
