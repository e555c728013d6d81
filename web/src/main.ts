// The page's start: the core from the bytes inlined in the page, the window
// it describes, the day's records from the browser's storage; beside the
// calculator, the assessment workbench, one switch between the two faces.

import packedCore from 'virtual:talbrix-core';
import iconUrl from 'talbrix-icon.png?url';
import { Core } from './core';
import { showMessage } from './dialogs';
import { Form1 } from './form';
import { RecordStore } from './records';
import { noCorePrompt, noCoreTitle } from './texts';
import { buildWindow } from './window';
import { readFacts } from './workbench/facts';
import { ProjectStore } from './workbench/store';
import { Workbench } from './workbench/workbench';
import './style.css';
import './workbench/workbench.css';

// The core's module from its gzipped bytes in the page.
async function coreModuleBytes(): Promise<ArrayBuffer> {
  const text = atob(packedCore);
  const packed = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) packed[i] = text.charCodeAt(i);
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(unpacked).arrayBuffer();
}

type FaceName = 'calculator' | 'workbench';

// The switch between the faces; the face on show is in the address's
// fragment, so that a reload shows the same face.
function buildSwitch(names: Record<FaceName, string>, show: (face: FaceName) => void): HTMLElement {
  const bar = document.createElement('nav');
  bar.className = 'face-switch';
  bar.setAttribute('role', 'tablist');
  for (const face of ['calculator', 'workbench'] as const) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'face-tab';
    button.dataset.face = face;
    button.setAttribute('role', 'tab');
    button.textContent = names[face];
    button.addEventListener('click', () => show(face));
    bar.append(button);
  }
  return bar;
}

async function start(): Promise<void> {
  // The storage opens while the core starts.
  const opening = RecordStore.open();
  const projects = ProjectStore.open();
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = iconUrl;
  document.head.append(icon);

  const page = document.getElementById('page') as HTMLElement;
  let core: Core;
  let bytes: ArrayBuffer;
  try {
    bytes = await coreModuleBytes();
    core = await Core.load(bytes);
  } catch (error) {
    await showMessage({ icon: 'warning', title: noCoreTitle, prompt: noCorePrompt(String(error)) });
    return;
  }
  const facts = core.facts();
  const controls = buildWindow(facts, page);
  const store = await opening;
  new Form1(core, facts, controls, store);

  if (core.hasWorkbench()) {
    const workbenchFacts = readFacts(core.workbench('talbrix_workbench_facts'));
    const projectStore = await projects;
    const kept = await projectStore?.read().catch(() => null) ?? null;
    let workbench: Workbench | null = null;
    const show = (face: FaceName) => {
      if (face === 'workbench' && workbench === null) {
        workbench = new Workbench(core, workbenchFacts, bytes, projectStore, kept);
        document.body.append(workbench.element);
      }
      page.hidden = face !== 'calculator';
      if (workbench) workbench.element.hidden = face !== 'workbench';
      document.title = face === 'workbench' && workbench ? workbench.title : facts.caption;
      for (const tab of document.querySelectorAll<HTMLElement>('.face-tab')) {
        tab.setAttribute('aria-selected', String(tab.dataset.face === face));
      }
      try {
        history.replaceState(null, '', face === 'workbench' ? '#workbench' : location.pathname);
      } catch {
        // A browser that keeps no history for file:// pages: the face stays for this load.
      }
      document.documentElement.dataset.face = face;
    };
    const words = workbenchFacts.words;
    document.body.prepend(buildSwitch({ calculator: words.calculatorFace ?? '', workbench: words.workbenchFace ?? '' }, show));
    show(location.hash === '#workbench' ? 'workbench' : 'calculator');
  }
  // The page is ready for its first run (tests and measurements wait for
  // it), this long after the start of its load.
  document.documentElement.dataset.readyAt = String(performance.now());
  document.documentElement.dataset.ready = 'true';
}

void start();
