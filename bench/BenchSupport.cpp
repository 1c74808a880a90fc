/*
 * Runs the unit benchmarks as Google Benchmark rows. The register functions turn table cases into
 * named rows. Each row builds its unit with makeUnit, under an optional LC_ALL, times the call,
 * checks the result and posts counters against an anchor. The replaced global operator new counts
 * allocations per thread so a row can report them. ratioToAnchor compares a case's time per call
 * with the bare to_chars or from_chars anchor. A wrong result or a missing unit class counts as a
 * failure, and main then exits with 1.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <locale.h>
#endif

#include "TorUnitEntry.h"

// The counting allocator of the benchmark binary. The shared library's calls to
// operator new bind to these definitions too, so a count covers a whole call.
namespace {

// Counted per thread, so a count taken around a call on the benchmark thread leaves out other
// threads' allocations.
thread_local std::uint64_t t_allocations = 0;

void* countedAllocation(std::size_t size) {
  ++t_allocations;
  // malloc(0) may return a null pointer, which operator new would take as failure, so a zero size
  // asks for one byte.
  return std::malloc(size != 0 ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = countedAllocation(size)) {
    return memory;
  }
  throw std::bad_alloc();
}
// The array and nothrow forms go through the same counter; the nothrow forms return null instead
// of throwing.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
// Every delete form frees with free, matching the malloc in countedAllocation.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace bench {

std::uint64_t allocationCount() { return t_allocations; }

double threadSeconds() {
  timespec now{};
  // CPU time of this thread only, so time spent descheduled is not counted.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}


// Not inlined, so that the anchor rows and the ratio measurements run the same code.
[[gnu::noinline]] std::wstring anchorDisplay(double value) {
  char digits[64];
  // Fixed notation with two decimals: 1234567.891 gives "1234567.89".
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  // Each narrow character is widened into the result.
  return std::wstring(digits, result.ptr);
}

[[gnu::noinline]] double anchorRead(const std::wstring& text) {
  char narrow[64];
  // A text longer than 64 characters is cut to fit the buffer, and each wide character is narrowed
  // by a plain cast.
  const std::size_t length = std::min(text.size(), sizeof narrow);
  for (std::size_t i = 0; i < length; ++i) {
    narrow[i] = static_cast<char>(text[i]);
  }
  double value = 0.0;
  // A text that from_chars cannot read leaves value at 0.
  std::from_chars(narrow, narrow + length, value);
  return value;
}

namespace {

// Counted across all rows; main turns a non-zero count into exit status 1.
int g_failures = 0;

// A case whose result is wrong, or whose unit class is missing, is an error row
// and makes the run fail.
void fail(benchmark::State& state, const std::string& message) {
  ++g_failures;
  state.SkipWithError(message.c_str());
}

// "1234567.89": ten characters, beyond the short-string buffer as a display is.
constexpr double kAnchorDisplayValue = 1234567.891;
const wchar_t* const kAnchorReadText = L"1689.1";

std::string narrow(const std::wstring& text) {
  std::string out;
  for (const wchar_t ch : text) {
    // Characters outside ASCII become '?', so messages stay plain char text.
    out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
  }
  return out;
}

// The UnitClass value indexes kTorUnitClassRows directly, so the enum order must match the
// table's.
const TorUnitClassRow& classRow(UnitClass unitClass) { return kTorUnitClassRows[static_cast<int>(unitClass)]; }

// Sets LC_ALL for the life of a case and restores the previous value.
class ScopedLcAll {
public:
  // A null value leaves the environment untouched and makes the destructor do nothing.
  explicit ScopedLcAll(const char* value) : active(value != nullptr) {
    if (!active) {
      return;
    }
    const char* previousValue = std::getenv("LC_ALL");
    // Whether LC_ALL was set is kept apart from its value, so the destructor unsets a variable
    // that was absent instead of setting it empty.
    hadPrevious = previousValue != nullptr;
    if (hadPrevious) {
      // The value is copied because the pointer from getenv may not survive the following setenv.
      previous = previousValue;
    }
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLcAll() {
    if (!active) {
      return;
    }
    if (hadPrevious) {
      setenv("LC_ALL", previous.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  ScopedLcAll(const ScopedLcAll&) = delete;
  ScopedLcAll& operator=(const ScopedLcAll&) = delete;

private:
  bool active;
  bool hadPrevious = false;
  std::string previous;
};

bool localeInstalled(const char* name) {
  // Creating the locale shows whether it is installed; the object is freed at once.
  const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    return false;
  }
  freelocale(locale);
  return true;
}

bool environmentReady(benchmark::State& state, Environment environment) {
  if (environment.lcAll != nullptr && !localeInstalled(environment.lcAll)) {
    // Not a failure: the machine lacks the locale, the library is not at fault.
    state.SkipWithError((std::string("locale not installed: ") + environment.lcAll).c_str());
    return false;
  }
  return true;
}

TorString display(const TorUnitTransform& unit, const DisplayCase& c, double value) {
  // Plain falls out of the switch to the getDisplayString call. The case's hideZero flags and
  // separator go to both the plain and the architectural calls; stripping is always off.
  switch (c.kind) {
    case DisplayKind::kWithUnits:
      return unit.getDisplayStringWithUnits(value, 0);
    case DisplayKind::kArch:
      return unit.getDisplayStringArch(value, 0, TorUnitTransform::eFractionStacked, TorUnitTransform::eFractionLineCentered,
                                       0.7, true, false, true, false, 0, c.hideZeroFeet, c.hideZeroInches, c.separator);
    case DisplayKind::kPlain:
      break;
  }
  return unit.getDisplayString(value, 0, 0, c.hideZeroFeet, c.hideZeroInches, c.separator);
}

void runDisplay(benchmark::State& state, const DisplayCase& c, Environment environment) {
  // LC_ALL is set before the locale check and the unit construction, and restored when the row
  // returns, on every path.
  const ScopedLcAll scope(environment.lcAll);
  if (!environmentReady(state, environment)) {
    return;
  }
  const UnitPtr unit = makeUnit(state, c.unit);
  if (!unit) {
    return;
  }
  // The text of the last call stays outside the loop so it can be checked after timing.
  TorString shown;
  const auto call = [&] {
    double value = c.value;
    // As in the anchor loop, the value goes through opaque before each call.
    opaque(value);
    shown = display(*unit, c, value);
    benchmark::DoNotOptimize(shown);
  };
  // runLoop returns the allocation count that postCounters reports; the result is checked only
  // after the timed loop.
  const std::uint64_t allocations = runLoop(state, call);
  // A wrong text fails the row instead of posting its counters.
  if (shown != TorString(c.expected)) {
    fail(state, "wrong text: \"" + narrow(shown.str()) + "\" instead of \"" + narrow(c.expected) + "\"");
    return;
  }
  postCounters(state, Anchor::kDisplay, allocations, call);
}

void runCheck(benchmark::State& state, const ReadCase& c, Environment environment) {
  const ScopedLcAll scope(environment.lcAll);
  if (!environmentReady(state, environment)) {
    return;
  }
  const UnitPtr unit = makeUnit(state, c.unit);
  if (!unit) {
    return;
  }
  const TorString text(c.text);
  int valid = 0;
  const auto call = [&] {
    valid = unit->isValidInput(text);
    benchmark::DoNotOptimize(valid);
  };
  const std::uint64_t allocations = runLoop(state, call);
  // A check row passes only when the text is accepted; every read case is expected to be valid.
  if (valid == 0) {
    fail(state, "refused: \"" + narrow(c.text) + "\"");
    return;
  }
  postCounters(state, Anchor::kRead, allocations, call);
}

// Relative tolerance of 1e-12 with a floor of 1e-12 near zero: for the expected 85.94366926962348,
// a difference up to about 8.6e-11 passes.
bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); }

void runRead(benchmark::State& state, const ReadCase& c, Environment environment) {
  const ScopedLcAll scope(environment.lcAll);
  if (!environmentReady(state, environment)) {
    return;
  }
  const UnitPtr unit = makeUnit(state, c.unit);
  if (!unit) {
    return;
  }
  const TorUnitTransform& reader = *unit;
  // The member function to call is picked from the quantity in the class row and called through a
  // member pointer on the base type.
  const TorUnitReading reading = readingOf(classRow(c.unit.unitClass).quantity);
  const TorString text(c.text);
  double value = 0.0;
  const auto call = [&] {
    value = (reader.*reading)(text);
    opaque(value);
  };
  const std::uint64_t allocations = runLoop(state, call);
  if (!sameNumber(value, c.expected)) {
    fail(state, "wrong value for \"" + narrow(c.text) + "\": " + std::to_string(value));
    return;
  }
  postCounters(state, Anchor::kRead, allocations, call);
}

// Entry rows run without an LC_ALL environment.
void runEntry(benchmark::State& state, const ReadCase& c) {
  const UnitPtr unit = makeUnit(state, c.unit);
  if (!unit) {
    return;
  }
  TorUnitTransform& field = *unit;
  const TorString text(c.text);
  double value = 0.0;
  bool complete = false;
  const auto call = [&] {
    // Each call builds a fresh entry from the unit and the text, so construction is part of the
    // timed work.
    const TorUnitEntry entry(field, text);
    // State and value are read inside the call; the row passes only when the entry is complete and
    // its value matches.
    complete = entry.getState() == TorUnitInput::eInputComplete;
    value = entry.getValue();
    opaque(value);
  };
  const std::uint64_t allocations = runLoop(state, call);
  if (!complete || !sameNumber(value, c.expected)) {
    fail(state, "wrong entry value for \"" + narrow(c.text) + "\": " + std::to_string(value));
    return;
  }
  postCounters(state, Anchor::kRead, allocations, call);
}

// e.g. operation "read", name "Gon" and LC_ALL "C" give "BM_readGon/C".
std::string caseName(const char* operation, const char* name, Environment environment) {
  std::string full = std::string("BM_") + operation + name;
  if (environment.lcAll != nullptr) {
    full += std::string("/") + environment.lcAll;
  }
  return full;
}

const char* displayOperation(DisplayKind kind) {
  switch (kind) {
    case DisplayKind::kWithUnits:
      return "displayWithUnits";
    case DisplayKind::kArch:
      return "displayArch";
    case DisplayKind::kPlain:
      break;
  }
  return "display";
}

}  // namespace

// Does the same work as the anchor rows, looped in one timed span; the read text is built once,
// outside the loop.
double anchorSeconds(Anchor anchor, long calls) {
  const std::wstring text(kAnchorReadText);
  const double start = threadSeconds();
  for (long i = 0; i < calls; ++i) {
    if (anchor == Anchor::kDisplay) {
      double value = kAnchorDisplayValue;
      opaque(value);
      std::wstring shown = anchorDisplay(value);
      benchmark::DoNotOptimize(shown);
    } else {
      double value = anchorRead(text);
      opaque(value);
    }
  }
  return threadSeconds() - start;
}

double ratioToAnchor(Anchor anchor, double (*caseSeconds)(const void* context, long calls), const void* context) {
  // Bursts of about 0.2 ms on each side: long beside the clock's resolution,
  // short beside the time slices of other processes.
  constexpr double kBurstSeconds = 2e-4;
  // The doubling stops at 2^26 calls, so a call too fast to fill a burst still ends.
  constexpr long kMostCalls = 1L << 26;
  // Call counts double from 16 until one burst lasts kBurstSeconds: a 1 µs call stops at 256 calls
  // (0.256 ms), since 128 calls take only 0.128 ms.
  long caseCalls = 16;
  while (caseSeconds(context, caseCalls) < kBurstSeconds && caseCalls < kMostCalls) {
    caseCalls *= 2;
  }
  long anchorCalls = 16;
  while (anchorSeconds(anchor, anchorCalls) < kBurstSeconds && anchorCalls < kMostCalls) {
    anchorCalls *= 2;
  }
  std::vector<double> ratios;
  // Nine alternating rounds of case and anchor bursts. The median of the nine ratios, element 4
  // after nth_element, damps the effect of a single disturbed round.
  for (int round = 0; round < 9; ++round) {
    const double perCall = caseSeconds(context, caseCalls) / static_cast<double>(caseCalls);
    const double anchorPerCall = anchorSeconds(anchor, anchorCalls) / static_cast<double>(anchorCalls);
    ratios.push_back(perCall / anchorPerCall);
  }
  std::nth_element(ratios.begin(), ratios.begin() + 4, ratios.end());
  return ratios[4];
}

UnitPtr makeUnit(benchmark::State& state, const UnitSetup& setup) {
  // The raw integers of the setup are cast to the factory's enums.
  auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(setup.representation);
  UnitPtr unit(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(setup.units), representation));
  const char* className = classRow(setup.unitClass).name;
  // A null unit, or a unit of another class than the row names, fails the row.
  if (!unit || !isUnitOfClass(*unit, className)) {
    fail(state, std::string("the factory serves no ") + className + " for this pair");
    return nullptr;
  }
  // A zero precision, a zero factor or a null symbol keeps the unit's own default; the regional
  // flag is always set.
  if (setup.precision != 0) {
    unit->setPrecision(setup.precision);
  }
  if (setup.factor != 0.0) {
    unit->setFactor(setup.factor);
  }
  if (setup.symbol != nullptr) {
    unit->setSymbol(TorString(setup.symbol));
  }
  unit->setUseRegionalSettings(setup.useRegionalSettings);
  return unit;
}

void registerDisplayCases(const DisplayCase* cases, std::size_t count, Environment environment) {
  for (std::size_t i = 0; i < count; ++i) {
    // The case is copied into the lambda, so the registered row keeps its own copy of the case.
    const DisplayCase c = cases[i];
    benchmark::RegisterBenchmark(caseName(displayOperation(c.kind), c.name, environment).c_str(),
                                 [c, environment](benchmark::State& state) { runDisplay(state, c, environment); });
  }
}

void registerReadCases(const ReadCase* cases, std::size_t count, Environment environment) {
  for (std::size_t i = 0; i < count; ++i) {
    const ReadCase c = cases[i];
    // Each read case gives two rows: a check of isValidInput and a read of the value.
    benchmark::RegisterBenchmark(caseName("check", c.name, environment).c_str(),
                                 [c, environment](benchmark::State& state) { runCheck(state, c, environment); });
    benchmark::RegisterBenchmark(caseName("read", c.name, environment).c_str(),
                                 [c, environment](benchmark::State& state) { runRead(state, c, environment); });
  }
}

void registerEntryCases(const ReadCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ReadCase c = cases[i];
    benchmark::RegisterBenchmark(caseName("readEntry", c.name, Environment{nullptr}).c_str(),
                                 [c](benchmark::State& state) { runEntry(state, c); });
  }
}

}  // namespace bench

// The benchmark library's main, with an exit status: 1 when a case failed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Arguments left over after Initialize are reported and end the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Failures counted by fail turn into exit status 1 after the report.
  if (bench::g_failures != 0) {
    std::fprintf(stderr, "%d benchmark case(s) failed: see the ERROR rows\n", bench::g_failures);
    return 1;
  }
  return 0;
}
