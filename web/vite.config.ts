// Builds the page into one self-contained file, dist/talbrix.html: the
// scripts, the styles, the icon and the WebAssembly core all inlined, so
// that it opens from file:// with no network (and works served as well).
// The core comes from the wasm preset's build (cmake --preset wasm), or
// from TALBRIX_CORE_WASM.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { defineConfig, type Plugin } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

const core = process.env.TALBRIX_CORE_WASM ?? resolve(__dirname, '../build-wasm/capi/talbrix-core.wasm');

// "virtual:talbrix-core": the core's module gzipped and in base64, half
// the size of the module itself in base64; the page unpacks it with the
// browser's own DecompressionStream.
function inlineCore(): Plugin {
  const id = 'virtual:talbrix-core';
  return {
    name: 'talbrix-core',
    resolveId: (source) => (source === id ? `\0${id}` : null),
    load(resolved) {
      if (resolved !== `\0${id}`) return null;
      this.addWatchFile(core);
      const packed = gzipSync(readFileSync(core), { level: 9 });
      return `export default ${JSON.stringify(packed.toString('base64'))};`;
    },
  };
}

export default defineConfig({
  base: './',
  resolve: {
    alias: [
      { find: /^talbrix-icon\.png/, replacement: resolve(__dirname, '../assets/talbrix.png') },
    ],
  },
  build: {
    target: 'es2020',
    rollupOptions: { input: resolve(__dirname, 'talbrix.html') },
  },
  plugins: [inlineCore(), viteSingleFile()],
});
