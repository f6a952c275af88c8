// resolve_ui_asset on the real embedded table: every path finds a file, the
// bytes are the built files unchanged, and the script hashes match.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/src/ui_assets.hpp"

namespace rk::app {
namespace {

namespace fs = std::filesystem;

// Looks up paths in the embedded table and compares the answers, as plain strings, with files read
// in binary from the build folder. The name of the app script varies, so it is found by pattern.
// The script hashes are worked out anew with OpenSSL from the served bytes, which checks both the
// values and the order of the stored list. The last test calls percent_decode_lossy directly.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A path without a file gives a marker text instead of a body and leaves type as it was.
std::string served(std::string_view path, std::string* type = nullptr) {
    auto file = resolve_ui_asset(embedded_ui_assets(), path);
    if (!file) return "<none>";
    if (type) *type = file->content_type;
    return std::string(file->bytes.begin(), file->bytes.end());
}

// regex_match must cover the whole path, so a pattern starts with the leading slash. The first
// match in table order wins; no match gives an empty string.
std::string first_path_matching(const std::string& pattern) {
    const auto& table = embedded_ui_assets();
    std::regex re(pattern);
    for (std::size_t i = 0; i < table.count; ++i)
        if (std::regex_match(table.entries[i].path, re)) return table.entries[i].path;
    return {};
}

std::string sha256_base64(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    unsigned char b64[128];
    // The 32 digest bytes become 44 characters. EVP_EncodeBlock also writes a closing zero byte
    // that n does not count, so the buffer needs 45.
    int n = EVP_EncodeBlock(b64, digest, static_cast<int>(size));
    return std::string(reinterpret_cast<char*>(b64), static_cast<std::size_t>(n));
}

TEST(UiAssets, every_path_finds_a_file) {
    const std::string start = served("/index.html");
    // Without this check a missing start page would go unnoticed, as the marker text would equal
    // itself in the cases below.
    ASSERT_NE(start.find("<title>RK Diverar</title>"), std::string::npos);
    std::string manifest = first_path_matching(R"(/_app/immutable/entry/app\..*\.js)");
    ASSERT_FALSE(manifest.empty());
    const std::string module = served(manifest);

    // Unknown paths, bytes that are not UTF-8 and the broken escape %zz are all expected to give
    // the start page, while a script's path still finds the script with a slash added.
    struct Case {
        std::string path;
        std::string body;
        std::string type;
    } cases[] = {
        {"/", start, "text/html"},
        {"", start, "text/html"},
        {"/index.html", start, "text/html"},
        {"/index%2Ehtml", start, "text/html"},
        {"/index%2ehtml", start, "text/html"},
        {"/kit", start, "text/html"},
        {"/kit/timeline", start, "text/html"},
        {"/no/such/file.js", start, "text/html"},
        {"/%ff%fe", start, "text/html"},
        {"/%zz", start, "text/html"},
        {manifest, module, "text/javascript"},
        {manifest + "/", module, "text/javascript"},
    };
    for (const auto& c : cases) {
        std::string type;
        EXPECT_EQ(served(c.path, &type), c.body) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
}

TEST(UiAssets, version_stamp_is_the_builds_own) {
    std::string type;
    std::string body = served("/_app/version.json", &type);
    EXPECT_EQ(type, "application/json");
    EXPECT_TRUE(std::regex_match(body, std::regex(R"(\{"version":"[0-9]+"\})"))) << body;
    // The pattern accepts any number; only the comparison with the file on disk ties the stamp to
    // this build.
    EXPECT_EQ(body, read_file(fs::path(RK_UI_BUILD_DIR_PATH) / "_app/version.json"));
}

TEST(UiAssets, served_bytes_are_the_built_files_unchanged) {
    const auto& table = embedded_ui_assets();
    std::size_t on_disk = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RK_UI_BUILD_DIR_PATH)) {
        if (!entry.is_regular_file()) continue;
        ++on_disk;
        std::string rel = "/" + fs::relative(entry.path(), RK_UI_BUILD_DIR_PATH).generic_string();
        ASSERT_NE(table.find(rel), nullptr) << rel;
        std::string type;
        EXPECT_EQ(served(rel, &type), read_file(entry.path())) << rel;
        if (rel.ends_with(".png")) {
            EXPECT_EQ(type, "image/png");
        }
        if (rel.ends_with(".css")) {
            EXPECT_EQ(type, "text/css");
        }
    }
    // Each file on disk was found in the table above, so equal counts mean that the table holds no
    // extra entries.
    EXPECT_EQ(table.count, on_disk);
}

TEST(UiAssets, script_hashes_are_the_sha256_of_each_script) {
    const auto& table = embedded_ui_assets();
    std::vector<std::string> scripts;
    for (std::size_t i = 0; i < table.count; ++i) {
        std::string p = table.entries[i].path;
        if (p.size() > 3 && p.substr(p.size() - 3) == ".js") scripts.push_back(p);
    }
    // The stored hashes follow the paths in lower case, so a.js comes before B.js although B is
    // the smaller byte. The parameters are copies, which leaves the real paths unchanged for the
    // lookup.
    std::sort(scripts.begin(), scripts.end(), [](std::string a, std::string b) {
        for (auto* s : {&a, &b})
            for (auto& ch : *s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return a < b;
    });
    ASSERT_EQ(table.script_hash_count, scripts.size());
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::string expected = "'sha256-" + sha256_base64(served(scripts[i])) + "'";
        EXPECT_EQ(table.script_hashes[i], expected) << scripts[i];
        // 8 characters for the quote and sha256-, 44 of base64 and the closing quote make 53.
        EXPECT_EQ(expected.size(), 53u);
    }
}

TEST(UiAssets, percent_decoding_repairs_invalid_text) {
    EXPECT_EQ(percent_decode_lossy("a%20b"), "a b");
    EXPECT_EQ(percent_decode_lossy("%E2%82%AC"), "\xE2\x82\xAC");
    EXPECT_EQ(percent_decode_lossy("%ff"), "\xEF\xBF\xBD");
    // A sequence cut short after two bytes becomes one replacement character, not two. Escapes
    // without two hex digits, as in the next case, stay as written.
    EXPECT_EQ(percent_decode_lossy("%E2%82"), "\xEF\xBF\xBD");
    EXPECT_EQ(percent_decode_lossy("%zz%4"), "%zz%4");
}

}  // namespace
}  // namespace rk::app
