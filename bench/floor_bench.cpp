// The floor under one run with the start-up inputs: the library arithmetic
// the run cannot avoid, done back to back with nothing else. Counted from
// model/*.cpp for the start-up selectors (ground and barrier off):
//   std::log        17  radiated levels 6, distance 2, road geometry 1,
//                       class levels 6, period levels 2
//   std::pow         6  three per period level
//   std::nearbyint  39  (RoundHalfEven) volumes 10, speed-formula volumes 6,
//                       speeds 6, radiated levels 6, distance 2, road
//                       geometry 1, hourly levels 8
//   std::sqrt        2  distance
// The ratio of BM_RunPredictionDefaults to this is the cost of everything
// else: text conversion, range checks, the scratch state and the copy back.

#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

namespace {

void BM_ArithmeticFloor(benchmark::State& bench) {
  // Arguments of the sizes a run sees (speeds, volume / speed ratios, level
  // exponents, values before rounding).
  std::array<double, 17> logs = {67.4, 47.7, 47.6, 67.9, 46.4, 46.7, 0.707, 0.707, 1.0,
                                 4.5,  1.82, 0.90, 0.99, 0.41, 0.21, 1.1e6, 3.6e5};
  std::array<double, 6> powers = {6.51, 6.18, 6.50, 5.78, 5.41, 5.76};
  std::array<double, 39> roundings{};
  for (std::size_t i = 0; i < roundings.size(); ++i) {
    roundings[i] = 10.0 * static_cast<double>(i + 1) + 0.37 * static_cast<double>(i % 7);
  }
  std::array<double, 2> roots = {112.5, 112.5};

  for ([[maybe_unused]] auto _ : bench) {
    // The compiler must assume the arguments changed: nothing is hoisted.
    benchmark::DoNotOptimize(logs.data());
    benchmark::DoNotOptimize(powers.data());
    benchmark::DoNotOptimize(roundings.data());
    benchmark::DoNotOptimize(roots.data());
    benchmark::ClobberMemory();
    double sum = 0;
    for (const double x : logs) sum += std::log(x);
    for (const double x : powers) sum += std::pow(10.0, 0.1 * x);
    for (const double x : roundings) sum += std::nearbyint(x);
    for (const double x : roots) sum += std::sqrt(x);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ArithmeticFloor);

}  // namespace
