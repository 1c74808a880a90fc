/*
 * Picks the platform's locale services at compile time and holds one instance of them. The base
 * class reads the NumberFormat items through getLocaleInfo, and currentNumberFormat returns a
 * per-thread format that is refilled on every call.
 */
#include "TorLocaleServices.h"

#include "TorNumberText.h"

#ifdef _WIN32
#include "TorWindowsLocaleServices.h"
using TorPlatformLocaleServices = TorWindowsLocaleServices;
#elif defined(__EMSCRIPTEN__)
#include "TorBrowserLocaleServices.h"
using TorPlatformLocaleServices = TorBrowserLocaleServices;
#else
#include "TorPosixLocaleServices.h"
using TorPlatformLocaleServices = TorPosixLocaleServices;
#endif

const TorLocaleServices& TorLocaleServices::user() {
  // Stateless, so one instance serves every thread.
  static const TorPlatformLocaleServices services{};
  return services;
}

namespace {

// An integer item read as _wtoi does: "3;2;0" -> 3.
bool readInteger(const TorLocaleServices& services, TorLocaleServices::Item item, unsigned int& value) {
  std::wstring text;
  if (!services.getLocaleInfo(item, text)) {
    return false;
  }
  value = static_cast<unsigned int>(TorNumberText::wtoi(text.c_str()));
  return true;
}

}  // namespace

bool TorLocaleServices::getNumberFormatItems(NumberFormat& format) const {
  // The && chain stops at the first false, so the later fields keep whatever they held: a failed
  // grouping read leaves both separators untouched.
  return readInteger(*this, kLeadingZero, format.leadingZero) && readInteger(*this, kGrouping, format.grouping) &&
         getLocaleInfo(kDecimalSeparator, format.decimalSeparator) &&
         getLocaleInfo(kThousandSeparator, format.thousandSeparator) &&
         readInteger(*this, kNegativeOrder, format.negativeOrder);
}

const TorLocaleServices::NumberFormat* TorLocaleServices::currentNumberFormat() const {
  thread_local NumberFormat format;
  // Reset first, so that items left by an earlier call on other services never reach this result.
  format = NumberFormat();
  return getNumberFormatItems(format) ? &format : nullptr;
}
