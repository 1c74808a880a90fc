"""The module gives the texts and values of the command-line tool for the same
settings: generated values shown by both, the shown texts read by both, and
altered texts checked by both. PIMUNITS_TOOL names the tool's program."""

import os
import random
import subprocess

import numpy as np
import pytest

import pimunits

TOOL = os.environ.get("PIMUNITS_TOOL")
pytestmark = pytest.mark.tool

SEED = 20261213

# (selection, settings of Unit, display flags of show, environment)
CONFIGURATIONS = [
    ("length", {"decimals": 2}, {}, {}),
    ("length", {"unit": "m", "decimals": 3, "symbol": "metre"}, {"strip_zeros": True}, {}),
    ("length:metric-fraction", {"precision": 8}, {}, {}),
    ("length:decimal-inch", {"decimals": 3}, {}, {}),
    ("length:decimal-inch", {"decimals": 1, "feet": True}, {"hide_zero_feet": True}, {}),
    ("length:fractional-inch", {"precision": 16}, {}, {}),
    ("length:fractional-inch", {"precision": 64}, {"hide_zero_inches": True, "separator": " "}, {}),
    ("length:metric-in-imperial", {"decimals": 1}, {}, {}),
    ("area", {"unit": "m2", "decimals": 4}, {}, {}),
    ("area:fractional-inch", {"precision": 4}, {}, {}),
    ("volume", {"unit": "l", "decimals": 2}, {}, {}),
    ("fourth:decimal-inch", {"decimals": 2}, {}, {}),
    ("angle", {"decimals": 4}, {}, {}),
    ("angle:gon", {"decimals": 3}, {}, {}),
    ("angle:radian", {"decimals": 5}, {}, {}),
    ("angle:dms", {"precision": 60}, {}, {}),
    ("angle:dms", {"decimals": 1}, {}, {}),
    ("weight", {"unit": "kg", "decimals": 3}, {}, {}),
    ("weight:lb-oz", {"decimals": 2}, {}, {}),
    ("force", {"unit": "N", "decimals": 1}, {}, {}),
    ("moment", {"unit": "kNm", "decimals": 2}, {}, {}),
    ("stress", {"unit": "MPa", "decimals": 0}, {}, {}),
    ("plain", {"factor": 0.5, "decimals": 2}, {}, {}),
    ("length", {"unit": "m", "regional": True, "decimals": 2}, {}, {"LC_ALL": "de_DE.UTF-8"}),
]

# Values every configuration meets: zeros, halves of steps, carries, the double's ends.
FIXED_VALUES = [0.0, -0.0, 0.5, -0.5, 25.4, 304.8, 1689.1, 359.99999, 1e15, -1e15, 5e-324,
                float("inf"), float("-inf"), float("nan")]


def generated_values(rng, count):
    return [rng.choice((-1, 1)) * 10.0 ** rng.uniform(-3, 7) for _ in range(count)]


def tool_arguments(settings, flags):
    arguments = []
    for name, value in {**settings, **flags}.items():
        option = "--" + name.replace("_", "-")
        if name == "regional":
            arguments += [option, "on" if value else "off"]
        elif value is True:
            arguments.append(option)
        else:
            arguments += [option, str(value)]
    return arguments


def run_tool(command, selection, arguments, items, environment):
    completed = subprocess.run([TOOL, command, selection, *arguments, "--", *items], capture_output=True,
                               text=True, encoding="utf-8", env={**os.environ, **environment}, check=False)
    assert completed.returncode in (0, 1), completed.stderr
    lines = completed.stdout.split("\n")
    assert lines[-1] == "" and len(lines) == len(items) + 1, completed.stdout
    return lines[:-1]


def altered(rng, text):
    at = rng.randrange(len(text) + 1)
    return text[:at] + rng.choice("'\"/-° .,x0") + text[at:]


@pytest.mark.parametrize("selection,settings,flags,environment", CONFIGURATIONS,
                         ids=[f"{c[0]}-{i}" for i, c in enumerate(CONFIGURATIONS)])
def test_the_module_agrees_with_the_tool(selection, settings, flags, environment, monkeypatch):
    for name, value in environment.items():
        monkeypatch.setenv(name, value)
    rng = random.Random(f"{SEED}-{selection}-{sorted(settings.items())}")
    unit = pimunits.Unit(selection, **settings)
    values = FIXED_VALUES + generated_values(rng, 16)
    arguments = tool_arguments(settings, {})

    shown = unit.show_many(np.array(values), **flags)
    assert shown == run_tool("show", selection, tool_arguments(settings, flags), [repr(v) for v in values],
                             environment)

    if set(flags) <= {"strip_zeros"}:
        strip = flags.get("strip_zeros", False)
        with_units = [unit.show_with_units(v, strip_zeros=strip) for v in values]
        assert with_units == run_tool("show", selection, tool_arguments(settings, flags) + ["--with-units"],
                                      [repr(v) for v in values], environment)

    read = unit.read_many(shown, errors="nan")
    expected = [float(line) if line else float("nan")
                for line in run_tool("read", selection, arguments + ["--exact"], shown, environment)]
    np.testing.assert_array_equal(read, np.array(expected))

    texts = [altered(rng, text) for text in shown]
    checked = run_tool("check", selection, arguments, texts, environment)
    assert [unit.check(text) for text in texts] == [line == "valid" for line in checked]

    # Entries: sums of the shown texts, and altered ones, refused alike.
    entries = [f"{a} + {b}" for a, b in zip(shown, reversed(shown))] + texts
    read = unit.read_many(entries, errors="nan", entry=True)
    expected = [float(line) if line else float("nan")
                for line in run_tool("read", selection, arguments + ["--exact", "--entry"], entries, environment)]
    np.testing.assert_array_equal(read, np.array(expected))
