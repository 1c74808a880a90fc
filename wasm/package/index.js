'use strict';
// pimunits: the texts users type and read for lengths, angles, weights, forces,
// moments and stresses, and the values a program stores (millimetres, degrees,
// grams, kilonewtons, kilonewton-metres, newtons per square millimetre).
//
//   const pimunits = await require('pimunits').load();        // in a page: await window.pimunits.load()
//   const unit = new pimunits.Unit('length', 'fractional-inch', {precision: 16});
//   unit.show(1689.1);                  // 5'-6 1/2"
//   unit.read('5\' 6 1/2"');            // 1689.1
//   unit.delete();                      // gives the unit back to the library
(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(function loadCore() {
      const fs = require('fs');
      const path = require('path');
      const createCore = require('./pimunits-core.js');
      // The loader would fetch the file by its path; handing it the bytes avoids that.
      return createCore({wasmBinary: fs.readFileSync(path.join(__dirname, 'pimunits-core.wasm'))});
    });
  } else {
    root.pimunits = factory(function loadCore() {
      return root.createPimUnitsCore();
    });
  }
})(typeof self !== 'undefined' ? self : this, function (loadCore) {
  // The options of Unit and the type each takes; the library's unit set-up says
  // which values a unit can take, in the words of the tool and Python.
  const UNIT_OPTIONS = {precision: 'whole', decimals: 'whole', factor: 'number', symbol: 'string', unit: 'string',
                        feet: 'boolean', regional: 'boolean'};
  const SHOW_OPTIONS = {stripZeros: 'boolean', stripLeadingZero: 'boolean', hideZeroFeet: 'boolean',
                        hideZeroInches: 'boolean', separator: 'string'};
  const MARKUP_OPTIONS = Object.assign({fraction: 'string', fractionLine: 'string', markupValue: 'number',
                                        markupFlag: 'boolean', inchMark: 'boolean', feetInchHyphen: 'boolean'},
                                       SHOW_OPTIONS);
  const TYPE_NAMES = {whole: 'a whole number', number: 'a number', string: 'a string', boolean: 'true or false'};

  function hasType(value, type) {
    switch (type) {
      case 'whole': return Number.isSafeInteger(value);
      case 'number': return typeof value === 'number';
      case 'string': return typeof value === 'string';
      default: return typeof value === 'boolean';
    }
  }

  function flag(value) {
    return value ? 1 : 0;
  }

  function withoutByteOrderMark(text) {
    const typed = String(text);
    return typed.charCodeAt(0) === 0xfeff ? typed.slice(1) : typed;
  }

  // Empty or nothing but white space (space, tab, line breaks): a missing value in a column.
  function isBlank(text) {
    return /^[ \t\n\v\f\r]*$/.test(text);
  }

  // The markup's enumerations, by name; the first is the default.
  const FRACTIONS = ['slanted', 'stacked', 'inline'];
  const FRACTION_LINES = ['centered', 'bottom', 'top'];

  function choice(names, name, option) {
    if (name === undefined) return 0;
    const index = names.indexOf(name);
    if (index < 0) throw new RangeError(`${option} is one of ${names.join(', ')}, not "${name}"`);
    return index;
  }

  // Texts cross into the module as UTF-16 code units through a buffer of it, and
  // displays come back the same way (PimUnitsBindings.cpp).
  function textChannel(core) {
    let room = 256;
    let address = core._pimunitsTexts(room) >> 1;  // in code units
    const buffer = core._pimunitsTexts;  // the call itself after the first one (see build)
    let heap = core.HEAPU16;
    const decoder = new TextDecoder('utf-16le');
    const f = String.fromCharCode;
    // The module's memory as code units; a memory that grew leaves the old view empty.
    const view = () => (heap.length !== 0 ? heap : (heap = core.HEAPU16));
    return {
      // Writes `text` into the buffer; its length in code units.
      put(text) {
        const length = text.length;
        if (length > room) {
          address = buffer(length) >> 1;
          room = length;
        }
        const h = view();
        for (let i = 0; i < length; ++i) h[address + i] = text.charCodeAt(i);
        return length;
      },
      // The display of `length` code units in the buffer, negative when it moved.
      take(length) {
        if (length < 0) {
          length = -length;
          address = buffer(0) >> 1;
          room = Math.max(room, length);
        }
        const h = view(), p = address;
        // One argument per code unit makes short strings fastest; longer ones are decoded.
        switch (length) {
          case 0: return '';
          case 1: return f(h[p]);
          case 2: return f(h[p], h[p + 1]);
          case 3: return f(h[p], h[p + 1], h[p + 2]);
          case 4: return f(h[p], h[p + 1], h[p + 2], h[p + 3]);
          case 5: return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4]);
          case 6: return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5]);
          case 7: return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6]);
          case 8: return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7]);
          case 9: return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8]);
          case 10:
            return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9]);
          case 11:
            return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
                     h[p + 10]);
          case 12:
            return f(h[p], h[p + 1], h[p + 2], h[p + 3], h[p + 4], h[p + 5], h[p + 6], h[p + 7], h[p + 8], h[p + 9],
                     h[p + 10], h[p + 11]);
          default:
            return decoder.decode(h.subarray(p, p + length));
        }
      },
    };
  }

  function build(core) {
    const texts = textChannel(core);
    // The calls of the hot paths, kept here: the module object holds too many
    // names to be looked up quickly. A name stands for the call itself once it
    // was called, so each is called first without a unit, which it answers
    // with nothing.
    core._pimunitsShow(0, 0, 0, 0);
    core._pimunitsCheck(0, 0);
    core._pimunitsReadChecked(0, 0);
    const nativeShow = core._pimunitsShow;
    const nativeCheck = core._pimunitsCheck;
    const nativeReadChecked = core._pimunitsReadChecked;

    // The options as given: a TypeError for an unknown name or a value of the wrong type.
    function checked(options, known) {
      if (options === undefined || options === null) return {};
      if (typeof options !== 'object') throw new TypeError(`the options are an object, not ${typeof options}`);
      for (const name of Object.keys(options)) {
        const type = known[name];
        if (type === undefined) {
          const nearest = core.nearestName(name, Object.keys(known));
          throw new TypeError(`unknown option "${name}"${nearest ? ` (did you mean "${nearest}"?)` : ''}`);
        }
        const value = options[name];
        if (value !== undefined && !hasType(value, type)) {
          const shown = typeof value === 'string' ? `"${value}"` : String(value);
          throw new TypeError(`${name} takes ${TYPE_NAMES[type]}, not ${shown}`);
        }
      }
      return options;
    }

    // A native unit set up by the library; a RangeError with the set-up's reason when it
    // refuses. What the library reports on the way is a warning in the tool's words.
    function nativeUnit(selection, settings) {
      const made = new core.NativeUnit(selection, settings);
      const reports = core.takeBrokenExpectations();
      if (!made.isMade()) {
        const reason = made.error();
        made.delete();
        throw new RangeError(reason);
      }
      for (const report of reports) {
        console.warn(`pimunits: warning: ${report}`);
      }
      return made;
    }

    class Unit {
      // The library's unit and its address for the calls on texts (0 once deleted),
      // and what it was made from.
      #native;
      #address = 0;
      #selection;
      #settings;
      #separator;
      #warned = false;
      #quantity;
      #representation;

      // new Unit('angle', 'dms', {precision: 3600}); the representation may be left out.
      // Options: precision or decimals, factor or unit (a display unit: 'm', 'kg',
      // 'gon'), symbol, feet (true: a bare number typed into an inch unit is feet),
      // regional (true: the locale's separators and grouping). An unknown option or
      // a value of the wrong type is a TypeError, a value the unit cannot take a
      // RangeError, with the tool's and Python's words.
      constructor(quantityName, representationName, options) {
        if (typeof representationName === 'object' && representationName !== null) {
          options = representationName;
          representationName = undefined;
        }
        for (const [name, part] of [['quantity', quantityName], ['representation', representationName]]) {
          if (part !== undefined && part !== null && typeof part !== 'string') {
            throw new TypeError(`${name} takes a string, not ${String(part)}`);
          }
        }
        const selection = representationName ? `${quantityName}:${representationName}` : String(quantityName);
        this.#selection = selection;
        this.#settings = Object.assign({}, checked(options, UNIT_OPTIONS));
        this.#attach(nativeUnit(selection, this.#settings));
      }

      // Takes the native unit made for the settings, giving back the one before.
      #attach(made) {
        if (this.#native) this.#native.delete();
        this.#native = made;
        this.#address = made.address();
        this.#quantity = made.quantity();
        this.#representation = made.representation();
        this.#separator = made.separator();
        this.#warned = false;
      }

      // The unit set up again with one setting changed: refused alike, and the unit kept then.
      #change(settings) {
        this.#live();
        const next = Object.assign({}, this.#settings, settings);
        checked(next, UNIT_OPTIONS);
        this.#attach(nativeUnit(this.#selection, next));
        this.#settings = next;
      }

      // The native unit for a call; throws once deleted.
      get #unit() {
        this.#live();
        return this.#native;
      }

      get quantity() { return this.#quantity; }
      get representation() { return this.#representation; }
      get precision() { return this.#unit.getPrecision(); }
      set precision(value) { this.#change({precision: value, decimals: undefined}); }
      get factor() { return this.#unit.getFactor(); }
      set factor(value) { this.#change({factor: value}); }
      get symbol() { return this.#unit.getSymbol(); }
      set symbol(value) { this.#change({symbol: value}); }
      get feet() { return this.#unit.getUnitKey() === 1; }
      set feet(value) { this.#change({feet: value}); }
      get regional() { return this.#unit.getUseRegionalSettings() !== 0; }
      set regional(value) { this.#change({regional: value}); }

      // The text of a stored value. Options: stripZeros (trailing ones), stripLeadingZero,
      // hideZeroFeet, hideZeroInches, separator (between feet and inches, "-" by
      // default, or between a whole number and its fraction, " " by default).
      show(value, options) {
        if (options === undefined) {
          return texts.take(nativeShow(this.#live(), Number(value), 0, this.#separator));
        }
        const o = checked(options, SHOW_OPTIONS);
        const flags = flag(o.stripZeros) | flag(o.stripLeadingZero) << 1 | flag(o.hideZeroFeet) << 2 |
                      flag(o.hideZeroInches) << 3;
        return texts.take(nativeShow(this.#live(), Number(value), flags, this.#separatorOf(o)));
      }

      // The separator option as a code point, the unit's own when left out; a warning
      // for a display flag that changes nothing, once a unit.
      #separatorOf(options) {
        if (options.stripZeros && !this.#warned) {
          const warning = this.#native.displayWarning(true);
          if (warning) console.warn(`pimunits: warning: ${warning}`);
          this.#warned = true;
        }
        if (options.separator === undefined) return this.#separator;
        const refusal = core.checkSeparator(options.separator);
        if (refusal) throw new RangeError(refusal);
        return options.separator.codePointAt(0);
      }

      // The text with its fractions as markup for the host to draw. Options: those of
      // show, and fraction ('slanted', 'stacked', 'inline'), fractionLine ('centered',
      // 'bottom', 'top'), markupValue (a number written into the markup), markupFlag,
      // inchMark, feetInchHyphen.
      showMarkup(value, options) {
        const o = checked(options, MARKUP_OPTIONS);
        return this.#unit.showMarkup(Number(value), flag(o.stripZeros), choice(FRACTIONS, o.fraction, 'fraction'),
                                      choice(FRACTION_LINES, o.fractionLine, 'fractionLine'),
                                      Number(o.markupValue || 0), !!o.inchMark, !!o.markupFlag, !!o.feetInchHyphen,
                                      flag(o.stripLeadingZero), flag(o.hideZeroFeet), flag(o.hideZeroInches),
                                      this.#separatorOf(o));
      }

      // The text with the unit's symbol. Options: stripZeros.
      showWithUnits(value, options) {
        return this.#unit.showWithUnits(Number(value), flag(checked(options, {stripZeros: 'boolean'}).stripZeros));
      }

      // True when the unit reads the text as what it says. A leading byte-order
      // mark, as in the first line of a file saved as "CSV UTF-8", is read as nothing.
      check(text) {
        return nativeCheck(this.#live(), texts.put(withoutByteOrderMark(text))) !== 0;
      }

      // What the text is worth as typed so far:
      //   {state: 'complete', value}                      the unit reads it as `value`
      //   {state: 'incomplete', position, reason, message} not yet, but some continuation is
      //   {state: 'invalid', position, reason, message}    no continuation makes it valid
      // position is the index, in code points, of the first character that cannot
      // belong to a valid text, reason a stable code and
      // message its English text. Options: entry, the text is an entry, with
      // other units and arithmetic ("150 mm", "5'6\" + 3 1/2\"").
      state(text, options) {
        const typed = withoutByteOrderMark(text);
        const entry = flag((options || {}).entry) !== 0;
        const unit = this.#unit;
        const answer = entry ? unit.entryState(texts.put(typed)) : unit.inputState(texts.put(typed));
        if (answer.state === 'complete') {
          return {state: 'complete', value: answer.value};
        }
        // The position counts the mark left out.
        const position = answer.position + (typed.length < String(text).length ? 1 : 0);
        return {state: answer.state, position, reason: answer.reason || 'unexpected-character',
                message: answer.message || `not a valid ${this.#quantity}:${this.#representation} text`};
      }

      // The stored value of a text; throws a RangeError with the reason when the unit
      // refuses it, in the words of the tool and Python (the library's unit set-up
      // gives all three). A blank text is refused, also by the feet-inch units, whose
      // check reads it as 0. Options: entry, as for state().
      read(text, options) {
        const typed = typeof text === 'string' && text.charCodeAt(0) !== 0xfeff ? text : withoutByteOrderMark(text);
        // Only a text that is empty or starts with white space can be blank
        // (charCodeAt gives NaN for the empty text).
        const blank = !(typed.charCodeAt(0) > 0x20) && isBlank(typed);
        if (!blank) {
          // The accepted text takes the short way, checked and read in one call (NaN
          // when refused: no accepted text reads as NaN).
          const value = nativeReadChecked(this.#live(), texts.put(typed));
          if (value === value) {
            return value;
          }
        }
        const entry = options !== undefined && options !== null && flag(options.entry) !== 0;
        if (entry && !blank) {
          const answer = this.#unit.entryState(texts.put(typed));
          if (answer.state === 'complete') {
            return answer.value;
          }
        }
        // The position counts a leading byte-order mark, as state()'s does.
        const unit = this.#unit;
        const refusal = unit.refusal(texts.put(String(text)), entry);
        const error = new RangeError(refusal.message);
        error.reason = refusal.reason;
        error.position = refusal.position;
        throw error;
      }

      // The stored values of a column of texts as a Float64Array; a blank text is a
      // missing value, NaN. errors 'raise' (the default): a RangeError naming the first
      // refused item and its index; 'nan': NaN for each refused item.
      readMany(column, options) {
        const errors = (options || {}).errors === undefined ? 'raise' : options.errors;
        if (errors !== 'raise' && errors !== 'nan') {
          throw new RangeError(`errors takes "raise" or "nan", not "${errors}"`);
        }
        const items = Array.from(column);
        const values = new Float64Array(items.length);
        const address = this.#live();
        items.forEach((item, index) => {
          const typed = withoutByteOrderMark(item);
          // Checked and read in one call, as read() does: NaN when refused.
          const blank = isBlank(typed);
          const value = blank ? NaN : nativeReadChecked(address, texts.put(typed));
          if (blank || !Number.isNaN(value)) {
            values[index] = value;
          } else if (errors === 'nan') {
            values[index] = NaN;
          } else {
            try {
              this.read(item);
            } catch (error) {
              error.message = `item ${index}: ${error.message}`;
              error.index = index;
              throw error;
            }
          }
        });
        return values;
      }

      // Gives the unit back to the library; the object is unusable afterwards.
      delete() {
        if (this.#address !== 0) this.#native.delete();
        this.#address = 0;
      }

      // The address of the native unit for the calls on texts; throws once deleted.
      #live() {
        if (this.#address === 0) {
          throw new Error(`the ${this.#quantity}:${this.#representation} unit was deleted`);
        }
        return this.#address;
      }
    }

    return {
      Unit,
      // [{name, stored, representations: [names, default first]}]
      quantities() {
        return core.quantities();
      },
      // The locale whose separators a unit with regional settings uses ("de-CH");
      // undefined or '' for the page's own (the browser's languages, under Node the process's).
      setLocale(tag) {
        core.setRegionalLocale(tag ? String(tag) : '');
      },
    };
  }

  let loading = null;
  return {
    // The API, once the WebAssembly module is compiled; every call returns the same one.
    load() {
      if (!loading) {
        loading = Promise.resolve(loadCore()).then(build);
      }
      return loading;
    },
  };
});
