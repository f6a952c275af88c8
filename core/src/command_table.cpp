// Command table storage and the argument lookup shared by every parameter.
#include "command_table.hpp"

#include <stdexcept>

namespace rk::core {

// Keeps commands in buckets indexed by name length and runs them once the project guard has
// accepted their folders. Adding a row checks the length before searching for a duplicate or
// picking a bucket, because the length is the array index, and a bad name throws std::logic_error.
// Handlers built by add_command read keyed arguments through lookup_arg, whose failures travel
// back as a Result.
void CommandTable::add(std::string name, CommandHandler handler, std::vector<ParamKey> params) {
    if (name.size() < kMinCommandName || name.size() > kMaxCommandName)
        throw std::logic_error("command name out of range: " + name);
    if (find(name)) throw std::logic_error("command registered twice: " + name);
    auto& bucket = by_length_[name.size()];
    // Each row has its own allocation, so a pointer handed out by find stays valid when the bucket
    // grows.
    bucket.push_back(std::make_unique<CommandRow>(CommandRow{std::move(name), std::move(handler), std::move(params)}));
}

const CommandRow* CommandTable::find(std::string_view name) const {
    if (name.size() < kMinCommandName || name.size() > kMaxCommandName) return nullptr;
    for (const auto& row : by_length_[name.size()])
        if (row->name == name) return row.get();
    return nullptr;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    // Shorter names come first; names of equal length keep the order they were added in.
    for (const auto& bucket : by_length_)
        for (const auto& row : bucket) out.push_back(row->name);
    return out;
}

void CommandTable::set_project_guard(ProjectGuard guard) { project_guard_ = std::move(guard); }

Result<Answer> CommandTable::run(const CommandRow& row, const CommandCall& call) const {
    const Json* object = std::get_if<Json>(&call.args);
    if (project_guard_ && object && object->is_object()) {
        for (const ParamKey& param : row.params) {
            if (!param.project) continue;
            auto it = object->find(param.key);
            // An empty text names no folder (it would be the working one).
            if (it == object->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) continue;
            // The first folder refused ends the call with the guard's error, before the row's
            // handler has run.
            if (auto ready = project_guard_(it->get_ref<const std::string&>()); !ready) return ready.failure();
        }
    }
    return row.run(call);
}

std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason) {
    std::string out = "invalid args `";
    out.append(key).append("` for command `").append(command).append("`: ").append(reason);
    return out;
}

namespace detail {

// The result points into call.args, so it must not outlive those arguments.
Result<const Json*> lookup_arg(const CommandCall& call, const char* key, bool required) {
    if (std::holds_alternative<BytesPayload>(call.args)) {
        std::string reason = "command ";
        reason.append(call.name).append(" expected a value for key ").append(key).append(
            " but the IPC call used a bytes payload");
        return fail(reason);
    }
    const Json& object = std::get<Json>(call.args);
    // Arguments that are not an object count as having no keys.
    if (object.is_object()) {
        auto it = object.find(key);
        if (it != object.end()) return &*it;
    }
    // Null means the key is absent; a key holding JSON null gives a non-null pointer, and
    // read_param turns both into an empty optional.
    if (!required) return static_cast<const Json*>(nullptr);
    std::string reason = "command ";
    reason.append(call.name).append(" missing required key ").append(key);
    return fail(reason);
}

}  // namespace detail

}  // namespace rk::core
