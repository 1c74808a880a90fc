/*
 * Applies the shared text rules to a TorString: it clears the sign of a number that reads as zero
 * and looks for "." or ",".
 */
#include "TorUnitText.h"

#include "TorRuntime.h"
#include "TorString.h"

void TorUnitText::dropSignOfZero(TorString& text) {
  const TorRuntime::NumberScan scan = TorRuntime::scanNumber(text.getStringW());
  if (scan.found && scan.value == 0.0) {
    text.TrimLeft(L"-");
  }
}

bool TorUnitText::hasDecimalSeparator(const TorString& text) { return text.find(L".") >= 0 || text.find(L",") >= 0; }
