"""Units travel to worker processes: a column of a CSV file converted by a
process pool and by Dask's processes scheduler gives exactly the values one
read_many gives in this process."""

import concurrent.futures
import functools

import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest

import pimunits

ROWS = 200_000
SEED = 20261213


@pytest.fixture(scope="module")
def column(tmp_path_factory):
    """The unit, a CSV file of ROWS feet-inch texts (typed forms, refused texts
    and empty fields among them) and the values one read_many gives for them."""
    unit = pimunits.Unit("length", "fractional-inch", precision=16)
    rng = np.random.default_rng(SEED)
    texts = unit.show_many(rng.uniform(-1e5, 1e5, ROWS))
    texts[1::997] = ["5' 6 1/2\""] * len(texts[1::997])
    texts[2::1009] = ["6-1/0\""] * len(texts[2::1009])
    texts[3::1013] = [""] * len(texts[3::1013])  # an empty field: pandas reads it as NaN, no str
    path = tmp_path_factory.mktemp("column") / "lengths.csv"
    pd.DataFrame({"row": np.arange(ROWS), "length": texts}).to_csv(path, index=False)
    expected = unit.read_many(pd.read_csv(path)["length"], errors="nan")
    assert 0 < np.isnan(expected).sum() < ROWS // 100
    return unit, path, expected


def test_a_process_pool_converts_the_column_as_one_process(column):
    unit, path, expected = column
    texts = pd.read_csv(path)["length"].tolist()
    chunks = [texts[first:first + 25_000] for first in range(0, ROWS, 25_000)]
    with concurrent.futures.ProcessPoolExecutor(max_workers=2) as pool:
        # Each task takes the unit with it: the bound method pickles its unit.
        converted = list(pool.map(functools.partial(unit.read_many, errors="nan"), chunks))
    assert np.concatenate(converted).tobytes() == expected.tobytes()


def test_dask_converts_the_column_as_one_process(column):
    unit, path, expected = column
    frame = dd.read_csv(path, blocksize=1_000_000, dtype={"length": "object"})
    assert frame.npartitions >= 2
    frame = frame.map_partitions(lambda part: part.assign(length_mm=unit.read_many(part["length"], errors="nan")))
    converted = frame.compute(scheduler="processes", num_workers=2)
    assert converted["row"].tolist() == list(range(ROWS))
    assert converted["length_mm"].to_numpy().tobytes() == expected.tobytes()
