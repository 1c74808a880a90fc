#include "TorLocaleServices.h"

#ifdef _WIN32
#include "TorWindowsLocaleServices.h"
using TorPlatformLocaleServices = TorWindowsLocaleServices;
#else
#include "TorPosixLocaleServices.h"
using TorPlatformLocaleServices = TorPosixLocaleServices;
#endif

const TorLocaleServices& TorLocaleServices::user() {
  // Stateless, so one instance serves every thread.
  static const TorPlatformLocaleServices services{};
  return services;
}
