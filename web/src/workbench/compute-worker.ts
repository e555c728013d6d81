// The workbench's computations off the page's thread: the core in its own
// instance, one result part at a time. A newer request makes the older one
// stop at the next part: between parts the worker lets its messages in.

import { Core, type WorkbenchReply } from '../core';

export type ComputeRequest =
  | { kind: 'load'; bytes: ArrayBuffer }
  | { kind: 'compute'; generation: number; project: string; parts: string[] };

export type ComputeAnswer =
  | { kind: 'loaded' }
  | { kind: 'failed'; reason: string }
  | { kind: 'part'; generation: number; part: string; index: number; count: number;
      reply: WorkbenchReply; milliseconds: number };

let core: Core | null = null;
let latest = 0;

const post = (answer: ComputeAnswer) => (self as unknown as Worker).postMessage(answer);

// Lets queued messages in before the next part (a macrotask turn).
function yieldToMessages(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

async function compute(request: Extract<ComputeRequest, { kind: 'compute' }>): Promise<void> {
  latest = request.generation;
  for (let index = 0; index < request.parts.length; index++) {
    await yieldToMessages();
    if (request.generation !== latest || core === null) return;
    const part = request.parts[index];
    const start = performance.now();
    const reply = core.workbench('talbrix_project_compute', request.project, part);
    post({ kind: 'part', generation: request.generation, part, index, count: request.parts.length,
           reply, milliseconds: performance.now() - start });
  }
}

self.onmessage = (event: MessageEvent<ComputeRequest>) => {
  const request = event.data;
  if (request.kind === 'load') {
    Core.load(request.bytes).then(
      (loaded) => {
        core = loaded;
        post({ kind: 'loaded' });
      },
      (error: unknown) => post({ kind: 'failed', reason: String(error) }));
  } else {
    void compute(request);
  }
};
