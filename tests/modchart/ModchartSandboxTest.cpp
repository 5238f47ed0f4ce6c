/*
 * Runs one script whose start hook probes its own surroundings and leaves the findings in globals,
 * which the test then reads through the C API. The state must still be open for that, so it is
 * checked first.
 */
#include "ModchartSupport.h"

using namespace modcharttest;

// A song script gets the language and its harmless libraries, and nothing that reaches files,
// processes, native code or the interpreter's insides.
TEST(ModchartSandbox, OnlyHarmlessLibrariesAndTextChunks) {
    PlayRunner runner;
    // Names that are still present are joined into reachable, so a failure lists them. The reader
    // form of load gets 'return ', '2' and '1' in turn, making "return 21"; the emptied list then
    // ends the chunk.
    startScripted(runner, scriptedChart("Sandboxed"), R"(
function start()
  local present = {}
  for _, name in ipairs({'io', 'package', 'require', 'module', 'debug', 'ffi', 'jit', 'dofile', 'loadfile'}) do
    if _G[name] ~= nil then present[#present + 1] = name end
  end
  for _, name in ipairs({'execute', 'remove', 'rename', 'getenv', 'exit', 'tmpname', 'setlocale'}) do
    if os[name] ~= nil then present[#present + 1] = 'os.' .. name end
  end
  reachable = table.concat(present, ' ')

  local co = coroutine.wrap(function() coroutine.yield(5) end)
  works = string.rep('a', 3) == 'aaa' and table.concat({1, 2}, ',') == '1,2' and math.floor(2.5) == 2
      and bit.band(6, 3) == 2 and co() == 5 and type(os.clock()) == 'number' and type(os.time()) == 'number'
      and #os.date('%Y') == 4 and os.difftime(5, 2) == 3

  textLoaded = loadstring('return 1 + 1')() + load('return 40')()
  local pieces = {'return ', '2', '1'}
  readerLoaded = load(function() return table.remove(pieces, 1) end)()
  local bytecode = string.dump(function() return 1 end)
  local f1, e1 = loadstring(bytecode)
  local f2, e2 = load(bytecode)
  bytecodeRefused = f1 == nil and f2 == nil and e1 == e2 and e1
end
)");
    ASSERT_TRUE(runner.playState().modchart->isOpen());
    EXPECT_EQ(globalText("reachable"), "");
    EXPECT_EQ(globalType("works"), LUA_TBOOLEAN);
    // Lua's assert raises on false or nil, so a result of 0 means the whole chain of checks held.
    EXPECT_EQ(luaL_dostring(PlayState::lua, "assert(works)"), 0);
    EXPECT_DOUBLE_EQ(globalNumber("textLoaded"), 42);
    EXPECT_DOUBLE_EQ(globalNumber("readerLoaded"), 21);
    // If either load had succeeded, the global would be false and globalText would give "<not
    // text>".
    EXPECT_NE(globalText("bytecodeRefused").find("attempt to load chunk with wrong mode"), std::string::npos);

    // The compiler is on, though scripts cannot reach the jit library.
    lua_State* L = PlayState::lua;
    // The registry's _LOADED table still holds the jit library although the global name is gone.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, "jit");
    lua_getfield(L, -1, "status");
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_TRUE(lua_toboolean(L, -1));
    // Drops the result, the jit table and _LOADED. The zero top that follows also shows that
    // nothing else was left on the stack.
    lua_pop(L, 3);
    EXPECT_EQ(lua_gettop(L), 0);
}
