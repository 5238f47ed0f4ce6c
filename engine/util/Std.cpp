/*
 * Converts between text and numbers and trims blanks. The integer and float parsers skip blanks
 * through one shared helper, read a number from the start of the text and ignore what follows it,
 * while parseNumber demands that the whole text be the number.
 */
#include "util/Std.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace flixel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hex digit, which ends the scan in parseInt.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t skipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && Std::isSpace(s[i])) ++i;
    return i;
}

} // namespace

// The limits are tested before the cast, because casting a double outside the int range is
// undefined. 3.9 gives 3 and -3.9 gives -3.
int Std::int_(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::optional<int> Std::parseInt(std::string_view s, bool clamp) {
    size_t i = skipSpaces(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The prefix counts only with a hex digit after it: "0x1F" gives 31, while "0xg" reads as
    // decimal 0 and stops at the x.
    bool hex = i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
               hexValue(s[i + 2]) >= 0;
    const uint32_t base = hex ? 16 : 10;
    if (hex) i += 2;
    uint32_t value = 0;
    // Past 32 bits, for clamping.
    bool overflow = false;
    bool any = false;
    for (; i < s.size(); ++i) {
        const int digit = hex ? hexValue(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
        if (digit < 0) break;
        // Computed in 64 bits to see the carry. The flag has to stay set, since the wrapped value
        // may look small again: "4294967297" leaves 1, so it gives 1 unclamped and the largest int
        // with clamp.
        const uint64_t next = static_cast<uint64_t>(value) * base + static_cast<uint32_t>(digit);
        overflow = overflow || next > 0xFFFFFFFFull;
        value = static_cast<uint32_t>(next);
        any = true;
    }
    if (!any) return std::nullopt;
    if (clamp && (overflow || value > (negative ? 0x80000000u : 0x7FFFFFFFu)))
        return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    // Negating as unsigned avoids signed overflow: 5 becomes 0xFFFFFFFB, which casts to -5.
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::optional<double> Std::parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod skips leading blanks but not trailing ones, so " 5" passes and "5 " fails.
    if (end != copy.c_str() + copy.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Std::parseFloat(std::string_view s) {
    size_t i = skipSpaces(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The sign stays outside the range given to from_chars, which refuses a leading '+'. Applying
    // it last also keeps "-0" a negative zero.
    size_t start = i;
    // Decimal exponent of the first non-zero digit, to tell overflow from underflow.
    long lead = 0;
    // "250" ends with lead 2, "0.004" with lead -3.
    bool seenNonZero = false;
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) {
        if (seenNonZero) ++lead;
        else if (s[i] != '0') seenNonZero = true;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits) {
            if (!seenNonZero) {
                --lead;
                if (s[i] != '0') seenNonZero = true;
            }
        }
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    long exponent = 0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            // The cap keeps a long run of exponent digits from overflowing the long.
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), 1000000L);
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    double value = 0;
    // from_chars does not depend on the C locale's decimal point.
    auto result = std::from_chars(s.data() + start, s.data() + i, value);
    // from_chars leaves value untouched here, so the sign of the magnitude decides: "1e400"
    // becomes infinity, "1e-400" becomes 0.
    if (result.ec == std::errc::result_out_of_range)
        value = lead + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        return std::numeric_limits<double>::quiet_NaN();
    return negative ? -value : value;
}

std::string Std::string(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints "0.3". to_chars writes no
    // terminator; result.ptr marks the end.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

std::string Std::string(int value) { return std::to_string(value); }

std::string Std::string(int64_t value) { return std::to_string(value); }

std::string Std::string(bool value) { return value ? "true" : "false"; }

double Std::mod(double a, double b) { return std::fmod(a, b); }

// The view points into the caller's text and must not outlive it.
std::string_view Std::trimView(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Std::trim(std::string_view s) { return std::string(trimView(s)); }

std::string Std::ltrim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && isSpace(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string Std::rtrim(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && isSpace(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

} // namespace flixel
