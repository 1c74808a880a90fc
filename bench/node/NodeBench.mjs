// The cost of one show and one read of the WebAssembly package under Node, set
// beside the same cases of the native suite (bench/*Bench.cpp). The wasm stage
// of .ci/run runs it after the package is built, with the native rows measured
// just before; no timing gate.
//   node bench/node/NodeBench.mjs [build/wasm/package] [native rows as benchmark JSON]
// The native JSON comes from
//   pimunitstransform_bench --benchmark_filter=<the rows below> --benchmark_format=json
// Without it only the Node column is printed.
import {createRequire} from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const packageDir = path.resolve(process.argv[2] || 'build/wasm/package');
const nativeJson = process.argv[3];
const pimunits = await require(packageDir).load();

// The package's Unit calls, as a page makes them. read checks the text too, as
// the API promises, so its native counterpart is the check row plus the read
// row of the same case.
const cases = [
  // [native row, quantity, representation, options, 'show' value | 'read' text, expected]
  ['BM_displayMetricDecimal', 'length', 'metric', {precision: 100}, 'show', 12.345, '12.35'],
  ['BM_displayDecimalInch', 'length', 'decimal-inch', {precision: 100}, 'show', 1689.1, '5\'-6.50"'],
  ['BM_displayFractionalInch', 'length', 'fractional-inch', {precision: 16}, 'show', 1689.1, '5\'-6 1/2"'],
  ['BM_displayDegreeMinuteSecond', 'angle', 'dms', {precision: 3600}, 'show', 12.5125, '12°30\'45"'],
  // read: the native check row plus the read row.
  ['BM_readMetricDecimal', 'length', 'metric', {precision: 100}, 'read', '1.5', 1.5],
  ['BM_readFractionalInch', 'length', 'fractional-inch', {precision: 16}, 'read', '5\' 6 1/2"', 1689.1],
  ['BM_readDegreeMinuteSecond/withSeconds', 'angle', 'dms', {precision: 3600}, 'read', '12°30\'45"', 12.5125],
];

// CPU nanoseconds per call of the native rows (their CPU column).
const native = new Map();
if (nativeJson) {
  for (const row of JSON.parse(fs.readFileSync(nativeJson, 'utf8')).benchmarks) {
    const perNanosecond = {ns: 1, us: 1e3, ms: 1e6, s: 1e9}[row.time_unit] || 1;
    native.set(row.name, row.cpu_time * perNanosecond);
  }
}

// CPU nanoseconds per call: the best of seven rounds of a fixed count.
function time(call, expected) {
  const got = call();
  if (got !== expected && !(typeof got === 'number' && Math.abs(got - expected) < 1e-9)) {
    throw new Error(`wrong result ${got}, expected ${expected}`);
  }
  const count = 200000;
  let best = Infinity;
  for (let round = 0; round < 7; ++round) {
    const start = process.cpuUsage();
    for (let i = 0; i < count; ++i) call();
    const used = process.cpuUsage(start);
    best = Math.min(best, ((used.user + used.system) * 1000) / count);
  }
  return best;
}

// The native CPU time of what the package's call does, when the JSON has it.
function nativeTime(row, kind) {
  if (kind === 'show') return native.get(row);
  const check = native.get(row.replace('BM_read', 'BM_check'));
  const read = native.get(row);
  return check === undefined || read === undefined ? undefined : check + read;
}

console.log('row'.padEnd(44) + 'native ns'.padStart(11) + 'node ns'.padStart(11) + 'xNative'.padStart(9));
for (const [row, quantity, representation, options, kind, input, expected] of cases) {
  const unit = new pimunits.Unit(quantity, representation, options);
  const call = kind === 'show' ? () => unit.show(input) : () => unit.read(input);
  const node = time(call, expected);
  const nativeNs = nativeTime(row, kind);
  console.log(row.padEnd(44) + (nativeNs === undefined ? '-' : nativeNs.toFixed(0)).padStart(11) +
              node.toFixed(0).padStart(11) + (nativeNs === undefined ? '-' : (node / nativeNs).toFixed(2)).padStart(9));
  unit.delete();
}
