/*
 * Checks how values cross between Lua and the host in both directions. Lua expressions are run in
 * a real state and converted with fromLua, while host values travel back as the result of a
 * registered callback. The fixture opens a new state for each test and registers one callback,
 * probe, whose entry sits in a table outside that state and so has to be erased separately. The
 * last two tests use no fixture, as text conversion needs no state and error texts need just a
 * bare one.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Lua_helper.h"
#include "support/LogCapture.h"

using Value = Lua_helper::Value;

namespace {

// A bare state with one probe callback that keeps its converted arguments and returns what
// the test put in `reply`.
class LuaHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        Lua_helper::install();
        // A table notice already logged by an earlier test would otherwise stay silent here, and
        // the log counts below would come out short.
        Lua_helper::resetNotices();
        // The callback captures this fixture, so its table entry must not outlive the test;
        // TearDown erases it.
        ASSERT_EQ(Lua_helper::add_callback(L, "probe",
                                           [this](const Lua_helper::Args& args) {
                                               ++calls;
                                               // Copied so that a test can look at the arguments
                                               // after the call has returned. Entries past count
                                               // are not arguments.
                                               seen.assign(args.values.begin(), args.values.begin() + args.count);
                                               // Thrown after recording, so a failing call still
                                               // shows up in calls and seen.
                                               if (fail) throw std::runtime_error("probe: " + *fail);
                                               return reply;
                                           }),
                  0);
    }
    void TearDown() override {
        lua_close(L);
        // The dispatch test has already erased this name itself, so erasing it a second time has
        // to be harmless.
        Lua_helper::callbacks.erase("probe");
    }

    // Runs a chunk; "" when it ran, else its error text.
    std::string run(const std::string& chunk) {
        const int top = lua_gettop(L);
        std::string error;
        // The text is copied before the stack is cut back, because Lua may free the string once
        // nothing on the stack refers to it.
        if (luaL_dostring(L, chunk.c_str()) != 0) error = lua_tostring(L, -1);
        lua_settop(L, top);
        return error;
    }
    // The host value of a Lua expression.
    Value eval(const std::string& expression) {
        // A failed expectation does not stop the function: the error message would then be on top
        // and be converted in place of the value, with the test already marked as failed.
        EXPECT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << expression;
        Value v = Lua_helper::fromLua(L, -1);
        // Empties the whole stack instead of restoring an earlier top, so a test must not keep
        // values of its own there across a call.
        lua_settop(L, 0);
        return v;
    }
    std::string luaText(const std::string& expression) {
        EXPECT_EQ(luaL_dostring(L, ("return tostring(" + expression + ")").c_str()), 0) << expression;
        std::string out = lua_tostring(L, -1);
        lua_settop(L, 0);
        return out;
    }

    lua_State* L = nullptr;
    int calls = 0;
    // Arguments of the latest probe call; each call replaces them.
    std::vector<Value> seen;
    Value reply;
    std::optional<std::string> fail;
};

// Depth of the first-field chain of nested objects.
int depthOf(const Value& v) {
    int depth = 0;
    // get gives a null pointer for a value of another type, which ends the walk. {inner = {inner =
    // null}} counts 2: two objects are entered, then the null stops it.
    for (const Value* at = &v; const auto* object = at->get<Lua_helper::Object>(); ++depth) {
        // Leaves before the increment, so an empty object adds nothing to the depth, and front()
        // is not called on it.
        if (object->empty()) break;
        at = &object->front().second;
    }
    return depth;
}

} // namespace

TEST_F(LuaHelperTest, LuaValuesReachTheHostByType) {
    using Array = Lua_helper::Array;
    using Object = Lua_helper::Object;
    struct Row {
        const char* lua;
        Value host;
    };
    // Array positions equal the Lua keys, so {10, 20} has three entries with a null at 0, and the
    // missing key 1 of the next row is null too. A negative or fractional key turns the table into
    // an object whose number keys are written as text. The empty table is an object as well.
    const Row rows[] = {
        {"nil", Value()},
        {"true", Value(true)},
        {"1.5", Value(1.5)},
        {"'text'", Value("text")},
        {"{}", Value(Object{})},
        {"{10, 20}", Value(Array{Value(), Value(10.0), Value(20.0)})},
        {"{[0] = 'zero', [2] = 'two'}", Value(Array{Value("zero"), Value(), Value("two")})},
        {"{a = 1}", Value(Object{{"a", Value(1.0)}})},
        {"{[1.5] = true}", Value(Object{{"1.5", Value(true)}})},
        {"{[-1] = 'x'}", Value(Object{{"-1", Value("x")}})},
        // A key past the array limit makes an object, not a 2^31-element array.
        {"{[2^31] = 1}", Value(Object{{"2147483648", Value(1.0)}})},
        {"{{true}}", Value(Array{Value(), Value(Array{Value(), Value(true)})})},
    };
    for (const Row& r : rows) EXPECT_EQ(eval(r.lua), r.host) << r.lua;

    support::LogCapture log;
    for (const char* unsupported : {"print", "coroutine.create(print)", "io.stdout"})
        EXPECT_TRUE(eval(unsupported).isNull()) << unsupported;
    // Unlike the notices about tables, this one comes for each value: three expressions, three
    // lines.
    EXPECT_EQ(log.count("return value not supported\n"), 3);
}

TEST_F(LuaHelperTest, TablesAreWalkedWithinBounds) {
    support::LogCapture log;
    // A table holding itself is null where it repeats; the notice is logged once a run.
    const Value cyclic = eval("(function() local t = {name = 'loop'}; t.self = t; return t end)()");
    const auto* fields = cyclic.get<Lua_helper::Object>();
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->size(), 2u);
    // Lua promises no order for the keys of a table, so the fields are told apart by name and not
    // by position.
    for (const auto& [key, value] : *fields) EXPECT_EQ(value.isNull(), key == "self") << key;
    // Here the repeat lies one table further in, as t[1][1] is t again. It is cut as well but adds
    // no second notice.
    eval("(function() local t = {}; t[1] = {t}; return t end)()");
    EXPECT_EQ(log.count("holds itself"), 1);

    // 40 levels deep: converted to 32, null below.
    const Value deep = eval("(function() local t = {} for i = 1, 40 do t = {inner = t} end return t end)()");
    // The loop wraps an empty table 40 times, making 41 tables. The outer 32 become objects and
    // the innermost of those holds a null, which is where depthOf stops.
    EXPECT_EQ(depthOf(deep), 32);
    EXPECT_EQ(log.count("nested more than 32 deep"), 1);

    // At most 65,536 values in all.
    const Value large = eval("(function() local t = {} for i = 1, 70000 do t['k' .. i] = i end return t end)()");
    ASSERT_NE(large.get<Lua_helper::Object>(), nullptr);
    // 70,000 entries go in and the 4,464 past the limit are left out; the table itself still
    // converts.
    EXPECT_EQ(large.get<Lua_helper::Object>()->size(), 65536u);
    EXPECT_EQ(log.count("more than 65536 values"), 1);

    Lua_helper::resetNotices();
    eval("(function() local t = {}; t.t = t; return t end)()");
    // The capture still holds the first line, so one new notice after the reset makes two.
    EXPECT_EQ(log.count("holds itself"), 2);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaHelperTest, HostValuesReachLuaByType) {
    struct Row {
        Value host;
        const char* check;
    };
    // In this direction host element 0 becomes r[1]. Reading from Lua keeps key 0, so [1, 'b']
    // sent to Lua and read back would be [null, 1, 'b'].
    const Row rows[] = {
        {Value(), "r == nil"},
        {Value(true), "r == true"},
        {Value(7), "r == 7 and math.floor(r) == r"},
        {Value(2.25), "r == 2.25"},
        {Value("hi"), "r == 'hi'"},
        {Value(Lua_helper::Array{Value(1), Value("b")}), "r[1] == 1 and r[2] == 'b' and #r == 2"},
        {Value(Lua_helper::Object{{"k", Value(false)}, {"n", Value(3)}}), "r.k == false and r.n == 3"},
    };
    for (const Row& r : rows) {
        reply = r.host;
        // probe runs twice: once for the value and once to count the results. The count of 1 shows
        // that a null reply is pushed as a real nil and not as an empty result list.
        EXPECT_EQ(run(std::string("local r = probe() assert(select('#', probe()) == 1) assert(") + r.check + ")"), "")
            << r.check;
    }
}

TEST_F(LuaHelperTest, ArgumentRules) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    struct Row {
        const char* lua;
        int asInt;
        double asFloat;
        bool asBool;
        std::optional<std::string> asString;
    };
    // As an int a number loses its fraction toward zero and stops at the int limits, and NaN gives
    // 0. Truth follows that whole part, so 0.5 is false. A text is not parsed: '12' is 0 as a
    // number and false, though it keeps its text.
    const Row rows[] = {
        {"2.9", 2, 2.9, true, "2.9"},
        {"-2.9", -2, -2.9, true, "-2.9"},
        {"0.5", 0, 0.5, false, "0.5"},
        {"4", 4, 4, true, "4"},
        {"0/0", 0, std::nan(""), false, "NaN"},
        {"1e300", MAX, 1e300, true, "1e+300"},
        {"-1e300", MIN, -1e300, true, "-1e+300"},
        {"true", 1, 1, true, "true"},
        {"false", 0, 0, false, "false"},
        {"'12'", 0, 0, false, "12"},
        {"{}", 0, 0, false, std::nullopt},
        {"nil", 0, 0, false, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lua);
        const Value v = eval(r.lua);
        EXPECT_EQ(Lua_helper::toInt(v), r.asInt);
        // NaN equals nothing, itself included, so it cannot go through the comparison below.
        if (std::isnan(r.asFloat)) EXPECT_TRUE(std::isnan(Lua_helper::toFloat(v)));
        else EXPECT_DOUBLE_EQ(Lua_helper::toFloat(v), r.asFloat);
        EXPECT_EQ(Lua_helper::toBool(v), r.asBool);
        EXPECT_EQ(Lua_helper::toText(v), r.asString);
    }

    // A missing argument reads as nil.
    ASSERT_EQ(run("probe(1)"), "");
    // Args is rebuilt by hand from what probe saw. One value was passed, so index 3 lies past
    // count.
    Lua_helper::Args args;
    args.count = static_cast<int>(seen.size());
    std::copy(seen.begin(), seen.end(), args.values.begin());
    EXPECT_EQ(args.int_(3), 0);
    EXPECT_FALSE(args.bool_(3));
    EXPECT_EQ(args.string(3), std::nullopt);
}

TEST_F(LuaHelperTest, DispatchCountsConvertsAndRaises) {
    // Five arguments are fine; six fail before anything is converted or called.
    ASSERT_EQ(run("probe(1, 2, 3, 4, 5)"), "");
    EXPECT_EQ(seen.size(), 5u);
    support::LogCapture log;
    // Converting print would log a notice, so the empty log further down proves that the count is
    // checked before any conversion. calls stays at 1 from the run above.
    EXPECT_NE(run("probe(1, 2, 3, 4, 5, print)").find("> 5 arguments is not supported"), std::string::npos);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.count("return value not supported"), 0);

    // A callback's own error reaches the script as the error of that call.
    fail = "no actor named x";
    // Level 0 makes error add no chunk position, so the text arrives exactly as the callback threw
    // it.
    EXPECT_EQ(run("local ok, e = pcall(probe, 1) assert(not ok) error(e, 0)"), "probe: no actor named x");
    fail.reset();

    // The closure serves the state it is called on, a coroutine included.
    reply = Value(9);
    // Inside the coroutine, arguments and result lie on the stack of its own lua_State, not on
    // that of L. The 9 comes back through yield as the result of co(5).
    EXPECT_EQ(run("local co = coroutine.wrap(function(a) coroutine.yield(probe(a, 'co')) end) assert(co(5) == 9)"), "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Value(5.0));
    EXPECT_EQ(seen[1], Value("co"));

    // A name no longer in the table gives no result.
    Lua_helper::callbacks.erase("probe");
    // The Lua global still holds the closure. Calling it raises no error and returns zero values,
    // not a nil.
    EXPECT_EQ(run("assert(select('#', probe(1)) == 0)"), "");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(LuaHelper, ConvertActsOnTextsWithAType) {
    struct Row {
        Value value;
        const char* type;
        Value expected;
    };
    // Numbers are read from the front of the text, so '12abc' is 12, and large ones stop at the
    // int limit. A text without a number is null as an int but NaN as a float. Values that are not
    // texts, and type names that are not known, leave the value as it was.
    const Row rows[] = {
        {Value("0x1F"), "int", Value(31)},
        {Value("12abc"), "int", Value(12)},
        {Value("12abc"), "float", Value(12.0)},
        {Value("abc"), "int", Value()},
        {Value("99999999999"), "int", Value(std::numeric_limits<int>::max())},
        {Value("true"), "bool", Value(true)},
        {Value("True"), "bool", Value(false)},
        {Value("true"), "", Value("true")},
        {Value("true"), "other", Value("true")},
        {Value(1.5), "bool", Value(1.5)},
        {Value(true), "float", Value(true)},
    };
    for (const Row& r : rows) EXPECT_EQ(Lua_helper::convert(r.value, r.type), r.expected) << r.type;
    EXPECT_TRUE(std::isnan(*Lua_helper::convert(Value("abc"), "float").get<double>()));
}

TEST(LuaHelper, ErrorValuesAsText) {
    lua_State* L = luaL_newstate();
    struct Row {
        void (*push)(lua_State*);
        const char* text;
    };
    const Row rows[] = {
        {[](lua_State* S) { lua_pushliteral(S, "boom"); }, "boom"},
        {[](lua_State* S) { lua_pushnumber(S, 42); }, "42"},
        {[](lua_State* S) { lua_newtable(S); }, "(error object is a table value)"},
        {[](lua_State* S) { lua_pushnil(S); }, "(error object is a nil value)"},
        {[](lua_State* S) { lua_pushboolean(S, 0); }, "(error object is a boolean value)"},
    };
    for (const Row& r : rows) {
        r.push(L);
        EXPECT_EQ(Lua_helper::errorText(L, -1), r.text);
        // errorText leaves the stack as it found it: the error value is still the one entry.
        EXPECT_EQ(lua_gettop(L), 1);
        // The number itself is not turned into a string on the stack.
        if (std::string(r.text) == "42") {
            EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER);
        }
        lua_settop(L, 0);
    }
    lua_close(L);
}
