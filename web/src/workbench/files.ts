// Files in and out of the page: the picker and drag and drop for opening,
// the File System Access API's save dialog where the browser has one and a
// download otherwise.

import { offerBlob } from '../records';

interface SavePickerWindow {
  showSaveFilePicker?(options: {
    suggestedName: string;
    types?: Array<{ description?: string; accept: Record<string, string[]> }>;
  }): Promise<{ name: string; createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }> }>;
}

export interface PickedFile {
  name: string;
  bytes: Uint8Array;
}

async function bytesOf(file: File): Promise<PickedFile> {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

// Asks for a file with the browser's picker; null when the user cancels.
export function pickFile(accept: string): Promise<PickedFile | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.hidden = true;
    input.addEventListener('change', () => {
      const file = input.files?.[0];
      input.remove();
      resolve(file ? bytesOf(file) : null);
    });
    input.addEventListener('cancel', () => {
      input.remove();
      resolve(null);
    });
    document.body.append(input);
    input.click();
  });
}

// Calls `open` with each file dropped on `target`.
export function acceptDrops(target: HTMLElement, open: (file: PickedFile) => void): void {
  target.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      target.classList.add('dropping');
    }
  });
  target.addEventListener('dragleave', () => target.classList.remove('dropping'));
  target.addEventListener('drop', (event) => {
    target.classList.remove('dropping');
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    void bytesOf(file).then(open);
  });
}

// Hands `blob` to the user as `name`: the save dialog where the browser has
// one (the name the user picked is returned), a download otherwise (the
// suggested name). Null when the user cancelled the dialog.
export async function saveFile(name: string, blob: Blob, extension: string): Promise<string | null> {
  const picker = (window as unknown as SavePickerWindow).showSaveFilePicker;
  if (picker && !('__talbrixDownloads' in window)) {
    try {
      const handle = await picker.call(window, {
        suggestedName: name,
        types: [{ accept: { [blob.type || 'application/octet-stream']: [extension] } }],
      });
      const writable = await handle.createWritable();
      await writable.write(blob);
      await writable.close();
      return handle.name;
    } catch (error) {
      if (error instanceof DOMException && error.name === 'AbortError') return null;
      // A dialog the browser refuses (a file:// page in some, say): a download.
    }
  }
  offerBlob(name, blob);
  return name;
}

// A CSV file's text: UTF-8 when its bytes are (with or without a byte
// order mark), GBK (read as GB 18030, its superset) otherwise, as Excel
// writes CSV on a Chinese Windows.
export function csvText(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder('gb18030').decode(bytes);
  }
}

// CSV rows (RFC 4180 quoting) as the tab and line block a spreadsheet puts
// on the clipboard, for the core's paste rules.
export function csvAsBlock(text: string): string {
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        i++;
      } else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') {
      row.push(cell);
      cell = '';
    } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') i++;
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else cell += c;
  }
  if (cell !== '' || row.length > 0) rows.push([...row, cell]);
  // Quoted as a spreadsheet copies a cell holding a tab, a line end or a quote.
  const asCopied = (cell: string) => (/[\t\n\r"]/.test(cell) ? `"${cell.replaceAll('"', '""')}"` : cell);
  return rows.map((cells) => cells.map(asCopied).join('\t')).join('\n');
}
