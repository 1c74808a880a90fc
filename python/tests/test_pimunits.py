"""The module pimunits as a script uses it: every family both ways, the
refusals, the batch calls over numpy arrays, and units of their own in threads."""

import ast
import copy
import doctest
import math
import pathlib
import pickle
import threading

import numpy as np
import pytest

import pimunits

LENGTH_INCH = ("length", "fractional-inch")

# (quantity, representation, settings, stored value, its text)
FAMILIES = [
    ("length", None, {"decimals": 2}, -0.25, "-0.25"),
    ("length", "metric-fraction", {"precision": 4}, 12.75, "12 3/4"),
    ("length", "decimal-inch", {"decimals": 2}, 1689.1, "5'-6.50\""),
    ("length", "fractional-inch", {"precision": 16}, 1689.1, "5'-6 1/2\""),
    ("length", "fractional-inch", {"precision": 16}, -1689.1, "-5'-6 1/2\""),  # the sign before the feet
    ("length", "fractional-inch", {"precision": 16}, 25.4, "0'-1\""),  # zero feet are written
    ("area", None, {"unit": "m2", "decimals": 3}, 1.5e6, "1.500"),
    ("volume", None, {"unit": "l", "decimals": 1}, 2.5e6, "2.5"),
    ("fourth", None, {"unit": "cm4", "decimals": 0}, 1e8, "10000"),
    ("angle", None, {"decimals": 2}, 12.5, "12.50"),
    ("angle", "gon", {"decimals": 3}, 90.0, "100.000"),  # a quarter turn
    ("angle", "dms", {"precision": 3600}, 12.5125, "12°30'45\""),
    ("angle", "dms", {"decimals": 2}, 12.5125, "12°30'45.00\""),  # decimals of the seconds
    ("weight", None, {"unit": "kg", "decimals": 2}, 2360.0, "2.36"),
    ("weight", "lb-oz", {"decimals": 2}, 2358.680064, "5 lb 3.20 oz"),
    ("force", None, {"unit": "N", "decimals": 0}, 1.5, "1500"),
    ("moment", None, {"unit": "Nm", "decimals": 1}, 2.25, "2250.0"),
    ("stress", None, {"unit": "MPa", "decimals": 1}, 235.0, "235.0"),
    ("plain", None, {"decimals": 3}, 2.5, "2.500"),
]


@pytest.mark.parametrize("quantity,representation,settings,value,text", FAMILIES)
def test_each_family_shows_and_reads_its_text(quantity, representation, settings, value, text):
    unit = pimunits.Unit(quantity, representation, **settings)
    assert unit.show(value) == text
    assert unit.check(text)
    assert unit.read(text) == pytest.approx(value, rel=1e-12)


# (arguments of Unit, text, stored value)
READINGS = [
    (LENGTH_INCH, {}, "5' 6 1/2\"", 1689.1),
    (("length", "decimal-inch"), {}, "5", 127.0),  # a bare number is inches...
    (("length", "decimal-inch"), {"feet": True}, "5", 1524.0),  # ...or feet when asked
    (("angle", "radian"), {}, "3.14159", 179.99984796050427),
    (("angle", "dms"), {}, "12°30'45\"", 12.5125),
    (("length",), {"unit": "m"}, "1.25", 1250.0),
    (("length:metric-fraction",), {}, "12 3/4", 12.75),  # the tool's QUANTITY:REPRESENTATION in one
    ((20, 1), {}, "2'", 609.6),  # the factory's numbers
]


@pytest.mark.parametrize("arguments,settings,text,value", READINGS)
def test_read_gives_the_stored_value(arguments, settings, text, value):
    assert pimunits.Unit(*arguments, **settings).read(text) == pytest.approx(value, rel=1e-12)


def test_display_flags_reach_the_unit():
    inch = pimunits.Unit(*LENGTH_INCH, precision=16)
    assert inch.show(152.4, hide_zero_inches=True) == "0'-6\""
    assert inch.show(12.7, hide_zero_feet=True) == "1/2\""
    assert inch.show(1689.1, separator=" ") == "5' 6 1/2\""
    metric = pimunits.Unit("length", decimals=3, symbol="mm")
    assert metric.show(0.5, strip_zeros=True) == "0.5"
    assert metric.show_with_units(12.5, strip_zeros=True) == "12.5 mm"
    assert pimunits.Unit("weight:lb-oz", unit="kg").show_with_units(2358.7) == "5 lb 3.20 oz (2.36 kg)"
    fraction = pimunits.Unit("length", "metric-fraction", precision=4)
    assert fraction.show_markup(12.75, fraction="stacked", fraction_line="top") == "12 #fraction(1,2,0,0.000000,3,4)"


def test_settings_are_reported():
    unit = pimunits.Unit("angle", "gon", decimals=2, regional=True)
    assert (unit.label, unit.quantity, unit.unit_class) == ("angle:gon", "angle", "TorUnitGon")
    assert (unit.precision, unit.factor, unit.symbol) == (100, 400.0, "gon")
    assert repr(unit) == "pimunits.Unit('angle:gon', decimals=2, regional=True)"
    assert str(unit) == "angle:gon unit (TorUnitGon): precision 100, factor 400.0, symbol 'gon', regional"
    again = eval(repr(pimunits.Unit("length", unit="m", symbol="metres", feet=True)), {"pimunits": pimunits})
    assert again.show_with_units(1250.0) == "1.25 metres"


# Units with every setting of Unit, beside one unit of each family.
TRAVELLING_UNITS = [
    (("length", "decimal-inch"), {"decimals": 1, "feet": True, "symbol": "in"}),
    (("length",), {"unit": "m", "symbol": "\U0001d45a\x00"}),  # a symbol beyond the basic plane, with a NUL
    (("angle", "gon"), {"decimals": 2, "regional": True}),
    (("length",), {"regional": False, "factor": 25.4}),
    ((20, 1), {}),  # the factory's numbers
]
for quantity, representation, settings, _, _ in FAMILIES:
    if ((quantity, representation), settings) not in TRAVELLING_UNITS:
        TRAVELLING_UNITS.append(((quantity, representation), settings))


# The answers ask the feet-inch units for strip-zeros too, which they warn of.
@pytest.mark.filterwarnings("ignore:strip-zeros changes nothing:UserWarning")
@pytest.mark.parametrize("arguments,settings", TRAVELLING_UNITS)
def test_pickles_and_copies_answer_as_the_original(arguments, settings):
    unit = pimunits.Unit(*arguments, **settings)
    values = [-1689.1, 0.0, 12.5125, 2358.680064, 1e300, math.nan]
    texts = unit.show_many(values)

    def answers(u):
        return (repr(u), str(u), u.show_many(values), u.show_with_units(12.5), u.show(-0.5, strip_zeros=True),
                [u.check(text) for text in texts + ["abc"]], u.read_many(texts + ["abc"], errors="nan").tobytes())

    copies = [pickle.loads(pickle.dumps(unit, protocol)) for protocol in range(pickle.HIGHEST_PROTOCOL + 1)]
    copies += [copy.copy(unit), copy.deepcopy(unit), copy.deepcopy([unit, unit])[1]]
    for made in copies:
        assert type(made) is pimunits.Unit and made is not unit
        assert answers(made) == answers(unit)


def test_the_catalogue_names_what_the_factory_serves():
    catalogue = pimunits.quantities()
    names = [row["name"] for row in catalogue]
    assert len(names) == len(set(names))
    assert {"name": "length:fractional-inch", "quantity": "length", "representation": "fractional-inch",
            "units": 20, "representation_number": 1, "class": "TorUnitFractalInch"} in catalogue
    for row in catalogue:
        assert pimunits.Unit(row["name"]).unit_class == row["class"], row["name"]


# (arguments of Unit, settings, the start of the message)
REFUSED_SETTINGS = [
    (("mass",), {}, "unknown quantity \"mass\""),
    (("length", "imperial"), {}, "length has no representation \"imperial\" (it has metric,"),
    (("length",), {"unit": "ft"}, "unit \"ft\" is no length unit (use one of: mm cm dm m km)"),
    (("lenght",), {}, "unknown quantity \"lenght\" (did you mean \"length\"? it is one of length,"),
    (("length",), {"unit": "kn"}, "unit \"kn\" is no length unit (did you mean \"km\"? use one of:"),
    (LENGTH_INCH, {"unit": "m"}, "unit does not apply to feet-inch units"),
    (("angle", "gon"), {"unit": "deg"}, "unit \"deg\" does not fit angle:gon (use angle:degree)"),
    (LENGTH_INCH, {"decimals": 2}, "decimals does not apply to fraction units"),
    (("length",), {"precision": 100, "decimals": 2}, "give precision or decimals, not both"),
    (("length",), {"precision": -1}, "precision takes a whole number from 0"),
    (("length",), {"decimals": 10}, "decimals takes a whole number from 0 to 9"),
    (("angle", "dms"), {"decimals": 5}, "decimals of angle:dms goes from 0 to 4"),
    (("length",), {"factor": 0.0}, "factor takes a finite number other than 0"),
    (("length",), {"factor": math.inf}, "factor takes a finite number other than 0"),
]


@pytest.mark.parametrize("arguments,settings,message", REFUSED_SETTINGS)
def test_unfit_settings_raise_value_error(arguments, settings, message):
    with pytest.raises(ValueError) as raised:
        pimunits.Unit(*arguments, **settings)
    assert str(raised.value).startswith(message)


def test_the_library_s_broken_expectations_never_reach_stderr(capfd):
    # Their warnings and refusals stand in the settings table.
    with pytest.warns(UserWarning):
        pimunits.Unit(5, 2006)
    with pytest.raises(ValueError):
        pimunits.Unit(5003, 3)
    assert capfd.readouterr().err == ""


def test_refused_texts_raise_value_error_with_the_reason():
    unit = pimunits.Unit(*LENGTH_INCH, precision=16)
    for text in ["abc", "6-1/0", "5'6'", "1/2/3", "1e999"]:
        assert not unit.check(text), text
        with pytest.raises(ValueError, match="^not a valid length:fractional-inch text: "):
            unit.read(text)
    with pytest.raises(ValueError, match=r": at character 5, the denominator of a fraction cannot be 0$"):
        unit.read("6-1/0\"")
    with pytest.raises(ValueError, match=r": incomplete: at character 8, a number is expected here$"):
        unit.read("5' 6 1/")
    with pytest.raises(ValueError, match="separator takes one character"):
        unit.show(1.0, separator="--")
    with pytest.raises(ValueError, match="fraction takes slanted, stacked, inline"):
        unit.show_markup(1.0, fraction="tilted")
    with pytest.raises(TypeError):
        unit.read(b"5'")


def test_texts_beyond_the_basic_plane_and_lone_surrogates_cross_intact():
    unit = pimunits.Unit("length", decimals=1, symbol="\U0001d45a\u00b2")  # mathematical italic m, squared
    assert unit.show_with_units(1.25) == "1.2 \U0001d45a\u00b2"
    assert unit.symbol == "\U0001d45a\u00b2"
    assert not unit.check("1\U0001d7d8")  # a mathematical digit is no digit
    assert not unit.check("1\ud800")
    with pytest.raises(ValueError, match='^not a valid length text: 1\ufffd: at character 2, "\ufffd" cannot stand here$'):
        unit.read("1\ud800")  # as JavaScript says it
    assert unit.read_many(["1\udc00", "2"], errors="nan")[1] == 2.0
    for text in ["1\x002", "\x00", "2\x00"]:  # a NUL inside a text is part of it, in batches too
        single = unit.read(text) if unit.check(text) else math.nan
        np.testing.assert_equal(unit.read_many([text, "1"], errors="nan"), [single, 1.0])


def test_batches_carry_every_width_of_str(monkeypatch):
    # ASCII, Latin-1 ("°"), the basic plane (U+202F in fr_FR) and beyond it, each way.
    monkeypatch.setenv("LC_ALL", "fr_FR.UTF-8")
    regional = pimunits.Unit("length", unit="m", regional=True)
    dms = pimunits.Unit("angle", "dms")
    for unit, values in [(regional, [1234567.8, -0.5]), (dms, [12.5125, -0.5])]:
        texts = unit.show_many(values)
        assert texts == [unit.show(value) for value in values]
        assert unit.read_many(texts).tolist() == [unit.read(text) for text in texts]
    if regional.show(1234567.8) != "1\u202f234,57":
        pytest.skip("the locale fr_FR.UTF-8 is not installed")
    texts = ["12", "12\u00b030'", "1\u202f234,5", "1\U0001d7d8", "5\u00a0000"]
    np.testing.assert_equal(regional.read_many(texts, errors="nan"), [12000.0, np.nan, 1234500.0, np.nan, 5000000.0])


def test_batch_calls_take_lists_and_arrays():
    unit = pimunits.Unit(*LENGTH_INCH, precision=16)
    values = np.array([1689.1, -1689.1, 0.0, 25.4])
    texts = unit.show_many(values)
    assert texts == [unit.show(v) for v in values]
    assert unit.show_many(list(values)) == texts
    assert unit.show_many(values.astype(np.float32)) == unit.show_many(values.astype(np.float32).astype(float))
    assert unit.show_many(values, separator=" ")[0] == "5' 6 1/2\""
    assert unit.show_many([]) == []

    read = unit.read_many(texts)
    assert read.dtype == np.float64 and read.shape == (4,)
    np.testing.assert_allclose(read, values, rtol=1e-12)
    assert unit.read_many(np.array(texts)).tolist() == read.tolist()  # numpy's own str items
    assert unit.read_many(iter(texts)).tolist() == read.tolist()
    assert unit.read_many([]).shape == (0,)
    with pytest.raises(ValueError, match="one-dimensional"):
        unit.show_many(np.zeros((2, 2)))


def test_batch_read_refusals_name_the_first_item_or_become_nan():
    unit = pimunits.Unit(*LENGTH_INCH, precision=16)
    texts = ["2'", "abc", "6-1/0", None, "1\""]
    with pytest.raises(ValueError, match=r"^item 1: not a valid length:fractional-inch text: abc: "
                       r"at character 1, a number is expected here$"):
        unit.read_many(texts[:3])
    with pytest.raises(ValueError, match="^item 5000: "):  # past the first chunk of the batch
        unit.read_many(["1\""] * 5000 + ["abc"] + ["1\""] * 5000)
    with pytest.raises(TypeError, match="^item 1 is no str but NoneType$"):
        unit.read_many(["2'", None, "abc"])
    read = unit.read_many(texts, errors="nan")
    assert read[[0, 4]].tolist() == pytest.approx([609.6, 25.4], rel=1e-12)
    assert np.isnan(read[1:4]).all()
    with pytest.raises(ValueError, match="errors takes"):
        unit.read_many(texts, errors="ignore")


def test_a_column_saved_as_csv_utf8_with_gaps_reads_its_gaps_as_missing_values():
    # The byte-order mark of the file's first item is no part of the value.
    texts = ["\ufeff5' 6 1/2\"", "", "  \t", "6 1/4"]
    for unit in [pimunits.Unit(*LENGTH_INCH), pimunits.Unit("length", "decimal-inch")]:
        for errors in ["raise", "nan"]:
            read = unit.read_many(texts, errors=errors)
            np.testing.assert_allclose(read, [1689.1, math.nan, math.nan, 158.75], rtol=1e-12)
        with pytest.raises(ValueError, match=r"^not a valid length:\S+ text: the text is empty$"):
            unit.read(" ")  # a value read is never made up from nothing...
    assert pimunits.Unit(*LENGTH_INCH).check("")  # ...though the feet-inch check reads the empty text as 0
    metric = pimunits.Unit("length")
    assert metric.read("\ufeff12.5") == 12.5 and metric.check("\ufeff12.5")
    assert not metric.check("12\ufeff5")  # only a leading mark
    with pytest.raises(ValueError, match="the text is empty"):
        metric.read("")
    for read in [lambda: metric.read("\ufeff5x"), lambda: metric.read_many(["\ufeff5x"])]:
        # The message leaves the mark out, the position counts it, as JavaScript's.
        with pytest.raises(pimunits.TextError, match=r'text: 5x: at character 2, "x" cannot stand here$') as refused:
            read()
        assert (refused.value.reason, refused.value.position) == ("unexpected-character", 2)


def test_refused_texts_name_the_character_found():
    unit = pimunits.Unit(*LENGTH_INCH)
    with pytest.raises(ValueError, match='at character 2, "\u2032" cannot stand here$'):
        unit.read("5\u2032 6\"")  # a prime for the foot mark
    with pytest.raises(ValueError, match='at character 4, "inch" cannot stand here$'):
        unit.read("12 inch")


def test_names_in_any_case_and_the_internal_unit_as_the_default_symbol():
    assert pimunits.Unit("Length", "Fractional-Inch", precision=16).show(1689.1) == "5'-6 1/2\""
    assert pimunits.Unit("WEIGHT", unit="KG").read("2.5") == 2500.0
    shown = {(q, r): pimunits.Unit(q, r).show_with_units(2.5)
             for q, r in [("length", None), ("area", None), ("angle", "radian"), ("weight", None),
                          ("stress", None), ("plain", None), LENGTH_INCH]}
    assert shown == {("length", None): "2.50 mm", ("area", None): "2.50 mm\u00b2", ("angle", "radian"): "0.04 rad",
                     ("weight", None): "2.50 g", ("stress", None): "2.50 N/mm\u00b2", ("plain", None): "2.50",
                     LENGTH_INCH: "0\""}  # feet-inch texts carry their marks
    assert pimunits.Unit("weight", "lb-oz").show_with_units(2358.7) == "5 lb 3.20 oz (2358.70 g)"
    assert pimunits.Unit("length", factor=1000).show_with_units(1500) == "1.50"  # a factor names no unit


def test_regional_numbers_follow_the_environment(monkeypatch):
    monkeypatch.setenv("LC_ALL", "de_DE.UTF-8")
    unit = pimunits.Unit("length", unit="m", regional=True)
    if unit.show(1234567.8) != "1.234,57":
        pytest.skip("the locale de_DE.UTF-8 is not installed")
    assert unit.read("1.234,57") == 1234570.0
    assert pimunits.Unit("length", unit="m").show(1234567.8) == "1234.57"  # off: the plain form


def test_two_threads_use_their_own_units_at_once():
    cases = [
        (pimunits.Unit(*LENGTH_INCH, precision=64), np.linspace(-1e5, 1e5, 20001)),
        (pimunits.Unit("angle", "dms", decimals=1), np.linspace(-720.0, 720.0, 20001)),
    ]
    expected = [(unit.show_many(values), unit.read_many(unit.show_many(values))) for unit, values in cases]
    results = [None, None]
    start = threading.Barrier(2)

    def run(index):
        unit, values = cases[index]
        start.wait()
        rounds = []
        for _ in range(5):
            texts = unit.show_many(values)
            rounds.append((texts, unit.read_many(texts)))
        results[index] = rounds

    threads = [threading.Thread(target=run, args=(i,)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for index, rounds in enumerate(results):
        for texts, read in rounds:
            assert texts == expected[index][0]
            assert read.tolist() == expected[index][1].tolist()


def test_a_unit_shared_by_threads_stays_whole():
    unit = pimunits.Unit(*LENGTH_INCH, precision=16)
    texts = unit.show_many(np.linspace(0.0, 1e4, 5000))
    expected = unit.read_many(texts).tolist()
    failures = []

    def run():
        for _ in range(5):
            if unit.read_many(texts).tolist() != expected or unit.read(texts[7]) != expected[7]:
                failures.append(threading.current_thread().name)

    threads = [threading.Thread(target=run) for _ in range(3)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []



def test_entries_take_other_units_and_arithmetic():
    inches = pimunits.Unit("length", "fractional-inch", precision=16)
    assert inches.read("150 mm", entry=True) == 150.0
    assert inches.read('5\'6" + 3 1/2"', entry=True) == 1765.3  # exact until the one rounding
    assert inches.read('5\' 6 1/2"', entry=True) == inches.read('5\' 6 1/2"')
    with pytest.raises(ValueError, match="150 mm"):
        inches.read("150 mm")  # no text of the unit's own
    with pytest.raises(ValueError, match='at character 4, "im" is no unit word: did you mean "in"\\?'):
        inches.read("12 im", entry=True)
    metres = pimunits.Unit("length", unit="m")
    values = metres.read_many(["3 + 250mm", "-1m 10mm", "2\u00b0"], errors="nan", entry=True)
    assert list(values[:2]) == [3250.0, -1010.0] and math.isnan(values[2])
    with pytest.raises(ValueError, match="item 2: not a complete length entry"):
        metres.read_many(["1", "2 ft", "2 kg"], entry=True)


@pytest.mark.parametrize(
    "text, entry, expected",
    [
        ("5' 6 1/2\"", False, ("complete", 9, "", "", 1689.1)),
        ("5' 6 1/", False, ("incomplete", 7, "number-expected", "a number is expected here", None)),
        ("5' 6 1/0\"", False, ("invalid", 7, "zero-denominator", "the denominator of a fraction cannot be 0", None)),
        ("5\u2032 6\"", False, ("invalid", 1, "unexpected-character", '"\u2032" cannot stand here', None)),
        ("\ufeff12 im", True, ("invalid", 4, "unknown-word", '"im" is no unit word: did you mean "in"?', None)),
        ("\U0001d7d9 mm", True, ("invalid", 0, "unexpected-character", '"\U0001d7d9" cannot stand here', None)),
        ("150 mm + 1'", True, ("complete", 11, "", "", 454.8)),
        ("5'6\" +", True, ("incomplete", 6, "number-expected", None, None)),
        ("10 / 0", True, ("incomplete", None, "division-by-zero", "a division by zero", None)),  # may become 10 / 0.5
    ],
)
def test_the_state_of_a_text_as_typed(text, entry, expected):
    unit = pimunits.Unit("length", "fractional-inch", precision=16)
    answer = unit.state(text, entry=entry)
    assert isinstance(answer, pimunits.State)
    for got, wanted in zip(answer, expected):
        if wanted is not None:
            assert got == wanted, answer
    if answer.state != "complete":
        assert math.isnan(answer.value)
        with pytest.raises(ValueError):
            unit.read(text, entry=entry)
    else:
        assert unit.read(text, entry=entry) == answer.value


@pytest.mark.parametrize(
    "arguments, text, value",
    [
        # Exact until one rounding at the end: a sum that cancels is 0.
        (("length",), "1m - 999.99mm", 0.01),
        (("length",), "0.3 - 0.1 - 0.2", 0.0),
        (("length", "fractional-inch"), "5'6\" + 3 1/2\"", 1765.3),
        # Angle fields reduce an entry by whole turns, as they reduce a number,
        # keeping its sign; the unit's own sexagesimal text and gon are not reduced.
        (("angle",), "400", 40.0),
        (("angle",), "300 + 100", 40.0),
        (("angle",), "-300 - 100", -40.0),
        (("angle",), "400\u00b0", 400.0),
        (("angle", "dms"), "300 + 100", 40.0),
        (("angle", "radian"), "360 deg + 40 deg", 40.0),
        (("angle", "gon"), "300 + 100", 360.0),
    ],
)
def test_entries_round_once_and_angles_drop_whole_turns(arguments, text, value):
    unit = pimunits.Unit(*arguments)
    assert unit.read(text, entry=True) == value
    assert unit.state(text, entry=True) == ("complete", len(text), "", "", value)


def _nested(depth):
    return "(" * depth + "1" + ")" * depth


# Far longer and deeper than anyone types: more than 256 open parentheses are
# refused at the 257th; signs and terms may come in any number.
@pytest.mark.parametrize(
    "make_text, value",
    [
        pytest.param(lambda: "(" * 1_000_000, None, id="a million ("),
        pytest.param(lambda: _nested(200_000), None, id="200000 nested groups"),
        pytest.param(lambda: "2 * " + _nested(257), None, id="257 nested groups after a term"),
        pytest.param(lambda: _nested(256), 1.0, id="256 nested groups"),
        pytest.param(lambda: " + ".join(["(1)"] * 300), 300.0, id="300 groups side by side"),
        pytest.param(lambda: "- " * 100_000 + "5", 5.0, id="100000 signs"),
        pytest.param(lambda: "- " * 99_999 + "5", -5.0, id="99999 signs"),
        pytest.param(lambda: "1 + " * 99_999 + "1 mm", 100_000.0, id="100000 terms"),
    ],
)
def test_entries_of_any_depth_and_length(make_text, value):
    text = make_text()
    unit = pimunits.Unit("length")
    answer = unit.state(text, entry=True)
    if value is not None:
        assert answer == ("complete", len(text), "", "", value)
        assert unit.read(text, entry=True) == value
        assert unit.read_many([text], entry=True).tolist() == [value]
        return
    position = text.index("(") + 256
    assert answer[:4] == ("invalid", position, "nesting-too-deep", "the parentheses are nested too deeply")
    assert math.isnan(answer.value)
    with pytest.raises(pimunits.TextError) as raised:
        unit.read(text, entry=True)
    assert (raised.value.reason, raised.value.position) == ("nesting-too-deep", position)
    assert math.isnan(unit.read_many([text], errors="nan", entry=True)[0])


def test_the_documented_examples_hold():
    assert doctest.testmod(pimunits).failed == 0


@pytest.mark.parametrize(
    "text, entry, reason, position",
    [
        ("5' 6 1/0\"", False, "zero-denominator", 7),
        ("12 im", True, "unknown-word", 3),
        ("\U0001d7d9 5'", False, "number-expected", 0),
        ("5'\U0001d7d9", False, "unexpected-character", 2),
        ("  ", False, "empty-text", 0),
    ],
)
def test_refusals_carry_their_reason_and_position(text, entry, reason, position):
    unit = pimunits.Unit("length", "fractional-inch", precision=16)
    with pytest.raises(pimunits.TextError) as raised:
        unit.read(text, entry=entry)
    assert isinstance(raised.value, ValueError)
    assert (raised.value.reason, raised.value.position) == (reason, position)
    if reason != "empty-text":  # a blank item is a missing value in a batch
        with pytest.raises(pimunits.TextError) as raised:
            unit.read_many(["1'", text], entry=entry)
        assert str(raised.value).startswith("item 1: ")
        assert (raised.value.reason, raised.value.position) == (reason, position)


def test_the_version_is_the_project_version():
    version = (pathlib.Path(__file__).resolve().parents[2] / "VERSION").read_text(encoding="utf-8").strip()
    assert pimunits.__version__ == version


def test_batches_take_numbers_as_their_shortest_text_and_refuse_one_text():
    metres = pimunits.Unit("length", "metric", unit="m")
    values = metres.read_many(["1.5", 1.5, 2, np.float64(0.1), np.int64(3), float("nan"), ""])
    assert values[:5].tolist() == [1500.0, 1500.0, 2000.0, 100.0, 3000.0]
    assert np.isnan(values[5:]).all()
    with pytest.raises(TypeError, match="one text"):
        metres.read_many("1.5")
    with pytest.raises(TypeError, match="item 0 is no str but bool"):
        metres.read_many([True])


def test_the_installed_stub_describes_what_the_module_has():
    package = pathlib.Path(pimunits.__file__).parent
    assert (package / "py.typed").exists()
    stub = ast.parse((package / "_pimunits.pyi").read_text(encoding="utf-8"))
    unit_stub = next(node for node in stub.body if isinstance(node, ast.ClassDef) and node.name == "Unit")
    described = {node.name for node in unit_stub.body if isinstance(node, ast.FunctionDef)}
    public = {name for name in dir(pimunits.Unit) if not name.startswith("_")}
    assert public == described - {"__init__", "__reduce__"}
    for node in unit_stub.body:
        if isinstance(node, ast.FunctionDef) and not node.decorator_list and node.name in public:
            keywords = [argument.arg for argument in node.args.kwonlyargs]
            doc = getattr(pimunits.Unit, node.name).__doc__
            assert all(f"{keyword}: " in doc for keyword in keywords), (node.name, keywords, doc)
