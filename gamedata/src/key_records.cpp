/*
 * Writes the two shared key records as JSON objects, each text unchanged under its own name.
 */
#include "key_records.hpp"

namespace rk::gamedata {

void to_json(Json& j, const KeyName& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
}

void to_json(Json& j, const KeyValueRow& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
}

}  // namespace rk::gamedata
