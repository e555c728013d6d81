// The page's start: the core from the bytes inlined in the page, the window
// it describes, the day's records from the browser's storage.

import packedCore from 'virtual:talbrix-core';
import iconUrl from 'talbrix-icon.png?url';
import { Core } from './core';
import { showMessage } from './dialogs';
import { Form1 } from './form';
import { RecordStore } from './records';
import { noCorePrompt, noCoreTitle } from './texts';
import { buildWindow } from './window';
import './style.css';

// The core's module from its gzipped bytes in the page.
async function coreModuleBytes(): Promise<ArrayBuffer> {
  const packed = Uint8Array.from(atob(packedCore), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(unpacked).arrayBuffer();
}

async function start(): Promise<void> {
  // The storage opens while the core starts.
  const opening = RecordStore.open();
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = iconUrl;
  document.head.append(icon);

  const page = document.getElementById('page') as HTMLElement;
  let core: Core;
  try {
    core = await Core.load(await coreModuleBytes());
  } catch (error) {
    await showMessage({ icon: 'warning', title: noCoreTitle, prompt: noCorePrompt(String(error)) });
    return;
  }
  const facts = core.facts();
  const controls = buildWindow(facts, page);
  const store = await opening;
  new Form1(core, facts, controls, store);
  // The page is ready for its first run (tests and measurements wait for
  // it), this long after the start of its load.
  document.documentElement.dataset.readyAt = String(performance.now());
  document.documentElement.dataset.ready = 'true';
}

void start();
