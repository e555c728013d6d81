// The assessment workbench face: the project's inputs above (tables and
// forms, marked by the core's checks), the results below (computed in a
// worker part by part), the file and edit commands and the status line.
// The project is kept as the file holds it, in the browser's storage at
// every change, and in an undo history of snapshots.

import type { Core, WorkbenchReply } from '../core';
import { Computer, type PartResult } from './computer';
import { pictureStyle, setValueAt, tableRows, valueAt, type Area, type FormField, type Project, type WorkbenchFacts } from './facts';
import { acceptDrops, csvAsBlock, csvText, pickFile, saveFile, type PickedFile } from './files';
import { Grid, type CellMark, type CellValue } from './grid';
import { History } from './history';
import { ResultViews } from './results';
import { tabs } from './tabs';
import { ProjectStore } from './store';
import { exportWorkbook } from './workbook';

interface CheckCell {
  area: Area;
  row?: number;
  column: string | number;
  reason?: string;
  text?: string;
}

interface CheckReply extends WorkbenchReply {
  problems?: CheckCell[];
  warnings?: CheckCell[];
  defaults?: CheckCell[];
}

// A form's inputs by field key.
type FormInputs = Map<string, HTMLInputElement | HTMLSelectElement>;

const recomputeDelayMs = 150;

export class Workbench {
  readonly element: HTMLElement;
  private project: Project;
  private fileName: string;
  private saved: string | null;
  private readonly history: History;
  private readonly grids = new Map<Area, Grid>();
  private readonly forms = new Map<Area, FormInputs>();
  private readonly titleElement: HTMLElement;
  private readonly notice: HTMLElement;
  private readonly state: HTMLElement;
  private readonly progress: HTMLProgressElement;
  private readonly buttons = new Map<string, HTMLButtonElement>();
  private readonly results: ResultViews;
  private readonly computer: Computer;
  private timer = 0;
  private partsLeft = 0;
  private missing = new Map<string, string>();
  private checks: CheckReply = { ok: true };
  private pasteMarks: CheckCell[] = [];

  constructor(
    private readonly core: Core,
    private readonly facts: WorkbenchFacts,
    coreBytes: ArrayBuffer,
    private readonly store: ProjectStore | null,
    kept: { fileName: string; project: string; saved: string | null } | null,
  ) {
    this.project = kept ? (JSON.parse(kept.project) as Project) : structuredClone(facts.newProject);
    this.fileName = kept?.fileName ?? this.word('untitled');
    this.saved = kept ? kept.saved : JSON.stringify(this.project);
    this.history = new History(JSON.stringify(this.project));

    this.element = document.createElement('section');
    this.element.className = 'workbench';
    this.titleElement = document.createElement('div');
    this.titleElement.className = 'workbench-title';
    const bar = this.commandBar();
    const inputs = this.inputPages();
    this.results = new ResultViews(facts, pictureStyle(facts), (text) => this.say(text), (area) => this.mapForm(area));
    const status = document.createElement('footer');
    status.className = 'status';
    this.notice = document.createElement('span');
    this.notice.className = 'status-notice';
    this.progress = document.createElement('progress');
    this.progress.className = 'status-progress';
    this.progress.hidden = true;
    this.state = document.createElement('span');
    this.state.className = 'status-state';
    status.append(this.notice, this.progress, this.state);
    this.element.append(this.titleElement, bar, inputs, this.results.element, status);
    acceptDrops(this.element, (file) => void this.openFile(file));
    this.element.addEventListener('keydown', (event) => this.shortcut(event));

    this.computer = new Computer(coreBytes, (part) => this.showPart(part));
    this.showProject();
    this.recompute(0);
  }

  private word(key: string): string {
    return this.facts.words[key] ?? '';
  }

  // ---- commands

  private commandBar(): HTMLElement {
    const bar = document.createElement('nav');
    bar.className = 'commands';
    const add = (key: string, act: () => void) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.dataset.command = key;
      button.textContent = this.word(key);
      button.addEventListener('click', act);
      this.buttons.set(key, button);
      bar.append(button);
    };
    add('new', () => void this.newProject());
    add('open', () => void this.open());
    add('save', () => void this.save());
    add('exportExcel', () => void this.exportExcel());
    add('undo', () => this.undo());
    add('redo', () => this.redo());
    return bar;
  }

  private shortcut(event: KeyboardEvent): void {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    const editing = [...this.grids.values()].some((grid) => grid.editing) ||
      (event.target instanceof HTMLInputElement && event.target.type !== 'checkbox' &&
       !event.target.classList.contains('grid-sink'));
    if (key === 's') this.save();
    else if (key === 'o') this.open();
    else if (editing) return;
    else if (key === 'z' && !event.shiftKey) this.undo();
    else if (key === 'y' || (key === 'z' && event.shiftKey)) this.redo();
    else return;
    event.preventDefault();
  }

  private async newProject(): Promise<void> {
    this.replace(structuredClone(this.facts.newProject), this.word('untitled'), true);
  }

  private async open(): Promise<void> {
    const file = await pickFile('.tbxa,.csv,application/json,text/csv');
    if (file) await this.openFile(file);
  }

  // A project file replaces the open project; a CSV table goes into the
  // table on show, from its first row, by the paste rules.
  private async openFile(file: PickedFile): Promise<void> {
    if (/\.csv$/i.test(file.name)) {
      const grid = this.shownGrid();
      if (grid) this.paste(grid.area, 0, 0, csvAsBlock(csvText(file.bytes)));
      return;
    }
    const reply = this.core.workbench('talbrix_project_read', file.bytes);
    if (!reply.ok) {
      this.say(reply.error ?? '');
      return;
    }
    this.replace(reply.project as Project, file.name, false);
    if (typeof reply.notice === 'string') this.say(reply.notice);
  }

  private async save(): Promise<void> {
    const reply = this.core.workbench('talbrix_project_write', JSON.stringify(this.project));
    if (!reply.ok) {
      this.say(reply.error ?? '');
      return;
    }
    const name = /\.tbxa$/i.test(this.fileName) ? this.fileName : `${this.fileName}.tbxa`;
    const blob = new Blob([reply.text as string], { type: 'application/json' });
    const savedAs = await saveFile(name, blob, '.tbxa');
    if (savedAs === null) return;
    this.fileName = savedAs;
    this.saved = JSON.stringify(this.project);
    this.keep();
    this.showTitle();
  }

  private async exportExcel(): Promise<void> {
    // The local time the inputs sheet records, as the desktop writes it.
    const now = new Date();
    const two = (n: number) => String(n).padStart(2, '0');
    const created = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())} ` +
      `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`;
    const named = this.saved !== null || /\.tbxa$/i.test(this.fileName) ? this.fileName : '';
    const reply = this.core.workbench('talbrix_project_workbook', JSON.stringify(this.project), named, created);
    if (!reply.ok) {
      this.say(reply.error ?? '');
      return;
    }
    const { name, blob } = await exportWorkbook(reply);
    await saveFile(name, blob, '.xlsx');
  }

  private undo(): void {
    const before = this.history.undo();
    if (before !== null) this.restore(before);
  }

  private redo(): void {
    const after = this.history.redo();
    if (after !== null) this.restore(after);
  }

  private restore(snapshot: string): void {
    this.project = JSON.parse(snapshot) as Project;
    this.changed();
  }

  // The table on the input page on show, with its area.
  private shownGrid(): (Grid & { area: Area }) | null {
    for (const [area, grid] of this.grids) {
      if (grid.element.offsetParent !== null) return Object.assign(grid, { area });
    }
    return null;
  }

  private addRow(area: Area): void {
    const grid = Object.assign(this.grids.get(area)!, { area });
    const rows = tableRows(this.project, grid.area);
    const fresh = tableRows(this.facts.newProject, grid.area);
    const template = structuredClone(fresh[fresh.length - 1] ?? rows[rows.length - 1] ?? {});
    for (const key of Object.keys(template)) {
      if (typeof template[key] === 'string') template[key] = '';
      else if (typeof template[key] === 'number') template[key] = 0;
    }
    const at = Math.min(grid.currentRow + 1, rows.length);
    this.edit((project) => tableRows(project, grid.area).splice(at, 0, template));
    grid.select(at, grid.currentColumn);
  }

  private removeRow(area: Area): void {
    const grid = Object.assign(this.grids.get(area)!, { area });
    if (tableRows(this.project, area).length === 0) return;
    const at = grid.currentRow;
    this.edit((project) => tableRows(project, grid.area).splice(at, 1));
  }

  // ---- the project

  // Applies `change` to a copy of the project as one undoable step.
  private edit(change: (project: Project) => void): void {
    const next = structuredClone(this.project);
    change(next);
    if (!this.history.push(JSON.stringify(next))) return;
    this.project = next;
    this.changed();
  }

  private replace(project: Project, fileName: string, unsaved: boolean): void {
    this.project = project;
    this.fileName = fileName;
    const text = JSON.stringify(project);
    this.saved = unsaved ? null : text;
    this.history.reset(text);
    this.changed(0);
  }

  private changed(delay = recomputeDelayMs): void {
    this.pasteMarks = [];
    this.keep();
    this.showProject();
    this.recompute(delay);
  }

  // Keeps the project in the browser's storage; "kept" tells when every
  // write so far is on disk.
  private keep(): void {
    if (!this.store) return;
    const write = ++this.writes;
    this.element.dataset.kept = 'false';
    this.store.write({ fileName: this.fileName, project: JSON.stringify(this.project), saved: this.saved })
      .then(() => {
        if (write === this.writes) this.element.dataset.kept = 'true';
      }, (error: unknown) => this.say(String(error)));
  }

  private writes = 0;

  get modified(): boolean {
    return this.saved !== JSON.stringify(this.project);
  }

  private showTitle(): void {
    const name = this.fileName + (this.modified ? '*' : '');
    const title = this.word('title').replace('%1', name);
    this.titleElement.textContent = title;
    this.element.dataset.modified = String(this.modified);
    this.element.dataset.file = this.fileName;
    if (this.element.isConnected && !this.element.hidden) document.title = title;
    this.buttons.get('undo')!.disabled = !this.history.canUndo;
    this.buttons.get('redo')!.disabled = !this.history.canRedo;
  }

  get title(): string {
    return this.titleElement.textContent ?? '';
  }

  private say(text: string): void {
    this.notice.textContent = text;
    this.notice.title = text;
  }

  // ---- inputs

  private inputPages(): HTMLElement {
    return tabs('inputs', this.facts.inputPages.map((page) => {
      const body = document.createElement('div');
      body.className = 'input-page';
      for (const area of page.areas) {
        if (this.facts.tables[area]) body.append(this.table(area));
        else if (this.facts.forms[area]) body.append(this.form(area));
      }
      return { key: page.key, title: page.title, body };
    }));
  }

  // A table with its 添加行 and 删除行 under it and its note.
  private table(area: Area): HTMLElement {
    const { columns, title, note: hint } = this.facts.tables[area]!;
    const grid = new Grid(area, columns, {
      edit: (row, column, value) =>
        this.edit((project) => {
          tableRows(project, area)[row][columns[column].key] = value;
        }),
      paste: (row, column, text) => this.paste(area, row, column, text),
      selected: (row, column) => this.sayCellReason(area, row, columns[column].key, column),
    });
    this.grids.set(area, grid);
    const box = document.createElement('div');
    box.className = 'table-box';
    box.dataset.area = area;
    const bar = document.createElement('div');
    bar.className = 'table-commands';
    for (const [key, act] of [['addRow', () => this.addRow(area)], ['removeRow', () => this.removeRow(area)]] as const) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.dataset.command = key;
      button.textContent = this.word(key);
      button.addEventListener('click', act);
      bar.append(button);
    }
    if (hint) {
      const text = document.createElement('span');
      text.className = 'page-hint';
      text.textContent = hint;
      bar.append(text);
    }
    if (title) box.append(caption(title));
    box.append(grid.element, bar);
    return box;
  }

  private paste(area: Area, row: number, column: number, text: string): void {
    const reply = this.core.workbench('talbrix_project_paste', JSON.stringify(this.project), area, row, column, text);
    if (!reply.ok) {
      this.say(reply.error ?? '');
      return;
    }
    const marks = (reply.marks ?? []) as CheckCell[];
    if (this.history.push(JSON.stringify(reply.project))) {
      this.project = reply.project as Project;
      this.changed();
    }
    // The cells the paste did not take stay marked until the next edit.
    this.pasteMarks = marks;
    if (marks.length > 0) this.showProject();
    this.say(typeof reply.notice === 'string' ? reply.notice : '');
  }

  private form(area: Area): HTMLElement {
    const { fields, note, title } = this.facts.forms[area]!;
    const box = document.createElement('div');
    box.className = 'form-box';
    const grid = document.createElement('div');
    grid.className = 'form-fields';
    grid.dataset.form = area;
    const inputs: FormInputs = new Map();
    for (const field of fields) {
      const label = document.createElement('label');
      label.className = 'form-row';
      const text = document.createElement('span');
      text.className = 'form-label';
      const symbol = field.symbol ? ` ${field.symbol}` : '';
      text.textContent = field.kind === 'check' ? '' : field.unit ? `${field.label}${symbol}（${field.unit}）：` : `${field.label}${symbol}：`;
      const input = this.formInput(field);
      if (field.kind === 'check') {
        const after = document.createElement('span');
        after.className = 'form-check';
        after.append(input, field.label);
        label.append(text, after);
      } else {
        label.append(text, input);
      }
      inputs.set(field.key, input);
      grid.append(label);
    }
    this.forms.set(area, inputs);
    if (title) box.append(caption(title));
    box.append(grid);
    if (note) {
      const p = document.createElement('p');
      p.className = 'form-note';
      p.textContent = note;
      box.append(p);
    }
    return box;
  }

  // The map's settings sit on the map's result page, as in the desktop.
  private mapForm(area: Area): HTMLElement {
    return this.form(area);
  }

  private formInput(field: FormField): HTMLInputElement | HTMLSelectElement {
    const set = (value: CellValue) => this.edit((project) => setValueAt(project, field.path, value));
    if (field.kind === 'selector' || field.kind === 'scenario') {
      const select = document.createElement('select');
      select.name = field.key;
      select.addEventListener('change', () =>
        set(field.values ? field.values[select.selectedIndex] : select.selectedIndex));
      return select;
    }
    const input = document.createElement('input');
    input.name = field.key;
    if (field.kind === 'check') {
      input.type = 'checkbox';
      input.addEventListener('change', () => set(input.checked));
    } else {
      input.addEventListener('change', () => set(input.value));
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') input.dispatchEvent(new Event('change'));
      });
    }
    return input;
  }

  // ---- showing the project and its checks

  private showProject(): void {
    const text = JSON.stringify(this.project);
    const reply = this.core.workbench('talbrix_project_check', text) as CheckReply;
    this.checks = reply.ok ? reply : { ok: true };
    if (this.pasteMarks.length > 0) {
      this.checks = { ...this.checks, problems: [...(this.checks.problems ?? []), ...this.pasteMarks] };
    }
    for (const [area, grid] of this.grids) {
      const marks = new Map<string, CellMark>();
      const defaults = new Map<string, string>();
      const columns = this.facts.tables[area]!.columns;
      const place = (cell: CheckCell) => `${cell.row ?? 0},${columnIndex(columns.map((c) => c.key), cell.column)}`;
      for (const cell of this.checks.warnings ?? []) if (cell.area === area) marks.set(place(cell), { kind: 'warning', reason: cell.reason ?? '' });
      for (const cell of this.checks.problems ?? []) if (cell.area === area) marks.set(place(cell), { kind: 'problem', reason: cell.reason ?? '' });
      for (const cell of this.checks.defaults ?? []) if (cell.area === area) defaults.set(place(cell), cell.text ?? '');
      grid.show(tableRows(this.project, area), marks, defaults);
    }
    for (const [area, inputs] of this.forms) this.showForm(area, inputs);
    this.showTitle();
  }

  private showForm(area: Area, inputs: FormInputs): void {
    const byPlace = (cells: CheckCell[] | undefined) =>
      new Map((cells ?? []).filter((c) => c.area === area).map((c) => [Number(c.column), c]));
    const problems = byPlace(this.checks.problems);
    const warnings = byPlace(this.checks.warnings);
    const defaults = byPlace(this.checks.defaults);
    for (const field of this.facts.forms[area]!.fields) {
      const input = inputs.get(field.key)!;
      const value = valueAt(this.project, field.path);
      if (input instanceof HTMLSelectElement) {
        const items = field.kind === 'scenario'
          ? tableRows(this.project, 'scenarios').map((row) => String(row.name ?? ''))
          : field.items ?? [];
        if (input.options.length !== items.length || [...input.options].some((o, i) => o.text !== items[i])) {
          input.replaceChildren(...items.map((item) => new Option(item)));
        }
        input.selectedIndex = field.values ? field.values.indexOf(String(value)) : Number(value ?? 0);
      } else if (input.type === 'checkbox') {
        input.checked = value === true;
      } else {
        input.value = String(value ?? '');
        input.placeholder = defaults.get(field.place)?.text ?? field.tooltip ?? '';
      }
      const mark = problems.get(field.place) ?? warnings.get(field.place);
      input.classList.toggle('problem', problems.has(field.place));
      input.classList.toggle('warning', !problems.has(field.place) && warnings.has(field.place));
      input.title = mark?.reason ?? field.tooltip ?? '';
    }
  }

  private sayCellReason(area: Area, row: number, key: string, column: number): void {
    const match = (cell: CheckCell) =>
      cell.area === area && (cell.row ?? 0) === row && (cell.column === key || cell.column === column);
    const cell = (this.checks.problems ?? []).find(match) ?? (this.checks.warnings ?? []).find(match);
    this.say(cell?.reason ?? '');
  }

  // ---- results

  private recompute(delay: number): void {
    window.clearTimeout(this.timer);
    // Stale from now on, although the computation starts after the pause:
    // nothing of an older one is shown.
    this.computer.cancel();
    this.element.dataset.computed = 'false';
    this.timer = window.setTimeout(() => {
      const parts = this.facts.parts;
      this.partsLeft = parts.length;
      this.missing.clear();
      this.progress.max = parts.length;
      this.progress.value = 0;
      this.progress.hidden = false;
      this.state.textContent = this.word('computing');
      this.element.dataset.computed = 'false';
      this.computeStarted = performance.now();
      void this.computer.compute(JSON.stringify(this.project), parts);
    }, delay);
  }

  private computeStarted = 0;

  private showPart(result: PartResult): void {
    this.results.show(result.part, result.reply);
    this.element.dataset[`${result.part}Ms`] = String(result.milliseconds);
    if (typeof result.reply.missing === 'string') this.missing.set(result.part, result.reply.missing);
    this.progress.value = result.index + 1;
    this.partsLeft = result.count - result.index - 1;
    if (this.partsLeft > 0) return;
    this.progress.hidden = true;
    const missingPages = this.facts.resultPages.filter((page) => page.part && this.missing.has(page.part));
    this.state.textContent = missingPages.length === 0
      ? this.word('computed')
      : this.word('partlyMissing').replace('%1', missingPages.map((page) => page.title).join(this.word('listSeparator')));
    this.element.dataset.computed = 'true';
    this.element.dataset.computeMs = String(performance.now() - this.computeStarted);
  }
}

function caption(text: string): HTMLElement {
  const element = document.createElement('div');
  element.className = 'box-caption';
  element.textContent = text;
  return element;
}

function columnIndex(keys: string[], column: string | number): number {
  return typeof column === 'number' ? column : keys.indexOf(column);
}
