// The package through require(), as a CommonJS host in TypeScript takes it.
import pimunits = require('pimunits');

export function loadByRequire(): Promise<pimunits.PimUnits> {
  return pimunits.load();
}
