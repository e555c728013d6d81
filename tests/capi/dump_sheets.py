#!/usr/bin/python3
"""Prints a workbook's layout as JSON for the C interface's tests: the sheets
in order, each with its frozen cell, its columns' widths, its merged ranges
and its rows, every row its height (null: the default) and its cells as
[value, number format, bold, wrapped] (a number stays a JSON number, text a
string, a blank cell null).

    dump_sheets.py FILE.xlsx
"""

import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        height = sheet.row_dimensions[row[0].row].height
        cells = [[c.value, c.number_format, bool(c.font.b), bool(c.alignment.wrap_text)] for c in row]
        rows.append({"height": height, "cells": cells})
    widths = [sheet.column_dimensions[get_column_letter(i + 1)].width for i in range(sheet.max_column)]
    sheets.append({"name": sheet.title, "frozen": sheet.freeze_panes, "widths": widths,
                   "merged": sorted(str(r) for r in sheet.merged_cells.ranges), "rows": rows})
json.dump(sheets, sys.stdout, ensure_ascii=False)
