// Samples a track of 1,000 keys of mixed kinds at random rows; prints the
// time per sample.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "TrackSampling.h"

namespace {

const int32_t benchKeyCount = 1000;
const int32_t benchRowStep = 8;
const size_t benchRowCount = 4096;

std::vector<TrackKey> makeKeys(std::mt19937& random) {
    std::uniform_real_distribution<float> values(-10.0f, 10.0f);
    std::vector<TrackKey> keys;
    for (int32_t index = 0; index < benchKeyCount; ++index) {
        keys.push_back({index * benchRowStep, values(random), static_cast<KeyInterpolation>(index % 4)});
    }
    return keys;
}

// Rows spread over the whole track and a little past both ends.
std::vector<double> makeRows(std::mt19937& random) {
    std::uniform_real_distribution<double> rows(-16.0, benchKeyCount * benchRowStep + 16.0);
    std::vector<double> result(benchRowCount);
    for (double& row : result) row = rows(random);
    return result;
}

void BM_SampleTrackAtRandomRows(benchmark::State& state) {
    std::mt19937 random(1234);
    std::vector<TrackKey> keys = makeKeys(random);
    const std::vector<double> rows = makeRows(random);
    Track track{nullptr, keys.data(), benchKeyCount};
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampleTrack(&track, rows[next]));
        next = (next + 1) % benchRowCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SampleTrackAtRandomRows);

} // namespace

BENCHMARK_MAIN();
