// One table of unit settings (tests/data/unit-settings.json) through the
// JavaScript package: the same texts, values and refusals, in the same words, as
// the command-line tool and Python give (python/tests/test_settings_table.py).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {load} from 'pimunits';

// node settings.test.mjs <tests/data/unit-settings.json>, in the tests' project.
const tablePath = process.argv[2];
assert.ok(tablePath, 'the settings table is named on the command line');
const pimunits = await load();
const table = JSON.parse(fs.readFileSync(tablePath, 'utf8'));

// The table's names (strip_zeros) as JavaScript's (stripZeros).
function camelCase(options) {
  return Object.fromEntries(Object.entries(options || {}).map(([name, value]) =>
    [name.replace(/_([a-z])/g, (_, letter) => letter.toUpperCase()), value]));
}

// ['text', shown], ['value', read], ['refused', message] or ['usage', null].
function verdict(c) {
  const [quantity, representation] = c.unit.split(':');
  let unit;
  try {
    unit = new pimunits.Unit(quantity, representation, camelCase(c.settings));
    if (c.read !== undefined) return ['value', unit.read(c.read, {entry: c.entry === true})];
    if (c.with_units) return ['text', unit.showWithUnits(c.show, camelCase(c.display))];
    return ['text', unit.show(c.show, camelCase(c.display))];
  } catch (error) {
    if (error instanceof TypeError) return ['usage', null];
    if (error instanceof RangeError) return ['refused', error.message];
    throw error;
  } finally {
    if (unit) unit.delete();
  }
}

function expected(c) {
  if (c.refused !== undefined) return ['refused', c.refused];
  if (c.usage !== undefined) return ['usage', null];
  if (c.read !== undefined) return ['value', c.value];
  return ['text', c.text];
}

// The warnings a verdict gives, each cut to the start the table expects of it.
function warned(c, call) {
  const given = [];
  const {warn} = console;
  console.warn = (text) => given.push(String(text).replace(/^pimunits: warning: /, ''));
  let answer;
  try {
    answer = call();
  } finally {
    console.warn = warn;
  }
  const start = c.warning || '';
  return [answer, given.map((text) => (start && text.startsWith(start) ? start : text))];
}

test('the settings table gives the verdicts and warnings of the tool and Python', () => {
  for (const c of table.cases) {
    assert.deepEqual(warned(c, () => verdict(c)), [expected(c), c.warning ? [c.warning] : []],
                     `${c.unit} ${JSON.stringify(c.settings)} ${JSON.stringify(c.display)}`);
  }
});

test('a setting changed on a unit is refused alike, and the unit kept', () => {
  const unit = new pimunits.Unit('length', 'fractional-inch', {precision: 16});
  try {
    assert.throws(() => { unit.factor = 0; }, {name: 'RangeError', message: 'factor takes a finite number other than 0'});
    assert.throws(() => { unit.precision = 20000; }, RangeError);
    assert.throws(() => { unit.precision = '8'; }, TypeError);
    assert.equal(unit.show(1689.1), '5\'-6 1/2"', 'the unit as it was');
    unit.precision = 4;
    assert.equal(unit.show(1689.1), '5\'-6 1/2"');
    assert.equal(unit.precision, 4);
    assert.throws(() => unit.show(1, {separtor: ' '}), {name: 'TypeError', message: 'unknown option "separtor" (did you mean "separator"?)'});
  } finally {
    unit.delete();
  }
});
