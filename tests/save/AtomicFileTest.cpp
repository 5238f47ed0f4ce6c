/*
 * Checks that an atomic write either replaces the whole target or leaves the old content, with no
 * temporary file left behind. Each table row prepares a folder and names a target; one loop then
 * writes, compares the outcome and counts leftovers.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "util/AtomicFile.h"

namespace savetest {
namespace {

using flixel::AtomicFile;

using AtomicFileTest = SaveDir;

// Files in a folder whose name starts with the target's temporary prefix.
int temporariesOf(const fs::path& target) {
    const std::string prefix = fs::path(AtomicFile::temporaryPrefix(target.string())).filename().string();
    int n = 0;
    // With an error code, a folder that cannot be listed yields no entries and a count of 0
    // instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(target.parent_path(), ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(AtomicFileTest, WritesWholeFilesOrLeavesTheOldOne) {
    struct Case {
        const char* name;
        // Prepares the folder and returns the target.
        std::function<fs::path()> prepare;
        // The target holds "old" before the write; the loop creates it where prepare() did not.
        bool oldFile;
        bool succeeds;
    };
    const bool rootUser = geteuid() == 0;
    const std::vector<Case> cases = {
        {"new file", [&] { return root / "new.json"; }, false, true},
        {"replace", [&] { return root / "old.json"; }, true, true},
        {"missing folder", [&] { return root / "nowhere" / "chart.json"; }, false, false},
        {"read-only folder",
         [&] {
             // Permissions do not bind root; /proc takes no new files from anyone.
             if (rootUser) return fs::path("/proc/marrowtune-chart.json");
             fs::create_directories(root / "ro");
             writeText(root / "ro" / "chart.json", "old");
             // Comes last, since the folder and its file could not be made once write permission
             // is gone.
             fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "ro" / "chart.json";
         },
         !rootUser, false},
        {"a folder in the way",
         [&] {
             // A file cannot replace a folder, and the nested one keeps this folder from being
             // empty.
             fs::create_directories(root / "taken" / "inside");
             return root / "taken";
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.prepare();
        if (c.oldFile && !fs::exists(target)) writeText(target, "old");
        std::string reason;
        const bool ok = AtomicFile::write(target.string(), "{\"song\":{}}", &reason);
        EXPECT_EQ(ok, c.succeeds) << reason;
        if (c.succeeds) {
            EXPECT_EQ(readText(target), "{\"song\":{}}");
            EXPECT_TRUE(reason.empty());
        } else {
            EXPECT_FALSE(reason.empty());
            if (c.oldFile) {
                EXPECT_EQ(readText(target), "old");
            }
        }
        if (fs::exists(target.parent_path())) {
            EXPECT_EQ(temporariesOf(target), 0);
        }
        // Gives the owner write access back so the folder can be removed later. Errors are ignored
        // because some parents do not exist or cannot be changed.
        std::error_code ec;
        fs::permissions(target.parent_path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

} // namespace
} // namespace savetest
