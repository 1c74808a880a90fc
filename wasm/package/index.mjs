// The package as an ES module: import {load} from 'pimunits'. The API is index.js's
// own, so that an import and a require in one program share one module.
import pimunits from './index.js';

export const {load} = pimunits;
