// A host program: only the installed headers and the installed library.
#include <cstdio>
#include <string>

#include <TorUnitEntry.h>
#include <TorUnitInput.h>
#include <TorUnitTransform.h>
#include <TorUnitsTransformArray.h>

// The README's host example (ReadmeExample.cpp, written from the README).
void readmeExample();

int main() {
  readmeExample();
  auto representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  if (unit == nullptr) {
    return 1;
  }
  // A factor of 1000 makes the display metres: 1234.5 shows as "1.23 m", and "1.5" reads back as
  // 1500.
  unit->setFactor(1000.0);
  unit->setSymbol(L"m");
  const std::wstring shown = unit->getDisplayStringWithUnits(1234.5, 0).getStringW();
  const double read = unit->getMillimeters(L"1.5");
  const int valid = unit->isValidInput(L"1.5");
  // The check expects this to be invalid at position 3, the index of the x.
  const TorUnitInput typed(*unit, L"1.5x");
  // One foot is 304.8 and 0.5 in this unit is 500, so the expected value is 804.8.
  const TorUnitEntry entry(*unit, L"1 ft + 0.5");
  // The unit came from the factory and is handed back through removeUnit rather than deleted here.
  TorUnitsTransformArray::removeUnit(unit);
  if (shown != L"1.23 m" || read != 1500.0 || valid == 0 || typed.getState() != TorUnitInput::eInputInvalid ||
      typed.getPosition() != 3 || entry.getState() != TorUnitInput::eInputComplete || entry.getValue() != 804.8) {
    std::fprintf(stderr, "unexpected results\n");
    return 1;
  }
  std::puts("consumer: 1234.5 mm shows as 1.23 m");
  return 0;
}
