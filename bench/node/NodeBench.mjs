// The cost of one show and one read of the WebAssembly package under Node, for
// cases of the native suite (bench/*Bench.cpp), to set beside its rows. Not a
// test and no gate: run it by hand after `cmake --workflow --preset wasm`.
//   node bench/node/NodeBench.mjs [build/wasm/package]
// "api" goes through the package's Unit (read checks the text first, as the API
// promises); "core" calls the bound unit directly, as the native rows do.
import {createRequire} from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const packageDir = path.resolve(process.argv[2] || 'build/wasm/package');
const pimunits = await require(packageDir).load();

const cases = [
  // [native row, quantity, representation, options, 'show' value | 'read' text, expected]
  ['MetricDecimal', 'length', 'metric', {precision: 100}, 'show', 12.345, '12.35'],
  ['DecimalInch', 'length', 'decimal-inch', {precision: 100}, 'show', 1689.1, '5\'-6.50"'],
  ['FractionalInch', 'length', 'fractional-inch', {precision: 16}, 'show', 1689.1, '5\'-6 1/2"'],
  ['DegreeMinuteSecond', 'angle', 'dms', {precision: 3600}, 'show', 12.5125, '12°30\'45"'],
  ['MetricDecimal', 'length', 'metric', {precision: 100}, 'read', '1.5', 1.5],
  ['FractionalInch', 'length', 'fractional-inch', {precision: 16}, 'read', '5\' 6 1/2"', 1689.1],
  ['DegreeMinuteSecond/withSeconds', 'angle', 'dms', {precision: 3600}, 'read', '12°30\'45"', 12.5125],
];

// CPU nanoseconds per call (as the native suite's CPU column): the best of
// five rounds of a fixed count.
function time(call, expected) {
  const got = call();
  if (got !== expected && !(typeof got === 'number' && Math.abs(got - expected) < 1e-9)) {
    throw new Error(`wrong result ${got}, expected ${expected}`);
  }
  const count = 100000;
  let best = Infinity;
  for (let round = 0; round < 5; ++round) {
    const start = process.cpuUsage();
    for (let i = 0; i < count; ++i) call();
    const used = process.cpuUsage(start);
    best = Math.min(best, ((used.user + used.system) * 1000) / count);
  }
  return best;
}

console.log('case'.padEnd(44) + 'api ns'.padStart(10) + 'core ns'.padStart(10));
for (const [row, quantity, representation, options, kind, input, expected] of cases) {
  const unit = new pimunits.Unit(quantity, representation, options);
  const api = kind === 'show' ? () => unit.show(input) : () => unit.read(input);
  const separator = representation.endsWith('inch') ? 0x2d : 0x20;
  const core = kind === 'show' ? () => unit.native.show(input, 0, 0, 0, 0, separator) : () => unit.native.read(input);
  const name = `${kind === 'show' ? 'Display' : 'Read'}/${row}`;
  console.log(name.padEnd(44) + time(api, expected).toFixed(0).padStart(10) + time(core, expected).toFixed(0).padStart(10));
  unit.delete();
}
