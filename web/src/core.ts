// The core in WebAssembly and its C interface (capi/include/talbrix/capi/
// talbrix.h) as typed calls. Every number, text and message the page shows
// comes through here from the core; this file only moves bytes across.

import { wasiImports } from './wasi';

export { wasiImports };

export type TwipsRect = [left: number, top: number, width: number, height: number];

export interface FontFace {
  family: string;
  windowsName: string;
  substitutes: string[];
  pixels?: number;
}

export interface FrameFacts {
  name: string;
  inside: string;
  caption: string;
  colour: string;
  captionPixels: number;
  italic: boolean;
  rect: TwipsRect;
}

export interface LabelFacts {
  name: string;
  inside: string;
  rect: TwipsRect;
  caption: string;
}

export interface FieldFacts {
  name: string;
  inside: string;
  rect: TwipsRect;
  quantity: string;
  label: string;
  startText: string;
  derivedFrom?: number[];
}

export interface SelectorFacts {
  name: string;
  inside: string;
  rect: TwipsRect;
  column: string;
  label: string;
  items: string[];
}

export interface ButtonFacts {
  name: string;
  caption: string;
  rect: TwipsRect;
}

export interface CalculatorFacts {
  caption: string;
  twipsPerPixel: number;
  client: [width: number, height: number];
  fonts: { window: FontFace; caption: FontFace };
  frames: FrameFacts[];
  labels: LabelFacts[];
  fields: FieldFacts[];
  selectors: SelectorFacts[];
  helpText: { inside: string; rect: TwipsRect; text: string };
  resultList: { inside: string; rect: TwipsRect };
  buttons: { run: ButtonFacts; record: ButtonFacts };
  focusOrder: string[];
  switched: string[];
  startUpEnabled: boolean[];
  quantities: string[];
  resultLineCount: number;
  recordTitles: { notice: string; failure: string };
}

export interface Message {
  icon: 'none' | 'warning';
  title: string;
  prompt: string;
}

// The model's state: its 66 quantities as single-precision bit patterns.
export type StateBits = Uint32Array;

export interface RunReply {
  status: 'completed' | 'stopped' | 'refused';
  refusal?: string;
  messages: Message[];
  state: StateBits;
  dayPredicted: boolean;
  nightPredicted: boolean;
  lines?: string[];
}

export interface RecordReply {
  fileName: string;
  lineCount: number;
  replaced: number[];
  notice: string;
  bytes: Uint8Array<ArrayBuffer>;
}

interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  talbrix_alloc(size: number): number;
  talbrix_free(block: number): void;
  talbrix_reply_json(reply: number): number;
  talbrix_reply_json_size(reply: number): number;
  talbrix_reply_bytes(reply: number): number;
  talbrix_reply_bytes_size(reply: number): number;
  talbrix_reply_free(reply: number): void;
  talbrix_calculator_facts(): number;
  talbrix_run(state: number, fields: number, selected: number): number;
  talbrix_derive(field: number, fields: number): number;
  talbrix_after_selection(selector: number, selected: number, enabled: number): number;
  talbrix_record(state: number, selectorTexts: number, lines: number, lineCount: number,
                 date: number, stamp: number): number;
  talbrix_quantity_texts(state: number): number;
  // The workbench's calls: each takes its texts as talbrix_text records.
  talbrix_workbench_facts?(): number;
  talbrix_project_read?(bytes: number): number;
  talbrix_project_write?(project: number): number;
  talbrix_project_check?(project: number): number;
  talbrix_project_paste?(project: number, area: number, row: number, column: number, clipboard: number): number;
  talbrix_project_compute?(project: number, part: number): number;
  talbrix_project_workbook?(project: number): number;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The inputs of one call, laid out in one block of the core's memory: texts
// as talbrix_text records (pointer, size) over their UTF-8 bytes, arrays of
// 32-bit numbers. Freed after the call.
class Arena {
  private readonly fills: Array<(view: DataView, bytes: Uint8Array, base: number) => void> = [];
  private size = 0;

  // Room for `length` bytes, aligned to 4: its offset from the block's start.
  private reserve(length: number): number {
    const offset = this.size;
    this.size += (length + 3) & ~3;
    return offset;
  }

  // talbrix_text records for `texts` (strings as UTF-8, or bytes as they
  // are), in order; gives their address.
  texts(texts: ReadonlyArray<string | Uint8Array>): (base: number) => number {
    const encoded = texts.map((text) => (typeof text === 'string' ? encoder.encode(text) : text));
    const data = encoded.map((bytes) => this.reserve(bytes.length));
    const records = this.reserve(8 * texts.length);
    this.fills.push((view, bytes, base) => {
      encoded.forEach((text, i) => {
        bytes.set(text, base + data[i]);
        view.setUint32(base + records + 8 * i, base + data[i], true);
        view.setUint32(base + records + 8 * i + 4, text.byteLength, true);
      });
    });
    return (base) => base + records;
  }

  uint32s(values: ArrayLike<number>): (base: number) => number {
    const offset = this.reserve(4 * values.length);
    this.fills.push((view, _bytes, base) => {
      for (let i = 0; i < values.length; i++) view.setUint32(base + offset + 4 * i, values[i] >>> 0, true);
    });
    return (base) => base + offset;
  }

  int32s(values: ArrayLike<number>): (base: number) => number {
    const offset = this.reserve(4 * values.length);
    this.fills.push((view, _bytes, base) => {
      for (let i = 0; i < values.length; i++) view.setInt32(base + offset + 4 * i, values[i], true);
    });
    return (base) => base + offset;
  }

  // Allocates the block, fills it, calls `use` with its base and frees it.
  call<T>(core: Exports, use: (base: number) => T): T {
    const base = core.talbrix_alloc(Math.max(this.size, 4));
    if (base === 0) throw new Error('the core has no memory left');
    try {
      const view = new DataView(core.memory.buffer);
      const bytes = new Uint8Array(core.memory.buffer);
      for (const fill of this.fills) fill(view, bytes, base);
      return use(base);
    } finally {
      core.talbrix_free(base);
    }
  }
}

export class Core {
  private constructor(private readonly core: Exports) {}

  // Instantiates the core from its module's bytes; what the C library writes
  // to standard error goes to `report`.
  static async load(bytes: BufferSource, report: (text: string) => void = console.error): Promise<Core> {
    let memory: WebAssembly.Memory | undefined;
    const imports = wasiImports(() => memory as WebAssembly.Memory, report);
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    const core = instance.exports as unknown as Exports;
    memory = core.memory;
    core._initialize();
    return new Core(core);
  }

  // Reads and frees a reply: its JSON parsed, and its bytes.
  private take(reply: number): { json: unknown; bytes: Uint8Array<ArrayBuffer> } {
    if (reply === 0) throw new Error('the core gave no reply');
    try {
      const memory = this.core.memory.buffer;
      const text = decoder.decode(
        new Uint8Array(memory, this.core.talbrix_reply_json(reply), this.core.talbrix_reply_json_size(reply)));
      const bytes = new Uint8Array(memory, this.core.talbrix_reply_bytes(reply),
                                   this.core.talbrix_reply_bytes_size(reply)).slice();
      return { json: JSON.parse(text), bytes };
    } finally {
      this.core.talbrix_reply_free(reply);
    }
  }

  facts(): CalculatorFacts {
    return this.take(this.core.talbrix_calculator_facts()).json as CalculatorFacts;
  }

  run(state: StateBits, fields: readonly string[], selected: readonly number[]): RunReply {
    const arena = new Arena();
    const stateAt = arena.uint32s(state);
    const fieldsAt = arena.texts(fields);
    const selectedAt = arena.int32s(selected);
    const reply = arena.call(this.core, (base) =>
      this.core.talbrix_run(stateAt(base), fieldsAt(base), selectedAt(base)));
    const json = this.take(reply).json as Omit<RunReply, 'state'> & { state: number[] };
    return { ...json, state: Uint32Array.from(json.state) };
  }

  // The text of the derived field `field` for these field texts.
  derive(field: number, fields: readonly string[]): string {
    const arena = new Arena();
    const fieldsAt = arena.texts(fields);
    const reply = arena.call(this.core, (base) => this.core.talbrix_derive(field, fieldsAt(base)));
    return (this.take(reply).json as { text: string }).text;
  }

  // The enabled states of the switched controls after an item of `selector`
  // became selected.
  afterSelection(selector: number, selected: readonly number[], before: readonly boolean[]): boolean[] {
    const arena = new Arena();
    const selectedAt = arena.int32s(selected);
    const mask = before.reduce((bits, on, i) => (on ? bits | (1 << i) : bits), 0);
    const after = arena.call(this.core, (base) =>
      this.core.talbrix_after_selection(selector, selectedAt(base), mask));
    return before.map((_on, i) => ((after >>> i) & 1) === 1);
  }

  record(state: StateBits, selectorTexts: [surface: string, gradient: string], lines: readonly string[],
         date: [year: number, month: number, day: number], stamp: [date: string, time: string]): RecordReply {
    const arena = new Arena();
    const stateAt = arena.uint32s(state);
    const selectorsAt = arena.texts(selectorTexts);
    const linesAt = arena.texts(lines);
    const dateAt = arena.int32s(date);
    const stampAt = arena.texts(stamp);
    const reply = arena.call(this.core, (base) =>
      this.core.talbrix_record(stateAt(base), selectorsAt(base), linesAt(base), lines.length,
                               dateAt(base), stampAt(base)));
    const { json, bytes } = this.take(reply);
    return { ...(json as Omit<RecordReply, 'bytes'>), bytes };
  }

  // The 66 quantities as the command-line tool writes them.
  quantityTexts(state: StateBits): string[] {
    const arena = new Arena();
    const stateAt = arena.uint32s(state);
    return this.take(arena.call(this.core, (base) => this.core.talbrix_quantity_texts(stateAt(base))))
      .json as string[];
  }

  // The workbench's calls (capi's talbrix_project_*): each answers an
  // object with "ok", and "error" in the core's words when not ok. The
  // arguments are texts (a talbrix_text record each) and row and column
  // numbers, in the C declaration's order.
  workbench(call: WorkbenchCall, ...args: Array<string | Uint8Array | number>): WorkbenchReply {
    const fn = this.core[call] as ((...values: number[]) => number) | undefined;
    if (fn === undefined) throw new Error(`the core has no ${call}`);
    const arena = new Arena();
    const places = args.map((arg) => (typeof arg === 'number' ? () => arg : arena.texts([arg])));
    const reply = arena.call(this.core, (base) => fn.apply(this.core, places.map((at) => at(base))));
    return this.take(reply).json as WorkbenchReply;
  }

  hasWorkbench(): boolean {
    return this.has('talbrix_workbench_facts');
  }

  // Whether this core exports `call`.
  has(call: WorkbenchCall): boolean {
    return typeof this.core[call] === 'function';
  }
}

export type WorkbenchCall =
  | 'talbrix_workbench_facts'
  | 'talbrix_project_read'
  | 'talbrix_project_write'
  | 'talbrix_project_check'
  | 'talbrix_project_paste'
  | 'talbrix_project_compute'
  | 'talbrix_project_workbook';

// Every workbench reply: "ok", and the reason in Chinese when not ok; the
// rest as each call has it (workbench-types.ts).
export interface WorkbenchReply {
  ok: boolean;
  error?: string;
  [field: string]: unknown;
}
