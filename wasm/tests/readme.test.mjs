// The JavaScript examples of the READMEs named on the command line, run as written
// against the installed package, and each line whose comment starts with a value
// ('5\'-6 1/2"', 1689.1, false, {state: ...}) checked to give it.
//   node readme.test.mjs README.md wasm/package/README.md
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const readmes = process.argv.slice(2);
assert.ok(readmes.length > 0, 'the READMEs to run are named on the command line');

// The ```js blocks of a Markdown text.
function examples(markdown) {
  return [...markdown.matchAll(/^```js\n([\s\S]*?)^```$/gm)].map((match) => match[1]);
}

// The value a comment starts with, up to its first ";" or ":" where the rest is prose;
// undefined when it starts with words.
function claimed(comment) {
  if (!/^['"{[\d-]|^(true|false|null)\b/.test(comment)) return undefined;
  for (let end = comment.length; end > 0; end = Math.max(comment.lastIndexOf(';', end - 1),
                                                        comment.lastIndexOf(':', end - 1))) {
    try {
      return {text: comment.slice(0, end), value: new Function(`return (${comment.slice(0, end)});`)()};
    } catch {
      // Not a whole value yet: a shorter start.
    }
  }
  return undefined;
}

// The example with each claimed value checked after the line that claims it.
function checked(example) {
  return example.split('\n').map((line, index) => {
    const match = /^(.*?\S);\s+\/\/ (.*)$/.exec(line);
    const claim = match && !/^(const|let|import)\b/.test(match[1]) ? claimed(match[2]) : undefined;
    if (!claim) return line;
    return `__assert.deepStrictEqual(${match[1]}, ${claim.text}, ${JSON.stringify(`line ${index + 1}: ${line}`)});`;
  }).join('\n');
}

// Runs a module in the project folder, where 'pimunits' is the installed package.
function run(name, source) {
  const file = path.join(here, name);
  fs.writeFileSync(file, source);
  try {
    execFileSync(process.execPath, [file], {cwd: here, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  } catch (error) {
    assert.fail(`${name} failed:\n${source}\n${error.stderr}`);
  }
}

for (const readme of readmes) {
  test(`the JavaScript example of ${readme}`, () => {
    const found = examples(fs.readFileSync(readme, 'utf8'));
    assert.ok(found.length > 0, `${readme} has a JavaScript example`);
    found.forEach((example, index) => {
      const name = `readme-${path.basename(path.dirname(path.resolve(readme)))}-${index}`;
      run(`${name}.mjs`, example);
      const withChecks = checked(example);
      assert.notEqual(withChecks, example, 'the example claims some values');
      run(`${name}-checked.mjs`, `import __assert from 'node:assert/strict';\n${withChecks}`);
    });
  });
}
