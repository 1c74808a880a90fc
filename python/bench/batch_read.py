"""The cost per item of the batch calls, to set beside the C++ suite's rows
BM_checkMetricDecimal + BM_readMetricDecimal and BM_checkFractionalInch +
BM_readFractionalInch (`cmake --workflow --preset bench`): a batch read does
what a host does for each text, the check and then the reading.

    PYTHONPATH=build/test/python python3 python/bench/batch_read.py [COUNT]

A measurement to read, not a gate: it prints the best of five runs."""

import random
import sys
import time

import numpy as np

import pimunits

COUNT = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
SEED = 20261213


def best_of(runs, call):
    best = float("inf")
    for _ in range(runs):
        started = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - started)
    return best


def report(name, seconds):
    print(f"{name:<44} {seconds * 1e3:9.1f} ms  {seconds / COUNT * 1e9:7.1f} ns/item")


def main():
    rng = random.Random(SEED)
    metric = pimunits.Unit("length", decimals=2)
    inch = pimunits.Unit("length", "fractional-inch", precision=16)
    values = np.array([rng.uniform(0.0, 1e5) for _ in range(COUNT)])
    numbers = [f"{value:.2f}" for value in values]  # plain numbers: "73821.44"
    feet_inch = inch.show_many(values)  # "242'-2 3/16\""

    print(f"{COUNT} items, Python {sys.version.split()[0]}")
    report("read_many: plain numbers (metric)", best_of(5, lambda: metric.read_many(numbers)))
    report("read_many: feet-inch texts (fractional-inch)", best_of(5, lambda: inch.read_many(feet_inch)))
    report("show_many: metric", best_of(5, lambda: metric.show_many(values)))
    report("show_many: fractional-inch", best_of(5, lambda: inch.show_many(values)))


if __name__ == "__main__":
    main()
