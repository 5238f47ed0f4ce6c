#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct lua_State;

// Our thin layer over the Lua 5.1 C API: values both ways, the argument rules callbacks read
// by, and the process-wide table of named callbacks every script state reaches through one
// dispatcher.
class Lua_helper {
public:
    struct Value;
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;

    // A host value: null, Bool, Int, Float, String, array or object.
    struct Value {
        std::variant<std::monostate, bool, int, double, std::string, Array, Object> v;

        Value() = default;
        Value(std::nullptr_t) {}
        Value(bool b) : v(b) {}
        Value(int i) : v(i) {}
        Value(double d) : v(d) {}
        Value(std::string s) : v(std::move(s)) {}
        Value(const char* s) : v(std::string(s)) {}
        Value(Array a) : v(std::move(a)) {}
        Value(Object o) : v(std::move(o)) {}

        bool isNull() const { return std::holds_alternative<std::monostate>(v); }
        template <typename T>
        const T* get() const {
            return std::get_if<T>(&v);
        }
        bool operator==(const Value&) const = default;
    };

    // More arguments than this fail the call.
    static constexpr int MAX_ARGS = 5;

    // One call's arguments, read by position; a missing one is null.
    class Args {
    public:
        int count = 0;
        std::array<Value, MAX_ARGS> values;

        const Value& operator[](int i) const;
        int int_(int i) const { return toInt((*this)[i]); }
        double float_(int i) const { return toFloat((*this)[i]); }
        bool bool_(int i) const { return toBool((*this)[i]); }
        std::optional<std::string> string(int i) const { return toText((*this)[i]); }
    };

    // A callback's host function; it reports its errors by throwing std::runtime_error, which
    // the dispatcher turns into a Lua error of that call.
    using Callback = std::function<Value(const Args&)>;
    // Name -> host function, for every state of the run; looked up without building a string.
    static std::map<std::string, Callback, std::less<>> callbacks;

    // Stores the host function under the name and makes the state's global of that name a C
    // closure (its name the one upvalue) that forwards to the dispatcher. The global is set in
    // a protected call: a non-zero status leaves the error value on the stack.
    static int add_callback(lua_State* L, const std::string& name, Callback function);
    // Makes callback_handler the dispatcher every registered closure forwards to.
    static void install();
    // Serves one call of a registered name on L (which may be a coroutine): no results for an
    // unknown name; else converts the arguments, calls, pushes one result (nil for none) and
    // returns 1. On failure it pushes the message and returns -1; the caller raises it once no
    // C++ object of the handler is left.
    static int callback_handler(lua_State* L, std::string_view name) noexcept;

    // --- conversions ---
    // Lua to host by the value's type; tables walk at most 32 deep and 65,536 values, and a
    // table met again on its own path is null there.
    static Value fromLua(lua_State* L, int index);
    // Host to Lua (one value pushed).
    static void push(lua_State* L, const Value& value);
    // A String with a type: "float" -> its leading number (NaN for none), "int" -> its leading
    // integer, clamped (null for none), "bool" -> exactly "true"; everything else unchanged.
    static Value convert(const Value& value, std::string_view type);
    // The text form of an error value: a string as it is, a number as its text, anything else
    // "(error object is a <type> value)". Leaves the stack as it was.
    static std::string errorText(lua_State* L, int index);
    // A string or number as text, read from a copy so the value itself stays as it is; "" for
    // anything else.
    static std::string textOf(lua_State* L, int index);
    // The line logged for a value that cannot be exchanged (function, userdata, thread).
    static std::string unsupportedLine(int luaType);

    // --- argument rules ---
    // Numbers truncated toward zero (NaN 0, saturating), booleans 1/0, anything else 0.
    static int toInt(const Value& value);
    // Numbers, booleans 1/0, anything else 0.
    static double toFloat(const Value& value);
    // true, or a number whose whole part is not 0.
    static bool toBool(const Value& value);
    // A String as it is, a number as its shortest text, a Bool as "true"/"false"; none else.
    static std::optional<std::string> toText(const Value& value);

    // A new script run: the notices of oversized or cyclic tables are logged once again.
    static void resetNotices();

private:
    static int (*dispatcher)(lua_State*, std::string_view) noexcept;
    static int closure(lua_State* L);
};
