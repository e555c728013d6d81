// The open project of the workbench, kept in the browser's storage
// (IndexedDB) at every change, so that a reload or a closed tab loses
// nothing: the project as the file holds it, the file's name, and the
// project as it was last saved (to tell unsaved changes).

const databaseName = 'talbrix-workbench';
const storeName = 'projects';
const openKey = 'open';

export interface KeptProject {
  fileName: string;
  project: string;  // the project's JSON
  saved: string | null;  // the project's JSON when last opened or saved; null: never saved
}

function requested<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export class ProjectStore {
  private constructor(private readonly database: IDBDatabase) {}

  // The store, or null when this browser keeps no storage for the page.
  static async open(): Promise<ProjectStore | null> {
    try {
      if (typeof indexedDB === 'undefined') return null;
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      return new ProjectStore(await requested(request));
    } catch {
      return null;
    }
  }

  async read(): Promise<KeptProject | null> {
    const store = this.database.transaction(storeName, 'readonly').objectStore(storeName);
    return ((await requested(store.get(openKey))) as KeptProject | undefined) ?? null;
  }

  // Keeps `kept` in place of what was kept; resolves when it is on disk.
  write(kept: KeptProject): Promise<void> {
    return new Promise((resolve, reject) => {
      const transaction = this.database.transaction(storeName, 'readwrite');
      transaction.objectStore(storeName).put(kept, openKey);
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error);
    });
  }
}
