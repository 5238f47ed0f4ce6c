/*
 * Parses the command line into the generator's options and returns the result of its run as the
 * exit code. A bad command line exits with 2 before the generator is started.
 */
#include "AssetGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <outdir> [--only group,group] [--threads N]\n");
        return 2;
    }
    assetgen::AssetGenerator::Options options;
    options.outDir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and ends up reported as unknown.
        if (arg == "--only" && i + 1 < argc) {
            std::string list = argv[++i];
            size_t start = 0;
            // Start may equal the size after a trailing comma; the empty name is then skipped and
            // the loop ends. "a,,b" likewise yields just a and b.
            while (start <= list.size()) {
                const size_t comma = list.find(',', start);
                const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) {
                    if (assetgen::AssetGenerator::groups().count(name) == 0) {
                        std::fprintf(stderr, "assetgen: unknown group %s\n", name.c_str());
                        return 2;
                    }
                    options.only.insert(name);
                }
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (arg == "--threads" && i + 1 < argc) {
            // strtoul turns text that is not a number into 0.
            options.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    return assetgen::AssetGenerator(options).run();
}
