// The declarations against the installed package: a TypeScript host compiles and
// runs, and what index.d.ts declares is what the package exports, no more, no less.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import ts from 'typescript';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);

test('a strict TypeScript host compiles against the package and runs', () => {
  const tsc = require.resolve('typescript/bin/tsc');
  try {
    execFileSync(process.execPath, [tsc, '-p', here], {cwd: here, encoding: 'utf8'});
  } catch (error) {
    assert.fail(`tsc refused the host:\n${error.stdout}${error.stderr}`);
  }
  execFileSync(process.execPath, [path.join(here, 'typed-out', 'typed-use.js')], {cwd: here, stdio: 'inherit'});
});

// The public names of a value: its own and those of its prototypes, up to Object's.
function publicNames(value) {
  const names = new Set();
  for (let o = value; o && o !== Object.prototype && o !== Function.prototype; o = Object.getPrototypeOf(o)) {
    for (const name of Object.getOwnPropertyNames(o)) {
      if (name !== 'constructor') names.add(name);
    }
  }
  return [...names].sort();
}

// What the declarations say, as the files of the TypeScript host see the module
// 'pimunits': index.d.mts for import, index.d.ts for require. One program for all.
let compiledOnce;
function declarations() {
  compiledOnce ??= compiled();
  return compiledOnce;
}

function compiled() {
  const config = ts.getParsedCommandLineOfConfigFile(path.join(here, 'tsconfig.json'), {}, {
    ...ts.sys,
    onUnRecoverableConfigFileDiagnostic: (d) => assert.fail(ts.flattenDiagnosticMessageText(d.messageText, '\n')),
  });
  const program = ts.createProgram(config.fileNames, config.options);
  const checker = program.getTypeChecker();
  return (file) => {
    const source = program.getSourceFile(path.join(here, file));
    const specifier = source.statements.map((s) => s.moduleSpecifier ?? s.moduleReference?.expression)
      .find((node) => node && node.text === 'pimunits');
    const module = checker.getSymbolAtLocation(specifier);
    const names = (type) => type.getProperties().map((p) => p.name).sort();
    const exported = (name) => checker.getExportsOfModule(module).find((s) => s.name === name);
    const typeOf = (name) => {
      const symbol = exported(name);
      const target = symbol.flags & ts.SymbolFlags.Alias ? checker.getAliasedSymbol(symbol) : symbol;
      return checker.getDeclaredTypeOfSymbol(target);
    };
    return {
      values: names(checker.getTypeOfSymbol(module)),  // the value exports, not the types
      api: names(typeOf('PimUnits')),
      unit: names(typeOf('Unit')),
      reasons: typeOf('Reason').types.map((literal) => literal.value).sort(),
    };
  };
}

test('the declarations name exactly what the package exports', async () => {
  const declared = declarations();
  const entries = [['typed-use.ts', () => import('pimunits')], ['typed-require.cts', async () => require('pimunits')]];
  for (const [file, load] of entries) {
    const module = await load();
    const api = await module.load();
    const unit = new api.Unit('length');
    try {
      const types = declared(file);
      assert.deepEqual(types.values, publicNames(module), `${file}: the module`);
      assert.deepEqual(types.api, publicNames(api), `${file}: the API`);
      assert.deepEqual(types.unit, publicNames(unit), `${file}: a unit`);
    } finally {
      unit.delete();
    }
  }
});

test('the reason union is the codes the library gives', async () => {
  const pimunits = await (await import('pimunits')).load();
  pimunits.setLocale('de-DE');
  // One text for each reason: quantity, representation, options, text, an entry.
  const cases = [
    ['length', 'metric', {}, '', false],
    ['length', 'metric', {}, '5x', false],
    ['length', 'fractional-inch', {}, '5\' 6 1/', false],
    ['angle', 'dms', {}, '12\'30°', false],
    ['length', 'fractional-inch', {}, '3/0"', false],
    ['length', 'fractional-inch', {}, '1.5/2', false],
    ['length', 'fractional-inch', {}, '12 -3/4', false],
    ['angle', 'degree', {}, '1e999', false],
    ['length', 'metric', {regional: true}, '1.23,4', false],
    ['weight', 'lb-oz', {}, '5 lb 3 o', false],
    ['length', 'fractional-inch', {}, '12 +3/4', false],
    ['length', 'metric', {}, '12 im', true],
    ['length', 'metric', {}, '2°', true],
    ['length', 'metric', {}, '2mm * 3mm', true],
    ['length', 'metric', {}, '1+2)', true],
    ['length', 'metric', {}, '2mm / 0)', true],
    ['length', 'metric', {}, '('.repeat(257), true],
  ];
  try {
    const given = cases.map(([quantity, representation, options, text, entry]) => {
      const unit = new pimunits.Unit(quantity, representation, options);
      try {
        return unit.state(text, {entry}).reason;
      } finally {
        unit.delete();
      }
    });
    const declared = declarations();
    for (const file of ['typed-use.ts', 'typed-require.cts']) {
      assert.deepEqual(declared(file).reasons, [...new Set(given)].sort(), file);
    }
  } finally {
    pimunits.setLocale('');
  }
});
