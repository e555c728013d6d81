// The workbench's calls of the WebAssembly core under node, with the page's
// own system interface, against the native side: the example project read
// and written back byte for byte, and the profile's text as talbrix-cli
// writes it for the same inputs (the native calls give the same text:
// tests/capi).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';
import { before, test } from 'node:test';

import { cliPath, corePath, sourceDir, webDir } from './support.mjs';

const examples = resolve(sourceDir, 'examples');

let core;
before(async () => {
  const { wasiImports } = await import(resolve(webDir, 'build/core.mjs'));
  let memory;
  const imports = wasiImports(() => memory, (text) => process.stderr.write(text));
  const { instance } = await WebAssembly.instantiate(await readFile(corePath), imports);
  memory = instance.exports.memory;
  instance.exports._initialize();
  core = instance.exports;
});

// Calls `name` with each of `texts` handed in as a talbrix_text, and
// answers the reply's JSON.
function call(name, ...texts) {
  const encoder = new TextEncoder();
  const blocks = [];
  const pointers = texts.map((text) => {
    const bytes = encoder.encode(text);
    const data = core.talbrix_alloc(bytes.length);
    new Uint8Array(core.memory.buffer, data, bytes.length).set(bytes);
    const struct = core.talbrix_alloc(8);
    const view = new DataView(core.memory.buffer);
    view.setUint32(struct, data, true);
    view.setUint32(struct + 4, bytes.length, true);
    blocks.push(data, struct);
    return struct;
  });
  const reply = core[name](...pointers);
  for (const block of blocks) core.talbrix_free(block);
  const json = new TextDecoder().decode(
    new Uint8Array(core.memory.buffer, core.talbrix_reply_json(reply), core.talbrix_reply_json_size(reply)));
  core.talbrix_reply_free(reply);
  return JSON.parse(json);
}

test('the example project is read and written back byte for byte', async () => {
  const file = await readFile(resolve(examples, 'expressway.tbxa'), 'utf8');
  const read = call('talbrix_project_read', file);
  assert.equal(read.ok, true, read.error);
  const written = call('talbrix_project_write', JSON.stringify(read.project));
  assert.equal(written.ok, true, written.error);
  assert.equal(written.text, file);
});

test('the profile is the text talbrix-cli writes for the same inputs', async () => {
  const file = await readFile(resolve(examples, 'expressway.tbxa'), 'utf8');
  const { project } = call('talbrix_project_read', file);
  const computed = call('talbrix_project_compute', JSON.stringify(project), 'profile');
  assert.equal(computed.ok, true, computed.error);
  assert.ok(computed.table, computed.missing);
  const cli = execFileSync(cliPath, [
    'profile', '--height', '1.2', resolve(examples, 'expressway_years.csv'),
    '--near', '5.25', '--far', '5.25', '--road-height', '3', '--format', 'text',
  ], { encoding: 'utf8', env: { ...process.env, LANG: 'zh_CN.UTF-8', LC_ALL: '', LC_MESSAGES: '' } });
  assert.equal(computed.table.text, cli);
  assert.equal(computed.chart.curves.length, project.scenarios.length);
});

test('a file that is not a project is refused in the desktop\'s words', () => {
  const read = call('talbrix_project_read', '');
  assert.deepEqual(read, { ok: false, error: '文件是空的，不是项目文件。' });
});
