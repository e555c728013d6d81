// The page's own words: what a browser adds to the window the core
// describes. Every text of the model, the window and the record comes from
// the core.

// The button of every message box.
export const okCaption = '确定';

// The page could not start its core (an old browser, say).
export const noCoreTitle = '无法启动';
export function noCorePrompt(reason: string): string {
  return `本页面的计算核心无法在此浏览器中启动（${reason}）。请使用较新版本的 Chrome、Edge 或 Firefox 打开本文件。`;
}

// Keeping a record in the browser's storage failed; the day's earlier
// records are as they were.
export function recordNotKept(fileName: string, reason: string): string {
  return `无法将记录保存到浏览器的存储中（${reason}），因此也未生成“${fileName}”。本次记录未写入，今天已有的记录保持不变。`;
}

// The browser keeps no storage for this page (a private window of some
// browsers, or storage switched off): each record is given as a file of its
// own at once, and what was given before cannot be added to it.
export function recordsNotStored(fileName: string): string {
  return `此浏览器不允许本页面保存数据（例如隐私浏览模式），因此无法把今天的各条记录合并到同一个文件中。本次记录已单独生成为“${fileName}”，请自行与之前的文件合并。`;
}
