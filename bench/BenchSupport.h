#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Shared pieces of the benchmarks. Every case takes its unit from the factory of
// the shared library, as a host does, runs one operation in the loop, checks
// the last result after the loop (a wrong result is an error, never a time),
// and posts two counters:
//   xAnchor  its CPU time per call divided by that of its anchor, measured in
//            the same run just after the case: the bare number work of a
//            display (to_chars plus a wide text) or of a reading (from_chars of
//            a wide text), so that the ratio holds on a noisy shared machine;
//   allocs   heap allocations per call, from the counting operator new of this
//            binary (the library's allocations included).

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "TorString.h"
#include "TorUnitClasses.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace bench {

// Keeps the compiler from assuming anything about a double: it must have been
// computed and may have changed. benchmark::DoNotOptimize of version 1.7.1 is
// not used on doubles: with GCC 12 at -O2 it has been seen to pass 0.0.
inline void opaque(double& value) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("" : "+x"(value));
#else
  asm volatile("" : "+m"(value) : : "memory");
#endif
}

// Heap allocations made by the calling thread so far.
std::uint64_t allocationCount();
// CPU seconds of the calling thread so far.
double threadSeconds();

// The bare number work that each case is compared with.
enum class Anchor {
  kDisplay,  // std::to_chars fixed, precision 2, then a 10-character std::wstring
  kRead,     // a wide "1689.1" copied to a narrow buffer, then std::from_chars
};

// One run of each anchor; the anchor rows and the ratios use these very calls.
std::wstring anchorDisplay(double value);
double anchorRead(const std::wstring& text);

// The CPU seconds that `calls` runs of the anchor take.
double anchorSeconds(Anchor anchor, long calls);

// The case's CPU time per call over its anchor's: the median, over a few rounds,
// of a burst of the case timed next to a burst of the anchor, so that a load
// that comes and goes on a shared machine weighs on both sides alike.
// `caseSeconds(context, calls)` times `calls` runs of the case.
double ratioToAnchor(Anchor anchor, double (*caseSeconds)(const void* context, long calls), const void* context);

// Runs the benchmark loop over `call` and returns the heap allocations made in it.
template <typename Call>
std::uint64_t runLoop(benchmark::State& state, const Call& call) {
  const std::uint64_t before = allocationCount();
  for (auto _ : state) {
    call();
  }
  return allocationCount() - before;
}

// Posts "allocs" (per call) and "xAnchor" (measured now with `call`) after a
// loop whose result was found right.
template <typename Call>
void postCounters(benchmark::State& state, Anchor anchor, std::uint64_t allocations, const Call& call) {
  const auto caseSeconds = [](const void* context, long calls) {
    const Call& run = *static_cast<const Call*>(context);
    const double start = threadSeconds();
    for (long i = 0; i < calls; ++i) {
      run();
    }
    return threadSeconds() - start;
  };
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["xAnchor"] = ratioToAnchor(anchor, caseSeconds, &call);
}

// The unit classes in the order of the library's list (kTorUnitClassRows).
enum class UnitClass : std::uint8_t {
#define BENCH_UNIT_CLASS(name, quantity) k##name,
  TOR_UNIT_CLASSES(BENCH_UNIT_CLASS)
#undef BENCH_UNIT_CLASS
};

// The unit a case works on: the factory's answer to (units, representation),
// which must be an object of `unitClass`, set up with the fields given.
struct UnitSetup {
  UnitClass unitClass;
  std::int32_t units;
  std::int32_t representation;
  int precision;           // passed to setPrecision; 0 keeps the prototype's
  double factor;           // 0 keeps the prototype's
  const wchar_t* symbol;   // nullptr keeps the prototype's
  int useRegionalSettings;
};

struct UnitDeleter {
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};
using UnitPtr = std::unique_ptr<TorUnitTransform, UnitDeleter>;

// The unit, or null after state.SkipWithError when the factory serves another
// class: an error row, never a time of the wrong class.
UnitPtr makeUnit(benchmark::State& state, const UnitSetup& setup);

// What a display case calls.
enum class DisplayKind {
  kPlain,      // getDisplayString(value, strip 0, 0, hideZeroFeet, hideZeroInches, separator)
  kWithUnits,  // getDisplayStringWithUnits(value, 0)
  kArch,       // getDisplayStringArch: stacked, centred, markup value 0.7, inch mark, feet-inch hyphen
};

struct DisplayCase {
  const char* name;
  UnitSetup unit;
  DisplayKind kind;
  double value;
  const wchar_t* expected;
  wchar_t separator;
  int hideZeroFeet;
  int hideZeroInches;
};

// Registers two cases per row: "BM_check<name>" (isValidInput, which must
// answer non-zero) and "BM_read<name>" (the reading getter of the class's
// quantity).
struct ReadCase {
  const char* name;
  UnitSetup unit;
  const wchar_t* text;
  double expected;
};

// A locale name put into LC_ALL for the cases that use the regional settings;
// nullptr leaves the environment as it is.
struct Environment {
  const char* lcAll;
};

void registerDisplayCases(const DisplayCase* cases, std::size_t count, Environment environment = {nullptr});
void registerReadCases(const ReadCase* cases, std::size_t count, Environment environment = {nullptr});
// Registers "BM_readEntry<name>": TorUnitEntry of the text, which must be
// complete with the expected value.
void registerEntryCases(const ReadCase* cases, std::size_t count);

}  // namespace bench

#define PIMUNITSTRANSFORM_BENCH_CASES(list) list, sizeof(list) / sizeof(list[0])

#endif
