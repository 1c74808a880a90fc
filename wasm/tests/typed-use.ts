// The package as a TypeScript host uses it: compiled with strict checks against the
// installed package's declarations, then run. The compiler must refuse each line
// marked @ts-expect-error, or the compilation fails.
import {load, type InputState, type PimUnits, type Reason, type TextError, type Unit} from 'pimunits';
import * as exported from 'pimunits';
import {loadByRequire} from './typed-require.cjs';

function expect(holds: boolean, what: string): void {
  if (!holds) throw new Error(what);
}

const pimunits: PimUnits = await load();
expect(await loadByRequire() === pimunits, 'import and require give one API');

// The reason of a refused text, narrowed from the state by its tag.
function reasonOf(state: InputState): Reason | 'none' {
  return state.state === 'complete' ? 'none' : state.reason;
}

const unit: Unit = new pimunits.Unit('length', 'fractional-inch', {precision: 16});
try {
  const shown: string = unit.show(1689.1, {separator: ' '});
  expect(shown === '5\' 6 1/2"', shown);
  const value: number = unit.read('5\' 6 1/2"');
  expect(value === 1689.1, String(value));
  const column: Float64Array = unit.readMany(['6 1/4', ' '], {errors: 'nan'});
  expect(column[0] === 158.75 && Number.isNaN(column[1]), String(column));

  const typed = unit.state('5\' 6 1/0"');
  const reason: Reason | 'none' = reasonOf(typed);
  expect(reason === 'zero-denominator', reason);
  if (typed.state === 'invalid') {
    expect(typed.position === 7, String(typed.position));
  }
  try {
    unit.read('abc');
    expect(false, 'abc is refused');
  } catch (error) {
    const refused = error as TextError;
    expect(refused instanceof RangeError && refused.reason === 'number-expected', String(error));
  }
  expect(unit.quantity === 'length' && unit.representation === 'fractional-inch', 'the names');
} finally {
  unit.delete();
}

// Mistakes the declarations catch, compiled and never run.
function mistakes(unit: Unit, typed: InputState): void {
  // @ts-expect-error: no such reason code
  const misspelt: Reason = 'zero-denominater';
  // @ts-expect-error: the value exists only once the state is complete
  const unchecked: number = typed.value;
  // @ts-expect-error: Unit is a type; units are made by the loaded API
  const orphan = new exported.Unit('length');
  // @ts-expect-error: the quantity and representation of a unit are fixed
  unit.quantity = 'angle';
  // @ts-expect-error: a unit holds no public handle on the library
  unit.native.delete();
  // @ts-expect-error: errors takes 'raise' or 'nan'
  unit.readMany([], {errors: 'skip'});
  void [misspelt, unchecked, orphan];
}
void mistakes;
