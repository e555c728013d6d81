declare module 'virtual:talbrix-core' {
  // The core's WebAssembly module, gzipped, in base64.
  const packed: string;
  export default packed;
}
declare module 'talbrix-icon.png?url' {
  const url: string;
  export default url;
}
declare module '*?worker&inline' {
  const WorkerConstructor: { new (): Worker };
  export default WorkerConstructor;
}
