// The page in Debian's Chromium, driven by playwright-core (no browser
// download), opened from file:// with the network off.

import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

import { fixedClockScript, isLocal, runScenario, timeZone } from './scenario.mjs';
import { chromiumArgs, loadCore } from './support.mjs';
import { downloadsOnlyScript, runWorkbenchScenario } from './workbench-scenario.mjs';


let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.TALBRIX_CHROMIUM ?? '/usr/bin/chromium',
    args: chromiumArgs,
    env: { ...process.env, TZ: timeZone },
  });
});
after(async () => browser?.close());

test('the calculator page in Chromium', async (t) => {
  const facts = (await loadCore()).facts();
  const context = await browser.newContext({
    locale: 'zh-CN',
    timezoneId: timeZone,
    viewport: { width: 1100, height: 640 },
    acceptDownloads: true,
  });
  await context.setOffline(true);
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  await context.route(/^(?!file:|data:|blob:)/, (route) => route.abort());
  await context.addInitScript(fixedClockScript);
  const page = await context.newPage();
  page.on('pageerror', (error) => t.diagnostic(`page error: ${error}`));
  const shots = process.env.TALBRIX_SHOTS;
  const downloads = mkdtempSync(join(tmpdir(), 'talbrix-chromium-downloads-'));
  let count = 0;
  await runScenario(t, {
    name: 'chromium',
    page,
    requests,
    // The file the browser saves when `act` has run.
    async download(act) {
      const [download] = await Promise.all([page.waitForEvent('download'), act()]);
      const path = join(downloads, `${++count}`);
      await download.saveAs(path);
      return { name: download.suggestedFilename(), bytes: readFileSync(path) };
    },
    grab: shots ? (what) => page.screenshot({ path: join(shots, `chromium-${what}.png`) }) : undefined,
  }, facts);
  await context.close();
});

test('the workbench face in Chromium', async (t) => {
  const core = await loadCore();
  const downloads = mkdtempSync(join(tmpdir(), 'talbrix-chromium-workbench-'));
  const shots = process.env.TALBRIX_SHOTS;
  for (const scale of shots ? [1, 1.5] : [1]) {
    const context = await browser.newContext({
      locale: 'zh-CN',
      timezoneId: timeZone,
      viewport: { width: 1280, height: 820 },
      deviceScaleFactor: scale,
      acceptDownloads: true,
    });
    await context.setOffline(true);
    await context.route(/^(?!file:|data:|blob:)/, (route) => route.abort());
    await context.addInitScript(downloadsOnlyScript);
    await context.addInitScript(fixedClockScript);
    const page = await context.newPage();
    page.on('pageerror', (error) => t.diagnostic(`page error: ${error}`));
    let count = 0;
    await runWorkbenchScenario(t, {
      name: `chromium-${scale * 100}`,
      page,
      // The picker's file chooser, answered with the file.
      async open(bytes, name) {
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('[data-command="open"]')]);
        await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(bytes) });
      },
      async download(act) {
        const [download] = await Promise.all([page.waitForEvent('download'), act()]);
        const path = join(downloads, `${++count}`);
        await download.saveAs(path);
        return { name: download.suggestedFilename(), bytes: readFileSync(path) };
      },
      grab: shots ? (what) => page.screenshot({ path: join(shots, `chromium-${scale * 100}-${what}.png`) }) : undefined,
    }, core);
    await context.close();
  }
});
