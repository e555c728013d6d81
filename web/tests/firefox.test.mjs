// The page in Debian's Firefox ESR, driven by puppeteer-core over WebDriver
// BiDi (no browser download), opened from file:// with the network off.

import { mkdtempSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import puppeteer from 'puppeteer-core';

import { fixedClockScript, isLocal, runScenario, timeZone } from './scenario.mjs';
import { loadCore } from './support.mjs';
import { downloadsOnlyScript, dropFile, runWorkbenchScenario } from './workbench-scenario.mjs';

const downloads = mkdtempSync(join(tmpdir(), 'talbrix-firefox-downloads-'));

let browser;
before(async () => {
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.TALBRIX_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    env: { ...process.env, TZ: timeZone, LANG: 'zh_CN.UTF-8', LC_ALL: 'zh_CN.UTF-8' },
    extraPrefsFirefox: {
      // Chinese regional formats for the record's time stamp.
      'intl.locale.requested': 'zh-CN',
      'intl.regional_prefs.use_os_locales': true,
      // Downloads go to a folder of the test's without a question.
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.helperApps.neverAsk.saveToDisk':
        'text/plain,application/json,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,image/png,image/svg+xml',
      // No downloads panel, which would take the focus from the page.
      'browser.download.alwaysOpenPanel': false,
      // The network off: every connection goes to a closed local port.
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1',
      'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1',
      'network.proxy.ssl_port': 9,
      'network.proxy.allow_hijacking_localhost': true,
    },
  });
});
after(async () => browser?.close());

// The newest complete file in the download folder once there are `count`.
async function waitForFile(count) {
  for (let waited = 0; waited < 30000; waited += 50) {
    const files = readdirSync(downloads).filter((name) => !name.endsWith('.part'));
    if (files.length >= count) {
      const newest = files.map((name) => ({ name, time: statSync(join(downloads, name)).mtimeMs }))
        .sort((a, b) => b.time - a.time)[0];
      const bytes = readFileSync(join(downloads, newest.name));
      if (bytes.length > 0) return { name: newest.name, bytes };
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no download ${count} in ${downloads}`);
}

test('the calculator page in Firefox', async (t) => {
  const facts = (await loadCore()).facts();
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 640 });
  await page.evaluateOnNewDocument(fixedClockScript);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => t.diagnostic(`page error: ${error}`));
  const shots = process.env.TALBRIX_SHOTS;
  let count = 0;
  await runScenario(t, {
    name: 'firefox',
    page,
    requests,
    // Firefox names a second file of the same name "… (1).txt"; the test
    // wants the name the page gave, the one of the first.
    async download(act) {
      await act();
      const file = await waitForFile(++count);
      return { name: file.name.replace(/\(\d+\)(?=\.txt$)/, '').replace(/ (?=\.txt$)/, ''), bytes: file.bytes };
    },
    grab: shots ? (what) => page.screenshot({ path: join(shots, `firefox-${what}.png`) }) : undefined,
  }, facts);
  await page.close();
});

test('the workbench face in Firefox', async (t) => {
  const core = await loadCore();
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 820 });
  await page.evaluateOnNewDocument(downloadsOnlyScript);
  await page.evaluateOnNewDocument(fixedClockScript);
  page.on('pageerror', (error) => t.diagnostic(`page error: ${error}`));
  const shots = process.env.TALBRIX_SHOTS;
  let count = readdirSync(downloads).filter((name) => !name.endsWith('.part')).length;
  await runWorkbenchScenario(t, {
    name: 'firefox',
    page,
    // Dropped on the page, as from the desktop's file manager.
    open: (bytes, name) => dropFile(page, name, bytes),
    // Through the system clipboard and Ctrl+V.
    async paste(page, text) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), text);
      await page.keyboard.down('Control');
      await page.keyboard.press('v');
      await page.keyboard.up('Control');
    },
    async download(act) {
      await act();
      return waitForFile(++count);
    },
    grab: shots ? (what) => page.screenshot({ path: join(shots, `firefox-${what}.png`) }) : undefined,
  }, core);
  await page.close();
});
