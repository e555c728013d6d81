#!/usr/bin/python3
"""Prints a workbook as JSON for the workbench's tests: the sheets in order,
each with its frozen cell and its rows, every cell as [value, number format]
(a number stays a JSON number, text a string, a blank cell null).

    dump_workbook.py FILE.xlsx
"""

import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = [[[cell.value, cell.number_format] for cell in row] for row in sheet.iter_rows()]
    sheets.append({"name": sheet.title, "frozen": sheet.freeze_panes, "rows": rows})
json.dump(sheets, sys.stdout, ensure_ascii=False)
