#ifndef TORUNITSETUP_H
#define TORUNITSETUP_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PimUnitsTransformExport.h"
#include "TorString.h"
#include "TorUnitInput.h"

class TorUnitTransform;

// The settings of a unit as users give them, by the names of the catalogue
// (TorUnitCatalogue): the command-line tool, Python and JavaScript take these
// and refuse and warn alike, with the same messages.
struct TorUnitSettings {
  std::optional<std::int64_t> precision;  // in the unit's own terms: a resolution, a denominator, steps per degree
  std::optional<std::int64_t> decimals;   // the precision as decimals (of the seconds for angle:dms)
  std::optional<double> factor;           // display unit in stored units; an angle's: display units in a turn
  std::optional<std::wstring> symbol;
  std::optional<std::string> unit;        // a display unit of the catalogue: "m", "kg", "gon"
  std::optional<bool> regional;           // the user's separators and grouping
  bool feet = false;                      // a bare number typed into an inch unit is feet
  std::optional<std::wstring> separator;  // one character: between feet and inches, or a number and its fraction
};

// A unit from the factory, set up from settings: the representation chosen by
// name ("length:fractional-inch", "angle", "8005:4003"), then its starting
// factor and symbol from the catalogue, a display unit, factor, symbol,
// regional settings, the feet key and the precision. A setting the unit cannot
// take leaves no unit and says why:
//   TorUnitSetup("angle:dms", decimals 5)           -> getError(): "decimals of angle:dms goes from 0 to 4: ..."
//   TorUnitSetup("length:fractional-inch", precision 16) -> getUnit().getDisplayString(1689.1, ...) "5'-6 1/2\""
class PIMUNITSTRANSFORM_EXPORT TorUnitSetup {
public:
  TorUnitSetup(std::string_view selection, const TorUnitSettings& settings);
  ~TorUnitSetup();
  TorUnitSetup(const TorUnitSetup&) = delete;
  TorUnitSetup& operator=(const TorUnitSetup&) = delete;

  // The largest fraction denominator of the units.
  static constexpr std::int64_t kLargestDenominator = 10000;

  // False when a name or setting was refused; getError() says why.
  bool isMade() const { return m_unit != nullptr; }
  const std::string& getError() const { return m_error; }

  // The unit; only when made. releaseUnit() hands it over: the caller gives
  // it back with TorUnitsTransformArray::removeUnit.
  TorUnitTransform& getUnit() const { return *m_unit; }
  TorUnitTransform* releaseUnit();

  // The selection as typed, for messages ("Length:Fractional-Inch").
  const std::string& getLabel() const { return m_label; }
  // The catalogue's names of the representation served ("angle", "gon" for
  // "angle" with the unit "gon"); the representation is empty for one asked by number.
  const std::string& getQuantityName() const { return m_quantity; }
  const std::string& getRepresentationName() const { return m_representation; }

  // The separator given, else the unit's own: "-" for feet and inches, " " otherwise.
  wchar_t getSeparator() const { return m_separator; }

  // What a display flag changes nothing of, for a warning; empty when it does.
  //   feet-inch, stripZeros -> "strip-zeros changes nothing for feet-inch units: their texts end with a mark"
  std::string getDisplayWarning(bool stripZeros) const;

  // Empty for a separator of one character; else why it is refused.
  static std::string checkSeparator(std::wstring_view separator);

  // Why a text is not read as a value of the unit: as one of the unit's own
  // texts or, with `entry`, as an entry (TorUnitEntry). The one wording of
  // the tool, Python and JavaScript; the message names the text (at most 60
  // characters, control characters as "?") and where and why it goes wrong,
  // counting characters from 1. A blank text is refused as empty, even where
  // the check reads it as 0. A leading byte-order mark is read as nothing:
  // the message leaves it out, the position counts it.
  //   fractional inch, "5' 6 1/0\"" -> "not a valid length:fractional-inch text: 5' 6 1/0\": at character 8,
  //                                    the denominator of a fraction cannot be 0"   (eReasonZeroDenominator, 7)
  //   "length", "-"                -> "not a valid length text: -: incomplete: at character 2, a number is
  //                                    expected here"   (eReasonNumberExpected, 1)
  //   "length", entry "12 im"      -> "not a complete length entry: 12 im: at character 4, \"im\" is no unit word:
  //                                    did you mean \"in\"?"
  //   "length", " "                -> "not a valid length text: the text is empty"   (eReasonEmptyText, 0)
  // No reason and an empty message for a text that is read.
  struct Refusal {
    TorUnitInput::eReason reason = TorUnitInput::eReasonNone;
    std::size_t position = 0;  // in the units of the wide text, as TorUnitInput::getPosition
    std::string message;       // UTF-8
  };
  Refusal describeRefusal(const TorString& text, bool entry) const;

  // What the front ends read a text as: a leading byte-order mark, as in the
  // first line of a file saved as "CSV UTF-8", is nothing, and a blank text
  // (nothing but spaces, tabs and line breaks) is a missing value.
  static std::wstring_view withoutByteOrderMark(std::wstring_view text);
  static bool isBlank(std::wstring_view text);
  // UTF-8 of a wide text; an unpaired surrogate or an invalid code point becomes U+FFFD.
  static std::string toUtf8(std::wstring_view text);

  // The words of a front end's warning for a broken expectation the library
  // reported through TorAssert, never printed as the library's own line:
  //   "the library reported a broken expectation: false (Sources/.../TorUnitsTransformArray:345)"
  static std::wstring describeBrokenExpectation(const wchar_t* expression, const wchar_t* file, unsigned int line);

  // The stored value of a text, through the getter of the unit's quantity.
  double read(const TorString& text) const;
  // Whether the unit's check accepts the text and, when it does, its stored
  // value in `value`, from the one scan that decides both: what
  // getUnit().isValidInput(text) and read(text) give, at the cost of one.
  //   fractional inch: "5' 6 1/2\"" -> true, 1689.1   "5' 6 1/" -> false, `value` unchanged
  bool readAccepted(const TorString& text, double& value) const;
  // The text getUnit().getDisplayString(...) returns, written into `out`,
  // which has room for `room` characters, without a text allocated. Returns
  // the length of the whole text; when it passes `room`, only the first
  // `room` characters are written, and a call with that room writes it all.
  std::size_t writeDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                 int hideZeroInches, wchar_t separator, wchar_t* out, std::size_t room) const;

private:
  bool refuse(std::string message);
  bool make(std::string_view selection, const TorUnitSettings& settings);
  bool applyPrecision(const TorUnitSettings& settings);

  TorUnitTransform* m_unit = nullptr;
  std::string m_error;
  std::string m_label;
  std::string m_quantity;
  std::string m_representation;
  std::uint8_t m_class = 0;
  wchar_t m_separator = L' ';
};

#endif
