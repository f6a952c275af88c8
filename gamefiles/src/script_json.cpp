// The JSON form of a script tree: as Json values and as text.
#include "script_json.hpp"

#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"

namespace rk::gamefiles {

namespace {

void write_entry_head(const ScriptEntry& e, std::string& out) {
    out.append("{\"key\":");
    if (e.key) core::write_json_string(*e.key, out);
    else out.append("null");
    out.append(",\"value\":");
}

Json key_json(const ScriptKey& key) { return key ? Json(key->str()) : Json(nullptr); }

}  // namespace

void write_script_entries_json(const ScriptEntries& entries, std::string& out) {
    // Each frame is an open array of entry objects and the next entry to write.
    struct Frame {
        const ScriptEntries* entries;
        std::size_t next;
    };
    std::vector<Frame> stack{{&entries, 0}};
    out.push_back('[');
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.entries->size()) {
            stack.pop_back();
            out.push_back(']');
            // Closes the entry object that held this block.
            if (!stack.empty()) out.push_back('}');
            continue;
        }
        const ScriptEntry& e = (*top.entries)[top.next];
        if (top.next++ > 0) out.push_back(',');
        write_entry_head(e, out);
        if (e.value.is_block) {
            out.push_back('[');
            stack.push_back({&e.value.block, 0});
        } else {
            core::write_json_string(e.value.scalar, out);
            out.push_back('}');
        }
    }
}

void write_script_value_json(const ScriptValue& value, std::string& out) {
    if (value.is_block) write_script_entries_json(value.block, out);
    else core::write_json_string(value.scalar, out);
}

void to_json(Json& j, const ScriptValue& value) {
    if (!value.is_block) {
        j = value.scalar;
        return;
    }
    // Each frame is a Json array being filled and the block it mirrors. A
    // frame's array is an element of its parent's array, which does not grow
    // while the frame is open, so the pointer stays valid.
    struct Frame {
        Json* array;
        const ScriptEntries* entries;
        std::size_t next;
    };
    j = Json::array();
    std::vector<Frame> stack{{&j, &value.block, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.entries->size()) {
            stack.pop_back();
            continue;
        }
        const ScriptEntry& e = (*top.entries)[top.next++];
        Json& obj = top.array->emplace_back(Json::object());
        obj["key"] = key_json(e.key);
        if (e.value.is_block) {
            Json& inner = obj["value"] = Json::array();
            stack.push_back({&inner, &e.value.block, 0});
        } else {
            obj["value"] = e.value.scalar;
        }
    }
}

void to_json(Json& j, const ScriptEntry& entry) {
    j = Json::object();
    j["key"] = key_json(entry.key);
    to_json(j["value"], entry.value);
}

}  // namespace rk::gamefiles
