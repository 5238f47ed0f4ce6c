/*
 * Runs the generator twice into separate temporary folders, with different thread settings, and
 * compares the results byte by byte. Each regular file found in the first tree must exist at the
 * same relative path in the second with equal contents. Both folders are removed at the end.
 */
#include "AssetGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

std::vector<char> bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path generate(const std::string& name, unsigned threads) {
    // The process id keeps parallel runs of this test from writing into one folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    assetgen::AssetGenerator::Options options;
    options.outDir = dir;
    // A cross-section of every kind of output: charts, text, sounds, music, atlases, sheets, video.
    options.only = {"charts", "text", "sounds", "music", "hud", "notes", "alphabet", "dialogue", "video"};
    options.threads = threads;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function must
    // return a path.
    EXPECT_EQ(assetgen::AssetGenerator(options).run(), 0);
    return dir;
}

} // namespace

TEST(Determinism, TwoRunsWriteTheSameBytes) {
    const auto a = generate("assetgen-determinism-a", 0);
    const auto b = generate("assetgen-determinism-b", 3);
    size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(entry.path(), a);
        ASSERT_TRUE(std::filesystem::exists(b / rel)) << rel;
        EXPECT_EQ(bytes(entry.path()), bytes(b / rel)) << rel;
        ++compared;
    }
    // Keeps two empty or nearly empty trees from passing as equal.
    EXPECT_GT(compared, 50u);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
