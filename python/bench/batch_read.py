"""The cost per item of the batch calls, to set beside the C++ suite's rows
BM_checkMetricDecimal + BM_readMetricDecimal and BM_checkFractionalInch +
BM_readFractionalInch (`cmake --workflow --preset bench`): a batch read does
what a host does for each text, the check and then the reading.

    PYTHONPATH=build/test/python python3 python/bench/batch_read.py [COUNT]

A measurement to read, not a gate: it prints the best of five runs, in the
process's CPU time (Google Benchmark's CPU column) and in wall time."""

import random
import sys
import time

import numpy as np

import pimunits

COUNT = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
SEED = 20261213


def report(name, call, runs=5):
    cpu = wall = float("inf")
    for _ in range(runs):
        cpu_start, wall_start = time.process_time(), time.perf_counter()
        call()
        cpu = min(cpu, time.process_time() - cpu_start)
        wall = min(wall, time.perf_counter() - wall_start)
    print(f"{name:<46} CPU {cpu / COUNT * 1e9:7.1f} ns/item   wall {wall / COUNT * 1e9:7.1f} ns/item")


def main():
    rng = random.Random(SEED)
    metric = pimunits.Unit("length", decimals=2)
    inch = pimunits.Unit("length", "fractional-inch", precision=16)
    values = np.array([rng.uniform(0.0, 1e5) for _ in range(COUNT)])
    numbers = [f"{value:.2f}" for value in values]  # plain numbers: "73821.44"
    feet_inch = inch.show_many(values)  # "242'-2 3/16\""

    print(f"{COUNT} items, Python {sys.version.split()[0]}")
    report("read_many: plain numbers (metric)", lambda: metric.read_many(numbers))
    report("read_many: feet-inch texts (fractional-inch)", lambda: inch.read_many(feet_inch))
    report("show_many: metric", lambda: metric.show_many(values))
    report("show_many: fractional-inch", lambda: inch.show_many(values))
    # What Python itself takes to make as many str objects: the floor of a batch display.
    report("Python's own f\"{value:.2f}\" for each value", lambda: [f"{value:.2f}" for value in values])


if __name__ == "__main__":
    main()
