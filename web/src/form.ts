// The calculator page at work: the start-up, the field rules, a run, a
// record and the validity stop's fresh start. Mirrors the desktop window;
// every number, text, rule and message comes from the core.

import type { CalculatorFacts, Core, Message, StateBits } from './core';
import { showMessage, showMessages } from './dialogs';
import { offerFile, reasonOf, RecordStore } from './records';
import { recordNotKept, recordsNotStored } from './texts';
import { makeSelectable, showResultLines, type WindowControls } from './window';

export class Form1 {
  private state: StateBits;
  private results: string[] = [];  // the lines of the last complete run
  private readonly derivedSources = new Map<number, number[]>();  // source field → derived fields

  constructor(
    private readonly core: Core,
    private readonly facts: CalculatorFacts,
    private readonly c: WindowControls,
    private readonly store: RecordStore | null,
  ) {
    this.state = new Uint32Array(facts.quantities.length);
    facts.fields.forEach((field, derived) => {
      for (const source of field.derivedFrom ?? []) {
        this.derivedSources.set(source, [...(this.derivedSources.get(source) ?? []), derived]);
      }
    });
    this.connectRules();
    makeSelectable(c.resultList);
    c.runButton.addEventListener('click', () => void this.runPrediction());
    c.recordButton.addEventListener('click', () => void this.saveRecord());
    this.loadDefaults();
  }

  // The start-up: every field's start-up text, the first item of every
  // selector, the derived fields from their sources and the enabled states
  // the selector rules leave, the help text; the focus on the run button.
  loadDefaults(): void {
    this.c.fields.forEach((field, i) => {
      field.value = this.facts.fields[i].startText;
    });
    for (const derived of this.derivedFields()) this.updateDerived(derived);
    this.setSwitchedEnabled(this.facts.startUpEnabled.map(() => true));
    for (const selector of this.c.selectors) selector.selectItem(0);
    for (const derived of this.derivedFields()) this.c.fields[derived].disabled = true;
    this.c.helpText.value = this.facts.helpText.text;
    this.c.runButton.focus();
  }

  // What a fresh start would show: nothing run, nothing listed, every
  // field and selector as the start-up leaves it. The day's records stay.
  private restart(): void {
    this.state = new Uint32Array(this.facts.quantities.length);
    this.results = [];
    showResultLines(this.c.resultList, []);
    for (const field of this.c.fields) {
      field.disabled = false;
      field.value = '';
    }
    for (const selector of this.c.selectors) {
      selector.clear();
      selector.disabled = false;
    }
    this.loadDefaults();
  }

  private derivedFields(): number[] {
    return this.facts.fields.flatMap((field, i) => (field.derivedFrom ? [i] : []));
  }

  private fieldTexts(): string[] {
    return this.c.fields.map((field) => field.value);
  }

  private selectedIndices(): number[] {
    return this.c.selectors.map((selector) => selector.selectedIndex);
  }

  private connectRules(): void {
    // UpdateNightHours and UpdatePropagationDistance: every change of a
    // source's text, typed, pasted or deleted.
    for (const [source, derivedFields] of this.derivedSources) {
      this.c.fields[source].addEventListener('input', () => {
        for (const derived of derivedFields) this.updateDerived(derived);
      });
    }
    // The selector rules, when an item becomes selected.
    this.c.selectors.forEach((selector, index) => {
      selector.onSelect = () => this.applySelectionRule(index);
    });
  }

  private updateDerived(derived: number): void {
    this.c.fields[derived].value = this.core.derive(derived, this.fieldTexts());
  }

  private switchedControls() {
    return this.facts.switched.map((name) => this.c.byName.get(name)!);
  }

  private setSwitchedEnabled(enabled: readonly boolean[]): void {
    this.switchedControls().forEach((control, i) => {
      const selector = this.c.selectors.find((s) => s.input === control);
      if (selector !== undefined) selector.disabled = !enabled[i];
      else (control as HTMLInputElement).disabled = !enabled[i];
    });
  }

  private applySelectionRule(selector: number): void {
    const before = this.switchedControls().map((control) => !(control as HTMLInputElement).disabled);
    this.setSwitchedEnabled(this.core.afterSelection(selector, this.selectedIndices(), before));
  }

  // Command1. A refused run only says why and changes nothing; otherwise the
  // list empties, each message box is shown in turn over the empty list,
  // and either the validity stop starts the page afresh or the list fills.
  private async runPrediction(): Promise<void> {
    const run = this.core.run(this.state, this.fieldTexts(), this.selectedIndices());
    if (run.status === 'refused') {
      await showMessages(run.messages);
      return;
    }
    this.results = [];
    if (run.messages.length > 0) showResultLines(this.c.resultList, []);
    this.state = run.state;
    await showMessages(run.messages);
    if (run.status === 'stopped') {
      this.restart();
      return;
    }
    this.results = run.lines ?? [];
    showResultLines(this.c.resultList, this.results);
  }

  // Command2: the record of the last run appended to the day's file in the
  // browser's storage, and the whole day's file handed to the user. The
  // clock is read for the file's date, then for the date and the time of
  // the stamp, in the user's regional formats.
  private async saveRecord(): Promise<void> {
    const named = new Date();
    const dateText = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' }).format(new Date());
    const timeText = new Intl.DateTimeFormat(undefined, { timeStyle: 'short' }).format(new Date());
    const record = this.core.record(
      this.state, [this.c.selectors[0].text, this.c.selectors[1].text], this.results,
      [named.getFullYear(), named.getMonth() + 1, named.getDate()], [dateText, timeText]);

    const messages: Message[] = [];
    if (this.store === null) {
      offerFile(record.fileName, record.bytes);
      messages.push({ icon: 'none', title: this.facts.recordTitles.notice, prompt: recordsNotStored(record.fileName) });
    } else {
      let whole: Uint8Array<ArrayBuffer>;
      try {
        whole = await this.store.append(record.fileName, record.bytes);
      } catch (error) {
        await showMessage({
          icon: 'warning', title: this.facts.recordTitles.failure,
          prompt: recordNotKept(record.fileName, reasonOf(error)),
        });
        return;
      }
      offerFile(record.fileName, whole);
    }
    if (record.notice !== '') {
      messages.push({ icon: 'none', title: this.facts.recordTitles.notice, prompt: record.notice });
    }
    await showMessages(messages);
  }
}
