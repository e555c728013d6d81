// The page's figures, printed as JSON for bench/page_bench.sh: the size of
// the one HTML file, the time from the start of its load to the first run it
// can take in headless Chromium, a run with its 44 lines in the page (the
// click to the lines laid out), and a run with its lines through the core
// under node. Medians of repeated measurements.

import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { pageUrl } from '../tests/scenario.mjs';
import { chromiumArgs, corePath, loadCore, pagePath } from '../tests/support.mjs';

const loads = Number(process.env.LOADS ?? 20);
const runs = Number(process.env.RUNS ?? 200);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const html = readFileSync(pagePath);
const figures = { htmlBytes: html.length, htmlGzipBytes: gzipSync(html, { level: 9 }).length };

// The core alone under node: a run with its 44 lines, as the page asks for it.
const core = await loadCore();
const facts = core.facts();
const fields = facts.fields.map((f) => f.startText);
const selected = facts.selectors.map(() => 0);
let state = new Uint32Array(facts.quantities.length);
for (let i = 0; i < 200; i++) state = core.run(state, fields, selected).state;  // warm
const coreTimes = [];
for (let i = 0; i < 20; i++) {
  const start = process.hrtime.bigint();
  for (let k = 0; k < 1000; k++) core.run(state, fields, selected);
  coreTimes.push(Number(process.hrtime.bigint() - start) / 1000 / 1000);  // µs per run
}
figures.coreRunMicroseconds = median(coreTimes);

// The bare call into the core, its inputs written once: the run, its lines
// and its JSON answer, as BM_CInterfaceRun makes the same call natively.
const { wasiImports } = await import('../build/core.mjs');
let memory;
const { instance } = await WebAssembly.instantiate(readFileSync(corePath), wasiImports(() => memory, console.error));
const raw = instance.exports;
memory = raw.memory;
raw._initialize();
const encoded = fields.map((text) => new TextEncoder().encode(text));
const block = raw.talbrix_alloc(4096);
const view = new DataView(memory.buffer);
let at = block + 66 * 4 + 7 * 4 + 21 * 8;
encoded.forEach((bytes, i) => {
  new Uint8Array(memory.buffer).set(bytes, at);
  view.setUint32(block + 66 * 4 + 7 * 4 + 8 * i, at, true);
  view.setUint32(block + 66 * 4 + 7 * 4 + 8 * i + 4, bytes.length, true);
  at += bytes.length;
});
const callTimes = [];
for (let i = 0; i < 20; i++) {
  const start = process.hrtime.bigint();
  for (let k = 0; k < 2000; k++) raw.talbrix_reply_free(raw.talbrix_run(block, block + 66 * 4 + 7 * 4, block + 66 * 4));
  callTimes.push(Number(process.hrtime.bigint() - start) / 2000 / 1000);
}
figures.coreCallMicroseconds = median(callTimes);

const browser = await chromium.launch({ executablePath: process.env.TALBRIX_CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs });
try {
  // From the start of the load (navigation start, 0 on the page's clock) to
  // the page ready for its first run, each in a fresh context.
  const ready = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]');
    ready.push(await page.evaluate(() => Number(document.documentElement.dataset.readyAt)));
    await context.close();
  }
  figures.loadToReadyMilliseconds = median(ready);
  figures.loadToReadyMax = Math.max(...ready);

  // A click on 运行程序 to the 44 lines laid out in the list.
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]');
  const inPage = await page.evaluate(async (count) => {
    const button = document.getElementById('Command1');
    const list = document.getElementById('List1');
    const times = [];
    for (let i = 0; i < count; i++) {
      const done = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (list.children.length === 44) {
            observer.disconnect();
            void list.offsetHeight;  // style and layout of the new lines
            resolve(performance.now());
          }
        });
        observer.observe(list, { childList: true });
      });
      const start = performance.now();
      button.click();
      times.push((await done) - start);
    }
    return times;
  }, runs);
  figures.pageRunMilliseconds = median(inPage.slice(20));
} finally {
  await browser.close();
}
console.log(JSON.stringify(figures));
