// The result pages: each part's table (title, column headings, rows,
// notes) and pictures, or the core's reason why there is none.

import type { WorkbenchReply } from '../core';
import type { Area, WorkbenchFacts } from './facts';
import { PictureView, type PictureStyle } from './pictures';
import { tabs } from './tabs';

export interface TableCell {
  text: string;
  number?: number;
  format?: string;
}

export interface ResultTable {
  title: string;
  header: TableCell[][] | string[];
  rows: TableCell[][];
  notes: string[];
  text: string;
}

interface PartView {
  title: HTMLElement;
  table: HTMLTableElement;
  notes: HTMLElement;
  missing: HTMLElement;
  picture?: PictureView;
  text: string;
}

export class ResultViews {
  readonly element: HTMLElement;
  private readonly views = new Map<string, PartView>();

  constructor(private readonly facts: WorkbenchFacts, private readonly style: PictureStyle,
              private readonly say: (text: string) => void, form: (area: Area) => HTMLElement) {
    this.element = tabs('results', facts.resultPages.map((page) => {
      const body = document.createElement('div');
      body.className = `result-page result-${page.part}`;
      const view = this.partView(page.part!, body);
      for (const area of page.areas) body.prepend(form(area));
      this.views.set(page.part!, view);
      return { key: page.key, title: page.title, body };
    }));
  }

  private partView(part: string, body: HTMLElement): PartView {
    const panel = document.createElement('div');
    panel.className = 'result-panel';
    const head = document.createElement('div');
    head.className = 'result-head';
    const title = document.createElement('strong');
    title.className = 'result-title';
    const copy = document.createElement('button');
    copy.type = 'button';
    copy.className = 'tool';
    copy.textContent = this.facts.words.copyTable ?? '';
    head.append(title, copy);
    const scroller = document.createElement('div');
    scroller.className = 'result-scroller';
    const table = document.createElement('table');
    table.className = 'result-table';
    table.dataset.part = part;
    scroller.append(table);
    const notes = document.createElement('div');
    notes.className = 'result-notes';
    const missing = document.createElement('div');
    missing.className = 'result-missing';
    panel.append(head, missing, scroller, notes);
    const view: PartView = { title, table, notes, missing, text: '' };
    copy.addEventListener('click', () => {
      void navigator.clipboard?.writeText(view.text).then(() => this.say(this.facts.words.copied ?? ''));
    });
    if (part === 'map') {
      view.picture = new PictureView(this.style, 'map', this.say);
      panel.hidden = true;
      body.append(panel, view.picture.element);
    } else if (part === 'profile') {
      view.picture = new PictureView(this.style, 'chart', this.say);
      const split = document.createElement('div');
      split.className = 'split';
      split.append(panel, view.picture.element);
      body.append(split);
    } else {
      body.append(panel);
    }
    return view;
  }

  show(part: string, reply: WorkbenchReply): void {
    const view = this.views.get(part);
    if (!view) return;
    const why = !reply.ok ? reply.error : typeof reply.missing === 'string' ? reply.missing : '';
    view.missing.textContent = why ?? '';
    view.missing.hidden = !why;
    const table = reply.table as ResultTable | undefined;
    view.title.textContent = table?.title ?? '';
    view.text = table?.text ?? '';
    view.table.dataset.text = view.text;
    fillTable(view.table, table);
    view.notes.replaceChildren(...(table?.notes ?? []).map((note) => {
      const p = document.createElement('p');
      p.textContent = note;
      return p;
    }));
    if (view.picture) view.picture.show(reply, why ?? '');
  }
}

function cellText(cell: TableCell | string): string {
  return typeof cell === 'string' ? cell : cell.text;
}

// The table's rows in order of `column` (numbers by value, words by
// their Chinese order), ascending or descending; null: as the core gives them.
function sortedRows(rows: TableCell[][], column: number | null, descending: boolean): TableCell[][] {
  if (column === null) return rows;
  const collator = new Intl.Collator('zh-CN');
  const key = (row: TableCell[]) => row[column];
  const sorted = [...rows].sort((a, b) => {
    const x = key(a);
    const y = key(b);
    if (x?.number !== undefined && y?.number !== undefined) return x.number - y.number;
    if (x?.number !== undefined) return -1;
    if (y?.number !== undefined) return 1;
    return collator.compare(x?.text ?? '', y?.text ?? '');
  });
  return descending ? sorted.reverse() : sorted;
}

// Fills `table` with `content`; a click on a column heading sorts the rows
// by it, a second click the other way, as the desktop's tables do.
function fillTable(table: HTMLTableElement, content: ResultTable | undefined): void {
  table.replaceChildren();
  if (!content) return;
  const head = table.createTHead();
  const headerRows = (content.header.length > 0 && Array.isArray(content.header[0])
    ? content.header
    : [content.header]) as Array<Array<TableCell | string>>;
  const body = table.createTBody();
  let order: { column: number | null; descending: boolean } = { column: null, descending: false };
  const fillBody = () => {
    body.replaceChildren();
    for (const cells of sortedRows(content.rows, order.column, order.descending)) {
      const tr = body.insertRow();
      for (const cell of cells) {
        const td = tr.insertCell();
        td.textContent = cellText(cell);
        if (typeof cell !== 'string' && cell.number !== undefined) td.className = 'number';
      }
    }
  };
  headerRows.forEach((cells, r) => {
    const tr = head.insertRow();
    cells.forEach((cell, c) => {
      const th = document.createElement('th');
      th.textContent = cellText(cell).replace(/\s*（/, '\n（');
      if (r === headerRows.length - 1) {
        th.classList.add('sortable');
        th.addEventListener('click', () => {
          order = { column: c, descending: order.column === c && !order.descending };
          for (const other of tr.children) other.removeAttribute('aria-sort');
          th.setAttribute('aria-sort', order.descending ? 'descending' : 'ascending');
          fillBody();
        });
      }
      tr.append(th);
    });
  });
  fillBody();
}
