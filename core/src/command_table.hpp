// The command table: every command the UI can call, by name, with its typed
// parameters. Subsystems add their rows through add_command; the parameter
// list is declared once and read by one reader, so no command parses its
// arguments by hand and every rejection reads the same way.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "arg_decode.hpp"
#include "json.hpp"
#include "result.hpp"

namespace rk::core {

// A call that carried raw bytes instead of an argument object.
struct BytesPayload {
    std::vector<std::uint8_t> bytes;
};

using CallArgs = std::variant<Json, BytesPayload>;

// The answer of the image and raster commands: raw bytes, never JSON. The
// bytes are shared, not copied, on their way to the connection that writes
// them: an answer runs to tens of megabytes, and a cached image stays alive
// while it is written even when its cache lets it go meanwhile.
class BinaryResponse {
public:
    using Bytes = std::vector<std::uint8_t>;
    BinaryResponse(Bytes bytes) : bytes_(std::make_shared<const Bytes>(std::move(bytes))) {}
    // Null answers no bytes.
    BinaryResponse(std::shared_ptr<const Bytes> shared)
        : bytes_(shared ? std::move(shared) : std::make_shared<const Bytes>()) {}

    const Bytes& bytes() const { return *bytes_; }
    const std::shared_ptr<const Bytes>& shared() const { return bytes_; }

private:
    std::shared_ptr<const Bytes> bytes_;
};

// A value the module has already written as JSON text (for trees too deep
// for a recursive writer).
struct JsonText {
    std::string text;
};

using Answer = std::variant<Json, JsonText, BinaryResponse>;

// The running application, as commands that declare `app` see it.
class AppHandle {
public:
    virtual ~AppHandle() = default;
    // Pushes an event to every listener of the UI. Failures are the
    // listener's business, not the emitter's.
    virtual void emit(const std::string& event, const Json& payload) = 0;
};

struct CommandCall {
    std::string_view name;
    const CallArgs& args;
    AppHandle& app;
};

using CommandHandler = std::function<Result<Answer>(const CommandCall&)>;

// One key a command reads from its argument object, for listings.
struct ParamKey {
    std::string key;
    bool required;
    // The key names a project folder the command reads: the table's project
    // guard sees the folder before the command does.
    bool project = false;
};

// What runs on each project folder a call names before its command runs
// (the edit model finishes a save cut short there); its error is the call's.
using ProjectGuard = std::function<Result<void>(const std::string& folder)>;

struct CommandRow {
    std::string name;
    CommandHandler run;
    std::vector<ParamKey> params;
};

inline constexpr std::size_t kMinCommandName = 8;
inline constexpr std::size_t kMaxCommandName = 31;

class CommandTable {
public:
    // Names outside 8..31 bytes or already present are a programming error.
    void add(std::string name, CommandHandler handler, std::vector<ParamKey> params = {});
    // Exact, case-sensitive match; nullptr for an unknown name.
    const CommandRow* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Set once, while the table is filled.
    void set_project_guard(ProjectGuard guard);
    // Runs a row's command, after the project guard has seen every project
    // folder the call names. A key that is not a text is left to the
    // command's own reader to refuse.
    Result<Answer> run(const CommandRow& row, const CommandCall& call) const;

private:
    ProjectGuard project_guard_;
    // Rows grouped by name length, so a lookup compares only same-length names.
    std::array<std::vector<std::unique_ptr<CommandRow>>, kMaxCommandName + 1> by_length_;
};

// Parameter declarations, listed in the order they are read.
template <class T>
struct Required {
    const char* key;
    bool project = false;  // names a project folder (see ParamKey)
};
template <class T>
struct Optional {
    const char* key;
    bool project = false;
};
// The application handle: supplied by the dispatcher, never read from the
// arguments, so an "app" key sent by the page changes nothing.
struct App {};

// A parameter kind of a subsystem's own (the game context, say): `read`
// takes its raw arguments along with every other parameter, so all arguments
// are checked before any work, and `finish` turns them into the handler's
// value once every parameter has been read; `keys` names what it reads.
template <class P>
concept KindParam = requires(const P& p, const CommandCall& call) {
    { p.read(call) } -> std::same_as<Result<typename P::raw_type>>;
    { p.keys() } -> std::same_as<std::vector<ParamKey>>;
};
template <class P>
concept TwoStepParam = KindParam<P> && requires(const P& p, typename P::raw_type raw) {
    { p.finish(std::move(raw)) } -> std::same_as<Result<typename P::value_type>>;
};
// A kind whose finish also takes the finished value of an earlier parameter
// (the localisation of the command's game context, say): `needs` is the type
// of that value, and the first earlier parameter giving it is the one used.
template <class P>
concept DependentParam =
    KindParam<P> && requires(const P& p, typename P::raw_type raw, const typename P::needs& earlier) {
        { p.finish(std::move(raw), earlier) } -> std::same_as<Result<typename P::value_type>>;
    };

template <class T> Required<T> required(const char* key) { return {key}; }
template <class T> Optional<T> optional(const char* key) { return {key}; }
// A text naming a project folder the command reads.
inline Required<std::string> required_project(const char* key) { return {key, true}; }
inline Optional<std::string> optional_project(const char* key) { return {key, true}; }
inline App app() { return {}; }

// The keys a parameter reads from the argument object, in reading order. A
// parameter kind that reads other keys overloads this next to its read_param.
template <class T> std::vector<ParamKey> param_keys(const Required<T>& p) { return {{p.key, true, p.project}}; }
template <class T> std::vector<ParamKey> param_keys(const Optional<T>& p) { return {{p.key, false, p.project}}; }
inline std::vector<ParamKey> param_keys(const App&) { return {}; }
template <KindParam P> std::vector<ParamKey> param_keys(const P& p) { return p.keys(); }

std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason);

namespace detail {

template <class P> struct ParamValue;
template <class T> struct ParamValue<Required<T>> { using type = T; };
template <class T> struct ParamValue<Optional<T>> { using type = std::optional<T>; };
template <> struct ParamValue<App> { using type = std::reference_wrapper<AppHandle>; };
template <KindParam P> struct ParamValue<P> { using type = typename P::raw_type; };

// What the handler receives: the read value, or a kind's finished one.
template <class P> struct HandlerValue { using type = typename ParamValue<P>::type; };
template <KindParam P> struct HandlerValue<P> { using type = typename P::value_type; };

// The position of the first of the values before `Before` that has the type
// `Needed`; `Before` when there is none.
template <class Needed, std::size_t Before, class... V>
constexpr std::size_t earlier_value_index() {
    constexpr bool same[] = {std::is_same_v<V, Needed>...};
    for (std::size_t i = 0; i < Before; ++i)
        if (same[i]) return i;
    return Before;
}

// Finds `key` in the argument object; the reason when it cannot be read.
Result<const Json*> lookup_arg(const CommandCall& call, const char* key, bool required);

template <class T>
Result<T> read_param(const CommandCall& call, const Required<T>& p) {
    auto found = lookup_arg(call, p.key, true);
    if (!found) return fail(invalid_args(p.key, call.name, found.error()));
    auto value = decode_arg<T>(**found);
    if (!value) return fail(invalid_args(p.key, call.name, value.error()));
    return value;
}

template <class T>
Result<std::optional<T>> read_param(const CommandCall& call, const Optional<T>& p) {
    auto found = lookup_arg(call, p.key, false);
    if (!found) return fail(invalid_args(p.key, call.name, found.error()));
    if (*found == nullptr || (*found)->is_null()) return std::optional<T>{};
    auto value = decode_arg<T>(**found);
    if (!value) return fail(invalid_args(p.key, call.name, value.error()));
    return std::optional<T>{std::move(value).value()};
}

inline Result<std::reference_wrapper<AppHandle>> read_param(const CommandCall& call, const App&) {
    return std::ref(call.app);
}

template <KindParam P>
Result<typename P::raw_type> read_param(const CommandCall& call, const P& p) {
    return p.read(call);
}

template <class P, class V>
    requires(!KindParam<P>)
Result<std::decay_t<V>> finish_param(const P&, V&& value) {
    return std::move(value);
}

template <TwoStepParam P>
Result<typename P::value_type> finish_param(const P& p, typename P::raw_type&& raw) {
    return p.finish(std::move(raw));
}

template <class R>
Result<Answer> to_answer(R&& result) {
    using V = std::decay_t<decltype(result.value())>;
    if (!result) return result.failure();
    if constexpr (std::is_same_v<V, BinaryResponse> || std::is_same_v<V, JsonText> || std::is_same_v<V, Json>) {
        return Answer{std::move(result).value()};
    } else {
        return Answer{Json(std::move(result).value())};
    }
}

inline Result<Answer> to_answer(Result<void>&& result) {
    if (!result) return result.failure();
    return Answer{Json(nullptr)};
}

template <class... P>
std::vector<ParamKey> all_param_keys(const P&... params) {
    std::vector<ParamKey> keys;
    [[maybe_unused]] auto append = [&keys](std::vector<ParamKey> more) {
        keys.insert(keys.end(), more.begin(), more.end());
    };
    (append(param_keys(params)), ...);
    return keys;
}

}  // namespace detail

// Adds a command whose handler receives its parameters already read and
// converted, in the declared order. The handler returns Result<X>, where X
// is Json, JsonText, BinaryResponse, void (answered "null") or anything a
// Json can be made from.
template <class F, class... P>
void add_command(CommandTable& table, std::string name, F handler, P... params) {
    std::vector<ParamKey> keys = detail::all_param_keys(params...);
    table.add(std::move(name), [handler = std::move(handler), params...](const CommandCall& call) -> Result<Answer> {
        std::tuple<std::optional<typename detail::ParamValue<P>::type>...> values;
        std::tuple<std::optional<typename detail::HandlerValue<P>::type>...> finished;
        std::optional<std::string> error;
        auto read_one = [&](auto& slot, const auto& param) {
            if (error) return;
            auto value = detail::read_param(call, param);
            if (value) slot.emplace(std::move(value).value());
            else error = value.error();
        };
        auto finish_one = [&]<std::size_t I>(std::integral_constant<std::size_t, I>, const auto& param) {
            if (error) return;
            using Param = std::decay_t<decltype(param)>;
            auto& slot = std::get<I>(values);
            auto value = [&] {
                if constexpr (DependentParam<Param>) {
                    constexpr std::size_t from =
                        detail::earlier_value_index<typename Param::needs, I,
                                                    typename detail::HandlerValue<P>::type...>();
                    static_assert(from < I, "a parameter kind is declared before the value it needs");
                    return param.finish(std::move(*slot), *std::get<from>(finished));
                } else {
                    return detail::finish_param(param, std::move(*slot));
                }
            }();
            if (value) std::get<I>(finished).emplace(std::move(value).value());
            else error = value.error();
        };
        std::apply([&](auto&... slots) { (read_one(slots, params), ...); }, values);
        if (error) return fail(*error);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (finish_one(std::integral_constant<std::size_t, I>{}, params), ...);
        }(std::index_sequence_for<P...>{});
        if (error) return fail(*error);
        return detail::to_answer(std::apply([&](auto&... slots) { return handler(std::move(*slots)...); }, finished));
    }, std::move(keys));
}

}  // namespace rk::core
