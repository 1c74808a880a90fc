// The JavaScript package under Node: the API over the library, with the same
// texts as the native build (the cross-check table compares those in bulk).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {load} from 'pimunits';

// The package as a host has it: a copy unpacked from its tarball, not a link into the build.
const installed = path.dirname(createRequire(import.meta.url).resolve('pimunits'));
assert.match(installed, /\/node_modules\/pimunits$/);
assert.ok(!fs.lstatSync(installed).isSymbolicLink(), `${installed} is a copy`);
const pimunits = await load();

// A unit for the length of one callback, given back afterwards.
function withUnit(quantity, representation, options, body) {
  const unit = new pimunits.Unit(quantity, representation, options);
  try {
    return body(unit);
  } finally {
    unit.delete();
  }
}

test('displays', () => {
  const cases = [
    ['length', 'fractional-inch', {precision: 16}, 1689.1, {}, '5\'-6 1/2"', 'feet, inches and a fraction'],
    ['length', 'decimal-inch', {}, 1689.1, {}, '5\'-6.50"', 'feet and decimal inches'],
    ['length', 'fractional-inch', {precision: 16}, 1689.1, {separator: ' '}, '5\' 6 1/2"', 'the separator option'],
    ['length', 'metric', {precision: 100, factor: 1000}, 1250, {stripZeros: true}, '1.25', 'metres, zeros stripped'],
    ['angle', 'dms', {precision: 3600}, 12.5125, {}, '12°30\'45"', 'a non-ASCII mark survives the string crossing'],
    ['weight', 'lb-oz', {}, 2358.7, {}, '5 lb 3.20 oz', 'pounds and ounces'],
    ['length', 'metric', {precision: 100}, 0.125, {}, '0.12', 'an exact tie goes to even'],
    ['length', 'metric', {}, NaN, {}, 'nan', 'a NaN from JavaScript'],
    ['length', 'metric', {}, -Infinity, {}, '-inf', 'an infinity from JavaScript'],
    ['length', 'metric-fraction', {precision: 4}, -304.8, {}, '-304 3/4', 'a space before the fraction by default'],
  ];
  for (const [quantity, representation, options, value, showOptions, expected, reason] of cases) {
    withUnit(quantity, representation, options, (unit) => {
      assert.equal(unit.show(value, showOptions), expected, reason);
    });
  }
  withUnit('length', 'fractional-inch', {precision: 16}, (unit) => {
    const markup = {fraction: 'stacked', markupValue: 0.7, inchMark: true, feetInchHyphen: true};
    assert.equal(unit.showMarkup(1689.1, markup), '5\'-6#fraction(1,0,0,0.700000,1,2)"', 'the markup with its options');
    assert.throws(() => unit.showMarkup(1689.1, {fraction: 'diagonal'}), RangeError);
  });
  withUnit('area', 'metric', {symbol: 'm²', factor: 1e6, precision: 100}, (unit) => {
    assert.equal(unit.showWithUnits(2.5e6), '2.50 m²', 'the symbol crosses as UTF-32 and back');
  });
});

test('readings and refusals', () => {
  const cases = [
    ['length', 'fractional-inch', {}, '5\' 6 1/2"', 1689.1, 'feet, inches and a fraction'],
    ['length', 'fractional-inch', {}, '6 1/4', 158.75, 'bare inches'],
    ['length', 'decimal-inch', {feet: true}, '5', 1524, 'a bare number means feet when asked'],
    ['angle', 'dms', {}, '12°30\'45"', 12.5125, 'degrees, minutes, seconds'],
    ['weight', 'lb-oz', {}, '5 lb 3.2 oz', 2358.680324, 'pounds and ounces'],
    ['length', 'fractional-inch', {}, '6"5\'', null, 'marks out of order'],
    ['length', 'metric', {}, 'abc', null, 'no number'],
    ['length', 'metric', {}, '1e999', null, 'a number beyond the doubles never becomes infinite'],
  ];
  for (const [quantity, representation, options, text, expected, reason] of cases) {
    withUnit(quantity, representation, options, (unit) => {
      if (expected === null) {
        assert.equal(unit.check(text), false, reason);
        assert.throws(() => unit.read(text), (error) => error instanceof RangeError &&
          error.message.includes(text) && typeof error.reason === 'string' && Number.isInteger(error.position), reason);
        const state = unit.state(text);
        assert.notEqual(state.state, 'complete', reason);
        assert.ok(state.message.length > 0 && state.position >= -1 && state.position <= text.length, reason);
      } else {
        assert.equal(unit.check(text), true, reason);
        assert.ok(Math.abs(unit.read(text) - expected) < 1e-3, reason);
        assert.deepEqual(unit.state(text), {state: 'complete', value: unit.read(text)}, reason);
      }
    });
  }
});

test('state says where and why a text is refused, and whether it can still become valid', () => {
  const cases = [
    // quantity, representation, text, state, position, reason
    ['length', 'fractional-inch', "5' 6 1/", 'incomplete', 7, 'number-expected'],
    ['length', 'fractional-inch', '6"5\'', 'invalid', 2, 'unexpected-character'],
    ['length', 'fractional-inch', "5' 6 1/0\"", 'invalid', 7, 'zero-denominator'],
    ['length', 'fractional-inch', '12 -3/4', 'invalid', 3, 'minus-not-at-start'],
    ['weight', 'lb-oz', '5 lb 3 o', 'incomplete', 8, 'unfinished'],
  ];
  for (const [quantity, representation, text, state, position, reason] of cases) {
    withUnit(quantity, representation, {}, (unit) => {
      const answer = unit.state(text);
      assert.equal(answer.state, state, text);
      assert.equal(answer.position, position, text);
      assert.equal(answer.reason, reason, text);
      assert.ok(answer.message.length > 0, text);
    });
  }
});

test('entries take other units and arithmetic', () => {
  withUnit('length', 'fractional-inch', {precision: 16}, (unit) => {
    assert.equal(unit.read('150 mm', {entry: true}), 150);
    assert.ok(Math.abs(unit.read('5\'6" + 3 1/2"', {entry: true}) - 1765.3) < 1e-12);
    assert.throws(() => unit.read('150 mm'), RangeError);
    assert.deepEqual(unit.state('150 mm', {entry: true}), {state: 'complete', value: 150});
    const unknown = unit.state('12 im', {entry: true});
    assert.equal(unknown.state, 'invalid');
    assert.equal(unknown.position, 3);
    assert.equal(unknown.reason, 'unknown-word');
    assert.equal(unit.state('(1+2', {entry: true}).state, 'incomplete');
    assert.equal(unit.state('2\u00b0', {entry: true}).reason, 'other-quantity');
  });
});

test('every representation shows texts that it reads back', () => {
  const values = [0, 1689.1, -304.8, 12.5125, 2358.7, 0.001, 1e6];
  for (const quantity of pimunits.quantities()) {
    assert.ok(quantity.representations.length > 0, quantity.name);
    for (const representation of quantity.representations) {
      withUnit(quantity.name, representation, {}, (unit) => {
        assert.equal(unit.quantity, quantity.name);
        assert.equal(unit.representation, representation);
        for (const stored of values) {
          // Angles read back within one turn.
          const value = quantity.name === 'angle' ? stored % 360 : stored;
          const text = unit.show(value);
          const where = `${quantity.name}:${representation} ${value} -> ${text}`;
          assert.equal(unit.check(text), true, where);
          // A signed zero text («-0'-0"») reads as 0, which shows without the sign.
          const again = unit.show(unit.read(text));
          assert.ok(again === text || again === text.replace(/^-/, ''), `${where} -> ${again}`);
        }
      });
    }
  }
});

test('regional settings follow the locale set, else the process default', () => {
  withUnit('length', 'metric', {precision: 100, factor: 1000, regional: true}, (unit) => {
    try {
      pimunits.setLocale('de-DE');
      assert.equal(unit.show(1234567.8), '1.234,57');
      assert.equal(unit.read('1.234,5'), 1234500);
      unit.regional = false;
      assert.equal(unit.show(1234567.8), '1234.57', 'regional settings off');
      unit.regional = true;
      pimunits.setLocale('');
      assert.equal(unit.show(1234567.8), '1,234.57', 'the process default (LC_ALL=en_US.UTF-8)');
    } finally {
      pimunits.setLocale('');
    }
  });
});

test('units are given back and names are checked', () => {
  const unit = new pimunits.Unit('angle', {precision: 100});
  assert.equal(unit.representation, 'degree', 'the first representation is the default');
  assert.equal(unit.precision, 100);
  unit.delete();
  unit.delete();  // given back once
  for (const call of [() => unit.show(1), () => unit.showWithUnits(1), () => unit.showMarkup(1), () => unit.state('1'),
                      () => unit.read('1'), () => unit.readMany(['1']), () => unit.precision, () => { unit.factor = 2; }]) {
    assert.throws(call, /angle:degree unit was deleted/, 'a deleted unit says so');
  }
  assert.throws(() => new pimunits.Unit('speed'), RangeError);
  assert.throws(() => new pimunits.Unit('length', 'furlong'), RangeError);
});

test('the library\'s broken expectations never reach stderr as its own lines', () => {
  // Their warnings and refusals stand in the settings table.
  const printed = [];
  const {warn, error} = console;
  const writeError = process.stderr.write;
  console.warn = () => {};
  console.error = (text) => printed.push(String(text));
  process.stderr.write = (text) => printed.push(String(text)) >= 0;
  try {
    withUnit('5', '2006', {}, () => {});
    assert.throws(() => new pimunits.Unit('5003', '3'), RangeError);
  } finally {
    console.warn = warn;
    console.error = error;
    process.stderr.write = writeError;
  }
  assert.deepEqual(printed, []);
});

test('a column saved as "CSV UTF-8": a byte-order mark is nothing, a blank text a missing value', () => {
  withUnit('length', 'fractional-inch', {}, (unit) => {
    const texts = ['\ufeff5\' 6 1/2"', '', ' \t', '6 1/4'];
    for (const errors of ['raise', 'nan']) {
      const read = unit.readMany(texts, {errors});
      assert.ok(read instanceof Float64Array && read.length === 4);
      assert.deepEqual([read[0], read[3]], [1689.1, 158.75]);
      assert.ok(Number.isNaN(read[1]) && Number.isNaN(read[2]), 'blank texts are missing values');
    }
    assert.equal(unit.check(''), true, 'the feet-inch check reads the empty text as 0...');
    assert.throws(() => unit.read(' '), {name: 'RangeError', message: 'not a valid length:fractional-inch text: the text is empty'},
      '...but no value is read from nothing');
    assert.equal(unit.read('\ufeff2\''), unit.read('2\''));
    assert.deepEqual(unit.state('\ufeff5x'), {state: 'invalid', position: 2, reason: 'unexpected-character',
      message: '"x" cannot stand here'}, 'positions count the mark');
    for (const read of [() => unit.read('\ufeff5x'), () => unit.readMany(['\ufeff5x'])]) {
      assert.throws(read, {reason: 'unexpected-character', position: 2,
        message: /not a valid length:fractional-inch text: 5x: at character 2, "x" cannot stand here$/},
        'a refusal\'s too, as in Python; its message leaves the mark out');
    }
    assert.throws(() => unit.readMany(['2\'', 'abc']), {name: 'RangeError',
      message: 'item 1: not a valid length:fractional-inch text: abc: at character 1, a number is expected here'});
    assert.ok(Number.isNaN(unit.readMany(['abc'], {errors: 'nan'})[0]));
    assert.throws(() => unit.readMany([], {errors: 'ignore'}), RangeError);
  });
});

test('a refused text names what stands where it goes wrong, as the tool and Python say it', () => {
  withUnit('length', 'fractional-inch', {}, (unit) => {
    assert.throws(() => unit.read('5′ 6"'), {message: 'not a valid length:fractional-inch text: 5′ 6": at character 2, "′" cannot stand here'});
    assert.throws(() => unit.read('12 inch'), {message: /at character 4, "inch" cannot stand here$/});
    assert.throws(() => unit.read('5\' 6 1/'), {message: /: incomplete: at character 8, a number is expected here$/});
  });
  // A lone surrogate is the character found, never joined to the one after it or read past the end.
  withUnit('angle', 'degree', {}, (unit) => {
    for (const text of ['1\ud800x', '1\ud800']) {
      assert.deepEqual(unit.state(text), {state: 'invalid', position: 1, reason: 'unexpected-character',
        message: '"\ud800" cannot stand here'}, text);
    }
    assert.throws(() => unit.read('1\ud800'), {position: 1,
      message: 'not a valid angle:degree text: 1\ufffd: at character 2, "\ufffd" cannot stand here'}, 'as Python says it');
  });
});

test('names in any case, and the stored unit as the symbol when none is given', () => {
  withUnit('Length', 'Fractional-Inch', {precision: 16}, (unit) => {
    assert.equal(unit.show(1689.1), '5\'-6 1/2"');
    assert.equal(unit.showWithUnits(1689.1), '5\' 6 1/2"', 'feet-inch texts carry their marks');
  });
  const cases = [
    ['length', 'metric', {}, 1689.1, '1689.10 mm'],
    ['area', 'metric', {}, 2.5, '2.50 mm²'],
    ['fourth', 'metric', {}, 2.5, '2.50 mm⁴'],
    ['angle', 'degree', {}, 12.5, '12.50 °'],
    ['angle', 'radian', {}, 90, '1.57 rad'],
    ['angle', 'gon', {}, 90, '100.00 gon'],
    ['angle', 'dms', {precision: 60}, 12.5, '12°30\''],
    ['weight', 'lb-oz', {}, 2358.7, '5 lb 3.20 oz (2358.70 g)'],
    ['stress', 'metric', {}, 2.5, '2.50 N/mm²'],
    ['plain', 'metric', {}, 2.5, '2.50'],
    ['length', 'metric', {factor: 1000}, 1500, '1.50'],
    ['weight', 'lb-oz', {factor: 1000, symbol: 'kg'}, 2358.7, '5 lb 3.20 oz (2.36 kg)'],
  ];
  for (const [quantity, representation, options, value, expected] of cases) {
    withUnit(quantity, representation, options, (unit) => {
      assert.equal(unit.showWithUnits(value), expected, `${quantity}:${representation}`);
    });
  }
});
