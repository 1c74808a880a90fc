/*
 * Sends each assertion report to one process-wide handler kept in an atomic pointer, so reports
 * and handler swaps from any thread need no lock; the stderr writer is both the start and the
 * fallback.
 */
#include "TorAssert.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

void writeToStderr(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  // Narrowed by hand: fwprintf would mix wide output into a narrow stream.
  const auto narrow = [](const wchar_t* text) {
    std::string out;
    for (const wchar_t* p = text != nullptr ? text : L""; *p != L'\0'; ++p) {
      // Each non-ASCII character becomes '?': a superscript two prints as "?".
      out.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    }
    return out;
  };
  std::fprintf(stderr, "assertion failed: %s (%s:%u)\n", narrow(expression).c_str(), narrow(file).c_str(), line);
}

std::atomic<TorAssert::Handler> g_handler{&writeToStderr};

}  // namespace

void TorAssert::torAssert(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  g_handler.load()(expression, file, line);
}

TorAssert::Handler TorAssert::setHandler(Handler handler) {
  return g_handler.exchange(handler != nullptr ? handler : &writeToStderr);
}
