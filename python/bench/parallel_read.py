"""The wall time of one column converted past one core: a CSV file of ROWS
feet-inch texts to a column of millimetres, in this process, with two threads,
with a process pool of two and with Dask's processes scheduler, each against
the one process.

    PYTHONPATH=build/test/python python3 python/bench/parallel_read.py [ROWS] [RUNS]

Every way reads the file and converts its column; the pools start afresh for
each run (as a script does) and, in the rows marked "started", are started
before the clock. Prints the median of RUNS runs (default 5) and the speed-up
over the one process. A measurement to read, not a gate."""

import concurrent.futures
import copy
import functools
import os
import statistics
import sys
import tempfile
import threading
import time

import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd

import pimunits

ROWS = int(sys.argv[1]) if len(sys.argv) > 1 else 200_000
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
WORKERS = 2
SEED = 20261213


def one_process(unit, path):
    return unit.read_many(pd.read_csv(path)["length"], errors="nan")


def two_threads(unit, path):
    texts = pd.read_csv(path)["length"].tolist()
    halves = [texts[: len(texts) // 2], texts[len(texts) // 2:]]
    results = [None, None]

    def convert(index):
        # A unit of its own: threads sharing one unit take turns.
        results[index] = copy.copy(unit).read_many(halves[index], errors="nan")

    threads = [threading.Thread(target=convert, args=(i,)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return np.concatenate(results)


def pool_map(pool, unit, path):
    texts = pd.read_csv(path)["length"].tolist()
    size = -(-len(texts) // WORKERS)
    chunks = [texts[first:first + size] for first in range(0, len(texts), size)]
    return np.concatenate(list(pool.map(functools.partial(unit.read_many, errors="nan"), chunks)))


def process_pool(unit, path):
    with concurrent.futures.ProcessPoolExecutor(max_workers=WORKERS) as pool:
        return pool_map(pool, unit, path)


def with_dask(unit, path, **compute):
    frame = dd.read_csv(path, blocksize=-(-os.path.getsize(path) // WORKERS), dtype={"length": "object"})
    frame = frame.map_partitions(lambda part: part.assign(length_mm=unit.read_many(part["length"], errors="nan")))
    return frame.compute(**compute)["length_mm"].to_numpy()


def median_wall(call, expected):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        result = call()
        times.append(time.perf_counter() - start)
        assert result.tobytes() == expected.tobytes()
    return statistics.median(times)


def main():
    unit = pimunits.Unit("length", "fractional-inch", precision=16)
    rng = np.random.default_rng(SEED)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "lengths.csv")
        pd.DataFrame({"length": unit.show_many(rng.uniform(-1e5, 1e5, ROWS))}).to_csv(path, index=False)
        expected = one_process(unit, path)
        print(f"{ROWS} rows of {unit!r}, {os.cpu_count()} cores, median of {RUNS} runs (wall)")
        with concurrent.futures.ProcessPoolExecutor(max_workers=WORKERS) as started:
            pool_map(started, unit, path)  # the workers import the module before the clock
            ways = [
                ("one process", lambda: one_process(unit, path)),
                ("two threads, a unit each", lambda: two_threads(unit, path)),
                ("ProcessPoolExecutor(2)", lambda: process_pool(unit, path)),
                ("ProcessPoolExecutor(2), started", lambda: pool_map(started, unit, path)),
                ("Dask, processes scheduler (2)", lambda: with_dask(unit, path, scheduler="processes",
                                                                   num_workers=WORKERS)),
                ("Dask, processes, started pool", lambda: with_dask(unit, path, scheduler="processes",
                                                                   pool=started)),
            ]
            single = None
            for name, call in ways:
                wall = median_wall(call, expected)
                single = single or wall
                print(f"{name:<34} {wall * 1e3:8.1f} ms   speed-up {single / wall:5.2f}")


if __name__ == "__main__":
    with dask.config.set({"multiprocessing.context": "spawn"}):
        main()
