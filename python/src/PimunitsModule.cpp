// The Python module pimunits._pimunits: the library's units for scripts and
// data, with the names and settings of the command-line tool.
//   u = pimunits.Unit("length", "fractional-inch", precision=16)
//   u.show(1689.1) -> '5\'-6 1/2"'      u.read('5\' 6 1/2"') -> 1689.1
// Texts cross as Python str both ways; the batch calls hold the interpreter
// lock only to take their items in and hand their results out.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PythonUnit.h"
#include "TorAssert.h"
#include "TorUnitCatalogue.h"
#include "TorUnitSetup.h"
#include "TorUnitsTransformArray.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace py = pybind11;

namespace pimunits {
namespace {

using Lock = std::lock_guard<std::mutex>;
using Numbers = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A str as the library's wide text: UTF-32 where wchar_t has 4 bytes, UTF-16
// with surrogate pairs where it has 2.
std::wstring wideOf(const py::str& text) {
  const Py_ssize_t size = PyUnicode_AsWideChar(text.ptr(), nullptr, 0);  // with the terminator
  if (size < 1) {
    throw py::error_already_set();
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  if (PyUnicode_AsWideChar(text.ptr(), wide.data(), size) < 0) {
    throw py::error_already_set();
  }
  wide.resize(static_cast<std::size_t>(size) - 1);
  return wide;
}

// A new str of `size` wide characters; nullptr with the Python error set. With
// 4-byte wchar_t the code points are written straight into the str, in its
// narrowest kind; UTF-16 and values beyond U+10FFFF go through Python's decoder
// (which refuses the latter).
PyObject* newStr(const wchar_t* wide, std::size_t size) {
  if (sizeof(wchar_t) == 4) {
    Py_UCS4 widest = 0;
    for (std::size_t i = 0; i < size; ++i) {
      widest = std::max(widest, static_cast<Py_UCS4>(wide[i]));
    }
    if (widest <= 0x10FFFF) {
      PyObject* text = PyUnicode_New(static_cast<Py_ssize_t>(size), widest);
      if (text == nullptr) {
        return nullptr;
      }
      void* characters = PyUnicode_DATA(text);
      switch (PyUnicode_KIND(text)) {
        case PyUnicode_1BYTE_KIND:
          std::copy(wide, wide + size, static_cast<Py_UCS1*>(characters));
          break;
        case PyUnicode_2BYTE_KIND:
          std::copy(wide, wide + size, static_cast<Py_UCS2*>(characters));
          break;
        default:
          std::copy(wide, wide + size, static_cast<Py_UCS4*>(characters));
          break;
      }
      return text;
    }
  }
  return PyUnicode_FromWideChar(wide, static_cast<Py_ssize_t>(size));
}

py::str strOf(const std::wstring& wide) {
  PyObject* text = newStr(wide.data(), wide.size());
  if (text == nullptr) {
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::str>(text);
}

// A name or a number: the quantity and representation the tool takes.
std::string selectionPart(const py::handle& part, const char* what) {
  if (py::isinstance<py::str>(part) || (py::isinstance<py::int_>(part) && !py::isinstance<py::bool_>(part))) {
    return py::str(part).cast<std::string>();
  }
  throw py::type_error(std::string(what) + " takes a name or a number, not " +
                       py::str(py::type::of(part).attr("__name__")).cast<std::string>());
}

std::optional<wchar_t> separatorOf(const std::optional<py::str>& separator) {
  if (!separator) {
    return std::nullopt;
  }
  const std::wstring wide = wideOf(*separator);
  if (const std::string refusal = TorUnitSetup::checkSeparator(wide); !refusal.empty()) {
    throw py::value_error(refusal);
  }
  return wide[0];
}

// One of three names, or any 32-bit number: the library passes the value to the host unread.
std::int32_t enumerationOf(const py::object& value, const char* const (&names)[3], const char* what) {
  if (py::isinstance<py::str>(value)) {
    const std::string name = value.cast<std::string>();
    for (std::int32_t i = 0; i < 3; ++i) {
      if (name == names[i]) {
        return i;
      }
    }
  } else if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)) {
    const long long number = value.cast<long long>();
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(number);
    }
  }
  throw py::value_error(std::string(what) + " takes " + names[0] + ", " + names[1] + ", " + names[2] +
                        " or a 32-bit number, not " + py::repr(value).cast<std::string>());
}

constexpr const char* kFractionNames[3] = {"slanted", "stacked", "inline"};
constexpr const char* kLineNames[3] = {"centered", "bottom", "top"};

DisplayFlags displayFlags(bool stripZeros, bool stripLeadingZero, bool hideZeroFeet, bool hideZeroInches,
                          const std::optional<py::str>& separator) {
  DisplayFlags flags;
  flags.stripZeros = stripZeros;
  flags.stripLeadingZero = stripLeadingZero;
  flags.hideZeroFeet = hideZeroFeet;
  flags.hideZeroInches = hideZeroInches;
  flags.separator = separatorOf(separator);
  return flags;
}

// The library's reports of broken expectations (an unknown representation
// number asked of the factory), kept by the thread that raised them and given
// to Python as a UserWarning in the tool's words: never the library's own
// line on stderr.
thread_local std::vector<std::string> t_brokenExpectations;

void recordBrokenExpectation(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  t_brokenExpectations.push_back(
      TorUnitSetup::toUtf8(TorUnitSetup::describeBrokenExpectation(expression, file, line)));
}

void warnOfBrokenExpectations() {
  std::vector<std::string> reports;
  reports.swap(t_brokenExpectations);
  for (const std::string& warning : reports) {
    if (PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 2) != 0) {
      throw py::error_already_set();
    }
  }
}

// A display flag that changes nothing for the unit: a UserWarning, as the tool warns of it.
void warnOfDisplay(const PythonUnit& unit, bool stripZeros) {
  if (const std::string warning = unit.unitSetup().getDisplayWarning(stripZeros); !warning.empty()) {
    if (PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 2) != 0) {
      throw py::error_already_set();
    }
  }
}

std::unique_ptr<PythonUnit> makeUnit(const py::object& quantity, const py::object& representation,
                                     std::optional<long long> precision, std::optional<long long> decimals,
                                     std::optional<double> factor, const std::optional<py::str>& symbol,
                                     std::optional<std::string> unit, std::optional<bool> regional, bool feet) {
  std::string selection = selectionPart(quantity, "quantity");
  if (!representation.is_none()) {
    selection += ":" + selectionPart(representation, "representation");
  }
  TorUnitSettings settings;
  settings.precision = precision;
  settings.decimals = decimals;
  settings.factor = factor;
  if (symbol) {
    settings.symbol = wideOf(*symbol);
  }
  settings.unit = std::move(unit);
  settings.regional = regional;
  settings.feet = feet;
  t_brokenExpectations.clear();
  std::unique_ptr<PythonUnit> made;
  try {
    made = std::make_unique<PythonUnit>(selection, settings);
  } catch (...) {
    t_brokenExpectations.clear();  // the refusal says what went wrong
    throw;
  }
  warnOfBrokenExpectations();
  return made;
}

// The characters of a str before `units` units of its wide text, as Python
// counts them: the second half of a UTF-16 pair is no character of its own.
std::size_t codePointsBefore(const std::wstring& wide, std::size_t units) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < units && i < wide.size(); ++i) {
    const auto unitOfText = static_cast<std::uint32_t>(wide[i]);
    count += unitOfText >= 0xDC00 && unitOfText <= 0xDFFF ? 0 : 1;
  }
  return count;
}

// Raises pimunits.TextError, a ValueError, with the unit set-up's message for
// the refused text after `where` ("item 3: " or nothing), its reason code and
// its position: those of Unit.state, "empty-text" at 0 for a blank text.
[[noreturn]] void raiseRefusal(PythonUnit& unit, const std::wstring& wide, bool entry, const std::string& where) {
  TorUnitSetup::Refusal refusal;
  {
    const Lock lock(unit.guard());
    refusal = unit.refusal(TorString(wide), entry);
  }
  const py::object error = py::module_::import("pimunits").attr("TextError")(
      where + refusal.message, TorUnitInput::getReasonCode(refusal.reason), codePointsBefore(wide, refusal.position));
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

double readOne(PythonUnit& unit, const py::str& text, bool entry) {
  const std::wstring wide = wideOf(text);
  double value = 0.0;
  bool read = false;
  {
    const Lock lock(unit.guard());
    read = unit.read(TorString(wide), value, entry);
  }
  if (!read) {
    raiseRefusal(unit, wide, entry, "");
  }
  return value;
}

// The state of a text as pimunits.State: the position in code points, as Python
// counts the characters of a str; the value NaN unless complete.
py::object stateOne(PythonUnit& unit, const py::str& text, bool entry) {
  const std::wstring wide = wideOf(text);
  PythonUnit::TextState answer;
  {
    const Lock lock(unit.guard());
    answer = unit.state(TorString(wide), entry);
  }
  const std::size_t position = codePointsBefore(wide, answer.position);
  static const char* const kStateNames[] = {"complete", "incomplete", "invalid"};
  const bool complete = answer.state == TorUnitInput::eInputComplete;
  return py::module_::import("pimunits").attr("State")(
      kStateNames[static_cast<int>(answer.state)], position, TorUnitInput::getReasonCode(answer.reason),
      strOf(answer.message), complete ? answer.value : std::numeric_limits<double>::quiet_NaN());
}

// The batch calls work in chunks: the items of a chunk are taken in with the
// interpreter lock, converted without it, and handed out with it again. A chunk
// stays in the caches, and the buffers are reused from chunk to chunk.
constexpr std::size_t kChunk = 4096;

// Wide texts end to end, each ended by L'\0': a text goes into the unit's
// TorString by assignment, which reuses its storage.
class TextPool {
public:
  void clear() {
    buffer.clear();
    starts.clear();
  }

  void add(const std::wstring& text) {
    starts.push_back(buffer.size());
    buffer.insert(buffer.end(), text.begin(), text.end());
    buffer.push_back(L'\0');
  }

  // The display of `value`, written straight into the pool.
  void addDisplay(const PythonUnit& unit, double value, const DisplayFlags& flags) {
    constexpr std::size_t kRoom = 32;  // most displays; a longer one is written again
    const std::size_t start = buffer.size();
    starts.push_back(start);
    buffer.resize(start + kRoom);
    const std::size_t length = unit.writeDisplay(value, flags, buffer.data() + start, kRoom);
    if (length > kRoom) {
      buffer.resize(start + length);
      unit.writeDisplay(value, flags, buffer.data() + start, length);
    }
    buffer.resize(start + length);
    buffer.push_back(L'\0');
  }

  // A str, as UTF-32 where wchar_t has 4 bytes and as UTF-16 with surrogate pairs where it has 2.
  void add(PyObject* text) {
    if (sizeof(wchar_t) == 4) {
      // The code points as they are, widened from the str's own storage.
#if PY_VERSION_HEX < 0x030C0000
      if (PyUnicode_READY(text) < 0) {
        throw py::error_already_set();
      }
#endif
      starts.push_back(buffer.size());
      const Py_ssize_t length = PyUnicode_GET_LENGTH(text);
      const void* const characters = PyUnicode_DATA(text);
      switch (PyUnicode_KIND(text)) {
        case PyUnicode_1BYTE_KIND:
          buffer.insert(buffer.end(), static_cast<const Py_UCS1*>(characters),
                        static_cast<const Py_UCS1*>(characters) + length);
          break;
        case PyUnicode_2BYTE_KIND:
          buffer.insert(buffer.end(), static_cast<const Py_UCS2*>(characters),
                        static_cast<const Py_UCS2*>(characters) + length);
          break;
        default:
          buffer.insert(buffer.end(), static_cast<const Py_UCS4*>(characters),
                        static_cast<const Py_UCS4*>(characters) + length);
          break;
      }
      buffer.push_back(L'\0');
      return;
    }
    const Py_ssize_t size = PyUnicode_AsWideChar(text, nullptr, 0);  // with the terminator
    if (size < 1) {
      throw py::error_already_set();
    }
    const std::size_t start = buffer.size();
    starts.push_back(start);
    buffer.resize(start + static_cast<std::size_t>(size));
    if (PyUnicode_AsWideChar(text, buffer.data() + start, size) < 0) {
      throw py::error_already_set();
    }
    buffer.back() = L'\0';
  }

  const wchar_t* data(std::size_t i) const { return buffer.data() + starts[i]; }
  std::size_t length(std::size_t i) const {
    return (i + 1 < starts.size() ? starts[i + 1] : buffer.size()) - starts[i] - 1;
  }

  // Text i into `text`; a L'\0' inside a text is kept.
  void load(std::size_t i, TorString& text) const {
    const std::size_t size = length(i);
    if (std::wmemchr(data(i), L'\0', size) == nullptr) {
      text = data(i);
    } else {
      text = TorString(std::wstring(data(i), size));
    }
  }

private:
  std::vector<wchar_t> buffer;
  std::vector<std::size_t> starts;
};

py::list showMany(const PythonUnit& unit, const Numbers& values, const DisplayFlags& flags) {
  if (values.ndim() != 1) {
    throw py::value_error("show_many takes a one-dimensional sequence of numbers, not " +
                          std::to_string(values.ndim()) + " dimensions");
  }
  const std::size_t count = static_cast<std::size_t>(values.shape(0));
  const double* numbers = values.data();
  py::list shown(count);
  TextPool texts;
  for (std::size_t first = 0; first < count; first += kChunk) {
    const std::size_t size = std::min(kChunk, count - first);
    texts.clear();
    {
      const py::gil_scoped_release unlocked;
      const Lock lock(unit.guard());
      for (std::size_t i = 0; i < size; ++i) {
        texts.addDisplay(unit, numbers[first + i], flags);
      }
    }
    for (std::size_t i = 0; i < size; ++i) {
      PyObject* text = newStr(texts.data(i), texts.length(i));
      if (text == nullptr) {
        throw py::error_already_set();
      }
      PyList_SET_ITEM(shown.ptr(), static_cast<Py_ssize_t>(first + i), text);
    }
  }
  return shown;
}

py::array_t<double> readMany(PythonUnit& unit, const py::iterable& texts, const std::string& errors, bool entry) {
  if (errors != "raise" && errors != "nan") {
    throw py::value_error("errors takes \"raise\" or \"nan\", not " + TorUnitCatalogue::quoted(errors));
  }
  const bool raise = errors == "raise";
  // One text is no column: its characters would be read one by one.
  if (PyUnicode_Check(texts.ptr()) != 0 || PyBytes_Check(texts.ptr()) != 0) {
    throw py::type_error("read_many takes a sequence of texts, not one text: read(text) reads one");
  }
  // A list or tuple as it is, any other iterable gathered into a list.
  const auto sequence = py::reinterpret_steal<py::object>(PySequence_Fast(texts.ptr(), "texts must be iterable"));
  if (!sequence) {
    throw py::error_already_set();
  }
  const std::size_t count = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr()));
  py::array_t<double> values(static_cast<py::ssize_t>(count));
  double* stored = values.mutable_data();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TextPool pool;
  std::vector<unsigned char> isText;
  TorString text;
  for (std::size_t first = 0; first < count; first += kChunk) {
    // Another thread may have changed a list while the lock was released.
    if (static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr())) != count) {
      throw std::runtime_error("the texts changed size while they were read");
    }
    PyObject** items = PySequence_Fast_ITEMS(sequence.ptr()) + first;
    const std::size_t size = std::min(kChunk, count - first);
    pool.clear();
    isText.assign(size, 1);
    for (std::size_t i = 0; i < size; ++i) {
      if (PyUnicode_Check(items[i]) != 0) {
        pool.add(items[i]);
      } else if (PyFloat_Check(items[i]) != 0 && std::isnan(PyFloat_AS_DOUBLE(items[i]))) {
        pool.add(std::wstring());  // a missing value, as pandas gives an empty cell
      } else if ((PyFloat_Check(items[i]) != 0 || PyIndex_Check(items[i]) != 0) && PyBool_Check(items[i]) == 0) {
        // A number is read as its shortest text, str() of it: 1.5 in a metre field is 1500 mm.
        const py::str shortest{py::handle(items[i])};
        pool.add(shortest.ptr());
      } else {
        pool.add(std::wstring());
        isText[i] = 0;
      }
    }
    std::size_t failed = size;
    {
      const py::gil_scoped_release unlocked;
      const Lock lock(unit.guard());
      for (std::size_t i = 0; i < size; ++i) {
        if (isText[i] != 0) {
          // A blank text is a missing value, whatever errors says.
          const std::wstring_view typed(pool.data(i), pool.length(i));
          if (TorUnitSetup::isBlank(TorUnitSetup::withoutByteOrderMark(typed))) {
            stored[first + i] = nan;
            continue;
          }
          pool.load(i, text);
          if (unit.read(text, stored[first + i], entry)) {
            continue;
          }
        }
        stored[first + i] = nan;
        if (raise) {
          failed = i;
          break;
        }
      }
    }
    if (failed == size) {
      continue;
    }
    const std::string item = "item " + std::to_string(first + failed);
    if (isText[failed] == 0) {
      throw py::type_error(item + " is no str but " + Py_TYPE(items[failed])->tp_name);
    }
    raiseRefusal(unit, std::wstring(pool.data(failed), pool.length(failed)), entry, item + ": ");
  }
  return values;
}

// The page faults of the process so far; -1 where the system does not count them.
long pageFaults() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    return usage.ru_minflt + usage.ru_majflt;
  }
#endif
  return -1;
}

// The loops a C++ host writes over the same items, for python/bench to set the
// batch calls beside. "show_many": the display of each value with the
// defaults, the texts kept in a vector as show_many keeps its str objects;
// "show": each text made and dropped, as the suite's rows time a display;
// "read_many": the check of each text and then its reading as the unit's
// quantity is read, into an array. The texts are made wide before the clock.
// Gives the loop's process CPU time and wall time in seconds, and the page
// faults it took (-1 where the system does not count them).
py::tuple hostLoop(PythonUnit& unit, const std::string& call, const py::object& items) {
  const bool reads = call == "read_many";
  if (!reads && call != "show_many" && call != "show") {
    throw py::value_error("call takes \"show_many\", \"show\" or \"read_many\", not " + TorUnitCatalogue::quoted(call));
  }
  std::vector<TorString> texts;
  Numbers numbers;
  if (reads) {
    for (const py::handle item : items) {
      texts.emplace_back(wideOf(item.cast<py::str>()));
    }
  } else {
    numbers = items.cast<Numbers>();
  }
  const double* const first = numbers.data();
  const double* const last = first + numbers.size();
  double cpu = 0.0;
  std::chrono::duration<double> wall{};
  long faults = -1;
  {
    const py::gil_scoped_release unlocked;
    const Lock lock(unit.guard());
    const long faultsBefore = pageFaults();
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    if (reads) {
      std::vector<double> stored(texts.size());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        stored[i] = unit.check(texts[i]) ? unit.unitSetup().read(texts[i])
                                         : std::numeric_limits<double>::quiet_NaN();
      }
    } else if (call == "show_many") {
      std::vector<TorString> shown;
      shown.reserve(static_cast<std::size_t>(last - first));
      for (const double* value = first; value != last; ++value) {
        shown.push_back(unit.show(*value, DisplayFlags()));
      }
    } else {
      std::size_t characters = 0;
      for (const double* value = first; value != last; ++value) {
        characters += unit.show(*value, DisplayFlags()).str().size();
      }
      if (characters == 0 && first != last) {
        throw std::logic_error("the displays wrote nothing");
      }
    }
    cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wall = std::chrono::steady_clock::now() - wallStart;
    if (faultsBefore >= 0) {
      faults = pageFaults() - faultsBefore;
    }
  }
  return py::make_tuple(cpu, wall.count(), faults);
}

struct UnitDeleter {
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};

py::list quantities() {
  py::list catalogue;
  for (std::size_t i = 0; i < TorUnitCatalogue::getRowCount(); ++i) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(i);
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(row.representationValue);
    const std::unique_ptr<TorUnitTransform, UnitDeleter> unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(row.units), representation));
    py::dict entry;
    entry["name"] = TorUnitCatalogue::getName(row);
    entry["quantity"] = row.quantity;
    entry["representation"] = row.representation;
    entry["units"] = row.units;
    entry["representation_number"] =
        row.representationValue == 0 ? py::object(py::none()) : py::object(py::int_(row.representationValue));
    entry["class"] = unit ? TorUnitCatalogue::getClassName(*unit) : "none";
    catalogue.append(std::move(entry));
  }
  return catalogue;
}

std::string describe(const PythonUnit& unit) {
  const Lock lock(unit.guard());
  const TorUnitTransform& base = unit.unit();
  std::string text = unit.label() + " unit (" + unit.unitClass() + "): precision " +
                     std::to_string(base.getPrecision()) + ", factor " +
                     py::repr(py::float_(base.getFactor())).cast<std::string>();
  if (base.getSymbol().isEmpty() == 0) {
    text += ", symbol " + py::repr(strOf(base.getSymbol().str())).cast<std::string>();
  }
  if (base.getUseRegionalSettings() != 0) {
    text += ", regional";
  }
  if (base.getUnitKey() == 1) {
    text += ", bare numbers in feet";
  }
  return text;
}

// The settings the unit was made with, as the keywords of Unit: what its repr
// shows and what a pickle or a copy carries.
py::dict settingsOf(const PythonUnit& unit) {
  const TorUnitSettings& given = unit.settings();
  py::dict settings;
  if (given.precision) {
    settings["precision"] = *given.precision;
  }
  if (given.decimals) {
    settings["decimals"] = *given.decimals;
  }
  if (given.factor) {
    settings["factor"] = *given.factor;
  }
  if (given.symbol) {
    settings["symbol"] = strOf(*given.symbol);
  }
  if (given.unit) {
    settings["unit"] = *given.unit;
  }
  if (given.regional) {
    settings["regional"] = *given.regional;
  }
  if (given.feet) {
    settings["feet"] = true;
  }
  return settings;
}

// The call that makes this unit again.
std::string represent(const PythonUnit& unit) {
  std::string text = "pimunits.Unit(" + py::repr(py::str(unit.label())).cast<std::string>();
  for (const auto& setting : settingsOf(unit)) {
    text += ", " + setting.first.cast<std::string>() + "=" + py::repr(setting.second).cast<std::string>();
  }
  return text + ")";
}

// What pickle, copy.copy and copy.deepcopy make the unit again with, under
// every pickle protocol: the class called with the selection and the settings,
// Unit(label, **settings).
py::tuple reduce(const py::object& self) {
  const auto& unit = self.cast<const PythonUnit&>();
  const py::object remake = py::module_::import("functools").attr("partial")(py::type::of(self), **settingsOf(unit));
  return py::make_tuple(remake, py::make_tuple(unit.label()));
}

}  // namespace
}  // namespace pimunits

PYBIND11_MODULE(_pimunits, module) {
  using namespace pimunits;
  using py::arg;
  TorAssert::setHandler(&recordBrokenExpectation);
  module.doc() =
      "Texts users type and read for lengths, areas, volumes, angles, weights, forces, moments and "
      "stresses, converted to and from stored values (millimetres, degrees, grams, kN, kNm, N/mm2).";

  py::class_<PythonUnit>(module, "Unit",
                         "A display unit. Quantity and representation take the names of `pimunits.quantities()`.")
      .def(py::init(&makeUnit), arg("quantity"), arg("representation") = py::none(), py::kw_only(),
           arg("precision") = py::none(), arg("decimals") = py::none(), arg("factor") = py::none(),
           arg("symbol") = py::none(), arg("unit") = py::none(), arg("regional") = py::none(), arg("feet") = false,
           "Unit('length', 'fractional-inch', precision=16); unknown names and unfit settings raise ValueError.")
      .def(
          "show",
          [](const PythonUnit& unit, double value, bool stripZeros, bool stripLeadingZero, bool hideZeroFeet,
             bool hideZeroInches, const std::optional<py::str>& separator) {
            const DisplayFlags flags =
                displayFlags(stripZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
            warnOfDisplay(unit, stripZeros);
            TorString text;
            {
              const Lock lock(unit.guard());
              text = unit.show(value, flags);
            }
            return strOf(text.str());
          },
          arg("value"), py::kw_only(), arg("strip_zeros") = false, arg("strip_leading_zero") = false,
          arg("hide_zero_feet") = false, arg("hide_zero_inches") = false, arg("separator") = py::none(),
          "The text of a stored value.")
      .def(
          "show_with_units",
          [](const PythonUnit& unit, double value, bool stripZeros) {
            std::wstring text;
            {
              const Lock lock(unit.guard());
              text = unit.showWithUnits(value, stripZeros);
            }
            return strOf(text);
          },
          arg("value"), py::kw_only(), arg("strip_zeros") = false, "The text followed by the symbol.")
      .def(
          "show_markup",
          [](const PythonUnit& unit, double value, bool stripZeros, const py::object& fraction,
             const py::object& fractionLine, double markupValue, bool markupFlag, bool inchMark, bool feetInchHyphen,
             bool stripLeadingZero, bool hideZeroFeet, bool hideZeroInches, const std::optional<py::str>& separator) {
            const DisplayFlags flags =
                displayFlags(stripZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
            MarkupFlags markup;
            markup.fractionRepresentation = enumerationOf(fraction, kFractionNames, "fraction");
            markup.lineArrangement = enumerationOf(fractionLine, kLineNames, "fraction_line");
            markup.markupValue = markupValue;
            markup.markupFlag = markupFlag;
            markup.inchMark = inchMark;
            markup.feetInchHyphen = feetInchHyphen;
            std::wstring text;
            {
              const Lock lock(unit.guard());
              text = unit.showMarkup(value, flags, markup);
            }
            return strOf(text);
          },
          arg("value"), py::kw_only(), arg("strip_zeros") = false, arg("fraction") = "slanted",
          arg("fraction_line") = "centered", arg("markup_value") = 0.0, arg("markup_flag") = false,
          arg("inch_mark") = false, arg("feet_inch_hyphen") = false, arg("strip_leading_zero") = false,
          arg("hide_zero_feet") = false, arg("hide_zero_inches") = false, arg("separator") = py::none(),
          "The text with the fractions written as markup for the host to draw.")
      .def(
          "check",
          [](PythonUnit& unit, const py::str& text) {
            const TorString wide(wideOf(text));
            const Lock lock(unit.guard());
            return unit.check(wide);
          },
          arg("text"), "True when the unit accepts the text.")
      .def("state", &stateOne, arg("text"), py::kw_only(), arg("entry") = false,
           "What the text is worth as typed so far, as a pimunits.State: complete (with its value), incomplete "
           "(some continuation makes it valid) or invalid, with the position of the first character that cannot "
           "belong to a valid text, the reason code and the message. entry=True: as an entry.")
      .def("read", &readOne, arg("text"), py::kw_only(), arg("entry") = false,
           "The stored value of an accepted text; ValueError with the reason for any other. entry=True: the "
           "text is an entry, with other units and arithmetic (\"150 mm\", \"5'6\\\" + 3 1/2\\\"\").")
      .def(
          "show_many",
          [](const PythonUnit& unit, const Numbers& values, bool stripZeros, bool stripLeadingZero, bool hideZeroFeet,
             bool hideZeroInches, const std::optional<py::str>& separator) {
            return showMany(unit, values,
                            displayFlags(stripZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator));
          },
          arg("values"), py::kw_only(), arg("strip_zeros") = false, arg("strip_leading_zero") = false,
          arg("hide_zero_feet") = false, arg("hide_zero_inches") = false, arg("separator") = py::none(),
          "The texts of a sequence or one-dimensional array of numbers, as a list of str.")
      .def("read_many", &readMany, arg("texts"), py::kw_only(), arg("errors") = "raise", arg("entry") = false,
           "The stored values of the texts as a float64 array; a blank text or a NaN is a missing value, NaN, "
           "and a number is read as its shortest text, str() of it. "
           "errors=\"raise\": ValueError naming the first refused item and its index; errors=\"nan\": NaN for "
           "each item that is refused or no str. entry=True: each text is an entry (other units and arithmetic).")
      .def_property_readonly("label", &PythonUnit::label, "QUANTITY[:REPRESENTATION] as asked for.")
      .def_property_readonly("quantity", &PythonUnit::quantity)
      .def_property_readonly(
          "unit_class", &PythonUnit::unitClass,
          "The library class the factory served.")
      .def_property_readonly("precision",
                             [](const PythonUnit& unit) {
                               const Lock lock(unit.guard());
                               return unit.unit().getPrecision();
                             })
      .def_property_readonly("factor",
                             [](const PythonUnit& unit) {
                               const Lock lock(unit.guard());
                               return unit.unit().getFactor();
                             })
      .def_property_readonly("symbol",
                             [](const PythonUnit& unit) {
                               std::wstring symbol;
                               {
                                 const Lock lock(unit.guard());
                                 symbol = unit.unit().getSymbol().str();
                               }
                               return strOf(symbol);
                             })
      .def("__str__", &describe)
      .def("__repr__", &represent)
      .def("__reduce__", &reduce);

  module.def("_host_loop", &hostLoop, arg("unit"), arg("call"), arg("items"),
             "The CPU seconds, wall seconds and page faults of the C++ loop that the batch call `call` stands "
             "for, over the items; for python/bench.");
  module.attr("__version__") = PIMUNITS_VERSION;
  module.def("quantities", &quantities,
             "Every QUANTITY:REPRESENTATION with its eSystemUnits and eSystemRepresentation numbers and the class "
             "the factory serves.");
}
