"""The cost per item of the batch calls beside the loops a C++ host writes over
the same items, run in the same process (`_host_loop`): the display of each
value with the texts kept in a vector, as show_many keeps its str objects, or
for each text the check and then the reading into an array. The ratio is what
the batch call adds: taking the items in and handing the str objects or the
array out. For a display, the loop that drops each text as it is made (the
bare call, as the C++ suite's rows time it: `cmake --workflow --preset bench`)
is printed too.

    PYTHONPATH=build/test/python python3 python/bench/batch_read.py [COUNT]

A measurement to read, not a gate: it prints the best of five runs of each, in
the process's CPU time (Google Benchmark's CPU column), and the page faults
per item of that run. A result in fresh memory takes them, and where they are
dear (some virtual machines) they can outweigh the conversion: Python's own
allocator gives its memory back to the system when a result is dropped and
takes it again for the next, where the C library's malloc keeps it.
PYTHONMALLOC=malloc gives the str objects malloc's memory, and the figures
without those faults."""

import random
import sys
import time

import numpy as np

import pimunits
from pimunits._pimunits import _host_loop

try:
    import resource
except ImportError:  # no page fault count
    resource = None

COUNT = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
SEED = 20261213
RUNS = 5


def page_faults():
    if resource is None:
        return -1
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_minflt + usage.ru_majflt


def python_run(call):
    faults = page_faults()
    start = time.process_time()
    call()  # the result is dropped inside the clock, as the C++ loop's vector is
    cpu = time.process_time() - start
    return cpu, page_faults() - faults


def host_run(unit, call, items):
    cpu, _, faults = _host_loop(unit, call, items)
    return cpu, faults


def figure(label, runs):
    """The fastest of the runs, (CPU seconds, page faults) each: its ns/item and faults per item."""
    cpu, faults = min(runs)
    cpu = cpu / COUNT * 1e9
    return f"{label} {cpu:6.1f} ns ({faults / COUNT:.4f} faults)", cpu


def report(name, unit, call, items):
    python, python_ns = figure("Python", [python_run(lambda: getattr(unit, call)(items)) for _ in range(RUNS)])
    host, host_ns = figure("C++ loop", [host_run(unit, call, items) for _ in range(RUNS)])
    line = f"{name:<28} {python}   {host}   ratio {python_ns / host_ns:4.2f}"
    if call == "show_many":
        bare, bare_ns = figure("bare call", [host_run(unit, "show", items) for _ in range(RUNS)])
        line += f"   ({bare}, ratio {python_ns / bare_ns:4.2f})"
    print(line)


def main():
    rng = random.Random(SEED)
    metric = pimunits.Unit("length", decimals=2)
    inch = pimunits.Unit("length", "fractional-inch", precision=16)
    values = np.array([rng.uniform(0.0, 1e5) for _ in range(COUNT)])
    numbers = [f"{value:.2f}" for value in values]  # plain numbers: "73821.44"
    feet_inch = inch.show_many(values)  # "242'-2 3/16\""

    print(f"{COUNT} items, Python {sys.version.split()[0]}, CPU time per item, best of {RUNS}")
    report("read_many: metric", metric, "read_many", numbers)
    report("read_many: fractional-inch", inch, "read_many", feet_inch)
    report("show_many: metric", metric, "show_many", values)
    report("show_many: fractional-inch", inch, "show_many", values)
    # What Python itself takes to make as many str objects: the floor of a batch display.
    floor, _ = figure("Python", [python_run(lambda: [f"{value:.2f}" for value in values]) for _ in range(RUNS)])
    print(f"{'Python f-strings into a list':<28} {floor}")


if __name__ == "__main__":
    main()
