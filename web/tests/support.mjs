// Shared by the tests of the page: where the built pieces are, the core
// loaded under node, and a seeded table of runs.

import { readFile } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const webDir = resolve(here, '..');
export const sourceDir = resolve(webDir, '..');

// The built pieces; the environment may name others (./dev and CTest do).
export const corePath = process.env.TALBRIX_CORE_WASM ?? resolve(sourceDir, 'build-wasm/capi/talbrix-core.wasm');
export const cliPath = process.env.TALBRIX_CLI ?? resolve(sourceDir, 'build/tools/talbrix-cli');
export const pagePath = process.env.TALBRIX_PAGE ?? resolve(webDir, 'dist/talbrix.html');
export const recordWriterPath =
  process.env.TALBRIX_RECORD_WRITER ?? resolve(sourceDir, 'build/tests/ui/desktop_record_writer');

// Debian's Chromium as the tests and measurements start it: as root (CI)
// without its sandbox, and without the background connections this
// machine's closed network refuses.
export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
];

// The core as the page runs it: the same glue (src/core.ts, bundled to
// build/core.mjs by `npm run build:core`) and the same import object.
export async function loadCore() {
  const { Core } = await import(resolve(webDir, 'build/core.mjs'));
  return Core.load(await readFile(corePath), (text) => process.stderr.write(text));
}

// A small, fast, seeded generator (mulberry32), so that every run of the
// tests draws the same table.
export function seeded(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (low, high) => low + Math.floor(next() * (high - low + 1)),
    pick: (list) => list[Math.floor(next() * list.length)],
    chance: (p) => next() < p,
  };
}

// Splits CSV text (RFC 4180: quotes, doubled quotes, LF line ends) into rows
// of cells.
export function parseCsv(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      row.push(cell);
      cell = '';
    } else if (c === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else {
      cell += c;
    }
  }
  if (cell !== '' || row.length > 0) {
    row.push(cell);
    rows.push(row);
  }
  return rows;
}

export function csvCell(text) {
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}
