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

from ._pimunits import Unit, quantities

__all__ = ["Unit", "quantities"]
