from typing import Any, Dict, Iterable, List, Optional, Sequence, Union

import numpy as np
import numpy.typing as npt

from . import State

__version__: str

Values = Union[Sequence[float], npt.NDArray[np.float64]]

class Unit:
    def __init__(
        self,
        quantity: Union[str, int],
        representation: Union[str, int, None] = None,
        *,
        precision: Optional[int] = None,
        decimals: Optional[int] = None,
        factor: Optional[float] = None,
        symbol: Optional[str] = None,
        unit: Optional[str] = None,
        regional: Optional[bool] = None,
        feet: bool = False,
    ) -> None: ...
    def show(
        self,
        value: float,
        *,
        strip_zeros: bool = False,
        strip_leading_zero: bool = False,
        hide_zero_feet: bool = False,
        hide_zero_inches: bool = False,
        separator: Optional[str] = None,
    ) -> str: ...
    def show_with_units(self, value: float, *, strip_zeros: bool = False) -> str: ...
    def show_markup(
        self,
        value: float,
        *,
        strip_zeros: bool = False,
        fraction: str = "slanted",
        fraction_line: str = "centered",
        markup_value: float = 0.0,
        markup_flag: bool = False,
        inch_mark: bool = False,
        feet_inch_hyphen: bool = False,
        strip_leading_zero: bool = False,
        hide_zero_feet: bool = False,
        hide_zero_inches: bool = False,
        separator: Optional[str] = None,
    ) -> str: ...
    def check(self, text: str) -> bool: ...
    def state(self, text: str, *, entry: bool = False) -> State: ...
    def read(self, text: str, *, entry: bool = False) -> float: ...
    def show_many(
        self,
        values: Values,
        *,
        strip_zeros: bool = False,
        strip_leading_zero: bool = False,
        hide_zero_feet: bool = False,
        hide_zero_inches: bool = False,
        separator: Optional[str] = None,
    ) -> List[str]: ...
    def read_many(
        self, texts: Iterable[Union[str, float, int]], *, errors: str = "raise", entry: bool = False
    ) -> npt.NDArray[np.float64]: ...
    @property
    def label(self) -> str: ...
    @property
    def quantity(self) -> str: ...
    @property
    def unit_class(self) -> str: ...
    @property
    def precision(self) -> int: ...
    @property
    def factor(self) -> float: ...
    @property
    def symbol(self) -> str: ...
    def __reduce__(self) -> Any: ...

def quantities() -> List[Dict[str, Any]]: ...
