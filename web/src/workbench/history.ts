// Undo and redo over whole-project snapshots (the project's JSON): an edit
// pushes the new snapshot and forgets what could have been redone.

export class History {
  private snapshots: string[];
  private at = 0;

  constructor(first: string) {
    this.snapshots = [first];
  }

  get current(): string {
    return this.snapshots[this.at];
  }

  get canUndo(): boolean {
    return this.at > 0;
  }

  get canRedo(): boolean {
    return this.at < this.snapshots.length - 1;
  }

  // Records `next` after the current snapshot; an unchanged project is no
  // step. Returns whether it was recorded.
  push(next: string): boolean {
    if (next === this.current) return false;
    this.snapshots = this.snapshots.slice(0, this.at + 1);
    this.snapshots.push(next);
    this.at++;
    return true;
  }

  undo(): string | null {
    if (!this.canUndo) return null;
    return this.snapshots[--this.at];
  }

  redo(): string | null {
    if (!this.canRedo) return null;
    return this.snapshots[++this.at];
  }

  // Starts afresh at `first` (a project opened or made new).
  reset(first: string): void {
    this.snapshots = [first];
    this.at = 0;
  }
}
