// Fuzz target of the script parser, which meets every script file of a
// stranger's mod: the tree and the tokens must be those of the plain
// byte-at-a-time reader the tests keep beside it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamefiles/src/northgate.hpp"
#include "gamefiles/tests/reference_script_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace gf = rk::gamefiles;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<gf::ScriptToken> tokens = gf::tokenize_script(text);
    const std::vector<gf::ScriptToken> expected_tokens = gf::reference::tokenize(text);
    if (tokens.size() != expected_tokens.size()) std::abort();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != expected_tokens[i].kind || tokens[i].offset != expected_tokens[i].offset ||
            tokens[i].length != expected_tokens[i].length)
            std::abort();
    }
    if (!(gf::parse_script(text) == gf::reference::parse(text))) std::abort();
    return 0;
}
