// The texts users type and read for lengths, angles, weights, forces, moments and
// stresses, and the values a program stores.
//
// The package exports load() alone (index.js for require and as a page's script,
// index.mjs for import); Unit and the rest are types here, and come as values
// with the API that load() resolves to.

export type QuantityName =
  | 'length' | 'area' | 'volume' | 'fourth' | 'angle' | 'weight' | 'force' | 'moment' | 'stress' | 'plain';

export interface UnitOptions {
  /** The display precision in the unit's own terms: 10^decimals, a fraction denominator, steps per degree. */
  precision?: number;
  /** The precision as decimals (of the seconds for dms); not with precision. */
  decimals?: number;
  /** A display unit that sets factor and symbol: 'm', 'kg', 'gon', ... */
  unit?: string;
  /** Stored units per display unit (1000 shows metres); for angles the display units in a full turn (360, 400 or 2π to start with). */
  factor?: number;
  /** The symbol that showWithUnits appends; with no symbol and no factor, the stored unit ("mm", "g", "rad"), none for feet-inch and dms texts. */
  symbol?: string;
  /** True: a bare number typed into an inch unit means feet. */
  feet?: boolean;
  /** True: number texts use the locale's separators and grouping (see setLocale). */
  regional?: boolean;
}

export interface ShowOptions {
  /** Strip trailing zeros of the decimals. */
  stripZeros?: boolean;
  stripLeadingZero?: boolean;
  hideZeroFeet?: boolean;
  hideZeroInches?: boolean;
  /** Between feet and inches ("-" when left out) or a whole number and its fraction (" " when left out). */
  separator?: string;
}

export interface MarkupOptions extends ShowOptions {
  fraction?: 'slanted' | 'stacked' | 'inline';
  fractionLine?: 'centered' | 'bottom' | 'top';
  /** A number the markup carries for the host (0 when left out). */
  markupValue?: number;
  markupFlag?: boolean;
  inchMark?: boolean;
  feetInchHyphen?: boolean;
}

/** Why a text is not complete: the library's stable reason codes. */
export type Reason =
  | 'empty-text' | 'unexpected-character' | 'number-expected' | 'mark-out-of-order' | 'zero-denominator'
  | 'decimal-in-fraction' | 'minus-not-at-start' | 'number-too-large' | 'thousands-separator-misplaced'
  | 'unfinished' | 'plus-not-at-start' | 'unknown-word' | 'other-quantity' | 'quantity-mismatch'
  | 'unmatched-parenthesis' | 'division-by-zero' | 'nesting-too-deep';

/** What read() and readMany() throw for a text the unit refuses. */
export interface TextError extends RangeError {
  reason: Reason;
  /** The index, in code points, of the first character that cannot belong to a valid text, a leading byte-order mark counted as by state(); 0 for a blank text. */
  position: number;
  /** readMany(): the index of the refused item. */
  index?: number;
}

export type InputState =
  | {state: 'complete'; value: number}
  | {state: 'incomplete' | 'invalid'; position: number; reason: Reason; message: string};

/** Made with `new api.Unit(...)` on the API that load() resolves to. */
declare class Unit {
  /** A unit of the library; give it back with delete(). The representation defaults to the quantity's first; names in any case. An unknown option or a value of the wrong type throws a TypeError, a value the unit cannot take a RangeError; so does setting precision, factor, symbol, feet or regional. */
  constructor(quantity: QuantityName, representation?: string, options?: UnitOptions);
  constructor(quantity: QuantityName, options?: UnitOptions);
  readonly quantity: QuantityName;
  readonly representation: string;
  precision: number;
  factor: number;
  symbol: string;
  feet: boolean;
  regional: boolean;
  /** The text of a stored value: show(1689.1) is 5'-6 1/2" for length:fractional-inch at 16. Any number shows. */
  show(value: number, options?: ShowOptions): string;
  showWithUnits(value: number, options?: {stripZeros?: boolean}): string;
  /** The text with its fractions as markup for the host to draw: 5'6#fraction(0,0,0,0.000000,1,2). */
  showMarkup(value: number, options?: MarkupOptions): string;
  /** True when the unit reads the text as what it says. */
  check(text: string): boolean;
  /** What the text is worth as typed so far; position counts code points. entry: other units and arithmetic too. */
  state(text: string, options?: {entry?: boolean}): InputState;
  /** The stored value of a text; throws a TextError, a RangeError with reason and position, for a text the unit refuses, a blank one included. A leading byte-order mark is read as nothing here and in check and state. entry: as for state. */
  read(text: string, options?: {entry?: boolean}): number;
  /** The stored values of texts; a blank text is NaN. errors 'raise' (default): a TextError for the first refused item, with its index; 'nan': NaN for it. */
  readMany(texts: Iterable<string>, options?: {errors?: 'raise' | 'nan'}): Float64Array;
  /** Gives the unit back to the library; the object is unusable afterwards. */
  delete(): void;
}
export type {Unit};

export interface QuantityInfo {
  name: QuantityName;
  /** The stored unit: "mm", "°", "g", ... */
  stored: string;
  /** The representation names, the default first. */
  representations: string[];
}

export interface PimUnits {
  Unit: typeof Unit;
  quantities(): QuantityInfo[];
  /** The locale for regional settings ("de-CH"); empty or undefined for the page's own. */
  setLocale(tag?: string): void;
}

/** Compiles the WebAssembly module once; every call resolves to the same API. */
export function load(): Promise<PimUnits>;
