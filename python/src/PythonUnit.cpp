#include "PythonUnit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "Text.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitsTransformArray.h"

namespace pimunits {

namespace {

constexpr double kTwoPi = 6.283185307179586;

[[noreturn]] void refuse(const std::string& message) { throw std::invalid_argument(message); }

const char* angleName(UnitClass unitClass) {
  return unitClass == UnitClass::kGon ? "gon" : unitClass == UnitClass::kRadian ? "radian" : "degree";
}

// Display units in a turn: a host sets it for the angle representation it asks for.
double turnOf(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::kGon:
      return 400.0;
    case UnitClass::kRadian:
      return kTwoPi;
    default:
      return 360.0;
  }
}

}  // namespace

PythonUnit::PythonUnit(const std::string& selection, const UnitSettings& settings) : given(settings) {
  Selection chosen;
  std::string error;
  if (!parseSelection(selection, chosen, error)) {
    refuse(error);
  }
  selectionLabel = chosen.label;
  unitQuantity = chosen.quantity;

  if (settings.precision && settings.decimals) {
    refuse("give precision or decimals, not both");
  }
  if (settings.precision &&
      (*settings.precision < 0 || *settings.precision > std::numeric_limits<std::int32_t>::max())) {
    refuse("precision takes a whole number from 0 to 2147483647, not " + std::to_string(*settings.precision));
  }
  if (settings.decimals && (*settings.decimals < 0 || *settings.decimals > 9)) {
    refuse("decimals takes a whole number from 0 to 9, not " + std::to_string(*settings.decimals));
  }
  if (settings.factor && (!std::isfinite(*settings.factor) || *settings.factor == 0.0)) {
    refuse("factor takes a finite number other than 0");
  }

  const UnitShortcut* shortcut = nullptr;
  if (settings.unitName) {
    shortcut = findShortcut(chosen.quantity, *settings.unitName);
    if (shortcut == nullptr) {
      refuse("unit " + quoted(*settings.unitName) + " is no " + quantityName(chosen.quantity) + " unit" +
             shortcutHint(chosen.quantity, *settings.unitName));
    }
    if (shortcut->representation != 0 && !chosen.representationGiven) {
      chosen.representation = shortcut->representation;
    }
  }

  auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(chosen.representation);
  owned.reset(
      TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(chosen.units), representation));
  if (!owned) {
    refuse("the factory has no unit for " + chosen.label + " (eSystemUnits " + std::to_string(chosen.units) +
           ", eSystemRepresentation " + std::to_string(chosen.representation) + ")");
  }
  servedClass = classOf(*owned);

  if (isAngleClass(servedClass)) {
    owned->setFactor(turnOf(servedClass));
  }
  if (shortcut != nullptr) {
    applyShortcut(*shortcut);
  }
  if (settings.factor) {
    owned->setFactor(*settings.factor);
  }
  if (settings.symbol) {
    owned->setSymbol(TorString(*settings.symbol));
  } else if (shortcut == nullptr && !settings.factor) {
    if (const wchar_t* symbol = defaultSymbol(unitQuantity, servedClass)) {
      owned->setSymbol(symbol);
    }
  }
  if (settings.regional) {
    owned->setUseRegionalSettings(*settings.regional ? 1 : 0);
  }
  if (settings.feet) {
    owned->setUnitKey(1);
  }
  applyPrecision();
  defaultSeparator = isFeetInchClass(servedClass) ? L'-' : L' ';
}

void PythonUnit::applyShortcut(const UnitShortcut& shortcut) {
  if (isFeetInchClass(servedClass)) {
    refuse("unit does not apply to feet-inch units: they always show feet and inches");
  }
  // An angle shortcut names the representation it belongs to.
  const UnitClass wanted = documentedClass(TorUnitTransform::eUnitsAngle, shortcut.representation);
  if (isAngleClass(servedClass) && servedClass != wanted &&
      !(wanted == UnitClass::kDegree && servedClass == UnitClass::kGradMinSec)) {
    refuse("unit " + quoted(shortcut.name) + " does not fit " + selectionLabel + " (use angle:" + angleName(wanted) +
           ")");
  }
  owned->setFactor(shortcut.factor);
  owned->setSymbol(shortcut.symbol);
}

void PythonUnit::applyPrecision() {
  if (given.precision) {
    owned->setPrecision(static_cast<int>(*given.precision));
  }
  if (!given.decimals) {
    return;
  }
  const int decimals = static_cast<int>(*given.decimals);
  if (isFractionClass(servedClass)) {
    refuse("decimals does not apply to fraction units: give the denominator as precision");
  }
  std::int32_t resolution = 1;
  if (servedClass == UnitClass::kGradMinSec) {
    // The unit writes one decimal of the seconds for each factor 60 in its
    // steps per degree beyond 3600; four decimals would pass the int32 range.
    if (decimals > 3) {
      refuse("decimals of angle:dms goes from 0 to 3");
    }
    resolution = 3600;
    for (int i = 0; i < decimals; ++i) {
      resolution *= 60;
    }
  } else {
    for (int i = 0; i < decimals; ++i) {
      resolution *= 10;
    }
  }
  owned->setPrecision(resolution);
}

TorString PythonUnit::show(double value, const DisplayFlags& flags) const {
  return owned->getDisplayString(value, flags.stripZeros ? 1 : 0, flags.stripLeadingZero ? 1 : 0,
                                 flags.hideZeroFeet ? 1 : 0, flags.hideZeroInches ? 1 : 0,
                                 flags.separator.value_or(defaultSeparator));
}

std::wstring PythonUnit::showWithUnits(double value, bool stripZeros) const {
  return owned->getDisplayStringWithUnits(value, stripZeros ? 1 : 0).str();
}

std::wstring PythonUnit::showMarkup(double value, const DisplayFlags& flags, const MarkupFlags& markup) const {
  return owned
      ->getDisplayStringArch(value, flags.stripZeros ? 1 : 0,
                             static_cast<TorUnitTransform::eFractionRepresentation>(markup.fractionRepresentation),
                             static_cast<TorUnitTransform::eFractionLineArrangement>(markup.lineArrangement),
                             markup.markupValue, markup.inchMark, markup.markupFlag, markup.feetInchHyphen, false,
                             flags.stripLeadingZero ? 1 : 0, flags.hideZeroFeet ? 1 : 0, flags.hideZeroInches ? 1 : 0,
                             flags.separator.value_or(defaultSeparator))
      .str();
}

bool PythonUnit::check(const TorString& text) {
  if (hasByteOrderMark(text)) {
    return check(TorString(std::wstring(withoutByteOrderMark(text.str()))));
  }
  return owned->isValidInput(text) != 0;
}

bool PythonUnit::hasByteOrderMark(const TorString& text) {
  return withoutByteOrderMark(text.str()).size() != text.str().size();
}

bool PythonUnit::read(const TorString& text, double& value, std::string& problem, bool entry) {
  if (hasByteOrderMark(text)) {
    return read(TorString(std::wstring(withoutByteOrderMark(text.str()))), value, problem, entry);
  }
  // Blank is no value, also for the feet-inch units, whose check reads it as 0.
  if (isBlank(text.str())) {
    problem = "not a valid " + selectionLabel + " text: the text is empty";
    return false;
  }
  if (entry) {
    const TorUnitEntry typed(*owned, text);
    if (typed.getState() != TorUnitInput::eInputComplete) {
      problem = "not a complete " + selectionLabel + " entry: " + printable(encodeUtf8(text.str())) + ": " +
                whereAndWhy(text.str(), typed);
      return false;
    }
    value = typed.getValue();
    return true;
  }
  // The check and the reading, as a host calls them; the typing assistance
  // examines the text again only to say why it was refused.
  if (owned->isValidInput(text) == 0) {
    const TorUnitInput input(*owned, text);
    problem = refusal(text.str()) + ": " + whereAndWhy(text.str(), input);
    return false;
  }
  value = readStoredValue(*owned, unitQuantity, text);
  if (!std::isfinite(value)) {
    problem = "reads as a number beyond the double range: " + printable(encodeUtf8(text.str()));
    return false;
  }
  return true;
}

PythonUnit::TextState PythonUnit::state(const TorString& text, bool entry) {
  if (hasByteOrderMark(text)) {
    TextState answer = state(TorString(std::wstring(withoutByteOrderMark(text.str()))), entry);
    ++answer.position;
    return answer;
  }
  TextState answer;
  const auto take = [&](const auto& judged) {
    answer.state = judged.getState();
    answer.reason = judged.getReason();
    answer.position = judged.getPosition();
    answer.value = judged.getValue();
    if (answer.state != TorUnitInput::eInputComplete) {
      answer.message = judged.describe(text).str();
    }
  };
  if (entry) {
    take(TorUnitEntry(*owned, text));
  } else {
    take(TorUnitInput(*owned, text));
  }
  return answer;
}

std::string PythonUnit::refusal(const std::wstring& text) const {
  return "not a valid " + selectionLabel + " text: " + printable(encodeUtf8(text));
}

}  // namespace pimunits
