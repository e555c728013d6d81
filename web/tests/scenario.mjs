// What a user does with the page, driven in a real browser through its
// keyboard and mouse, and what the page must show for it. The same
// scenario runs in Chromium (playwright-core) and Firefox (puppeteer-core);
// a driver gives the page and the browser's downloads.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { cliPath, csvCell, pagePath, recordWriterPath } from './support.mjs';

// Every clock reading of the page and of the desktop window gives this
// local time (the browsers and the desktop run with TZ=Asia/Shanghai and
// Chinese regional formats).
export const fixedTime = '2026-03-05T21:07:00';
export const timeZone = 'Asia/Shanghai';
export const fixedClockScript = `(() => {
  const fixed = new Date('${fixedTime}+08:00').getTime();
  const RealDate = Date;
  class FixedDate extends RealDate {
    constructor(...args) { if (args.length === 0) super(fixed); else super(...args); }
    static now() { return fixed; }
  }
  globalThis.Date = FixedDate;
})();`;

export const pageUrl = pathToFileURL(pagePath).href;

// Where a request may go with the network off: the page itself and what it
// makes in memory.
export function isLocal(url) {
  return /^(file|data|blob|about):/.test(url);
}

// Presses a key or a combination such as "Control+A", in either browser.
async function press(page, combination) {
  const keys = combination.split('+');
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// Clicks into a text box, selects what it holds and types `text` key by key.
async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await press(page, 'Control+A');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

// What the window shows: every field's text and state, every selector's
// text and state, the list's lines, the element with the focus.
function readWindow(page) {
  return page.evaluate(() => ({
    fields: [...Array(21).keys()].map((i) => document.getElementById(`Text${i + 1}`))
      .map((f) => ({ id: f.id, value: f.value, disabled: f.disabled })),
    selectors: [...Array(7).keys()].map((i) => document.getElementById(`Combo${i + 1}`)).map((s) => {
      const box = s.querySelector('input');
      return { id: s.id, value: box.value, disabled: box.disabled };
    }),
    lines: [...document.querySelectorAll('#List1 .result-line')].map((l) => l.textContent),
    focus: document.activeElement?.id ?? '',
    dialogs: document.querySelectorAll('dialog[open]').length,
  }));
}

async function readDialog(page) {
  await page.waitForSelector('dialog.message-box[open]');
  return page.evaluate(() => {
    const dialog = document.querySelector('dialog.message-box[open]');
    return {
      title: dialog.querySelector('.message-title').textContent,
      prompt: dialog.querySelector('.message-prompt').textContent,
      warning: dialog.querySelector('.message-icon') !== null,
      button: dialog.querySelector('.message-ok').textContent,
      focus: document.activeElement?.className ?? '',
      listLines: document.querySelectorAll('#List1 .result-line').length,
    };
  });
}

// Closes the open box with the keyboard, as a user presses Enter on 确定,
// and waits until the page has gone on (it removes the box when it does).
async function closeDialog(page) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('dialog.message-box') === null);
}

// The page's inputs as the command line takes them, and the actions that
// bring the desktop window to the same state.
class Mirror {
  constructor(facts) {
    this.facts = facts;
    this.runs = [];      // each run's field texts and selected indices
    this.actions = [];   // the desktop window's actions
  }

  async snapshot(page) {
    return page.evaluate(() => ({
      fields: [...Array(21).keys()].map((i) => document.getElementById(`Text${i + 1}`).value),
      selectors: [...Array(7).keys()].map((i) => document.getElementById(`Combo${i + 1}`)).map((s) => ({
        text: s.querySelector('input').value,
        index: Number(s.dataset.selectedIndex),
      })),
    }));
  }

  // The desktop window set to what the page shows.
  mirror(shown) {
    shown.fields.forEach((text, i) => this.actions.push(`set\tText${i + 1}\t${text}`));
    shown.selectors.forEach((s, i) => {
      this.actions.push(s.index >= 0 ? `select\tCombo${i + 1}\t${s.index}` : `type\tCombo${i + 1}\t${s.text}`);
    });
  }

  async run(page) {
    const shown = await this.snapshot(page);
    this.runs.push({ fields: shown.fields, selected: shown.selectors.map((s) => s.index) });
    this.mirror(shown);
    this.actions.push('run');
  }

  async record(page) {
    this.mirror(await this.snapshot(page));
    this.actions.push('record');
  }

  // talbrix-cli's report of the last run, the runs before it carried in
  // one session as the page carries them.
  cliReportOfLastRun(work) {
    const header = ['id', ...this.facts.fields.map((f) => f.quantity), ...this.facts.selectors.map((s) => s.column)];
    const rows = this.runs.map((run, i) => [`r${i + 1}`, ...run.fields.map(csvCell), ...run.selected].join(','));
    const table = join(work, 'runs.csv');
    writeFileSync(table, [header.join(','), ...rows].join('\n') + '\n');
    let report;
    try {
      report = execFileSync(cliPath, ['run', '--session', '--format', 'report', table], { encoding: 'utf8' });
    } catch (error) {
      report = error.stdout;
    }
    const blocks = report.split(/^=== /m);
    return blocks[blocks.length - 1].split('\n').slice(1, -1).filter((line) => !line.startsWith('['));
  }

  desktopRecord(work) {
    const folder = mkdtempSync(join(work, 'desktop-'));
    execFileSync(recordWriterPath, [folder, 'zh_CN', fixedTime], {
      input: this.actions.join('\n') + '\n',
      env: { ...process.env, TZ: timeZone, QT_QPA_PLATFORM: 'offscreen' },
    });
    const [file] = readdirSync(folder);
    return { name: file, bytes: readFileSync(join(folder, file)) };
  }
}

// The focus order of the spec's start-up: Tab from 运行程序 visits these and
// comes back (disabled controls skipped).
const startUpTabOrder = [
  'Command2', 'Text14', 'Text15', 'Combo6', 'Combo2', 'Combo1', 'Text13', 'Text12', 'Text11',
  'Text10', 'Text8', 'Text7', 'Text6', 'Text5', 'Text4', 'Text3', 'Text2', 'Text1', 'Text21',
  'List1', 'Combo7', 'Text22', 'Command1'];

export async function runScenario(t, driver, facts) {
  const { page } = driver;
  const work = mkdtempSync(join(tmpdir(), `talbrix-${driver.name}-`));
  const started = Date.now();
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]');
  t.diagnostic(`${driver.name}: page ready ${Date.now() - started} ms after the start of its load`);
  const mirror = new Mirror(facts);
  await driver.grab?.('start');

  await t.test('start-up: the texts, items, enabled states and focus of the window', async () => {
    const shown = await readWindow(page);
    assert.deepEqual(shown.fields.map((f) => f.value), facts.fields.map((f) => f.startText));
    assert.deepEqual(shown.fields.filter((f) => f.disabled).map((f) => f.id),
                     ['Text9', 'Text16', 'Text17', 'Text18', 'Text19', 'Text20']);
    assert.deepEqual(shown.selectors.map((s) => s.value), facts.selectors.map((s) => s.items[0]));
    assert.deepEqual(shown.selectors.filter((s) => s.disabled).map((s) => s.id), ['Combo3', 'Combo4', 'Combo5']);
    assert.deepEqual(shown.lines, []);
    assert.equal(shown.focus, 'Command1');
    assert.equal(await page.title(), facts.caption);
    const order = [];
    for (let i = 0; i < startUpTabOrder.length; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.closest('.selector')?.id ?? document.activeElement.id));
    }
    assert.deepEqual(order, startUpTabOrder);
  });

  await t.test('typed day hours and lane distances: the derived fields follow key by key', async () => {
    await typeInto(page, 'Text8', '1');
    assert.equal((await readWindow(page)).fields[8].value, '23');
    await page.keyboard.type('6.3');
    assert.equal((await readWindow(page)).fields[8].value, '7.7');
    await typeInto(page, 'Text14', '20');
    await typeInto(page, 'Text15', '30');
    assert.equal((await readWindow(page)).fields[15].value, '24.5');
    await typeInto(page, 'Text15', '');
    assert.equal((await readWindow(page)).fields[15].value, '0');
    await page.keyboard.type('35');
    assert.equal((await readWindow(page)).fields[15].value, '26.5');
  });

  await t.test('selectors picked with the keyboard switch their inputs on and off', async () => {
    await page.click('#Combo6 input');
    await page.keyboard.press('ArrowDown');
    let shown = await readWindow(page);
    assert.equal(shown.selectors[5].value, '考虑地面衰减');
    assert.equal(shown.fields[16].disabled, false);
    await typeInto(page, 'Text17', '1.5');
    await page.click('#Combo7 input');
    await press(page, 'Alt+ArrowDown');  // opens the list
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    shown = await readWindow(page);
    assert.equal(shown.selectors[6].value, '考虑障碍衰减');
    assert.deepEqual([shown.fields[17].disabled, shown.selectors[2].disabled, shown.selectors[3].disabled,
                      shown.selectors[4].disabled, shown.fields[18].disabled], [false, false, false, false, true]);
    await page.click('#Combo5 input');
    await page.keyboard.press('ArrowDown');
    shown = await readWindow(page);
    assert.equal(shown.selectors[4].value, '声影区');
    assert.equal(shown.fields[18].disabled, false);
    assert.equal(shown.fields[19].disabled, false);
    await typeInto(page, 'Text19', '0.68');
    await typeInto(page, 'Text20', '0.5');
    await page.click('#Combo3 input');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal((await readWindow(page)).selectors[2].value, '2 排');
  });

  await t.test('a run lists the 44 lines talbrix-cli reports for the same inputs', async () => {
    await typeInto(page, 'Text7', '23000');
    await typeInto(page, 'Combo1 input', '沥青路面（自填）');
    await mirror.run(page);
    await page.focus('#Command1');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#List1 .result-line');
    const shown = await readWindow(page);
    assert.equal(shown.lines.length, facts.resultLineCount);
    assert.deepEqual(shown.lines, mirror.cliReportOfLastRun(work));
    await driver.grab?.('run');
    await mirror.record(page);
    const first = await driver.download(() => page.click('#Command2'));
    assert.equal(first.name, mirror.desktopRecord(work).name);
  });

  await t.test('a refused input shows its dialog and changes no field and no line', async () => {
    const before = await readWindow(page);
    await typeInto(page, 'Text2', '0.2O');
    const typed = await readWindow(page);
    await page.click('#Command1');
    const dialog = await readDialog(page);
    assert.equal(dialog.title, '无法运行');
    assert.ok(dialog.warning);
    assert.equal(dialog.button, '确定');
    assert.match(dialog.prompt, /“0\.2O”/);
    await driver.grab?.('refused');
    await closeDialog(page);
    const after = await readWindow(page);
    assert.deepEqual(after.fields, typed.fields);
    assert.deepEqual(after.selectors, before.selectors);
    assert.deepEqual(after.lines, before.lines);
    await typeInto(page, 'Text2', '0.20');
  });

  await t.test('the record after two runs is byte for byte the desktop window\'s record of them', async () => {
    await typeInto(page, 'Text13', '100');
    await page.click('#Combo2 input');
    await page.keyboard.press('ArrowDown');
    await mirror.run(page);
    await page.click('#Command1');
    await page.waitForFunction(() => document.querySelectorAll('#List1 .result-line').length === 44);
    assert.deepEqual((await readWindow(page)).lines, mirror.cliReportOfLastRun(work));
    await mirror.record(page);
    const whole = await driver.download(() => page.click('#Command2'));
    const desktop = mirror.desktopRecord(work);
    assert.equal(whole.name, desktop.name);
    assert.equal(whole.bytes.length, desktop.bytes.length);
    assert.ok(whole.bytes.equals(desktop.bytes), 'the page\'s record differs from the desktop\'s');
    // The day's records survive a reload: the next press hands out all three.
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    const again = await driver.download(() => page.click('#Command2'));
    assert.ok(again.bytes.subarray(0, whole.bytes.length).equals(whole.bytes));
    assert.ok(again.bytes.length > whole.bytes.length);
  });

  await t.test('storage full: the record is refused with a warning and the day\'s records stay whole', async () => {
    const before = await driver.download(() => page.click('#Command2'));
    // Every write to the browser's storage fails from now on, as on a full disk.
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      };
    });
    await page.click('#Command2');
    const dialog = await readDialog(page);
    assert.equal(dialog.title, '生成记录失败');
    assert.ok(dialog.warning);
    assert.match(dialog.prompt, /QuotaExceededError/);
    await closeDialog(page);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = window.realPut;
    });
    // The next press hands out the earlier records and one more: the refused
    // record was neither kept nor half kept.
    const after = await driver.download(() => page.click('#Command2'));
    assert.ok(after.bytes.subarray(0, before.bytes.length).equals(before.bytes));
    const added = after.bytes.subarray(before.bytes.length);
    const lastRecord = before.bytes.subarray(before.bytes.lastIndexOf(Buffer.from('\xbc\xc7\xc2\xbc', 'latin1')));
    assert.equal(added.length, lastRecord.length);
  });

  await t.test('300 veh/h: the notice over an empty list, then the 44 lines', async () => {
    await typeInto(page, 'Text7', '780');
    await typeInto(page, 'Text8', '1');
    await typeInto(page, 'Text10', '1');
    await typeInto(page, 'Text11', '1');
    await page.click('#Command1');
    const dialog = await readDialog(page);
    assert.equal(dialog.title, '恭喜你中奖了！！！');
    assert.equal(dialog.warning, false);
    assert.equal(dialog.listLines, 0);
    await closeDialog(page);
    assert.equal((await readWindow(page)).lines.length, 44);
  });

  await t.test('the validity stop: its warning, then the page as a fresh start shows it', async () => {
    await typeInto(page, 'Text3', '0');
    await page.click('#Command1');
    const dialog = await readDialog(page);
    assert.equal(dialog.title, '前方高能！');
    assert.ok(dialog.warning);
    assert.equal(dialog.listLines, 0);
    await closeDialog(page);
    const shown = await readWindow(page);
    assert.deepEqual(shown.fields.map((f) => f.value), facts.fields.map((f) => f.startText));
    assert.deepEqual(shown.selectors.map((s) => s.value), facts.selectors.map((s) => s.items[0]));
    assert.deepEqual(shown.selectors.filter((s) => s.disabled).map((s) => s.id), ['Combo3', 'Combo4', 'Combo5']);
    assert.deepEqual(shown.lines, []);
    assert.equal(shown.focus, 'Command1');
  });

  await t.test('no request left the machine', () => {
    t.diagnostic(`${driver.name}: requests seen: ${[...new Set(driver.requests.map((url) => url.slice(0, 40)))].join(' ')}`);
    assert.ok(driver.requests.length > 0, 'the requests are not being watched');
    assert.deepEqual(driver.requests.filter((url) => !isLocal(url)), []);
  });
}
