declare module 'talbrix-core.wasm?url' {
  const url: string;
  export default url;
}
declare module 'talbrix-icon.png?url' {
  const url: string;
  export default url;
}
