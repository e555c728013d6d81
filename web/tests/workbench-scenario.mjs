// The workbench face driven in a real browser: the example project opened
// from a file, a year's traffic typed into the grid with the keyboard and
// the tables following, the profile table against talbrix-cli's for the
// same inputs, a block pasted, undone, the project saved, the page
// reloaded, the saved file reopened, the workbook exported and read back.
// Chromium and Firefox run it; a driver gives the page, opening a file and
// the browser's downloads.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import ExcelJS from 'exceljs';

import { fixedTime, pageUrl } from './scenario.mjs';
import { cliPath, parseCsv, sourceDir } from './support.mjs';

// The page's clock reads fixedTime (scenario.mjs); the inputs sheet says so.
const fixedStamp = fixedTime.replace('T', ' ');

export const examplePath = resolve(sourceDir, 'examples/expressway.tbxa');
const yearsCsv = resolve(sourceDir, 'examples/expressway_years.csv');

// Saving goes to the browser's downloads, never to a save dialog that a
// test cannot answer.
export const downloadsOnlyScript = 'window.__talbrixDownloads = true;';

// Drops `bytes` as the file `name` on the workbench, as a user drags a
// file from the desktop.
export async function dropFile(page, name, bytes) {
  await page.evaluate(({ name, data }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], name));
    const target = document.querySelector('.workbench');
    for (const type of ['dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { name, data: Buffer.from(bytes).toString('base64') });
}

// `text` in GBK: each character's bytes found by decoding every one- and
// two-byte sequence (node's own GBK decoder).
function gbk(text) {
  const decoder = new TextDecoder('gbk');
  const table = new Map();
  for (let lead = 0x81; lead <= 0xfe; lead++) {
    for (let trail = 0x40; trail <= 0xfe; trail++) {
      const bytes = Uint8Array.of(lead, trail);
      const char = decoder.decode(bytes);
      if (char.length === 1 && char !== '\ufffd' && !table.has(char)) table.set(char, bytes);
    }
  }
  const out = [];
  for (const char of text) {
    if (char.charCodeAt(0) < 0x80) out.push(char.charCodeAt(0));
    else out.push(...table.get(char));
  }
  return Uint8Array.from(out);
}

// A paste of `text` into the focused element, as the browser fires it for
// Ctrl+V (Chromium carries the data of a constructed event; Firefox does
// not, and its driver pastes through the real clipboard).
export async function syntheticPaste(page, text) {
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', text);
    document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, text);
}

// The grid's cell texts, row by row.
function gridTexts(page, area) {
  return page.evaluate((area) => [...document.querySelectorAll(`table[data-grid="${area}"] tbody tr`)]
    .map((tr) => [...tr.cells].slice(1).map((td) => td.textContent)), area);
}

async function waitComputed(page) {
  await page.waitForFunction(() => document.querySelector('.workbench')?.dataset.computed === 'true',
                             { timeout: 120000 });
}

function resultText(page, part) {
  return page.evaluate((part) => document.querySelector(`table.result-table[data-part="${part}"]`).dataset.text, part);
}

function title(page) {
  return page.evaluate(() => ({ shown: document.querySelector('.workbench-title').textContent, document: document.title,
                                modified: document.querySelector('.workbench').dataset.modified }));
}

async function press(page, combination) {
  const keys = combination.split('+');
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// The cell as the core's project shows it: text, or a selector's item.
function cellShown(column, value) {
  return column.kind === 'selector' ? column.items[value] : String(value);
}

// talbrix-cli's profile table, text format, for the example's cross-section
// and these scenario rows (the example's CSV with its rows replaced).
function cliProfile(work, rows) {
  const table = parseCsv(readFileSync(yearsCsv, 'utf8'));
  const header = table[0];
  const file = join(work, 'years.csv');
  writeFileSync(file, [header, ...rows.map((row) => header.map((key) => row[key === 'id' ? 'name' : key]))]
    .map((cells) => cells.join(',')).join('\n') + '\n');
  return execFileSync(cliPath, ['profile', '--height', '1.2', '--near', '5.25', '--far', '5.25',
                                '--road-height', '3', '--format', 'text', file],
                      { encoding: 'utf8', env: { ...process.env, LC_ALL: 'zh_CN.UTF-8' } });
}

// The workbook's cells as exceljs reads them back: each sheet's rows of
// values, numbers as numbers.
async function workbookCells(bytes) {
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(bytes);
  return workbook.worksheets.map((sheet) => {
    const rows = [];
    sheet.eachRow({ includeEmpty: true }, (row, r) => {
      const cells = [];
      row.eachCell({ includeEmpty: false }, (cell, c) => {
        if (cell.isMerged && cell.master !== cell) return;
        cells[c - 1] = { value: cell.value, format: cell.numFmt };
      });
      rows[r - 1] = cells;
    });
    const widths = sheet.columns?.map((column) => column.width) ?? [];
    return { name: sheet.name, rows, widths, frozen: sheet.views[0]?.ySplit ?? 0 };
  });
}

// The same cells from the core's sheets.
function sheetCells(sheets) {
  return sheets.map((sheet) => ({
    name: sheet.name,
    rows: sheet.rows.map((row) => {
      const cells = [];
      let c = 0;
      for (const cell of row.cells) {
        cells[c] = { value: cell.number ?? cell.text ?? null, format: cell.format };
        c += 1 + (cell.mergeAcross ?? 0);
      }
      return cells;
    }),
  }));
}

export async function runWorkbenchScenario(t, driver, core) {
  const { page } = driver;
  const facts = core.workbench('talbrix_workbench_facts');
  const work = mkdtempSync(join(tmpdir(), `talbrix-${driver.name}-workbench-`));
  const example = readFileSync(examplePath);
  const opened = core.workbench('talbrix_project_read', example);
  assert.ok(opened.ok, opened.error);

  await page.goto(`${pageUrl}#workbench`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.waitForSelector('.workbench');

  await t.test('opens the example project from a file', async () => {
    await driver.open(example, 'expressway.tbxa');
    await page.waitForFunction(() => document.querySelector('.workbench').dataset.file === 'expressway.tbxa');
    await waitComputed(page);
    const scenarios = facts.tables.scenarios;
    const shown = await gridTexts(page, 'scenarios');
    assert.deepEqual(shown.map((row) => row.map((_c, i) => i)), opened.project.scenarios.map(() => scenarios.map((_c, i) => i)));
    opened.project.scenarios.forEach((row, r) => {
      scenarios.forEach((column, c) => {
        if (row[column.key] !== '') assert.equal(shown[r][c], cellShown(column, row[column.key]), `scenario ${r}, ${column.key}`);
      });
    });
    assert.equal((await title(page)).modified, 'false');
    t.diagnostic(`${driver.name}: full recompute of the example ${await page.evaluate(() => document.querySelector('.workbench').dataset.computeMs)} ms`);
    t.diagnostic(`${driver.name}: section map (400 × 60) ${await page.evaluate(() => document.querySelector('.workbench').dataset.mapMs)} ms`);
    await driver.grab?.('workbench-opened');
  });

  const pcu = facts.tables.scenarios.findIndex((column) => column.key === 'pcu');
  const scenarios = structuredClone(opened.project.scenarios);

  await t.test('a year\'s traffic typed with the keyboard, and the tables follow', async () => {
    const before = await resultText(page, 'profile');
    assert.equal(before, cliProfile(work, scenarios));
    await page.click(`table[data-grid="scenarios"] tbody tr:nth-child(2) td:nth-child(${pcu + 2})`);
    await page.keyboard.type('25000');
    await page.keyboard.press('Enter');
    scenarios[1].pcu = '25000';
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '25000');
    // Enter went down a row.
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('F2');
    await press(page, 'Control+A');
    await page.keyboard.type('26000');
    await page.keyboard.press('Tab');
    scenarios[1].pcu = '26000';
    // Each edit is a step back and forth.
    await press(page, 'Control+Z');
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '25000');
    await press(page, 'Control+Z');
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '24000');
    assert.equal((await title(page)).modified, 'false');
    await press(page, 'Control+Y');
    await page.click('[data-command="redo"]');
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '26000');
    await waitComputed(page);
    assert.deepEqual((await title(page)).modified, 'true');
    assert.match((await title(page)).shown, /\*/);
    const after = await resultText(page, 'profile');
    assert.notEqual(after, before);
    assert.equal(after, cliProfile(work, scenarios));
  });

  await t.test('a block pasted from a spreadsheet grows the table by the core\'s rules, and undo takes it back',
               { skip: !core.has('talbrix_project_paste') && 'this core has no talbrix_project_paste' }, async () => {
    const project = structuredClone(opened.project);
    project.scenarios = scenarios;
    const rowsBefore = await gridTexts(page, 'receptors');
    const block = '张家庄\t35\n赵家湾\t80\n';
    const last = rowsBefore.length - 1;
    const expected = core.workbench('talbrix_project_paste', JSON.stringify(project), 'receptors', last, 0, block);
    assert.ok(expected.ok, expected.error);
    await page.click('.tabs-inputs .tab[data-page="receptors"]');
    await page.click(`table[data-grid="receptors"] tbody tr:nth-child(${last + 1}) td:nth-child(2)`);
    await (driver.paste ?? syntheticPaste)(page, block);
    const rowsAfter = await gridTexts(page, 'receptors');
    const columns = facts.tables.receptors;
    assert.equal(rowsAfter.length, expected.project.receptors.length);
    assert.equal(rowsAfter.length, rowsBefore.length + 1);
    expected.project.receptors.forEach((row, r) => {
      columns.forEach((column, c) => {
        if (row[column.key] !== '') assert.equal(rowsAfter[r][c], String(row[column.key]), `receptor ${r}, ${column.key}`);
      });
    });
    assert.equal(await page.evaluate(() => document.querySelector('.status-notice').textContent), expected.notice ?? '');
    await press(page, 'Control+Z');
    assert.deepEqual(await gridTexts(page, 'receptors'), rowsBefore);
    await press(page, 'Control+Y');
    assert.deepEqual(await gridTexts(page, 'receptors'), rowsAfter);
    await page.click('[data-command="undo"]');
    assert.deepEqual(await gridTexts(page, 'receptors'), rowsBefore);
    await waitComputed(page);
  });

  await t.test('a pasted cell the rules refuse is marked with the core\'s reason until the next edit',
               { skip: !core.has('talbrix_project_paste') && 'this core has no talbrix_project_paste' }, async () => {
    const project = structuredClone(opened.project);
    project.scenarios = scenarios;
    const column = facts.tables.scenarios.findIndex((c) => c.kind === 'selector');
    const expected = core.workbench('talbrix_project_paste', JSON.stringify(project), 'scenarios', 0, column, '不存在的路面');
    assert.equal(expected.marks.length, 1);
    await page.click('.tabs-inputs .tab[data-page="scenarios"]');
    await page.click(`table[data-grid="scenarios"] tbody tr:nth-child(1) td:nth-child(${column + 2})`);
    await (driver.paste ?? syntheticPaste)(page, '不存在的路面');
    const cell = (c) => page.evaluate((c) => {
      const td = document.querySelector(`table[data-grid="scenarios"] tbody tr:nth-child(1) td:nth-child(${c + 2})`);
      return { problem: td.classList.contains('problem'), reason: td.title, text: td.textContent };
    }, c);
    assert.deepEqual(await cell(column), { problem: true, reason: expected.marks[0].reason,
                                           text: facts.tables.scenarios[column].items[project.scenarios[0][facts.tables.scenarios[column].key]] });
    assert.equal(await page.evaluate(() => document.querySelector('.status-notice').textContent), expected.notice);
    // The next edit clears the mark.
    await page.click(`table[data-grid="scenarios"] tbody tr:nth-child(1) td:nth-child(${pcu + 2})`);
    await page.keyboard.type('16001');
    await page.keyboard.press('Enter');
    assert.equal((await cell(column)).problem, false);
    await press(page, 'Control+Z');
    await waitComputed(page);
  });

  await t.test('a CSV table in GBK dropped on the page goes in by the paste rules',
               { skip: !core.has('talbrix_project_paste') && 'this core has no talbrix_project_paste' }, async () => {
    const project = structuredClone(opened.project);
    project.scenarios = scenarios;
    const text = '名称,距道路中心线\r\n"张家庄,东",35\r\n';
    const expected = core.workbench('talbrix_project_paste', JSON.stringify(project), 'receptors', 0, 0,
                                    '名称\t距道路中心线\n张家庄,东\t35');
    assert.ok(expected.ok, expected.error);
    await page.click('.tabs-inputs .tab[data-page="receptors"]');
    await dropFile(page, '敏感目标.csv', gbk(text));
    await page.waitForFunction(`document.querySelector('table[data-grid="receptors"] tbody td:nth-child(2)').textContent === ${
      JSON.stringify(expected.project.receptors[0].name)}`);
    const rows = await gridTexts(page, 'receptors');
    assert.equal(rows[0][0], expected.project.receptors[0].name);
    assert.equal(rows[0][0], '张家庄,东');
    assert.equal(rows[0][1], expected.project.receptors[0].distance);
    await press(page, 'Control+Z');
    await waitComputed(page);
  });

  let saved;
  await t.test('saves the project, the file is the core\'s, and the title says so', async () => {
    saved = await driver.download(() => page.click('[data-command="save"]'));
    const reopened = core.workbench('talbrix_project_read', saved.bytes);
    assert.ok(reopened.ok, reopened.error);
    assert.deepEqual(reopened.project.scenarios, scenarios);
    assert.equal(saved.bytes.toString('utf8'), core.workbench('talbrix_project_write', JSON.stringify(reopened.project)).text);
    assert.equal((await title(page)).modified, 'false');
    assert.doesNotMatch((await title(page)).shown, /\*/);
  });

  await t.test('a reload loses nothing, and the saved file reopens', async () => {
    await page.waitForFunction(() => document.querySelector('.workbench').dataset.kept === 'true');
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.waitForSelector('.workbench');
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '26000');
    assert.equal((await title(page)).modified, 'false');
    await page.click('[data-command="new"]');
    assert.notEqual((await gridTexts(page, 'scenarios'))[1]?.[pcu], '26000');
    await page.waitForFunction(() => document.querySelector('.workbench').dataset.file !== 'expressway.tbxa');
    await driver.open(saved.bytes, saved.name);
    await page.waitForFunction(`document.querySelector('.workbench').dataset.file === ${JSON.stringify(saved.name)}`);
    await waitComputed(page);
    assert.equal((await gridTexts(page, 'scenarios'))[1][pcu], '26000');
    assert.equal(await resultText(page, 'profile'), cliProfile(work, scenarios));
  });

  await t.test('exports the workbook with the core\'s cells',
               { skip: !core.has('talbrix_project_workbook') && 'this core has no talbrix_project_workbook' }, async () => {
    const file = await driver.download(() => page.click('[data-command="exportExcel"]'));
    const project = core.workbench('talbrix_project_read', saved.bytes).project;
    const expected = core.workbench('talbrix_project_workbook', JSON.stringify(project), saved.name, fixedStamp);
    assert.equal(file.name, expected.fileName);
    const written = await workbookCells(file.bytes);
    const wanted = sheetCells(expected.sheets);
    assert.deepEqual(written.map((s) => s.name), wanted.map((s) => s.name));
    assert.deepEqual(written.map((s) => s.widths), expected.sheets.map((s) => s.columns.map((c) => c.width)));
    assert.deepEqual(written.map((s) => s.frozen), expected.sheets.map((s) => s.frozenRows ?? 0));
    wanted.forEach((sheet, s) => {
      sheet.rows.forEach((row, r) => {
        row.forEach((cell, c) => {
          if (cell === undefined) return;
          const got = written[s].rows[r]?.[c];
          assert.equal(got?.value ?? null, cell.value, `${sheet.name} ${r + 1}:${c + 1}`);
          if (cell.format) assert.equal(got?.format, cell.format, `${sheet.name} ${r + 1}:${c + 1} format`);
        });
      });
    });
    t.diagnostic(`${driver.name}: workbook ${file.bytes.length} bytes, ${wanted.length} sheets`);
  });

  await t.test('measures a full recompute and a 400 × 60 section map', async () => {
    // The example's section from 5.5 m to 205 m and from 0 to 29.5 m at
    // 0.5 m: 400 × 60 grid points.
    await page.click('.tabs-results .tab[data-page="map"]');
    for (const [name, value] of [['extent', '205'], ['top', '29.5']]) {
      await page.click(`[data-form="map"] input[name="${name}"]`, { clickCount: 3 });
      await press(page, 'Control+A');
      await page.keyboard.type(value);
      await page.keyboard.press('Enter');
    }
    await waitComputed(page);
    const figures = await page.evaluate(() => ({
      ...document.querySelector('.workbench').dataset,
      grid: document.querySelector('.picture-map').dataset.grid,
      drawMs: document.querySelector('.picture-map').dataset.drawMs,
    }));
    assert.equal(figures.grid, '400x60');
    t.diagnostic(`${driver.name}: full recompute ${Math.round(figures.computeMs)} ms; map part ${Math.round(figures.mapMs)} ms ` +
                 `(${figures.grid}), drawn in ${Math.round(figures.drawMs)} ms; profile ${Math.round(figures.profileMs)} ms, ` +
                 `compliance ${Math.round(figures.complianceMs)} ms, receptors ${Math.round(figures.receptorsMs)} ms, ` +
                 `design ${Math.round(figures.designMs)} ms`);
    await driver.grab?.('workbench-map');
    // The levels under the pointer are the grid point's nearest it.
    const box = await page.evaluate(() => {
      const rect = document.querySelector('.picture-map rect[data-panel="day"]').getBoundingClientRect();
      return { x: rect.x + rect.width * 0.3, y: rect.y + rect.height * 0.5 };
    });
    await page.mouse.move(box.x, box.y);
    await page.waitForFunction(() => document.querySelector('.picture-map').dataset.pointed !== undefined);
    const pointed = await page.evaluate(() => ({ at: document.querySelector('.picture-map').dataset.pointed,
                                                 notice: document.querySelector('.status-notice').textContent }));
    const [i, j] = pointed.at.split(',').map(Number);
    const project = core.workbench('talbrix_project_read', saved.bytes).project;
    project.map.extent = '205';
    project.map.top = '29.5';
    const map = core.workbench('talbrix_project_compute', JSON.stringify(project), 'map').map;
    assert.ok(i > 0.2 * map.xs.length && i < 0.4 * map.xs.length && j > 0.4 * map.ys.length && j < 0.6 * map.ys.length, pointed.at);
    const k = j * map.xs.length + i;
    assert.ok(pointed.notice.includes(map.day[k].toFixed(1)) && pointed.notice.includes(map.night[k].toFixed(1)), pointed.notice);
    // Each limit line runs where the level is its limit: the grid point
    // under the middle of the line holds about that level in its panel.
    const lines = await page.evaluate(() => {
      const day = document.querySelector('.picture-map rect[data-panel="day"]').getBoundingClientRect();
      return [...document.querySelectorAll('.picture-map path[data-limit]')].map((path) => {
        const point = path.getPointAtLength(path.getTotalLength() / 2);
        const m = path.getScreenCTM();
        const x = point.x * m.a + point.y * m.c + m.e;
        const y = point.x * m.b + point.y * m.d + m.f;
        return { limit: Number(path.dataset.limit), x, y, period: y <= day.bottom ? 'day' : 'night' };
      });
    });
    assert.ok(lines.length >= 2, `${lines.length} limit lines`);
    for (const line of lines) {
      await page.mouse.move(line.x, line.y);
      await page.waitForFunction((at) => document.querySelector('.picture-map').dataset.pointed !== at, {}, pointed.at);
      const [li, lj] = (await page.evaluate(() => document.querySelector('.picture-map').dataset.pointed)).split(',').map(Number);
      const level = map[line.period][lj * map.xs.length + li];
      assert.ok(Math.abs(level - line.limit) <= 1.5, `${line.period} ${line.limit} dB line over ${level} dB`);
      pointed.at = `${li},${lj}`;
    }
  });

  await t.test('a refused cell is marked with the core\'s reason, and the results are the core\'s for it', async () => {
    await page.click('.tabs-inputs .tab[data-page="scenarios"]');
    await page.click(`table[data-grid="scenarios"] tbody tr:nth-child(1) td:nth-child(${pcu + 2})`);
    await page.keyboard.type('十万');
    await page.keyboard.press('Enter');
    await waitComputed(page);
    const shown = await page.evaluate((column) => {
      const cell = document.querySelector(`table[data-grid="scenarios"] tbody tr:nth-child(1) td:nth-child(${column})`);
      return { problem: cell.classList.contains('problem'), reason: cell.title,
               missing: document.querySelector('.result-profile .result-missing').textContent,
               state: document.querySelector('.status-state').textContent };
    }, pcu + 2);
    const project = core.workbench('talbrix_project_read', saved.bytes).project;
    project.scenarios[0].pcu = '十万';
    const check = core.workbench('talbrix_project_check', JSON.stringify(project));
    const problem = check.problems.find((cell) => cell.area === 'scenarios' && cell.row === 0 && cell.column === pcu);
    assert.ok(problem, 'the core marks the cell');
    assert.deepEqual({ problem: shown.problem, reason: shown.reason }, { problem: true, reason: problem.reason });
    const profile = core.workbench('talbrix_project_compute', JSON.stringify(project), 'profile');
    assert.equal(shown.missing, profile.missing ?? '');
    assert.equal(await resultText(page, 'profile'), profile.table?.text ?? '');
    await press(page, 'Control+Z');
    await waitComputed(page);
  });

  await t.test('exports the chart as a 300 dpi PNG and as SVG', async () => {
    await page.click('.tabs-results .tab[data-page="profile"]');
    const png = await driver.download(() => page.click('.picture-chart [data-export="png"]'));
    assert.equal(png.bytes.subarray(1, 4).toString('latin1'), 'PNG');
    const phys = png.bytes.indexOf(Buffer.from('pHYs'));
    assert.ok(phys > 0, 'the PNG says its resolution');
    assert.equal(png.bytes.readUInt32BE(phys + 4), Math.round(300 / 0.0254));
    const width = png.bytes.readUInt32BE(16);
    const svg = await driver.download(() => page.click('.picture-chart [data-export="svg"]'));
    const text = svg.bytes.toString('utf8');
    assert.match(text, /^<svg/);
    const points = Number(/width="([\d.]+)pt"/.exec(text)[1]);
    assert.equal(width, Math.round((points * 300) / 72));
    for (const curve of core.workbench('talbrix_project_compute', JSON.stringify(core.workbench('talbrix_project_read', saved.bytes).project), 'profile').chart.curves) {
      assert.ok(text.includes(`data-series="${curve.scenario} day"`), curve.scenario);
    }
  });

  await t.test('a result table sorts by a clicked heading, and back the other way', async () => {
    await page.click('.tabs-results .tab[data-page="compliance"]');
    const column = 3;
    const values = () => page.evaluate((c) => [...document.querySelectorAll('table.result-table[data-part="compliance"] tbody tr')]
      .map((tr) => tr.cells[c].textContent), column);
    const before = await values();
    const numbers = (texts) => texts.map(Number);
    await page.click(`table.result-table[data-part="compliance"] thead th:nth-child(${column + 1})`);
    const up = await values();
    assert.deepEqual(numbers(up), numbers(before).sort((a, b) => a - b));
    await page.click(`table.result-table[data-part="compliance"] thead th:nth-child(${column + 1})`);
    assert.deepEqual(numbers(await values()), numbers(before).sort((a, b) => b - a));
  });
}
