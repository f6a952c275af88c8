// Plain edit objects.
#include "plain_edit.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rk::trade {

Json plain_edit(edits::TypedEdit edit) {
    Json coded = std::move(edit);
    // The keys are copied out before any value is moved, since the loop below empties the values
    // in coded while its keys stay in place.
    std::vector<std::string> keys;
    for (const auto& item : coded.items()) keys.push_back(item.key());
    std::sort(keys.begin(), keys.end());
    Json plain = Json::object();
    for (const std::string& key : keys) plain[key] = std::move(coded[key]);
    return plain;
}

}  // namespace rk::trade
