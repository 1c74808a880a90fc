#include "TorUnitBase.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "TorAssertionSites.h"
#include "TorLocaleServices.h"
#include "TorRegionalFormat.h"
#include "TorNumberText.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

TorUnitBase::TorUnitBase() : TorUnitTransform(), zeroPrecision(0) {}

TorUnitBase::TorUnitBase(const TorUnitBase& other)
    : TorUnitTransform(other), zeroPrecision(other.zeroPrecision), unitKind(other.unitKind) {}

TorUnitBase& TorUnitBase::operator=(const TorUnitBase& other) {
  TorUnitTransform::operator=(other);
  zeroPrecision = other.zeroPrecision;
  return *this;  // the kind stays: the object is still of its class
}

TorUnitBase::~TorUnitBase() = default;

std::optional<TorUnitKind> TorUnitBase::kindOf(const TorUnitTransform& unit) {
  // Every unit of this library derives from TorUnitBase; a host's own class
  // derives from the exported one alone. The kind follows from the dynamic
  // type (each class's constructor sets it), so each thread keeps its last
  // answer by type: a field asks for every text, and the cast would cost as
  // much as reading a short one.
  struct Last {
    const std::type_info* type = nullptr;
    std::optional<TorUnitKind> kind;
  };
  thread_local Last last;
  const std::type_info* const type = &typeid(unit);
  if (type != last.type) {
    const auto* own = dynamic_cast<const TorUnitBase*>(&unit);
    last.kind = own != nullptr ? own->kind() : std::nullopt;
    last.type = type;
  }
  return last.kind;
}

void TorUnitBase::refuseUnlessFinite(TorTextScan::Result& scan, double reading, const wchar_t* first) {
  if (scan.complete() && !std::isfinite(reading)) {
    scan.reason = TorTextScan::Reason::kNumberTooLarge;
    scan.stop = first;
  }
}

void TorUnitBase::trimTrailingZeros(TorString& text, int enabled) const {
  TorTextBuffer buffer;
  buffer.assign(text.str());
  trimTrailingZeros(buffer, enabled);
  if (buffer.size() != static_cast<std::size_t>(text.length())) {
    text = TorString(buffer.str());
  }
}

void TorUnitBase::trimTrailingZeros(TorTextBuffer& text, int enabled) const {
  if (enabled == 0) {
    return;
  }
  std::wstring regionalSeparator;
  const bool regional =
      useRegionalSettings != 0 && TorRegionalFormat::decimalSeparator(TorLocaleServices::user(), regionalSeparator);
  stripZeros(text, regional ? &regionalSeparator : nullptr);
}

void TorUnitBase::stripZeros(TorTextBuffer& text, const std::wstring* regionalSeparator) {
  bool hasSeparator = false;
  if (regionalSeparator != nullptr && !regionalSeparator->empty()) {
    hasSeparator = std::wstring_view(text.data(), text.size()).find(*regionalSeparator) != std::wstring_view::npos;
  } else {
    // Also the fallback of an unreadable locale: an empty separator would be
    // "found" in every text and strip the zeros of whole numbers.
    hasSeparator = TorUnitText::hasDecimalSeparator(text.data(), text.size());
  }
  if (!hasSeparator) {
    return;
  }
  std::size_t kept = text.size();
  while (kept > 0 && text[kept - 1] == L'0') {
    --kept;
  }
  while (kept > 0 && (text[kept - 1] == L'.' || text[kept - 1] == L',')) {
    --kept;
  }
  text.truncate(kept);
}

std::int32_t TorUnitBase::truncateToInt32(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483647.0) {
    return INT32_MAX;
  }
  if (value <= -2147483648.0) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(value);
}

int TorUnitBase::decimalResolution() const {
  std::int64_t resolution = 1;
  for (int i = 0; i < precision; ++i) {
    resolution *= 10;
    if (resolution > INT32_MAX) {
      return INT32_MAX;
    }
  }
  return precision < 0 ? 0 : static_cast<int>(resolution);
}

void TorUnitBase::setDecimalPrecision(int resolution) {
  // log10 of a negative resolution is NaN: no decimals, as for 0.
  const double decimals = std::log10(static_cast<double>(resolution) + 0.001);
  zeroPrecision = 0;
  if (!(decimals >= 1.0)) {
    zeroPrecision = 1;
    precision = 0;
    return;
  }
  precision = static_cast<int>(decimals);
}

int TorUnitBase::incrementDecimalPrecision() {
  const std::int64_t finer = static_cast<std::int64_t>(getPrecision()) * 10;
  setPrecision(finer > INT32_MAX ? INT32_MAX : static_cast<int>(finer));
  return 1;
}

int TorUnitBase::decimalsShown() const { return zeroPrecision != 0 ? 0 : precision; }

TorString TorUnitBase::displayText(const TorTextBuffer& out) const {
  const std::size_t symbolLength = std::wcslen(symbol.getStringW());
  return TorString(out.str(symbolLength > 0 ? symbolLength + 1 : 0));
}

void TorUnitBase::writeDecimal(TorTextBuffer& out, double shown, int stripTrailingZeros) const {
  if (const wchar_t* word = nonFiniteText(shown)) {
    out += word;
    return;
  }
  out.appendFixed(shown, decimalsShown());
  TorUnitText::dropSignOfZero(out);
  finishDecimal(out, stripTrailingZeros);
}

void TorUnitBase::finishDecimal(TorTextBuffer& out, int stripTrailingZeros) const {
  if (useRegionalSettings == 0) {
    if (stripTrailingZeros != 0) {
      stripZeros(out, nullptr);
    }
    return;
  }
  // One read of the locale serves the layout and the separator the trim looks for.
  const TorLocaleServices& services = TorLocaleServices::user();
  const TorLocaleServices::NumberFormat* items = services.currentNumberFormat();
  if (items != nullptr) {
    TorRegionalFormat::toRegional(out, precision, *items, services);
  }
  if (stripTrailingZeros != 0) {
    stripZeros(out, items != nullptr ? &items->decimalSeparator : nullptr);
  }
}
