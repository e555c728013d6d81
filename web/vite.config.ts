// Builds the page into one self-contained file, dist/talbrix.html: the
// scripts, the styles, the icon and the WebAssembly core all inlined, so
// that it opens from file:// with no network (and works served as well).
// The core comes from the wasm preset's build (cmake --preset wasm), or
// from TALBRIX_CORE_WASM.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

const core = process.env.TALBRIX_CORE_WASM ?? resolve(__dirname, '../build-wasm/capi/talbrix-core.wasm');

export default defineConfig({
  base: './',
  resolve: {
    alias: [
      { find: /^talbrix-core\.wasm/, replacement: core },
      { find: /^talbrix-icon\.png/, replacement: resolve(__dirname, '../assets/talbrix.png') },
    ],
  },
  build: {
    target: 'es2020',
    rollupOptions: { input: resolve(__dirname, 'talbrix.html') },
  },
  plugins: [viteSingleFile()],
});
