// The calculator window built from the core's description of it: every
// frame, label, field, selector, the help text, the result list and the
// buttons at their places and sizes (twips to CSS pixels at 96 dpi, so the
// page scales with the browser's zoom), with their captions, fonts and
// colours, labels beneath the fields that overlap them, and the focus
// order.

import type { CalculatorFacts, FontFace, TwipsRect } from './core';
import { OptionSelector } from './selector';

export interface WindowControls {
  form: HTMLDivElement;
  fields: HTMLInputElement[];      // Text1 … Text21, in the model's field order
  selectors: OptionSelector[];     // Combo1 … Combo7, in the model's selector order
  helpText: HTMLTextAreaElement;   // Text22
  resultList: HTMLDivElement;      // List1
  runButton: HTMLButtonElement;    // Command1
  recordButton: HTMLButtonElement; // Command2
  byName: Map<string, HTMLElement & { disabled?: boolean }>;
}

// A CSS font-family list: the face by its Chinese and its Windows name, then
// the faces that stand in for it elsewhere.
function fontFamilies(face: FontFace, generic: string): string {
  const names = [face.family, face.windowsName, ...face.substitutes];
  return [...names.map((name) => `"${name}"`), generic].join(', ');
}

function place(element: HTMLElement, rect: TwipsRect, twipsPerPixel: number): void {
  const [left, top, width, height] = rect.map((twips) => twips / twipsPerPixel);
  Object.assign(element.style, {
    left: `${left}px`,
    top: `${top}px`,
    width: `${width}px`,
    height: `${height}px`,
  });
}

export function buildWindow(facts: CalculatorFacts, page: HTMLElement): WindowControls {
  const px = facts.twipsPerPixel;
  document.title = facts.caption;
  const form = document.createElement('div');
  form.id = 'Form1';
  form.className = 'form';
  form.setAttribute('role', 'application');
  form.setAttribute('aria-label', facts.caption);
  form.style.fontFamily = fontFamilies(facts.fonts.window, 'monospace');
  form.style.fontSize = `${facts.fonts.window.pixels ?? 12}px`;
  form.style.width = `${facts.client[0] / px}px`;
  form.style.height = `${facts.client[1] / px}px`;
  page.replaceChildren(form);

  const containers = new Map<string, HTMLElement>([['Form1', form]]);
  const byName = new Map<string, HTMLElement & { disabled?: boolean }>();
  const captionFont = fontFamilies(facts.fonts.caption, 'sans-serif');

  for (const frame of facts.frames) {
    const box = document.createElement('div');
    box.className = 'frame';
    box.id = frame.name;
    box.setAttribute('role', 'group');
    box.setAttribute('aria-label', frame.caption);
    place(box, frame.rect, px);
    // An etched line whose top runs through the middle of the caption, and
    // the caption over it; the controls are placed from the frame's corner.
    const line = document.createElement('div');
    line.className = 'frame-line';
    line.style.top = `${Math.round(frame.captionPixels / 2)}px`;
    const caption = document.createElement('span');
    caption.className = 'frame-caption';
    caption.textContent = frame.caption;
    Object.assign(caption.style, {
      fontFamily: captionFont,
      fontSize: `${frame.captionPixels}px`,
      lineHeight: `${frame.captionPixels + 2}px`,
      fontStyle: frame.italic ? 'italic' : 'normal',
      color: frame.colour,
    });
    box.append(line);
    box.append(caption);
    containers.get(frame.inside)!.append(box);
    containers.set(frame.name, box);
  }

  // Labels first: every field added after them lies above them.
  for (const label of facts.labels) {
    const text = document.createElement('div');
    text.className = 'label';
    text.id = label.name;
    text.textContent = label.caption;
    place(text, label.rect, px);
    containers.get(label.inside)!.append(text);
  }

  const fields = facts.fields.map((field) => {
    const input = document.createElement('input');
    input.type = 'text';
    input.className = 'field';
    input.id = field.name;
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('aria-label', field.label);
    place(input, field.rect, px);
    containers.get(field.inside)!.append(input);
    byName.set(field.name, input);
    return input;
  });

  const selectors = facts.selectors.map((selector) => {
    const box = new OptionSelector(selector.name);
    box.input.setAttribute('aria-label', selector.label);
    place(box.element, selector.rect, px);
    box.setItems(selector.items);
    containers.get(selector.inside)!.append(box.element);
    byName.set(selector.name, box.input);
    return box;
  });

  const helpText = document.createElement('textarea');
  helpText.className = 'help-text';
  helpText.id = 'Text22';
  helpText.spellcheck = false;
  place(helpText, facts.helpText.rect, px);
  containers.get(facts.helpText.inside)!.append(helpText);
  byName.set('Text22', helpText);

  const resultList = document.createElement('div');
  resultList.className = 'result-list';
  resultList.id = 'List1';
  resultList.setAttribute('role', 'listbox');
  resultList.setAttribute('aria-label', facts.frames.find((f) => f.name === facts.resultList.inside)?.caption ?? '');
  place(resultList, facts.resultList.rect, px);
  containers.get(facts.resultList.inside)!.append(resultList);
  byName.set('List1', resultList);

  const button = (facts_: { name: string; caption: string; rect: TwipsRect }) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.className = 'command';
    element.id = facts_.name;
    element.textContent = facts_.caption;
    place(element, facts_.rect, px);
    form.append(element);
    byName.set(facts_.name, element);
    return element;
  };
  const runButton = button(facts.buttons.run);
  const recordButton = button(facts.buttons.record);

  // Tab visits the controls in this order; disabled ones are skipped. As in
  // a window, the focus goes round: from the last back to the first.
  const focusable = facts.focusOrder.map((name) => byName.get(name)).filter((c) => c !== undefined);
  focusable.forEach((control, i) => {
    control.tabIndex = i + 1;
  });
  form.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const enabled = focusable.filter((control) => !control.disabled);
    const at = enabled.indexOf(document.activeElement as HTMLElement);
    const wrapTo = event.shiftKey ? (at === 0 ? enabled.length - 1 : -1) : (at === enabled.length - 1 ? 0 : -1);
    if (at < 0 || wrapTo < 0) return;
    event.preventDefault();
    enabled[wrapTo].focus();
  });

  return { form, fields, selectors, helpText, resultList, runButton, recordButton, byName };
}

// Shows `lines` in the result list, one entry each, none selected.
export function showResultLines(list: HTMLDivElement, lines: readonly string[]): void {
  list.replaceChildren(
    ...lines.map((line, i) => {
      const entry = document.createElement('div');
      entry.className = 'result-line';
      entry.setAttribute('role', 'option');
      entry.setAttribute('aria-selected', 'false');
      entry.id = `List1-${i}`;
      entry.textContent = line;
      return entry;
    }),
  );
  list.removeAttribute('aria-activedescendant');
  list.scrollTop = 0;
}

// One line of the list at a time can be selected, with the mouse or the
// arrow keys; selecting a line does nothing else.
export function makeSelectable(list: HTMLDivElement): void {
  const select = (entry: Element | null) => {
    if (entry === null) return;
    for (const other of list.children) {
      other.classList.toggle('selected', other === entry);
      other.setAttribute('aria-selected', String(other === entry));
    }
    list.setAttribute('aria-activedescendant', entry.id);
    (entry as HTMLElement).scrollIntoView({ block: 'nearest' });
  };
  list.addEventListener('mousedown', (event) => {
    select((event.target as HTMLElement).closest('.result-line'));
  });
  list.addEventListener('keydown', (event) => {
    const entries = [...list.children];
    if (entries.length === 0) return;
    const at = entries.findIndex((entry) => entry.classList.contains('selected'));
    const moves: Record<string, number> = {
      ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: entries.length - 1,
      PageDown: at + 10, PageUp: at - 10,
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    select(entries[Math.max(0, Math.min(entries.length - 1, moves[event.key]))]);
  });
}
