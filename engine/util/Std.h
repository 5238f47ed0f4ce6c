#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flixel {

// The game's number and text conversions.
class Std {
public:
    // Truncates toward zero; NaN gives 0 and values beyond the int range clamp to it.
    static int int_(double value);
    // The integer that begins the text (after blanks, with an optional sign): decimal, or
    // hexadecimal after "0x"/"0X". Empty when the text does not begin with one. Wraps to
    // 32 bits like the game's Int, or with clamp stops at the nearest int limit.
    static std::optional<int> parseInt(std::string_view text, bool clamp = false);
    // The decimal number that begins the text (after blanks: sign, digits, fraction,
    // exponent; the longest such beginning); NaN when there is none.
    static double parseFloat(std::string_view text);
    // A finite number (as strtod reads one) that is the whole text; none otherwise.
    static std::optional<double> parseNumber(std::string_view text);
    // Shortest text with at most 15 significant digits ("%.15g"): "12.3", "5", "-1.5";
    // "NaN", "Infinity" and "-Infinity" for the non-finite values.
    static std::string string(double value);
    static std::string string(int value);
    static std::string string(int64_t value);
    static std::string string(bool value);
    // A text literal would silently become a bool.
    static std::string string(const char*) = delete;
    // Float remainder that keeps the dividend's sign (fmod); NaN for a zero divisor.
    static double mod(double a, double b);

    // Char codes 9 to 13 and 32.
    static bool isSpace(char c) { return (c >= 9 && c <= 13) || c == ' '; }
    static std::string_view trimView(std::string_view text);
    static std::string trim(std::string_view text);
    static std::string ltrim(std::string_view text);
    static std::string rtrim(std::string_view text);
};

} // namespace flixel
