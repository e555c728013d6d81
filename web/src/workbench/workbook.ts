// 导出 Excel: the core's sheets (talbrix_project_workbook) written as an
// .xlsx file with exceljs: every cell's text or number, its number format,
// its style (title, header, note, body), merged notes, column widths and
// row heights as the core gives them.

import type ExcelJS from 'exceljs';
import excelSource from 'exceljs/dist/exceljs.min.js?raw';
import type { WorkbenchReply } from '../core';

export interface WorkbookCell {
  text?: string;
  number?: number;
  format?: string;
  style?: 'header' | 'body' | 'value' | 'note';
  mergeAcross?: number;
}

export interface WorkbookSheet {
  name: string;
  columns: Array<{ width: number }>;
  rows: Array<{ height?: number; cells: WorkbookCell[] }>;
  frozenRows?: number;
  fitToPageWidth?: boolean;
}

// The desktop's workbook styles: headings bold, notes wrapped from the
// top left, input values aligned left; the body plain.
function styleCell(cell: ExcelJS.Cell, style: WorkbookCell['style']): void {
  switch (style) {
    case 'header':
      cell.font = { bold: true };
      break;
    case 'note':
      cell.alignment = { horizontal: 'left', vertical: 'top', wrapText: true };
      break;
    case 'value':
      cell.alignment = { horizontal: 'left' };
      break;
    default:
      break;
  }
}

// The workbook of `sheets` as exceljs builds it.
// exceljs's browser build, kept as text in the page and run when the first
// workbook is written: the page starts without compiling its megabyte.
let excel: typeof ExcelJS | null = null;
function loadExcel(): typeof ExcelJS {
  if (excel === null) {
    const scope: { ExcelJS?: typeof ExcelJS } = {};
    // The UMD build sets its global on the `self` it is given.
    new Function('self', 'window', 'globalThis', excelSource)(scope, scope, scope);
    excel = scope.ExcelJS ?? (globalThis as unknown as { ExcelJS: typeof ExcelJS }).ExcelJS;
  }
  return excel;
}

export async function buildWorkbook(sheets: WorkbookSheet[]): Promise<ExcelJS.Workbook> {
  const workbook = new (loadExcel()).Workbook();
  for (const sheet of sheets) {
    const frozen = sheet.frozenRows ?? 0;
    // Printed landscape with gridlines, one page wide where the core asks,
    // the frozen heading rows repeated on every page.
    const worksheet = workbook.addWorksheet(sheet.name, {
      views: frozen > 0 ? [{ state: 'frozen', ySplit: frozen }] : [],
      pageSetup: {
        orientation: 'landscape',
        showGridLines: true,
        ...(sheet.fitToPageWidth ? { fitToPage: true, fitToWidth: 1, fitToHeight: 0 } : {}),
        ...(frozen > 0 ? { printTitlesRow: `1:${frozen}` } : {}),
      },
    });
    sheet.columns.forEach((column, i) => {
      worksheet.getColumn(i + 1).width = column.width;
    });
    sheet.rows.forEach((row, r) => {
      const excelRow = worksheet.getRow(r + 1);
      if (row.height !== undefined) excelRow.height = row.height;
      let column = 1;
      for (const cell of row.cells) {
        const excelCell = excelRow.getCell(column);
        excelCell.value = cell.number !== undefined ? cell.number : (cell.text ?? null);
        if (cell.format) excelCell.numFmt = cell.format;
        styleCell(excelCell, cell.style);
        const across = cell.mergeAcross ?? 0;
        if (across > 0) worksheet.mergeCells(r + 1, column, r + 1, column + across);
        column += 1 + across;
      }
    });
  }
  return workbook;
}

export async function exportWorkbook(reply: WorkbenchReply): Promise<{ name: string; blob: Blob }> {
  const workbook = await buildWorkbook(reply.sheets as WorkbookSheet[]);
  const buffer = await workbook.xlsx.writeBuffer();
  return {
    name: reply.fileName as string,
    blob: new Blob([buffer], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }),
  };
}
