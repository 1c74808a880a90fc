#ifndef TORASSERT_H
#define TORASSERT_H

#include "PimUnitsTransformExport.h"

// Reports a broken expectation (a programmer's mistake, never bad user text) and
// returns: the caller goes on with a safe value. Nothing here aborts or throws.
class PIMUNITSTRANSFORM_EXPORT TorAssert {
public:
  using Handler = void (*)(const wchar_t* expression, const wchar_t* file, unsigned int line);

  // Passes the report to the installed handler. The default handler writes one
  // line to stderr: "assertion failed: <expression> (<file>:<line>)".
  static void torAssert(const wchar_t* expression, const wchar_t* file, unsigned int line);

  // Installs `handler` for every thread and returns the previous one; nullptr
  // restores the default. Hosts route reports to their own log with it.
  static Handler setHandler(Handler handler);

  TorAssert() = delete;
};

#endif
