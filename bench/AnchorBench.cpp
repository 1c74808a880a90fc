// The anchors: the bare number work of a display and of a reading, the yardsticks
// of every other row. Their own xAnchor shows how steady the measurement is
// (close to 1).

#include <string>

#include "BenchSupport.h"

namespace {

void BM_anchorDisplay(benchmark::State& state) {
  std::wstring shown;
  const auto call = [&] {
    double value = 1234567.891;
    bench::opaque(value);
    shown = bench::anchorDisplay(value);
    benchmark::DoNotOptimize(shown);
  };
  const std::uint64_t allocations = bench::runLoop(state, call);
  if (shown != L"1234567.89") {
    state.SkipWithError("wrong anchor text");
    return;
  }
  bench::postCounters(state, bench::Anchor::kDisplay, allocations, call);
}
BENCHMARK(BM_anchorDisplay);

void BM_anchorRead(benchmark::State& state) {
  const std::wstring text(L"1689.1");
  double value = 0.0;
  const auto call = [&] {
    value = bench::anchorRead(text);
    bench::opaque(value);
  };
  const std::uint64_t allocations = bench::runLoop(state, call);
  if (value != 1689.1) {
    state.SkipWithError("wrong anchor value");
    return;
  }
  bench::postCounters(state, bench::Anchor::kRead, allocations, call);
}
BENCHMARK(BM_anchorRead);

}  // namespace
