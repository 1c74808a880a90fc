// The package as an ES module (index.mjs): the load() and the types of index.js.
export * from './index.js';
