// The page's side of the computing worker: starts it with the core's
// bytes, asks for every result part of a project, and hands each part to
// `onPart` unless a newer request came since.

import type { ComputeAnswer, ComputeRequest } from './compute-worker';
import ComputeWorker from './compute-worker?worker&inline';
import type { WorkbenchReply } from '../core';

export interface PartResult {
  part: string;
  index: number;
  count: number;
  reply: WorkbenchReply;
  milliseconds: number;
}

export class Computer {
  private readonly worker: Worker;
  private generation = 0;
  private readonly ready: Promise<void>;

  constructor(coreBytes: ArrayBuffer, private readonly onPart: (result: PartResult) => void) {
    this.worker = new ComputeWorker();
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = (event: MessageEvent<ComputeAnswer>) => {
        const answer = event.data;
        if (answer.kind === 'loaded') resolve();
        else if (answer.kind === 'failed') reject(new Error(answer.reason));
        else if (answer.generation === this.generation) this.onPart(answer);
      };
    });
    const request: ComputeRequest = { kind: 'load', bytes: coreBytes.slice(0) };
    this.worker.postMessage(request);
  }

  // Computes `parts` of `project` in order; an older request still running
  // stops at its next part and its later parts are never delivered.
  async compute(project: string, parts: readonly string[]): Promise<number> {
    const generation = ++this.generation;
    await this.ready;
    const request: ComputeRequest = { kind: 'compute', generation, project, parts: [...parts] };
    this.worker.postMessage(request);
    return generation;
  }

  // Drops whatever an older request still delivers; the worker stops it at
  // its next part when the next request comes.
  cancel(): void {
    const request: ComputeRequest = { kind: 'compute', generation: ++this.generation, project: '', parts: [] };
    this.worker.postMessage(request);
  }

  get latest(): number {
    return this.generation;
  }
}
