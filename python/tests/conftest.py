"""The tests that run the command-line tool beside the module (marked "tool") need
PIMUNITS_TOOL to name its program; without it they fail. A run of the module
alone deselects them: pytest -m "not tool"."""
import os

import pytest


def pytest_configure(config):
    config.addinivalue_line("markers", "tool: compares the module with the pimunits program that PIMUNITS_TOOL names")


@pytest.fixture(autouse=True)
def _tool_is_named(request):
    if request.node.get_closest_marker("tool") is not None and not os.environ.get("PIMUNITS_TOOL"):
        pytest.fail('PIMUNITS_TOOL does not name the pimunits program (a run of the module alone: -m "not tool")')
