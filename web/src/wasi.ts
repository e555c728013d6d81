// The WebAssembly System Interface as far as the core needs it. The core is
// a reactor module that reads no file, clock, argument or environment; the
// C and C++ libraries still import three functions of the interface for
// their error output (an abort message, say). They are written here by hand
// rather than taken from a WASI shim: three small functions against a
// library that emulates a whole file system, and the very same object runs
// under node's test runner and in the browser.

const errnoSuccess = 0;
const errnoBadFileDescriptor = 8;
const standardError = 2;
const standardOutput = 1;

// `memory` is read when a function is called, after instantiation.
export function wasiImports(memory: () => WebAssembly.Memory, report: (text: string) => void) {
  const decoder = new TextDecoder();
  return {
    wasi_snapshot_preview1: {
      // Standard output and error go to `report`, line by line as the C
      // library flushes them; any other descriptor does not exist.
      fd_write(fd: number, iovs: number, iovsLength: number, written: number): number {
        if (fd !== standardOutput && fd !== standardError) return errnoBadFileDescriptor;
        const view = new DataView(memory().buffer);
        let text = '';
        let total = 0;
        for (let i = 0; i < iovsLength; i++) {
          const base = view.getUint32(iovs + 8 * i, true);
          const length = view.getUint32(iovs + 8 * i + 4, true);
          text += decoder.decode(new Uint8Array(memory().buffer, base, length));
          total += length;
        }
        view.setUint32(written, total, true);
        if (text.length > 0) report(text);
        return errnoSuccess;
      },
      fd_close(): number {
        return errnoBadFileDescriptor;
      },
      fd_seek(): number {
        return errnoBadFileDescriptor;
      },
    },
  };
}
