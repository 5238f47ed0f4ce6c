#pragma once

#include <optional>
#include <string>
#include <utility>

namespace flixel {

// A parsed value, or the reason it could not be had (for the caller to log).
template <typename T>
class LoadResult {
public:
    static LoadResult success(T v) {
        LoadResult r;
        r.value_ = std::move(v);
        return r;
    }
    static LoadResult failure(std::string why) {
        LoadResult r;
        r.error_ = std::move(why);
        return r;
    }

    explicit operator bool() const { return value_.has_value(); }
    bool ok() const { return value_.has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

} // namespace flixel
