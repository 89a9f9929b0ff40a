// Plays every input of a corpus once, without a fuzzing engine: the corpus as a regression test.
// Usage: tidora_session_replay [--every-ending] FILE_OR_FOLDER...
// With --every-ending the inputs together must reach a win, a loss, a new game and a call made
// from a callback, so that a change in how inputs are read cannot leave the corpus testing nothing.
#include "session_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    bool everyEnding = false;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--every-ending") {
            everyEnding = true;
        } else if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::directory_iterator(argument)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(argument)) {
            inputs.emplace_back(argument);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argument.c_str());
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s [--every-ending] FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());

    tidora::fuzz::Tally tally;
    for (const auto& path : inputs) {
        tidora::fuzz::faultContext().input = path.string();
        const std::vector<std::uint8_t> bytes = readFile(path);
        tidora::fuzz::playInput(bytes, tally);
    }
    std::printf(
        "%zu inputs, %ld session calls (%ld from callbacks), %ld new games, %ld safe clicks, %ld wins, "
        "%ld losses\n",
        inputs.size(), tally.sessionCalls, tally.deferredCalls, tally.newGames, tally.safePicks, tally.wins,
        tally.losses);
    if (everyEnding &&
        (tally.wins == 0 || tally.losses == 0 || tally.newGames == 0 || tally.deferredCalls == 0)) {
        std::fprintf(stderr,
                     "the inputs no longer reach every ending: read differently than they were written?\n");
        return 1;
    }
    return 0;
}
