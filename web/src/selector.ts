// An editable drop-down list with the selection the model reads: either one
// of its items, or none once the user has typed into its text box. Like the
// desktop's selector: typing never selects an item; an item becomes
// selected from the list (mouse, or Enter on the highlighted one), by the
// arrow keys in the closed box, or by code, and then `onSelect` runs, also
// when the item was selected already.

export class OptionSelector {
  readonly element: HTMLDivElement;
  readonly input: HTMLInputElement;
  private readonly button: HTMLButtonElement;
  private readonly list: HTMLUListElement;
  private items: string[] = [];
  private current = -1;  // the last item selected
  private typed = false;
  private highlighted = -1;  // in the open list
  onSelect: (index: number) => void = () => {};

  constructor(name: string) {
    this.element = document.createElement('div');
    this.element.className = 'selector';
    this.element.id = name;
    this.input = document.createElement('input');
    this.input.type = 'text';
    this.input.className = 'selector-text';
    this.input.spellcheck = false;
    this.input.autocomplete = 'off';
    this.input.setAttribute('role', 'combobox');
    this.input.setAttribute('aria-autocomplete', 'none');
    this.input.setAttribute('aria-expanded', 'false');
    this.input.setAttribute('aria-controls', `${name}-list`);
    this.button = document.createElement('button');
    this.button.type = 'button';
    this.button.className = 'selector-button';
    this.button.tabIndex = -1;
    this.button.setAttribute('aria-hidden', 'true');
    this.list = document.createElement('ul');
    this.list.className = 'selector-list';
    this.list.id = `${name}-list`;
    this.list.setAttribute('role', 'listbox');
    this.list.hidden = true;
    this.element.append(this.input, this.button, this.list);

    this.input.addEventListener('input', () => {
      this.typed = true;
      this.showIndex();
    });
    this.input.addEventListener('keydown', (event) => this.onKey(event));
    this.input.addEventListener('blur', () => this.close());
    // A press on the button or the list must not take the focus from the
    // text box (which would close the list first).
    this.button.addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (this.input.disabled) return;
      this.input.focus();
      if (this.list.hidden) this.open();
      else this.close();
    });
    this.list.addEventListener('mousedown', (event) => event.preventDefault());
    this.list.addEventListener('click', (event) => {
      const item = (event.target as HTMLElement).closest('li');
      if (item === null) return;
      this.close();
      this.selectItem(Number(item.dataset.index));
    });
    this.list.addEventListener('mousemove', (event) => {
      const item = (event.target as HTMLElement).closest('li');
      if (item !== null) this.highlight(Number(item.dataset.index));
    });
  }

  setItems(items: readonly string[]): void {
    this.items = [...items];
    this.list.replaceChildren(
      ...this.items.map((text, index) => {
        const item = document.createElement('li');
        item.textContent = text;
        item.dataset.index = String(index);
        item.id = `${this.list.id}-${index}`;
        item.setAttribute('role', 'option');
        return item;
      }),
    );
  }

  // The selected item, 0 for the first; −1 once the user has typed since
  // the last selection.
  get selectedIndex(): number {
    return this.typed ? -1 : this.current;
  }

  // What the box shows: the selected item's text or what the user typed.
  get text(): string {
    return this.input.value;
  }

  get disabled(): boolean {
    return this.input.disabled;
  }

  set disabled(disabled: boolean) {
    if (disabled) this.close();
    this.input.disabled = disabled;
    this.button.disabled = disabled;
    this.element.classList.toggle('disabled', disabled);
  }

  // Selects item `index` as a pick by the user would: the box shows the item
  // from its start and onSelect runs.
  selectItem(index: number): void {
    this.current = index;
    this.typed = false;
    this.input.value = this.items[index];
    this.input.setSelectionRange(0, 0);
    this.input.scrollLeft = 0;
    this.showIndex();
    this.onSelect(index);
  }

  // Back to the state before the start-up: no item, no text.
  clear(): void {
    this.close();
    this.current = -1;
    this.typed = false;
    this.input.value = '';
    this.showIndex();
  }

  // The selected index on the element, for assistive tools and tests.
  private showIndex(): void {
    this.element.dataset.selectedIndex = String(this.selectedIndex);
  }

  private onKey(event: KeyboardEvent): void {
    const open = !this.list.hidden;
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if ((event.key === 'ArrowDown' && event.altKey) || event.key === 'F4') {
      event.preventDefault();
      if (open) this.close();
      else this.open();
      return;
    }
    if (open) {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        this.highlight(Math.min(this.items.length - 1, Math.max(0, this.highlighted + step)));
      } else if (event.key === 'Enter') {
        event.preventDefault();
        const index = this.highlighted;
        this.close();
        if (index >= 0) this.selectItem(index);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        this.close();
      }
      return;
    }
    if (plain && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
      // The next or previous item from the last one selected. At either end
      // of the list nothing changes, unless the user has typed: then that
      // end item is picked again.
      event.preventDefault();
      if (this.items.length === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const from = this.current < 0 ? (step > 0 ? -1 : this.items.length) : this.current;
      const next = Math.min(this.items.length - 1, Math.max(0, from + step));
      if (next !== this.current || this.typed) this.selectItem(next);
    }
  }

  private open(): void {
    if (this.items.length === 0) return;
    this.list.hidden = false;
    this.input.setAttribute('aria-expanded', 'true');
    this.highlight(this.typed ? -1 : this.current);
  }

  private close(): void {
    if (this.list.hidden) return;
    this.list.hidden = true;
    this.input.setAttribute('aria-expanded', 'false');
    this.input.removeAttribute('aria-activedescendant');
  }

  private highlight(index: number): void {
    this.highlighted = index;
    for (const item of this.list.children) {
      const on = Number((item as HTMLElement).dataset.index) === index;
      item.classList.toggle('highlighted', on);
      item.setAttribute('aria-selected', String(on));
      if (on) {
        this.input.setAttribute('aria-activedescendant', item.id);
        (item as HTMLElement).scrollIntoView({ block: 'nearest' });
      }
    }
  }
}
