// An input table edited as in a spreadsheet: arrows move, Enter or F2 or
// typing starts editing, Enter and Tab commit (and move), Esc cancels,
// Delete empties, Ctrl+V hands the clipboard's block to the owner (the
// core's paste rules), Ctrl+C copies the cell. Cells show the owner's
// marks: problems red, warnings yellow, each with its reason as the
// tooltip, and the value an empty cell takes greyed.

export interface GridColumn {
  key: string;
  label: string;
  unit?: string;
  kind: 'text' | 'number' | 'selector' | string;
  items?: string[];
  tooltip?: string;
  suggestions?: string[];  // what a text cell offers as it is edited (the receptors' classes)
}

export type CellValue = string | number | boolean;

export interface CellMark {
  kind: 'problem' | 'warning';
  reason: string;
}

export interface GridOwner {
  edit(row: number, column: number, value: CellValue): void;
  paste(row: number, column: number, text: string): void;
  selected?(row: number, column: number): void;
}

export class Grid {
  readonly element: HTMLDivElement;
  private readonly table: HTMLTableElement;
  private readonly body: HTMLTableSectionElement;
  private rows: Array<Record<string, CellValue>> = [];
  private row = 0;
  private column = 0;
  private editor: HTMLInputElement | HTMLSelectElement | null = null;
  // The text box over the current cell that holds the keyboard: typing,
  // an input method's composition or a paste lands in it, so that typing
  // starts editing in any language; it shows only while it edits.
  private readonly sink: HTMLInputElement;

  constructor(readonly name: string, private readonly columns: GridColumn[], private readonly owner: GridOwner) {
    this.element = document.createElement('div');
    this.element.className = 'grid';
    this.table = document.createElement('table');
    this.table.dataset.grid = name;
    const head = this.table.createTHead().insertRow();
    head.insertCell().className = 'row-head';
    for (const column of columns) {
      const th = document.createElement('th');
      // The heading on two lines before its unit, as the desktop breaks it.
      th.textContent = column.label.replace(/\s*（/, '\n（');
      if (column.tooltip) th.title = column.tooltip;
      head.append(th);
    }
    this.body = this.table.createTBody();
    this.sink = document.createElement('input');
    this.sink.className = 'grid-sink';
    this.sink.autocomplete = 'off';
    columns.forEach((column, c) => {
      if (!column.suggestions) return;
      const list = document.createElement('datalist');
      list.id = `grid-${name}-${c}`;
      list.append(...column.suggestions.map((text) => new Option(text)));
      this.element.append(list);
    });
    this.sink.setAttribute('aria-label', name);
    this.element.append(this.table, this.sink);
    this.sink.addEventListener('keydown', (event) => this.key(event));
    this.sink.addEventListener('input', () => {
      if (!this.editor) this.openSink(null);
    });
    this.sink.addEventListener('compositionstart', () => {
      if (!this.editor) this.openSink(null);
    });
    this.sink.addEventListener('paste', (event) => {
      const text = event.clipboardData?.getData('text/plain') ?? '';
      // In a cell being edited, text without tabs or line breaks goes into it.
      if (this.editor && !/[\t\n]/.test(text.replace(/\r?\n$/, ''))) return;
      event.preventDefault();
      this.cancelEditing();
      this.owner.paste(this.row, this.column, text);
    });
    this.sink.addEventListener('copy', (event) => {
      if (this.editor) return;
      event.preventDefault();
      event.clipboardData?.setData('text/plain', this.shown(this.row, this.column));
    });
    this.sink.addEventListener('blur', () => {
      if (this.editor === this.sink) this.commit();
    });
    this.body.addEventListener('mousedown', (event) => {
      const cell = (event.target as HTMLElement).closest('td');
      if (!cell || cell.classList.contains('row-head') || cell.contains(this.editor)) return;
      const place = this.placeOf(cell);
      if (place) {
        event.preventDefault();
        this.commit();
        this.select(place[0], place[1]);
        this.sink.focus();
      }
    });
    this.body.addEventListener('dblclick', (event) => {
      const cell = (event.target as HTMLElement).closest('td');
      if (cell && !cell.classList.contains('row-head')) this.startEditing();
    });
    // A click beside the cells still gives the table the keyboard.
    this.element.addEventListener('mousedown', (event) => {
      if (event.target === this.element) this.sink.focus();
    });
  }

  get currentRow(): number {
    return this.row;
  }

  get currentColumn(): number {
    return this.column;
  }

  // Shows `rows` (the project's rows), keeping the selected cell; marks and
  // greyed defaults by [row, column].
  show(rows: Array<Record<string, CellValue>>, marks: Map<string, CellMark>, defaults: Map<string, string>): void {
    this.cancelEditing();
    this.rows = rows;
    this.body.replaceChildren();
    rows.forEach((_row, r) => {
      const tr = this.body.insertRow();
      const head = tr.insertCell();
      head.className = 'row-head';
      head.textContent = String(r + 1);
      this.columns.forEach((_column, c) => {
        const td = tr.insertCell();
        const text = this.shown(r, c);
        const fallback = defaults.get(`${r},${c}`);
        td.textContent = text === '' && fallback !== undefined ? fallback : text;
        if (text === '' && fallback !== undefined) td.classList.add('default');
        const mark = marks.get(`${r},${c}`);
        if (mark) {
          td.classList.add(mark.kind);
          td.title = mark.reason;
        }
      });
    });
    this.row = Math.min(this.row, Math.max(rows.length - 1, 0));
    this.highlight();
  }

  focus(): void {
    this.sink.focus();
  }

  select(row: number, column: number): void {
    this.row = Math.max(0, Math.min(row, this.rows.length - 1));
    this.column = Math.max(0, Math.min(column, this.columns.length - 1));
    this.highlight();
    this.owner.selected?.(this.row, this.column);
  }

  cellAt(row: number, column: number): HTMLTableCellElement | undefined {
    return this.body.rows[row]?.cells[column + 1];
  }

  private placeOf(cell: HTMLTableCellElement): [number, number] | null {
    const tr = cell.parentElement as HTMLTableRowElement;
    const row = [...this.body.rows].indexOf(tr);
    return row < 0 ? null : [row, cell.cellIndex - 1];
  }

  // The text the cell holds (a selector's item text).
  private shown(row: number, column: number): string {
    const spec = this.columns[column];
    const value = this.rows[row]?.[spec.key];
    if (value === undefined) return '';
    if (spec.kind === 'selector' && typeof value === 'number') return spec.items?.[value] ?? '';
    return String(value);
  }

  private highlight(): void {
    for (const cell of this.body.querySelectorAll('td.current')) cell.classList.remove('current');
    const cell = this.cellAt(this.row, this.column);
    cell?.classList.add('current');
    cell?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    if (cell && this.editor !== this.sink) {
      this.sink.style.left = `${this.table.offsetLeft + cell.offsetLeft}px`;
      this.sink.style.top = `${this.table.offsetTop + cell.offsetTop}px`;
      this.sink.style.width = `${cell.offsetWidth}px`;
      this.sink.style.height = `${cell.offsetHeight}px`;
    }
  }

  private key(event: KeyboardEvent): void {
    if (this.editor === this.sink) {
      this.editingKey(event);
      return;
    }
    if (event.isComposing) return;
    const moves: Record<string, [number, number]> = {
      ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
    };
    const ctrl = event.ctrlKey || event.metaKey;
    const selector = this.columns[this.column]?.kind === 'selector';
    if (event.key in moves && !ctrl) {
      const [dr, dc] = moves[event.key];
      this.select(this.row + dr, this.column + dc);
    } else if (event.key === 'Tab') {
      if (!this.tabMove(event.shiftKey)) return;
    } else if (event.key === 'Enter' || event.key === 'F2') {
      this.startEditing();
    } else if (event.key === 'Delete' || event.key === 'Backspace') {
      if (selector) return;
      if (event.key === 'Backspace') this.openSink('');
      else this.owner.edit(this.row, this.column, '');
    } else if (event.key.length === 1 && !ctrl && !event.altKey) {
      // The character lands in the sink, which opens as the cell's editor;
      // a selector's cell takes no typing.
      if (!selector) return;
    } else {
      return;
    }
    event.preventDefault();
  }

  // Keys while the cell is edited in the sink.
  private editingKey(event: KeyboardEvent): void {
    if (event.isComposing) return;
    if (event.key === 'Enter' || event.key === 'Tab') {
      event.preventDefault();
      this.commit();
      if (event.key === 'Enter') this.select(this.row + 1, this.column);
      else this.tabMove(event.shiftKey);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      this.cancelEditing();
    } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      this.commit();
      this.select(this.row + (event.key === 'ArrowUp' ? -1 : 1), this.column);
    }
  }

  // Opens the sink as the current cell's editor holding `text` (null: what
  // was typed into it).
  private openSink(text: string | null): void {
    const cell = this.cellAt(this.row, this.column);
    if (!cell) return;
    if (text !== null) this.sink.value = text;
    if (this.columns[this.column].suggestions) this.sink.setAttribute('list', `grid-${this.name}-${this.column}`);
    else this.sink.removeAttribute('list');
    this.editor = this.sink;
    this.editing_ = { row: this.row, column: this.column };
    this.sink.classList.add('open');
    this.sink.focus();
  }

  private editing_: { row: number; column: number } | null = null;

  // Writes the open editor's text to its cell (through the owner).
  commit(): void {
    if (this.editor !== this.sink || !this.editing_) return;
    const { row, column } = this.editing_;
    const value = this.sink.value;
    this.closeSink();
    const spec = this.columns[column];
    if (value !== String(this.rows[row]?.[spec.key] ?? '')) this.owner.edit(row, column, value);
  }

  private closeSink(): void {
    this.editor = null;
    this.editing_ = null;
    this.sink.classList.remove('open');
    this.sink.value = '';
    this.highlight();
  }

  // Tab: the next cell on the row, then the next row's first; false at the
  // ends, so that the focus leaves the table.
  private tabMove(back: boolean): boolean {
    const at = this.row * this.columns.length + this.column + (back ? -1 : 1);
    if (at < 0 || at >= this.rows.length * this.columns.length) return false;
    this.select(Math.floor(at / this.columns.length), at % this.columns.length);
    return true;
  }

  // Opens the cell's editor: the sink with the cell's text selected, or
  // the selector's list.
  startEditing(): void {
    const cell = this.cellAt(this.row, this.column);
    if (!cell || this.editor) return;
    const spec = this.columns[this.column];
    if (spec.kind !== 'selector') {
      this.openSink(this.shown(this.row, this.column));
      this.sink.select();
      return;
    }
    const row = this.row;
    const column = this.column;
    const select = document.createElement('select');
    for (const item of spec.items ?? []) select.add(new Option(item));
    const value = this.rows[row][spec.key];
    select.selectedIndex = typeof value === 'number' ? value : 0;
    select.className = 'cell-editor';
    const commit = () => {
      if (this.editor !== select) return;
      this.editor = null;
      select.remove();
      cell.textContent = this.shown(row, column);
      this.sink.focus();
      if (select.selectedIndex !== this.rows[row]?.[spec.key]) this.owner.edit(row, column, select.selectedIndex);
    };
    select.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Tab') {
        event.preventDefault();
        commit();
        if (event.key === 'Tab') this.tabMove(event.shiftKey);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        this.cancelEditing();
      }
      event.stopPropagation();
    });
    select.addEventListener('blur', commit);
    select.addEventListener('change', commit);
    this.editor = select;
    cell.textContent = '';
    cell.append(select);
    select.focus();
  }

  get editing(): boolean {
    return this.editor !== null;
  }

  // Closes the editor, keeping what the cell held.
  cancelEditing(): void {
    const editor = this.editor;
    if (!editor) return;
    if (editor === this.sink) {
      this.closeSink();
      return;
    }
    this.editor = null;
    const cell = editor.parentElement;
    editor.remove();
    if (cell) cell.textContent = this.shown(this.row, this.column);
    this.sink.focus();
  }
}
