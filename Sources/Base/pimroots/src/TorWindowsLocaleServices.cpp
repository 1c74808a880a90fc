#include "TorWindowsLocaleServices.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "TorNumberFormatter.h"
#include "TorRegionalFormat.h"

namespace {

// NUMBERFMTW takes non-const separator pointers: hand it terminated copies.
std::vector<wchar_t> terminatedCopy(const std::wstring& text) {
  std::vector<wchar_t> copy(text.begin(), text.end());
  copy.push_back(L'\0');
  return copy;
}

// Tells when the user's regional settings may have changed. Windows keeps them
// under HKEY_CURRENT_USER\Control Panel\International and signals an event
// registered with RegNotifyChangeKeyValue when a value there changes, so a call
// looks at the event (WaitForSingleObject with no wait) and reads the items
// only when it is set. Without the key or the event every call counts as a
// change, and the items are read on every call.
class SettingsWatch {
public:
  SettingsWatch() {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, KEY_NOTIFY, &key) != ERROR_SUCCESS) {
      key = nullptr;
    }
    // Manual reset: every thread that looks sees the change until it is taken.
    event = key != nullptr ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
    watching = event != nullptr && arm();
  }
  ~SettingsWatch() {
    if (event != nullptr) {
      CloseHandle(event);
    }
    if (key != nullptr) {
      RegCloseKey(key);
    }
  }
  SettingsWatch(const SettingsWatch&) = delete;
  SettingsWatch& operator=(const SettingsWatch&) = delete;

  // A number that differs from every earlier answer once the settings may
  // have changed since.
  long generation() {
    if (!watching) {
      return ++count;
    }
    if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) {
      const std::lock_guard<std::mutex> lock(taking);
      if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) {
        // Reset and watch again before the items are read: a change from now
        // on sets the event again, one before it is in what they read.
        ResetEvent(event);
        watching = arm();
        ++count;
      }
    }
    return watching ? count.load() : ++count;
  }

private:
  bool arm() {
    return RegNotifyChangeKeyValue(key, TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, event, TRUE) ==
           ERROR_SUCCESS;
  }

  HKEY key = nullptr;
  HANDLE event = nullptr;
  std::atomic<bool> watching{false};
  std::atomic<long> count{1};
  std::mutex taking;
};

SettingsWatch& settingsWatch() {
  static SettingsWatch watch;
  return watch;
}

}  // namespace

long TorWindowsLocaleServices::settingsGeneration() { return settingsWatch().generation(); }

const TorLocaleServices::NumberFormat* TorWindowsLocaleServices::currentNumberFormat() const {
  // Each thread keeps the items it read and the generation they were read for.
  struct Items {
    long generation = 0;
    bool readable = false;
    NumberFormat format;
  };
  thread_local Items items;
  const long generation = settingsGeneration();
  if (items.generation != generation) {
    items.format = NumberFormat();
    items.readable = getNumberFormatItems(items.format);
    items.generation = generation;
  }
  return items.readable ? &items.format : nullptr;
}

bool TorWindowsLocaleServices::getLocaleInfo(Item item, std::wstring& text) const {
  std::vector<wchar_t> buffer(kInfoBufferLength, L'\0');
  const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, static_cast<LCTYPE>(item), buffer.data(), kInfoBufferLength);
  if (written == 0) {
    return false;
  }
  // The count includes the terminating null; the zero-filled buffer ends the text anyway.
  text.assign(buffer.data());
  return true;
}

bool TorWindowsLocaleServices::getNumberFormat(const std::wstring& number, const NumberFormat& format,
                                               std::wstring& out) const {
  // The formatter of this library follows the same rules, so its text has the
  // length that GetNumberFormatW would write.
  std::wstring laidOut;
  if (!TorNumberFormatter::format(number, format, laidOut) ||
      laidOut.length() > static_cast<std::size_t>(TorRegionalFormat::kMaxFormattedLength)) {
    return false;
  }
  return getNumberFormatOfLaidOut(number, format, out);
}

bool TorWindowsLocaleServices::getNumberFormatOfLaidOut(const std::wstring& number, const NumberFormat& format,
                                                        std::wstring& out) const {
  std::vector<wchar_t> decimalSeparator = terminatedCopy(format.decimalSeparator);
  std::vector<wchar_t> thousandSeparator = terminatedCopy(format.thousandSeparator);
  NUMBERFMTW numberFormat{};
  numberFormat.NumDigits = format.numDigits;
  numberFormat.LeadingZero = format.leadingZero;
  numberFormat.Grouping = format.grouping;
  numberFormat.lpDecimalSep = decimalSeparator.data();
  numberFormat.lpThousandSep = thousandSeparator.data();
  numberFormat.NegativeOrder = format.negativeOrder;

  // Room for the laid-out text and its null, with a margin for a platform that
  // lays it out differently; a longer output fails with ERROR_INSUFFICIENT_BUFFER.
  const int capacity = 2 * TorRegionalFormat::kMaxFormattedLength + 1;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
  const int written = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, number.c_str(), &numberFormat, buffer.data(), capacity);
  if (written == 0) {
    return false;
  }
  out.assign(buffer.data());
  return true;
}

#endif
