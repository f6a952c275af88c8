// The text of a word in a script tree (a key or a scalar): 16 bytes, the
// word itself inside them up to 15 bytes, else in a block of the parse's
// arena (script_arena.hpp) or of the heap. A tree holds millions of words;
// a std::string took twice the room and a heap allocation for every word
// longer than 15 bytes. It reads like a const std::string and converts to
// one and to a string_view.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "script_arena.hpp"

namespace rk::gamefiles {

class ScriptText {
public:
    using size_type = std::size_t;
    using value_type = char;
    using const_iterator = const char*;
    using iterator = const char*;
    static constexpr size_type npos = std::string_view::npos;

    ScriptText() noexcept { set_empty(); }
    ScriptText(const char* p, std::size_t n) { set_new(p, n); }
    ScriptText(std::string_view s) { set_new(s.data(), s.size()); }
    ScriptText(const std::string& s) { set_new(s.data(), s.size()); }
    ScriptText(const char* s) { set_new(s, std::strlen(s)); }
    ScriptText(const ScriptText& other) { set_new(other.data(), other.size()); }
    ScriptText(ScriptText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.set_empty();
    }
    ~ScriptText() { release(); }

    ScriptText& operator=(const ScriptText& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    ScriptText& operator=(ScriptText&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.set_empty();
        }
        return *this;
    }
    ScriptText& operator=(std::string_view s) { return assign(s.data(), s.size()); }
    ScriptText& operator=(const std::string& s) { return assign(s.data(), s.size()); }
    ScriptText& operator=(const char* s) { return assign(s, std::strlen(s)); }

    ScriptText& assign(const char* p, std::size_t n) {
        // The text may lie inside this one: make the new one first.
        ScriptText fresh(p, n);
        return *this = std::move(fresh);
    }

    // A word of a parsed text into a text that holds no block (empty or
    // absent), `readable` bytes from p on being readable: a short word is
    // copied as 16 bytes and its end marked, a fixed copy rather than a call
    // for a few bytes. Nothing of the old text is read: the parser calls
    // this right after making the entry.
    void fill_fresh(const char* p, std::size_t n, std::size_t readable) {
        if (n <= kInline && readable >= sizeof bytes_) {
            std::memcpy(bytes_, p, sizeof bytes_);
            bytes_[n] = '\0';
            bytes_[kTag] = static_cast<char>(kInline - n);
        } else {
            set_new(p, n);
        }
    }

    const char* data() const noexcept { return is_long() ? long_data() : bytes_; }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept { return is_long() ? long_size() : kInline - tag(); }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    std::string substr(std::size_t pos = 0, std::size_t n = npos) const { return std::string(view().substr(pos, n)); }
    std::size_t find(std::string_view s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::size_t rfind(std::string_view s, std::size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    std::size_t rfind(char c, std::size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    std::size_t find_first_of(std::string_view s, std::size_t pos = 0) const noexcept {
        return view().find_first_of(s, pos);
    }
    std::size_t find_first_not_of(std::string_view s, std::size_t pos = 0) const noexcept {
        return view().find_first_not_of(s, pos);
    }
    std::size_t find_last_of(std::string_view s, std::size_t pos = npos) const noexcept {
        return view().find_last_of(s, pos);
    }
    std::size_t find_last_not_of(std::string_view s, std::size_t pos = npos) const noexcept {
        return view().find_last_not_of(s, pos);
    }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool starts_with(char c) const noexcept { return view().starts_with(c); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    bool ends_with(char c) const noexcept { return view().ends_with(c); }
    bool contains(std::string_view s) const noexcept { return view().find(s) != npos; }
    bool contains(char c) const noexcept { return view().find(c) != npos; }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    friend bool operator==(const ScriptText& a, const ScriptText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const ScriptText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const ScriptText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const ScriptText& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const ScriptText& a, const ScriptText& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const ScriptText& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const ScriptText& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const ScriptText& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(const ScriptText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const ScriptText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const ScriptText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const ScriptText& a, char b) { return a.str() + b; }
    friend std::string operator+(const ScriptText& a, const ScriptText& b) { return a.str().append(b.view()); }
    friend std::string operator+(std::string_view a, const ScriptText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const std::string& a, const ScriptText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(std::string&& a, const ScriptText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const ScriptText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(char a, const ScriptText& b) { return std::string(1, a).append(b.view()); }

    friend std::ostream& operator<<(std::ostream& out, const ScriptText& t) { return out << t.view(); }

private:
    friend class ScriptKey;
    // A text that is not there, for ScriptKey: a long one of no bytes at a
    // null block, so that reading it by mistake reads an empty text.
    struct Absent {};
    explicit ScriptText(Absent) noexcept { set_absent(); }
    bool is_absent() const noexcept { return tag() == kAbsent; }
    void set_absent() noexcept {
        const char* none = nullptr;
        const std::uint64_t word = std::uint64_t{kAbsent} << 56;
        std::memcpy(bytes_, &none, sizeof none);
        std::memcpy(bytes_ + 8, &word, sizeof word);
    }

    // Bytes 0-14 hold a short word and its terminating zero; byte 15, the
    // tag, is 15 minus its length, so a 15-byte word ends on the tag's zero.
    // A long word's block address is in bytes 0-7 and its length in 8-14,
    // the tag kLong. ScriptKey marks a key that is not there with kAbsent.
    static constexpr std::size_t kInline = 15;
    static constexpr std::size_t kTag = 15;
    static constexpr unsigned char kLong = 0x80;
    static constexpr unsigned char kAbsent = kLong | 0x40;
    static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << 56) - 1;

    unsigned char tag() const noexcept { return static_cast<unsigned char>(bytes_[kTag]); }
    bool is_long() const noexcept { return (tag() & kLong) != 0; }
    const char* long_data() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::size_t long_size() const noexcept {
        std::uint64_t word;
        std::memcpy(&word, bytes_ + 8, sizeof word);
        return static_cast<std::size_t>(word & kSizeMask);
    }
    void set_empty() noexcept {
        bytes_[0] = '\0';
        bytes_[kTag] = static_cast<char>(kInline);
    }
    void set_new(const char* p, std::size_t n) {
        if (n <= kInline) {
            if (n > 0) std::memcpy(bytes_, p, n);
            bytes_[n] = '\0';
            bytes_[kTag] = static_cast<char>(kInline - n);
            return;
        }
        if (n > kSizeMask) throw std::length_error("a script word is too long");
        char* block = static_cast<char*>(allocate_script_bytes(n + 1));
        std::memcpy(block, p, n);
        block[n] = '\0';
        const std::uint64_t word = static_cast<std::uint64_t>(n) | (std::uint64_t{kLong} << 56);
        std::memcpy(bytes_, &block, sizeof block);
        std::memcpy(bytes_ + 8, &word, sizeof word);
    }
    // Leaves the bytes as they are: the caller sets them next.
    void release() noexcept {
        if (is_long()) {
            if (const char* block = long_data()) free_script_bytes(const_cast<char*>(block));
        }
    }

    alignas(8) char bytes_[16];
};

static_assert(sizeof(ScriptText) == 16);

// The key of a tree's entry, or none: reads like std::optional<ScriptText>
// in 16 bytes instead of 24, the absence kept in the text's tag.
class ScriptKey {
public:
    using value_type = ScriptText;

    ScriptKey() noexcept : text_(ScriptText::Absent{}) {}
    ScriptKey(std::nullopt_t) noexcept : text_(ScriptText::Absent{}) {}
    ScriptKey(ScriptText text) noexcept : text_(std::move(text)) {}
    ScriptKey(std::string_view s) : text_(s) {}
    ScriptKey(const std::string& s) : text_(s) {}
    ScriptKey(const char* s) : text_(s) {}
    template <class T>
    ScriptKey(const std::optional<T>& key) : ScriptKey() {
        if (key) text_ = ScriptText(std::string_view(*key));
    }
    ScriptKey(const ScriptKey& other) : text_(ScriptText::Absent{}) {
        if (other) text_ = *other;
    }
    // As std::optional's: a moved-from key stays present (and empty) or absent.
    ScriptKey(ScriptKey&& other) noexcept : text_(std::move(other.text_)) {
        if (text_.is_absent()) other.text_.set_absent();
    }


    ScriptKey& operator=(const ScriptKey& other) {
        if (this != &other) {
            if (other) text_ = *other;
            else reset();
        }
        return *this;
    }
    ScriptKey& operator=(ScriptKey&& other) noexcept {
        if (this != &other) {
            text_ = std::move(other.text_);
            if (text_.is_absent()) other.text_.set_absent();
        }
        return *this;
    }
    ScriptKey& operator=(std::nullopt_t) noexcept {
        reset();
        return *this;
    }
    ScriptKey& operator=(std::string_view s) { return assign_text(s); }
    ScriptKey& operator=(const std::string& s) { return assign_text(s); }
    ScriptKey& operator=(const char* s) { return assign_text(s); }
    ScriptKey& operator=(ScriptText text) noexcept {
        text_ = std::move(text);
        return *this;
    }

    bool has_value() const noexcept { return !text_.is_absent(); }
    explicit operator bool() const noexcept { return has_value(); }
    const ScriptText& operator*() const noexcept { return text_; }
    ScriptText& operator*() noexcept { return text_; }
    const ScriptText* operator->() const noexcept { return &text_; }
    ScriptText* operator->() noexcept { return &text_; }
    const ScriptText& value() const {
        if (!has_value()) throw std::bad_optional_access();
        return text_;
    }
    ScriptText value_or(std::string_view fallback) const { return has_value() ? text_ : ScriptText(fallback); }
    template <class... Args>
    ScriptText& emplace(Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            text_.release();
            text_.set_empty();
        } else {
            text_ = ScriptText(std::forward<Args>(args)...);
        }
        return text_;
    }
    void reset() noexcept {
        text_.release();
        text_.set_absent();
    }
    // A parsed word into a key still absent (ScriptText::fill_fresh).
    void fill_fresh(const char* p, std::size_t n, std::size_t readable) { text_.fill_fresh(p, n, readable); }

    template <class T>
    operator std::optional<T>() const {
        if (!has_value()) return std::nullopt;
        return T(text_);
    }

    friend bool operator==(const ScriptKey& a, const ScriptKey& b) noexcept {
        return a.has_value() == b.has_value() && (!a.has_value() || a.text_ == b.text_);
    }
    friend bool operator==(const ScriptKey& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const ScriptKey& a, const ScriptText& b) noexcept { return a.has_value() && a.text_ == b; }
    friend bool operator==(const ScriptKey& a, std::string_view b) noexcept { return a.has_value() && a.text_ == b; }
    friend bool operator==(const ScriptKey& a, const std::string& b) noexcept { return a.has_value() && a.text_ == b; }
    friend bool operator==(const ScriptKey& a, const char* b) noexcept { return a.has_value() && a.text_ == b; }
    template <class T>
    friend bool operator==(const ScriptKey& a, const std::optional<T>& b) noexcept {
        return a.has_value() == b.has_value() && (!a.has_value() || a.text_ == std::string_view(*b));
    }

    friend std::ostream& operator<<(std::ostream& out, const ScriptKey& k) {
        return k ? out << *k : out << "(no key)";
    }

private:
    template <class S>
    ScriptKey& assign_text(const S& s) {
        text_ = ScriptText(s);
        return *this;
    }

    ScriptText text_;
};

static_assert(sizeof(ScriptKey) == 16);

}  // namespace rk::gamefiles

template <>
struct std::hash<rk::gamefiles::ScriptText> {
    std::size_t operator()(const rk::gamefiles::ScriptText& t) const noexcept {
        return std::hash<std::string_view>{}(t.view());
    }
};
