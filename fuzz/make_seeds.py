#!/usr/bin/env python3
"""Writes the seed corpus of every harness into fuzz/corpus/<harness>/.

The layouts are those the harnesses read (see the comment at the top of each
fuzz/<harness>.cpp and fuzz::makeUnit in fuzz/FuzzSupport.h); texts are
Latin-1 bytes, and 0xFF plus four bytes is one raw code unit. Run it after a
change of a layout, then commit the seeds.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

UNITS = [5, 20, 1009, 1010, 2000, 3005, 3020, 3101, 3102, 3201, 3202,
         3300, 3301, 5003, 5004, 5103, 5104, 7001, 7002, 7003, 8005, 8016]
REPRESENTATIONS = [1, 2, 3, 4, 5, 2005, 2006, 2007, 2008, 3001, 3002, 3003, 3004, 3005,
                   4001, 4002, 4003, 4004, 4005, 5001, 5002, 5003, 5004, 5005, 5006, 7001, 0, 6]
FACTORS = [1.0, 10.0, 1000.0, 25.4, 645.16, 1000000.0, 360.0, 400.0, 0.9, 6.283185307179586,
           0.001, -1.0, 1e-300, 1e300, 453.59237, 28.349523125, 90000.0, 90000.5, 3.0, 0.3, 1e-5, 7.0]
PRECISIONS = [1, 10, 100, 1000, 10000, 100000, 1000000, 0, -1, 2, 4, 8, 16, 32, 64, 60, 3600, 36000,
              3600000, 7200, 3, 5000, 10000, 10001, 2**31 - 1, -2**31, 1000000000, 431999]
LOCALES = ["C", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"]


def text(s):
    """Latin-1 bytes; characters beyond U+00FF (and U+00FF) as 0xFF + 4 bytes."""
    out = bytearray()
    for ch in s:
        code = ord(ch)
        if code < 0xFF:
            out.append(code)
        else:
            out += b"\xff" + struct.pack("<I", code)
    return bytes(out)


def unit(units, representation, factor=None, precision=None, steps=0, power=0, key=0, regional=0,
         locale="C"):
    """The bytes fuzz::makeUnit reads."""
    out = bytearray([UNITS.index(units), REPRESENTATIONS.index(representation)])
    out.append(0 if factor is None else FACTORS.index(factor) + 1)
    out.append(0 if precision is None else PRECISIONS.index(precision) + 1)
    out.append(steps)
    out.append(power)
    out.append({0: 0, 1: 1, "zero": 2}[key])
    out.append(regional)
    out.append(LOCALES.index(locale))
    return bytes(out)


def write(harness, name, data):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def text_entry():
    seeds = {
        "decimal": unit(5, 3) + text("12.5"),
        "decimal-fraction": unit(5, 3, factor=1000.0) + text(" 1 1/2 "),
        "decimal-digits": unit(5, 3) + text("9" * 400),
        "decimal-regional": unit(5, 3, regional=1, locale="de_DE.UTF-8") + text("1.234,5"),
        "area-suffix": unit(3005, 3, factor=645.16) + text("1.00 \u00b2"),
        "inch": unit(20, 2) + text("5'-6.50\""),
        "inch-feet-key": unit(20, 2, key=1) + text("5 6"),
        "fractal-inch": unit(20, 1) + text("5'-6 1/2\""),
        "fractal-inch-area": unit(3020, 3001) + text("5'-6\" \u00b2"),
        "fractal-decimal": unit(5, 4) + text("-12 3/4"),
        "degree": unit(2000, 2006, factor=360.0) + text("12\u00b030'45\""),
        "radian": unit(2000, 2005) + text("1.5r"),
        "gon": unit(2000, 2007, factor=400.0) + text("100g"),
        "grad-min-sec": unit(2000, 2008, precision=3600) + text("-12'30\u00b0"),
        "gram": unit(1009, 3, factor=1000.0) + text("1e3"),
        "lbs-ounces": unit(1010, 3) + text("5 lb 3 oz"),
        "kilo-newton": unit(3101, 3) + text(" +5 "),
        "kilo-newton-meter": unit(3201, 3) + text("12abc"),
        "stress": unit(3300, 3) + text("-.5"),
        "narrow-space": unit(5, 3, regional=1, locale="fr_FR.UTF-8") + text("1\u202f234,5"),
    }
    for name, data in seeds.items():
        write("FuzzTextEntry", name, data)


def unit_entry():
    seeds = {
        "millimetres-in-feet-inch": unit(20, 1) + text("150 mm"),
        "feet-inch-sum": unit(20, 1) + text("5'6\" + 3 1/2\""),
        "five-terms": unit(20, 1) + text("1 + 10mm + 1\" + 1.5in + 500mil"),
        "parentheses": unit(20, 1) + text("(1in + 500mil) * 2"),
        "side-by-side": unit(5, 3) + text("-1m 10mm"),
        "vulgar": unit(5, 3, factor=1000.0) + text("5\u2032 6\u00bd\u2033 - 2-1/4\" \u00f7 2"),
        "metres": unit(5, 3, factor=1000.0) + text("3 + 250mm"),
        "regional": unit(5, 3, regional=1, locale="de_DE.UTF-8") + text("1,5 m + 20 cm"),
        "area": unit(3005, 3003) + text("1 ft^2 + 2 m\u00b2"),
        "dms-sum": unit(2000, 2008) + text("130\u00b010'20.1\" + 5\u00b001'10.4\""),
        "angle-words": unit(2000, 2006, factor=360.0) + text("0.5 turn - 10 gon + 1 rad"),
        "weights": unit(1010, 3) + text("5 lb 3 oz 20 g"),
        "force": unit(3101, 3) + text("2 kip - 500 N"),
        "moment": unit(3201, 3) + text("1 kip\u00b7ft * 2"),
        "stress": unit(3300, 3) + text("1 ksi + 2 N/mm\u00b2"),
        "unknown-word": unit(5, 3) + text("12 im"),
        "unfinished": unit(1010, 3) + text("5 lb 3 o"),
    }
    for name, data in seeds.items():
        write("FuzzUnitEntry", name, data)


def display_tail(value_mode, value_bytes, separator="-", markup_flags=0, symbol=""):
    return (bytes([value_mode]) + value_bytes + text(separator) + struct.pack("<iid", 1, 0, 0.7) +
            bytes([markup_flags]) + text(symbol))


def thousandths(value):
    return struct.pack("<i", round(value * 1000))


def display():
    seeds = {
        "decimal": unit(5, 3) + display_tail(1, thousandths(12.345), symbol="mm"),
        "decimal-raw": unit(5, 3, precision=1000) + display_tail(0, struct.pack("<d", -0.0)),
        "decimal-regional": unit(5, 3, regional=1, locale="de_DE.UTF-8") + display_tail(1, thousandths(1234.5)),
        "area": unit(3005, 3, factor=645.16) + display_tail(1, thousandths(645.16)),
        "inch": unit(20, 2) + display_tail(1, thousandths(1676.4)),
        "inch-foot": unit(20, 2, precision=10000) + display_tail(1, thousandths(304.797)),
        "fractal-inch": unit(20, 1) + display_tail(3, struct.pack("<i", 66 * 4096 + 2048), markup_flags=0x0F),
        "fractal-inch-area": unit(3020, 3001, precision=64) + display_tail(1, thousandths(232257.6)),
        "fractal-decimal": unit(5, 4) + display_tail(2, struct.pack("<i", -12 * 65536 - 49152), " ", 3),
        "degree": unit(2000, 2006, factor=360.0) + display_tail(1, thousandths(370.0), symbol="\u00b0"),
        "gon": unit(2000, 2007, factor=400.0) + display_tail(1, thousandths(-90.0)),
        "radian": unit(2000, 2005, factor=6.283185307179586) + display_tail(1, thousandths(540.0)),
        "grad-min-sec": unit(2000, 2008, precision=3600) + display_tail(4, struct.pack("<i", 45045)),
        "grad-min-sec-minutes": unit(2000, 2008, precision=60) + display_tail(5, bytes([24])),
        "lbs-ounces": unit(1010, 3) + display_tail(1, thousandths(2358.7), symbol="kg"),
        "lbs-ounces-decimal": unit(1010, 3, factor=1000000.0) + display_tail(1, thousandths(2358.7), symbol="t"),
        "gram": unit(1009, 3, factor=1000.0) + display_tail(1, thousandths(2500.0), symbol="kg"),
        "kilo-newton": unit(3101, 3) + display_tail(5, bytes([5])),
        "nan": unit(5104, 5001) + display_tail(5, bytes([2])),
    }
    for name, data in seeds.items():
        write("FuzzDisplay", name, data)


def string_layer():
    def fmt(*pieces):
        return bytes([1]) + b"".join(pieces)

    seeds = {
        "number": bytes([0]) + text("  -12.5e3x"),
        "number-huge": bytes([0]) + text("1" + "0" * 320 + ".5"),
        "number-tiny": bytes([0]) + text("2.4703282292062328e-324"),
        "number-integer": bytes([0]) + text(" +2147483648"),
        "format": fmt(bytes([0, 5]) + text("5'-6 "), bytes([5, 14]) + struct.pack("<d", 6.5),
                      bytes([0, 1]) + text('"'), bytes([7]), bytes([1]) + struct.pack("<i", -42),
                      bytes([6, 3]) + text("%s%"), bytes([8, 3])),
        "format-fixed": fmt(bytes([3]) + struct.pack("<d", 1e300), bytes([4, 17]) + struct.pack("<d", 0.1)),
        "fraction": bytes([2]) + text("  7 3/8  "),
        "fraction-negative": bytes([2]) + text("-1-1/2"),
        "fraction-denominator": bytes([2]) + text("1/-2"),
        "regional-de": bytes([3, 1, 0]) + bytes([1]) + text(",") + bytes([1]) + text(".") + bytes([1, 2]) +
                       bytes([1 | 8, 4]) + bytes([1, 2, 3, 4]) + bytes([3, 4, 5, 6]),
        "regional-grouping": bytes([3, 1, 2]) + bytes([1]) + text(".") + bytes([1]) + text("\u202f") +
                             bytes([1, 0]) + bytes([5, 9]) + bytes([1, 2, 3, 4, 5, 6, 7, 8, 9]),
        "regional-text": bytes([3, 0, 0, 1]) + text(",") + bytes([0, 3, 3, 0, 4]) + text("12a3"),
        "editing": bytes([4, 5]) + text("5' 6\"") + bytes([1]) + text("'") + bytes([2]) + text("ft") +
                   bytes([1, 3]),
        "base": bytes([5]) + bytes([3]) + struct.pack("<d", 0.5) + bytes([1, 1, 2]) + struct.pack("<d", 0.25) +
                struct.pack("<ii", -2**31, -2**31) + struct.pack("<d", 0.625) +
                struct.pack("<ii", 4, 16) + bytes([1 | 8 | 32]) + text("1.234,500"),
        "base-sign": bytes([5]) + bytes([2]) + struct.pack("<d", -0.001) + bytes([0, 0, 0]) + struct.pack("<d", 0.0) +
                     struct.pack("<ii", 12, 18) + struct.pack("<d", -0.375) +
                     struct.pack("<ii", 8, 8) + bytes([0]) + text("-0.00"),
    }
    for name, data in seeds.items():
        write("FuzzStringLayer", name, data)


def factory():
    def new(slot, units, representation, op=0):
        return bytes([op | (slot << 3), UNITS.index(units), REPRESENTATIONS.index(representation)])

    seeds = {
        "every-class": b"".join([new(0, 5, 3), new(1, 20, 1), new(2, 20, 2), new(3, 5, 4), new(4, 2000, 2008),
                                 new(5, 2000, 2007), new(6, 1010, 0), new(7, 3300, 3)]) +
                       bytes([7 | (0 << 3), 1, 7 | (4 << 3), 5, 6 | (6 << 3)]),
        "refused": new(0, 5003, 3) + new(1, 5103, 5005) + new(2, 8005, 4004) + new(3, 5, 2006),
        "change-chain": new(0, 5, 3) + bytes([4 | (0 << 3), 0, 3]) + bytes([4 | (0 << 3), 4]) + text("\x02mm") +
                        new(0, 3020, 3003, op=1) + new(0, 5003, 1, op=1) + new(0, 1009, 3, op=5) +
                        bytes([3 | (0 << 3), 1, 2 | (1 << 3), 2 | (0 << 3)]),
        "settings": new(2, 2000, 2005) + bytes([4 | (2 << 3), 0, 0]) + bytes([4 | (2 << 3), 3, 0]) +
                    bytes([4 | (2 << 3), 2, 4 | (2 << 3), 6]) + struct.pack("<i", 2) + bytes([3 | (2 << 3), 5]),
    }
    for name, data in seeds.items():
        write("FuzzFactory", name, data)


if __name__ == "__main__":
    text_entry()
    unit_entry()
    display()
    string_layer()
    factory()
