#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace drainage {

// What a part holding a T may be given: a value a T can be made from and
// assigned from.
template <typename U, typename T>
concept PartValueFor = std::is_constructible_v<T, U&&> && std::is_assignable_v<T&, U&&>;

// One part of a result, worked out or not: read like a std::optional (tested
// as a bool, `*part`, `part->`, `value_or`), but an empty part leaves its
// storage unmade. The library's optional clears its whole payload when it is
// made empty, and a result of several large parts made empty at the start of
// every calculation paid for a block clear of all of them on each call.
template <typename T> class ResultPart {
    static constexpr bool nothrowMove =
        std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>;

public:
    ResultPart() noexcept {}
    ResultPart(std::nullopt_t) noexcept {}
    ResultPart(const T& value) : held_(true) { std::construct_at(std::addressof(value_), value); }
    ResultPart(T&& value) : held_(true) {
        std::construct_at(std::addressof(value_), std::move(value));
    }

    // One set of copies and moves for every T (Clang before 16 cannot choose
    // between special members by their constraints): for a trivial T they
    // come to a flag test and a copy.
    ResultPart(const ResultPart& other) {
        if (other.held_) {
            std::construct_at(std::addressof(value_), other.value_);
            held_ = true;
        }
    }
    ResultPart(ResultPart&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (other.held_) {
            std::construct_at(std::addressof(value_), std::move(other.value_));
            held_ = true;
        }
    }
    ResultPart& operator=(const ResultPart& other) {
        if (other.held_) {
            *this = other.value_;
        } else {
            reset();
        }
        return *this;
    }
    ResultPart& operator=(ResultPart&& other) noexcept(nothrowMove) {
        if (other.held_) {
            *this = std::move(other.value_);
        } else {
            reset();
        }
        return *this;
    }

    // Gives the part a value, assigned over the one it holds or made anew.
    template <PartValueFor<T> U = T> ResultPart& operator=(U&& value) {
        if (held_) {
            value_ = std::forward<U>(value);
        } else {
            std::construct_at(std::addressof(value_), std::forward<U>(value));
            held_ = true;
        }
        return *this;
    }

    ~ResultPart() { reset(); }

    // Makes the value in place, in place of any it held.
    template <typename... Args> T& emplace(Args&&... args) {
        reset();
        std::construct_at(std::addressof(value_), std::forward<Args>(args)...);
        held_ = true;
        return value_;
    }

    // Makes the value as the result of make(), straight in the part's own
    // storage: what a function returns by value is built where it is kept,
    // neither made elsewhere nor moved. If make() raises, the part is empty.
    template <typename Make> T& emplace_from(Make&& make) {
        reset();
        ::new (static_cast<void*>(std::addressof(value_))) T(std::forward<Make>(make)());
        held_ = true;
        return value_;
    }

    void reset() noexcept {
        if (held_) {
            std::destroy_at(std::addressof(value_));
            held_ = false;
        }
    }

    bool has_value() const noexcept { return held_; }
    explicit operator bool() const noexcept { return held_; }

    T& operator*() & noexcept { return value_; }
    const T& operator*() const& noexcept { return value_; }
    T&& operator*() && noexcept { return std::move(value_); }
    T* operator->() noexcept { return &value_; }
    const T* operator->() const noexcept { return &value_; }

    template <typename U> T value_or(U&& other) const& {
        return held_ ? value_ : static_cast<T>(std::forward<U>(other));
    }

    // The same part as a std::optional, for a reader that keeps one.
    std::optional<T> optional() const { return held_ ? std::optional<T>(value_) : std::nullopt; }

    friend bool operator==(const ResultPart& x, const ResultPart& y) {
        return x.held_ == y.held_ && (!x.held_ || x.value_ == y.value_);
    }
    friend bool operator==(const ResultPart& x, std::nullopt_t) { return !x.held_; }
    friend bool operator==(const ResultPart& x, const std::optional<T>& y) {
        return x.held_ == y.has_value() && (!x.held_ || x.value_ == *y);
    }

private:
    union {
        T value_;
    };
    bool held_ = false;
};

} // namespace drainage
