// The libFuzzer entry: each input is played through the session; the number of session calls is
// printed when the campaign ends.
#include "session_run.h"

#include <cstdio>
#include <cstdlib>

namespace {

tidora::fuzz::Tally tally;

void printTally()
{
    std::fprintf(stderr, "session calls: %ld (from callbacks: %ld), new games: %ld, wins: %ld, losses: %ld\n",
                 tally.sessionCalls, tally.deferredCalls, tally.newGames, tally.wins, tally.losses);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(printTally);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tidora::fuzz::playInput({data, size}, tally);
    return 0;
}
