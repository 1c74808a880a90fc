"""One table of unit settings (tests/data/unit-settings.json) through the module
and, where PIMUNITS_TOOL names it, the command-line tool as a process: the same
texts, values and refusals, in the same words. The JavaScript package runs the
same table (wasm/tests/settings.test.mjs)."""

import json
import os
import pathlib
import subprocess
import warnings

import pytest

import pimunits

TABLE = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "unit-settings.json"
CASES = json.loads(TABLE.read_text(encoding="utf-8"))["cases"]
TOOL = os.environ.get("PIMUNITS_TOOL")


def case_id(case):
    return (f"{case['unit']}-{json.dumps(case['settings'], ensure_ascii=False)}-{case.get('display', '')}"
            f"-{case.get('read', '')}")


def warned(messages, case):
    """The warnings given, each cut to the start the table expects of it."""
    start = case.get("warning", "")
    return [message[:len(start)] if start and message.startswith(start) else message for message in messages]


def python_verdict(case):
    """("text", shown), ("value", read), ("refused", message) or ("usage", None); then the warnings."""
    with warnings.catch_warnings(record=True) as given:
        warnings.simplefilter("always")
        verdict = python_answer(case)
    return verdict, warned([str(warning.message) for warning in given], case)


def python_answer(case):
    quantity, _, representation = case["unit"].partition(":")
    try:
        unit = pimunits.Unit(quantity, representation or None, **case["settings"])
        if "read" in case:
            return "value", unit.read(case["read"], entry=case.get("entry", False))
        display = case.get("display", {})
        if case.get("with_units"):
            return "text", unit.show_with_units(case["show"], **display)
        return "text", unit.show(case["show"], **display)
    except TypeError:
        return "usage", None
    except ValueError as error:
        return "refused", str(error)


def tool_verdict(case):
    command = "read" if "read" in case else "show"
    arguments = [TOOL, command, case["unit"]]
    for name, value in {**case["settings"], **case.get("display", {})}.items():
        option = "--" + name.replace("_", "-")
        if value is True:
            arguments.append(option)
        else:
            arguments += [option, str(value)]
    if case.get("with_units"):
        arguments.append("--with-units")
    if case.get("entry"):
        arguments.append("--entry")
    arguments += ["--", str(case["read"] if "read" in case else case.get("show", 0))]
    run = subprocess.run(arguments, capture_output=True, encoding="utf-8", check=False)
    lines = run.stderr.splitlines()
    given = warned([line.removeprefix("pimunits: warning: ") for line in lines if line.startswith("pimunits: warning: ")],
                   case)
    refusals = [line for line in lines if not line.startswith("pimunits: warning: ")]
    if run.returncode == 2:
        message = refusals[0].removeprefix("pimunits: ")
        usage = message.startswith("--") or message.startswith("unknown option")
        return (("usage", None) if usage else ("refused", message)), given
    if run.returncode == 1 and command == "read":
        # A text refused: the tool names the argument before the message.
        return ("refused", refusals[0].removeprefix("pimunits: argument 1: ")), given
    assert run.returncode == 0 and len(given) == len(lines), (arguments, run.stderr)
    output = run.stdout.rstrip("\n")
    return (("value", float(output)) if command == "read" else ("text", output)), given


def expected(case):
    warnings_expected = [case["warning"]] if "warning" in case else []
    if "refused" in case:
        return ("refused", case["refused"]), warnings_expected
    if "usage" in case:
        return ("usage", None), warnings_expected
    if "read" in case:
        return ("value", case["value"]), warnings_expected
    return ("text", case["text"]), warnings_expected


@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_module_gives_the_table_verdict(case):
    assert python_verdict(case) == expected(case)


@pytest.mark.tool
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_tool_gives_the_table_verdict(case):
    assert tool_verdict(case) == expected(case)
