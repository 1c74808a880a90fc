"""Texts users type and read for lengths, areas, volumes, angles, weights, forces,
moments and stresses, turned into stored values (millimetres, degrees, grams, kN,
kNm, N/mm2) and back, with the names and settings of the command-line tool.

>>> import pimunits
>>> u = pimunits.Unit("length", "fractional-inch", precision=16)
>>> u.show(1689.1)
'5\\'-6 1/2"'
>>> u.read('5\\' 6 1/2"')
1689.1
"""

from typing import NamedTuple


class State(NamedTuple):
    """What a text is worth as typed so far (Unit.state).

    state: "complete", "incomplete" (some continuation makes it valid) or
    "invalid"; position: the index of the first character that cannot belong
    to a valid text (the length when complete); reason: a stable code such as
    "zero-denominator" ("" when complete); message: its English text, naming
    the character found; value: the stored value when complete, else NaN.

    >>> u = Unit("length", "fractional-inch", precision=16)
    >>> u.state('5\\' 6 1/0"')
    State(state='invalid', position=7, reason='zero-denominator', message='the denominator of a fraction cannot be 0', value=nan)
    >>> u.state("150 mm + 1'", entry=True).value
    454.8
    """

    state: str
    position: int
    reason: str
    message: str
    value: float


class TextError(ValueError):
    """A text the unit refuses (Unit.read, Unit.read_many).

    reason: the stable code of Unit.state ("zero-denominator", "unknown-word",
    "empty-text", ...); position: the index of the first character that cannot
    belong to a valid text.

    >>> u = Unit("length", "fractional-inch", precision=16)
    >>> try:
    ...     u.read("12 im", entry=True)
    ... except TextError as error:
    ...     print(error.reason, error.position)
    unknown-word 3
    """

    def __init__(self, message, reason="", position=0):
        super().__init__(message)
        self.reason = reason
        self.position = position


# State and TextError first: the module makes them.
from ._pimunits import Unit, __version__, quantities  # noqa: E402

__all__ = ["State", "TextError", "Unit", "__version__", "quantities"]
