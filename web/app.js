'use strict';
// The page: a unit chosen with its settings; a typed text judged on every
// keystroke and shown in every representation of its quantity; a typed stored
// value shown in every representation. One unit per representation, made again
// when the quantity changes and given back to the library then.
(async function () {
  const byId = (id) => document.getElementById(id);
  const failure = byId('failure');
  // Opened from a file, the page cannot load the library: it says how to serve it.
  const fromFile = window.location.protocol === 'file:';
  byId('served-note').hidden = !fromFile;
  let api;
  try {
    if (!window.pimunits) throw new Error('the package beside the page is missing');
    api = await window.pimunits.load();
  } catch (error) {
    failure.hidden = false;
    failure.textContent = `The library could not be loaded: ${error.message}` +
      (fromFile ? '. Serve the page as said above.' : '');
    return;
  }
  byId('served-note').hidden = true;

  const quantities = api.quantities();
  const flags = ['stripZeros', 'stripLeadingZero', 'hideZeroFeet', 'hideZeroInches'];
  let units = [];  // [{name, unit}] for the representations of the chosen quantity

  function option(select, value) {
    const element = document.createElement('option');
    element.value = value;
    element.textContent = value;
    select.append(element);
  }

  function currentQuantity() {
    return quantities.find((q) => q.name === byId('quantity').value);
  }

  function selectedUnit() {
    const entry = units.find((u) => u.name === byId('representation').value);
    return entry ? entry.unit : null;
  }

  function showOptions() {
    // An empty separator field leaves the unit's own: "-" between feet and inches, else " ".
    const options = {separator: byId('separator').value || undefined};
    for (const name of flags) options[name] = byId(name).checked;
    return options;
  }

  // A cell named by its column's heading, which narrow screens write before it.
  function cell(row, text) {
    const element = document.createElement('td');
    element.textContent = text;
    const heading = row.closest('table').tHead.rows[0].cells[row.cells.length];
    if (heading) element.dataset.label = heading.textContent;
    row.append(element);
    return element;
  }

  const FRACTIONS = ['fractional-inch', 'metric-fraction', 'metric-fraction-in-imperial'];
  const FEET_INCHES = ['decimal-inch', 'fractional-inch'];
  // A display unit a factor of 1000 gives, as an example.
  const THOUSANDS = {length: 'metres', weight: 'kilograms', force: 'meganewtons', moment: 'MNm', stress: 'GPa'};

  // What precision and factor mean for the chosen unit.
  function precisionNote(representation, precision) {
    if (FRACTIONS.includes(representation)) {
      const what = representation === 'fractional-inch' ? 'inches' : 'the display unit';
      return `The denominator of the fraction: ${precision} shows ${what} to 1/${precision}.`;
    }
    if (representation === 'dms') {
      return 'Steps per degree: 60 shows minutes, 3600 seconds, 7200 tenths of seconds; ' +
        'each further factor of 60 adds one decimal (432000 hundredths).';
    }
    const decimals = Math.log10(precision);
    const shown = Number.isInteger(decimals) ? `${decimals} decimal${decimals === 1 ? '' : 's'}` : `1/${precision}`;
    return `The resolution: ${precision} steps per ${FEET_INCHES.includes(representation) ? 'inch' : 'display unit'}, ` +
      `${shown}; 100 shows two decimals.`;
  }

  function factorNote(quantity, representation, factor) {
    if (quantity.name === 'angle') {
      return `Display units in a full turn: ${factor} (360 degrees, 400 gon, 2\u03c0 radians).`;
    }
    if (FEET_INCHES.includes(representation)) {
      return `Millimetres in one inch: ${factor}; the texts are feet and inches.`;
    }
    const example = THOUSANDS[quantity.name] ? `; 1000 shows ${THOUSANDS[quantity.name]}` : '';
    return `Stored units (${quantity.stored || 'plain numbers'}) in one display unit: ${factor}${example}.`;
  }

  // The settings fields show the chosen unit's, with what they mean for it.
  function showSettings() {
    const unit = selectedUnit();
    byId('precision').value = unit.precision;
    byId('factor').value = unit.factor;
    byId('symbol').value = unit.symbol;
    showNotes();
  }

  function showNotes() {
    const unit = selectedUnit();
    const representation = byId('representation').value;
    byId('precision-note').textContent = precisionNote(representation, unit.precision);
    byId('factor-note').textContent = factorNote(currentQuantity(), representation, unit.factor);
  }

  function makeUnits() {
    for (const entry of units) entry.unit.delete();
    const quantity = currentQuantity();
    units = quantity.representations.map((name) => ({name, unit: new api.Unit(quantity.name, name)}));
    byId('stored-unit').textContent = quantity.stored || 'stored units';
    applyCommonSettings();
  }

  function applyCommonSettings() {
    for (const entry of units) {
      entry.unit.regional = byId('regional').checked;
      entry.unit.feet = byId('feet').checked;
    }
  }

  function fillRepresentations() {
    const select = byId('representation');
    select.textContent = '';
    for (const name of currentQuantity().representations) option(select, name);
  }

  // The typed text: its state, the character it goes wrong at, its stored value
  // and that value in every representation.
  function updateText() {
    const unit = selectedUnit();
    const text = byId('text').value;
    const state = byId('state');
    const marked = byId('marked');
    const body = byId('others').tBodies[0];
    marked.textContent = '';
    body.textContent = '';
    byId('value').textContent = '';
    if (text === '') {
      state.dataset.state = 'empty';
      state.textContent = 'Type a text.';
      return;
    }
    const answer = unit.state(text, {entry: true});  // the field takes entries: other units and arithmetic too
    state.dataset.state = answer.state;
    state.dataset.position = answer.state === 'complete' ? '' : String(answer.position);
    if (answer.state === 'complete') {
      state.textContent = 'Complete.';
      byId('value').textContent = `${answer.value} ${currentQuantity().stored}`.trim();
      for (const entry of units) {
        const row = body.insertRow();
        row.dataset.representation = entry.name;
        cell(row, entry.name);
        cell(row, entry.unit.show(answer.value, showOptions()));
      }
      return;
    }
    const where = answer.position >= 0 ? ` (at character ${answer.position + 1})` : '';
    state.textContent = `${answer.state === 'incomplete' ? 'Incomplete' : 'Invalid'}: ${answer.message}${where}.`;
    if (answer.position >= 0) {
      const characters = Array.from(text);
      const mark = document.createElement('mark');
      mark.textContent = answer.position < characters.length ? characters[answer.position] : ' ';
      marked.append(characters.slice(0, answer.position).join(''), mark,
                    characters.slice(answer.position + 1).join(''));
    }
  }

  // The typed stored value in every representation.
  function updateStored() {
    const body = byId('displays').tBodies[0];
    body.textContent = '';
    const text = byId('stored').value.trim();
    const value = Number(text);
    if (text === '' || Number.isNaN(value) && !/^nan$/i.test(text)) return;
    for (const entry of units) {
      const row = body.insertRow();
      row.dataset.representation = entry.name;
      cell(row, entry.name);
      cell(row, entry.unit.show(value, showOptions()));
      cell(row, entry.unit.showWithUnits(value, {stripZeros: byId('stripZeros').checked}));
    }
  }

  function updateAll() {
    updateText();
    updateStored();
  }

  const quantitySelect = byId('quantity');
  for (const q of quantities) option(quantitySelect, q.name);
  // The locale whose separators the regional settings take: the browser's own.
  const showLocale = () => {
    byId('locale').textContent = new Intl.NumberFormat().resolvedOptions().locale;
  };
  showLocale();

  quantitySelect.addEventListener('change', () => {
    fillRepresentations();
    makeUnits();
    showSettings();
    updateAll();
  });
  byId('representation').addEventListener('change', () => {
    showSettings();
    updateAll();
  });
  // A setting the unit cannot take (a denominator above 10000) leaves the unit as it was.
  function keepIfRefused(change) {
    try {
      change();
    } catch (error) {
      if (!(error instanceof RangeError || error instanceof TypeError)) throw error;
    }
  }
  byId('precision').addEventListener('input', (event) => {
    const precision = Number(event.target.value);
    if (Number.isInteger(precision) && precision > 0) keepIfRefused(() => { selectedUnit().precision = precision; });
    showNotes();
    updateAll();
  });
  byId('factor').addEventListener('input', (event) => {
    const factor = Number(event.target.value);
    if (Number.isFinite(factor) && factor > 0) keepIfRefused(() => { selectedUnit().factor = factor; });
    showNotes();
    updateAll();
  });
  byId('symbol').addEventListener('input', (event) => {
    selectedUnit().symbol = event.target.value;
    updateAll();
  });
  for (const id of ['regional', 'feet']) {
    byId(id).addEventListener('change', () => {
      applyCommonSettings();
      updateAll();
    });
  }
  for (const id of [...flags, 'separator']) byId(id).addEventListener('input', updateAll);
  byId('text').addEventListener('input', updateText);
  byId('stored').addEventListener('input', updateStored);
  window.addEventListener('languagechange', () => {
    showLocale();
    updateAll();
  });

  // It opens on the example of the README: feet, inches and sixteenths, with a
  // text and a stored value already shown.
  quantitySelect.value = 'length';
  fillRepresentations();
  makeUnits();
  byId('representation').value = 'fractional-inch';
  selectedUnit().precision = 16;
  showSettings();
  updateAll();
  document.body.dataset.ready = 'true';
})();
