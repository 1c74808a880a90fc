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

test('the declarations name exactly what the package exports', async () => {
  const config = ts.getParsedCommandLineOfConfigFile(path.join(here, 'tsconfig.json'), {}, {
    ...ts.sys, onUnRecoverableConfigFileDiagnostic: (d) => assert.fail(ts.flattenDiagnosticMessageText(d.messageText, '\n')),
  });
  const program = ts.createProgram(config.fileNames, config.options);
  const checker = program.getTypeChecker();
  // The module 'pimunits' as a host file imports it: index.d.mts for import, index.d.ts for require.
  const declared = (file) => {
    const source = program.getSourceFile(path.join(here, file));
    const specifier = source.statements.map((s) => s.moduleSpecifier ?? s.moduleReference?.expression)
      .find((node) => node && node.text === 'pimunits');
    const module = checker.getSymbolAtLocation(specifier);
    const names = (type) => type.getProperties().map((p) => p.name).sort();
    const exported = (name) => checker.getExportsOfModule(module).find((s) => s.name === name);
    const typeOf = (name) => {
      const symbol = exported(name);
      return checker.getDeclaredTypeOfSymbol(symbol.flags & ts.SymbolFlags.Alias ? checker.getAliasedSymbol(symbol) : symbol);
    };
    return {values: names(checker.getTypeOfSymbol(module)), api: names(typeOf('PimUnits')), unit: names(typeOf('Unit'))};
  };

  for (const [file, load] of [['typed-use.ts', async () => import('pimunits')], ['typed-require.cts', async () => require('pimunits')]]) {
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
