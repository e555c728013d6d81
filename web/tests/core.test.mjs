// The WebAssembly core under node, through the page's own glue, against the
// native command-line tool: a generated table of runs through both, every
// column identical; the result lines and messages of the runs identical to
// `talbrix-cli run --format report`.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { cliPath, csvCell, loadCore, parseCsv, seeded } from './support.mjs';

const rowCount = Number(process.env.TALBRIX_CORE_ROWS ?? 100000);

let core;
let facts;
let work;
before(async () => {
  core = await loadCore();
  facts = core.facts();
  work = mkdtempSync(join(tmpdir(), 'talbrix-core-'));
});
after(() => rmSync(work, { recursive: true, force: true }));

// A number written the ways people and spreadsheets write them: plain,
// with trailing zeros, an exponent, a sign, blanks around it, more digits
// than a single holds.
function numberText(random, value) {
  switch (random.int(0, 9)) {
    case 0:
      return value.toExponential(random.int(0, 8));
    case 1:
      return ` ${value.toFixed(random.int(0, 3))} `;
    case 2:
      return `+${value.toFixed(2)}`;
    case 3:
      return value.toPrecision(random.int(12, 21));
    case 4:
      return value.toFixed(random.int(0, 2)) + '0';
    default:
      return String(Math.round(value * 100) / 100);
  }
}

// Texts the run must refuse, or that reach the edges of the model.
const oddTexts = ['', 'abc', '1,5', '1e40', '-', '.', '7.5 m', '0', '-3', '1e-50', '０.７'];

// One row: the 21 field texts and the 7 selected indices. Mostly roads the
// model predicts; some with a share of 0 (the validity stop), a daily
// traffic near 780 pcu/d on a one-hour day (300 veh/h), or a text the run
// refuses.
function drawRow(random) {
  const share = () => (random.chance(0.02) ? 0 : random.int(5, 90) / 100);
  const dayHours = random.chance(0.05) ? 1 : random.int(1, 23);
  const nearLane = random.int(10, 2000) / 10;
  const farLane = nearLane + random.int(0, 400) / 10;
  const values = [
    share(), share(), share(),
    random.pick([1, 1, 1.5, 2, 0.5]), random.pick([1.5, 1.5, 2, 2.5]), random.pick([3, 3, 2.5, 4]),
    random.chance(0.05) ? random.int(775, 785) : random.int(500, 40000),
    dayHours, random.chance(0.9) ? 24 - dayHours : random.int(1, 23),
    random.chance(0.05) ? 1 : random.int(1, 20), random.chance(0.05) ? 1 : random.int(1, 10),
    random.pick([2, 4, 6, 8]), random.pick([60, 80, 100, 120]),
    nearLane, farLane,
    random.chance(0.9) ? Math.round(Math.sqrt(nearLane * farLane) * 10) / 10 : random.int(1, 3000) / 10,
    random.int(1, 200) / 10, random.int(0, 600) / 10,
    random.int(1, 2000) / 100, random.int(1, 1000) / 100, random.int(5, 180),
  ];
  const fields = values.map((value) => numberText(random, value));
  if (random.chance(0.02)) fields[random.int(0, 20)] = random.pick(oddTexts);
  const selected = facts.selectors.map((selector) =>
    random.chance(0.03) ? -1 : random.int(0, selector.items.length - 1));
  return { fields, selected };
}

function writeTable(rows, path) {
  const header = ['id', ...facts.fields.map((f) => f.quantity), ...facts.selectors.map((s) => s.column)];
  const lines = [header.join(',')];
  rows.forEach((row, i) => lines.push([`r${i + 1}`, ...row.fields.map(csvCell), ...row.selected].join(',')));
  writeFileSync(path, lines.join('\n') + '\n');
}

function runCli(args) {
  try {
    return execFileSync(cliPath, args, { encoding: 'utf8', maxBuffer: 1 << 30, env: { ...process.env, LANG: 'C', LC_ALL: '' } });
  } catch (error) {
    if (error.status === 1) return error.stdout;  // some rows did not run ok
    throw error;
  }
}

// The tool's status word for a run.
function statusOf(run) {
  if (run.status === 'completed') return run.dayPredicted && run.nightPredicted ? 'ok' : 'no_prediction';
  return run.status;
}

test(`${rowCount} runs on one carried state: every column as talbrix-cli run --session gives it`, () => {
  const random = seeded(20261213);
  const rows = Array.from({ length: rowCount }, () => drawRow(random));
  const table = join(work, 'runs.csv');
  writeTable(rows, table);
  const expected = parseCsv(runCli(['run', '--session', table]));
  assert.deepEqual(expected[0], ['id', 'status', 'message', ...facts.quantities]);
  assert.equal(expected.length, rows.length + 1);

  let state = new Uint32Array(facts.quantities.length);
  const statuses = {};
  for (let i = 0; i < rows.length; i++) {
    const run = core.run(state, rows[i].fields, rows[i].selected);
    state = run.state;
    const got = [`r${i + 1}`, statusOf(run), run.messages.map((m) => m.prompt).join(' | '),
                 ...core.quantityTexts(state)];
    if (got.join('\u0000') !== expected[i + 1].join('\u0000')) {
      assert.deepEqual(got, expected[i + 1], `row ${i + 1}: ${JSON.stringify(rows[i])}`);
    }
    statuses[got[1]] = (statuses[got[1]] ?? 0) + 1;
  }
  // The table reaches every way a run can end.
  for (const status of ['ok', 'no_prediction', 'stopped', 'refused']) {
    assert.ok(statuses[status] > 0, `no row ended ${status}: ${JSON.stringify(statuses)}`);
  }
});

test('the result lines and messages of 2000 runs as talbrix-cli run --format report gives them', () => {
  const random = seeded(44);
  const rows = Array.from({ length: 2000 }, () => drawRow(random));
  const table = join(work, 'report.csv');
  writeTable(rows, table);
  const report = runCli(['run', '--session', '--format', 'report', table]).split('\n');
  report.pop();  // after the last line end

  const expected = [];
  let state = new Uint32Array(facts.quantities.length);
  rows.forEach((row, i) => {
    const run = core.run(state, row.fields, row.selected);
    state = run.state;
    expected.push(`=== row ${i + 1}, line ${i + 2}, ${statusOf(run)}, id: r${i + 1}`);
    for (const m of run.messages) expected.push(`[${m.title}] ${m.prompt}`);
    if (run.status === 'completed') {
      assert.equal(run.lines.length, facts.resultLineCount);
      expected.push(...run.lines);
    }
  });
  assert.equal(report.length, expected.length);
  for (let i = 0; i < report.length; i++) {
    if (report[i] !== expected[i]) assert.equal(expected[i], report[i], `report line ${i + 1}`);
  }
});

test('a refused run hands back the state it was given, bit for bit', () => {
  const start = facts.fields.map((f) => f.startText);
  const first = core.run(new Uint32Array(facts.quantities.length), start, facts.selectors.map(() => 0));
  assert.equal(first.status, 'completed');
  const texts = [...start];
  texts[0] = 'abc';
  const refused = core.run(first.state, texts, facts.selectors.map(() => 0));
  assert.equal(refused.status, 'refused');
  assert.deepEqual(refused.state, first.state);
  assert.equal(refused.lines, undefined);
  assert.equal(refused.messages.length, 1);
  assert.equal(refused.messages[0].icon, 'warning');
});
