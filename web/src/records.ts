// The day's record files, kept in the browser's storage (IndexedDB) so that
// a reload or a closed tab loses no record, and handed to the user whole at
// each press: a page cannot append to a file in a folder, so the browser
// saves the day's file anew, every record of the day in it.

const databaseName = 'talbrix-records';
const storeName = 'files';

interface StoredFile {
  name: string;  // "yyyymmdd - Morvex结果记录.txt"
  bytes: Uint8Array<ArrayBuffer>;  // every record of that day, in GBK with CR LF
}

function requested<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export class RecordStore {
  private constructor(private readonly database: IDBDatabase) {}

  // The store, or null when this browser keeps no storage for the page (a
  // private window of some browsers, storage switched off).
  static async open(): Promise<RecordStore | null> {
    try {
      if (typeof indexedDB === 'undefined') return null;
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore(storeName, { keyPath: 'name' });
      };
      return new RecordStore(await requested(request));
    } catch {
      return null;
    }
  }

  // Appends `record` to the file `name` in one transaction and gives the
  // whole file after it. When the transaction fails (a full disk, say), the
  // stored file stays as it was and the promise is rejected with the reason.
  append(name: string, record: Uint8Array): Promise<Uint8Array<ArrayBuffer>> {
    return new Promise((resolve, reject) => {
      let whole: Uint8Array<ArrayBuffer> | undefined;
      let transaction: IDBTransaction;
      try {
        transaction = this.database.transaction(storeName, 'readwrite');
      } catch (error) {
        reject(error);
        return;
      }
      // A write refused at once (a full disk, say) aborts the transaction;
      // the user is told that reason rather than the abort's.
      let refusal: unknown;
      const store = transaction.objectStore(storeName);
      const read = store.get(name);
      read.onsuccess = () => {
        const earlier = (read.result as StoredFile | undefined)?.bytes ?? new Uint8Array();
        whole = new Uint8Array(earlier.length + record.length);
        whole.set(earlier, 0);
        whole.set(record, earlier.length);
        try {
          store.put({ name, bytes: whole } satisfies StoredFile);
        } catch (error) {
          refusal = error;
          transaction.abort();
        }
      };
      transaction.oncomplete = () => resolve(whole as Uint8Array<ArrayBuffer>);
      transaction.onabort = () => reject(refusal ?? transaction.error);
    });
  }

  // The stored file `name`, or null when there is none.
  async read(name: string): Promise<Uint8Array | null> {
    const store = this.database.transaction(storeName, 'readonly').objectStore(storeName);
    const file = (await requested(store.get(name))) as StoredFile | undefined;
    return file?.bytes ?? null;
  }
}

// Hands `bytes` to the user as the file `name`: the browser saves it (to its
// download folder, or where the user says), byte for byte.
export function offerFile(name: string, bytes: Uint8Array<ArrayBuffer>): void {
  offerBlob(name, new Blob([bytes], { type: 'text/plain;charset=gbk' }));
}

// Hands `blob` to the user as the file `name` through the browser's
// download.
export function offerBlob(name: string, blob: Blob): void {
  const url = window.URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The browser has read the object by the time the click's default action
  // ran; a minute is ample.
  window.setTimeout(() => window.URL.revokeObjectURL(url), 60_000);
}

// The reason of a failure in the browser's own words.
export function reasonOf(error: unknown): string {
  if (error instanceof DOMException) return error.message ? `${error.name}: ${error.message}` : error.name;
  return error instanceof Error ? error.message : String(error);
}
