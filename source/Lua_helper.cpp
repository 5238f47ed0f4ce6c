/*
 * Lets Lua scripts call C++ functions and converts the values that pass between them. add_callback
 * files a function under its name and makes a Lua global whose closure carries that name. A
 * script's call runs through closure and dispatcher to callback_handler, which reads the arguments
 * with fromLua, runs the function and pushes its one result. install has to set the dispatcher
 * first; until then such calls return nothing. The callback map, the dispatcher and the notice
 * flags are static, so all Lua states share them.
 */
#include "Lua_helper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <lua.hpp>

#include "util/Log.h"
#include "util/Std.h"

using flixel::Std;

// The transparent comparator lets callback_handler look up a string_view without building a
// string.
std::map<std::string, Lua_helper::Callback, std::less<>> Lua_helper::callbacks;
int (*Lua_helper::dispatcher)(lua_State*, std::string_view) noexcept = nullptr;

namespace {

constexpr size_t MAX_DEPTH = 32;
constexpr size_t MAX_VALUES = 65536;
// A table becomes an array only while its highest key stays below this.
constexpr double ARRAY_KEY_LIMIT = 65536;

// Separate bits, so that noticed can record each kind independently.
enum Notice : unsigned { CYCLE = 1, DEEP = 2, LARGE = 4 };
unsigned noticed = 0;

// Logs a kind once, then stays silent about it until resetNotices; a script may repeat the same
// table every frame.
void notice(Notice kind, const char* line) {
    if (noticed & kind) return;
    noticed |= kind;
    FLX_TRACE(line);
}

// State of one fromLua call. values counts across all nested tables, while path holds just the
// tables still open, so a table that two fields share is read twice and not taken for a cycle.
struct Walk {
    size_t values = 0;
    // The tables being walked, outermost first.
    std::vector<const void*> path;
};

Lua_helper::Value read(lua_State* L, int index, Walk& walk);

std::string keyText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNUMBER:
        return Std::string(lua_tonumber(L, index));
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TSTRING:
        // From a copy: converting the key lua_next holds would confuse the walk.
        return Lua_helper::textOf(L, index);
    // Other keys are named by their type, so two function keys both become "function" and stay
    // separate entries.
    default:
        return lua_typename(L, lua_type(L, index));
    }
}

// Reads the table at index, which must be absolute because the walk pushes keys and values. Whole
// keys from 0 up give an Array whose slots are the Lua keys: {"a", "b"} has keys 1 and 2 and
// becomes null, "a", "b". One other key, such as a name, -1 or 1.5, makes it an Object.
Lua_helper::Value readTable(lua_State* L, int index, Walk& walk) {
    const void* self = lua_topointer(L, index);
    if (std::find(walk.path.begin(), walk.path.end(), self) != walk.path.end()) {
        notice(CYCLE, "a script table holds itself; it reads as null where it repeats");
        return {};
    }
    if (walk.path.size() >= MAX_DEPTH) {
        notice(DEEP, "a script table is nested more than 32 deep; it reads as null below that");
        return {};
    }
    if (!lua_checkstack(L, 4)) return {};

    struct Entry {
        bool whole;
        double key;
        std::string name;
        Lua_helper::Value value;
    };
    std::vector<Entry> entries;
    bool array = true;
    double highest = -1;
    walk.path.push_back(self);
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (walk.values >= MAX_VALUES) {
            // Leaving the walk early means removing the key as well as the value; lua_next would
            // otherwise have taken the key. Entries read so far are kept.
            lua_pop(L, 2);
            notice(LARGE, "a script table holds more than 65536 values; the rest are left out");
            break;
        }
        ++walk.values;
        Entry e{false, 0, {}, {}};
        if (lua_type(L, -2) == LUA_TNUMBER) {
            e.key = lua_tonumber(L, -2);
            e.whole = e.key >= 0 && e.key < ARRAY_KEY_LIMIT && std::floor(e.key) == e.key;
            if (e.whole) highest = std::max(highest, e.key);
        }
        if (!e.whole) {
            array = false;
            e.name = keyText(L, -2);
        }
        e.value = read(L, lua_gettop(L), walk);
        // Drops the value but leaves the key, from which lua_next finds the next entry.
        lua_pop(L, 1);
        entries.push_back(std::move(e));
    }
    walk.path.pop_back();

    // An empty table could be either kind; it reads as an Object.
    if (entries.empty()) return Lua_helper::Object{};
    if (array) {
        // Gaps stay null: a lone key 5 gives six slots, the first five null.
        Lua_helper::Array out(static_cast<size_t>(highest) + 1);
        for (Entry& e : entries) out[static_cast<size_t>(e.key)] = std::move(e.value);
        return out;
    }
    Lua_helper::Object out;
    out.reserve(entries.size());
    // Whole keys met in a mixed table turn into text here, so {[1]="a", x="b"} gets the names "1"
    // and "x".
    for (Entry& e : entries) out.emplace_back(e.whole ? Std::string(e.key) : std::move(e.name), std::move(e.value));
    return out;
}

Lua_helper::Value read(lua_State* L, int index, Walk& walk) {
    const int type = lua_type(L, index);
    switch (type) {
    case LUA_TNONE:
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
        return static_cast<double>(lua_tonumber(L, index));
    case LUA_TSTRING: {
        size_t len = 0;
        const char* text = lua_tolstring(L, index, &len);
        // Copied by length, so zero bytes inside the text survive.
        return std::string(text, len);
    }
    case LUA_TTABLE:
        return readTable(L, index, walk);
    default:
        FLX_TRACE(Lua_helper::unsupportedLine(type));
        return {};
    }
}

} // namespace

const Lua_helper::Value& Lua_helper::Args::operator[](int i) const {
    // Shared null for an index outside the arguments, so a callback can read an argument the
    // script left out.
    static const Value none;
    return i >= 0 && i < count ? values[static_cast<size_t>(i)] : none;
}

int Lua_helper::add_callback(lua_State* L, const std::string& name, Callback function) {
    // Reusing a name replaces the function for existing globals too, since each call looks it up
    // again.
    callbacks.insert_or_assign(name, std::move(function));
    lua_CFunction makeGlobal = [](lua_State* S) -> int {
        const char* global = static_cast<const char*>(lua_touserdata(S, 1));
        lua_pushstring(S, global);
        lua_pushcclosure(S, &Lua_helper::closure, 1);
        lua_setfield(S, LUA_GLOBALSINDEX, global);
        return 0;
    };
    // The protected call turns a Lua error while making the global into a non-zero status for the
    // caller.
    return lua_cpcall(L, makeGlobal, const_cast<char*>(name.c_str()));
}

void Lua_helper::install() { dispatcher = &Lua_helper::callback_handler; }

int Lua_helper::closure(lua_State* L) {
    size_t len = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(1), &len);
    const int results = dispatcher ? dispatcher(L, std::string_view(name, len)) : 0;
    // Raised here, where no C++ object of the handler is alive any more.
    if (results < 0) return lua_error(L);
    return results;
}

// Returns the number of results, or -1 with an error message on top of the stack for closure to
// raise. An unknown name gives no result; a null result is pushed as nil and counts as one.
int Lua_helper::callback_handler(lua_State* L, std::string_view name) noexcept {
    try {
        const auto found = callbacks.find(name);
        if (found == callbacks.end()) return 0;
        const int n = lua_gettop(L);
        if (n > MAX_ARGS) {
            lua_pushliteral(L, "> 5 arguments is not supported");
            return -1;
        }
        Args args;
        args.count = n;
        for (int i = 0; i < n; ++i) args.values[static_cast<size_t>(i)] = fromLua(L, i + 1);
        const Value result = found->second(args);
        push(L, result);
        return 1;
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        return -1;
    }
}

Lua_helper::Value Lua_helper::fromLua(lua_State* L, int index) {
    // Makes a relative index absolute, as -1 with three values on the stack becomes 3, and leaves
    // pseudo-indices alone.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    Walk walk;
    return read(L, index, walk);
}

void Lua_helper::push(lua_State* L, const Value& value) {
    if (const bool* b = value.get<bool>()) {
        lua_pushboolean(L, *b ? 1 : 0);
    } else if (const int* i = value.get<int>()) {
        lua_pushinteger(L, *i);
    } else if (const double* d = value.get<double>()) {
        lua_pushnumber(L, *d);
    } else if (const std::string* s = value.get<std::string>()) {
        lua_pushlstring(L, s->data(), s->size());
    } else if (const Array* a = value.get<Array>()) {
        lua_createtable(L, static_cast<int>(a->size()), 0);
        if (!lua_checkstack(L, 3)) return;
        for (size_t k = 0; k < a->size(); ++k) {
            // Slot 0 goes to Lua key 1, whereas readTable uses the Lua key itself as the slot.
            lua_pushinteger(L, static_cast<lua_Integer>(k + 1));
            push(L, (*a)[k]);
            lua_settable(L, -3);
        }
    } else if (const Object* o = value.get<Object>()) {
        lua_createtable(L, 0, static_cast<int>(o->size()));
        if (!lua_checkstack(L, 3)) return;
        // Keys stay strings, even "1". A repeated key keeps its last value, and a null value
        // leaves the key absent.
        for (const auto& [key, field] : *o) {
            lua_pushlstring(L, key.data(), key.size());
            push(L, field);
            lua_settable(L, -3);
        }
    } else {
        lua_pushnil(L);
    }
}

// Converts text alone; other values and unknown type names pass through unchanged. Text that is no
// integer gives null for "int", and just the exact text "true" is true for "bool".
Lua_helper::Value Lua_helper::convert(const Value& value, std::string_view type) {
    const std::string* text = value.get<std::string>();
    if (!text || type.empty()) return value;
    if (type == "float") return Std::parseFloat(*text);
    if (type == "int") {
        const std::optional<int> number = Std::parseInt(*text, true);
        return number ? Value(*number) : Value();
    }
    if (type == "bool") return *text == "true";
    return value;
}

std::string Lua_helper::errorText(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) return textOf(L, index);
    return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

std::string Lua_helper::textOf(lua_State* L, int index) {
    // lua_tolstring turns a number into a string in place, so it works on a copy and the original
    // slot keeps its type.
    lua_pushvalue(L, index);
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    std::string out = text ? std::string(text, len) : std::string();
    lua_pop(L, 1);
    return out;
}

std::string Lua_helper::unsupportedLine(int luaType) {
    const char* name = luaType == LUA_TFUNCTION        ? "function"
                       : luaType == LUA_TTHREAD        ? "thread"
                       : luaType == LUA_TLIGHTUSERDATA ? "light userdata"
                                                       : "userdata";
    return std::string("return value not supported\n") + name + " values are not exchanged with scripts (null)";
}

// Text, tables and null give 0.
int Lua_helper::toInt(const Value& value) {
    if (const bool* b = value.get<bool>()) return *b ? 1 : 0;
    if (const int* i = value.get<int>()) return *i;
    if (const double* d = value.get<double>()) return Std::int_(*d);
    return 0;
}

double Lua_helper::toFloat(const Value& value) {
    if (const bool* b = value.get<bool>()) return *b ? 1 : 0;
    if (const int* i = value.get<int>()) return *i;
    if (const double* d = value.get<double>()) return *d;
    return 0;
}

bool Lua_helper::toBool(const Value& value) {
    if (const bool* b = value.get<bool>()) return *b;
    if (const int* i = value.get<int>()) return *i != 0;
    // The fraction is dropped first: 0.5 is false, -1.5 is true, and NaN is false.
    if (const double* d = value.get<double>()) return !std::isnan(*d) && std::trunc(*d) != 0;
    return false;
}

// Arrays, objects and null have no text form here and give nullopt.
std::optional<std::string> Lua_helper::toText(const Value& value) {
    if (const std::string* s = value.get<std::string>()) return *s;
    if (const double* d = value.get<double>()) return Std::string(*d);
    if (const int* i = value.get<int>()) return Std::string(*i);
    if (const bool* b = value.get<bool>()) return Std::string(*b);
    return std::nullopt;
}

void Lua_helper::resetNotices() { noticed = 0; }
