// scrumble_counted: the game itself, with every heap allocation of the frame thread counted, to
// measure what a steady match frame of the real binary allocates (the benchmarks count operator
// new only, and only in their own loop). Takes the game's own command line; a headless autoplay run
// prints, when it ends, the allocations of the frames that begin and end in play, past the first
// match (the warm-up: pools and lists grow to what a match needs):
//   build/release/scrumble_counted --headless --autoplay --matches 6 --seed 1 --data-dir DIR
// With SCRUMBLE_ALLOC_TRACE=1 the call stacks of those allocations are printed too.
#include <cstdio>
#include <cstdlib>

#include "bench/MallocCounter.h"
#include "flow/GameDirector.h"
#include "main/GameApp.h"
#include "main/Options.h"

namespace {

using GameState = Scrumble::Game::Structs::GameState;

bool InPlay() {
    const auto* director = Scrumble::Game::GameDirector::instance;
    return director && director->GameState() == GameState::Game;
}

struct Tally {
    int matchesStarted = 0;
    bool before = false;
    std::uint64_t start = 0;
    std::uint64_t frames = 0, allocations = 0, allocatingFrames = 0;
};

} // namespace

int main(int argc, char** argv) {
    Scrumble::Options options;
    if (auto exitCode = Scrumble::ParseOptions(argc, argv, options)) return *exitCode;
    Tally tally;
    const char* trace = std::getenv("SCRUMBLE_ALLOC_TRACE");
    const bool tracing = trace && *trace && *trace != '0';
    Scrumble::GameApp app(std::move(options));
    app.ObserveFrames(
        [&] {
            tally.before = InPlay();
            if (tracing) Bench::TraceThreadMallocs(tally.before && tally.matchesStarted >= 2);
            tally.start = Bench::ThreadMallocCount();
        },
        [&] {
            if (tracing) Bench::TraceThreadMallocs(false);
            const bool after = InPlay();
            if (!tally.before && after) ++tally.matchesStarted;
            if (!tally.before || !after || tally.matchesStarted < 2) return;
            const std::uint64_t made = Bench::ThreadMallocCount() - tally.start;
            ++tally.frames;
            tally.allocations += made;
            if (made > 0) ++tally.allocatingFrames;
        });
    const int exitCode = app.Run();
    if (tracing) Bench::PrintMallocStacks();
    std::fprintf(stderr,
                 "steady match frames: %llu, allocations %llu (%.4f a frame), frames that allocate %llu\n",
                 static_cast<unsigned long long>(tally.frames), static_cast<unsigned long long>(tally.allocations),
                 tally.frames ? static_cast<double>(tally.allocations) / static_cast<double>(tally.frames) : 0.0,
                 static_cast<unsigned long long>(tally.allocatingFrames));
    return exitCode;
}
