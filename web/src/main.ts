// The page's start: the core from the bytes inlined in the page, the window
// it describes, the day's records from the browser's storage.

import coreUrl from 'talbrix-core.wasm?url';
import iconUrl from 'talbrix-icon.png?url';
import { Core } from './core';
import { showMessage } from './dialogs';
import { Form1 } from './form';
import { RecordStore } from './records';
import { noCorePrompt, noCoreTitle } from './texts';
import { buildWindow } from './window';
import './style.css';

async function start(): Promise<void> {
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = iconUrl;
  document.head.append(icon);

  const page = document.getElementById('page') as HTMLElement;
  let core: Core;
  try {
    const response = await fetch(coreUrl);
    core = await Core.load(await response.arrayBuffer());
  } catch (error) {
    await showMessage({ icon: 'warning', title: noCoreTitle, prompt: noCorePrompt(String(error)) });
    return;
  }
  const facts = core.facts();
  const controls = buildWindow(facts, page);
  const store = await RecordStore.open();
  new Form1(core, facts, controls, store);
  // The page is ready for its first run (tests and measurements wait for it).
  document.documentElement.dataset.ready = 'true';
}

void start();
