#!/usr/bin/python3
"""The workbooks of talbrix-cli read back with openpyxl and compared, cell by
cell, with the CSV and Markdown output of the same run: every sheet, every
value (numbers stored as numbers, words as text), every number format, the
bold and frozen header and the inputs sheet.

    xlsx_test.py TALBRIX_CLI EXAMPLES_DIR [WorkbookTest|LibreOfficeRoundTripTest]

The second class opens the workbooks with LibreOffice.
"""

import csv
import io
import os
import subprocess
import sys
import tempfile
import unittest

import openpyxl
from openpyxl.utils import get_column_letter

CLI = sys.argv[1] if len(sys.argv) > 1 else "build/tools/talbrix-cli"
EXAMPLES = sys.argv[2] if len(sys.argv) > 2 else "examples"

# The speeds, which a run rounds to one decimal: "0.0". Every level (dB) and
# length (m), rounded or not, shows one decimal and every further digit.
SPEEDS = set("zvs zvm zvl yvs yvm yvl".split())
LEVEL_OR_LENGTH = "0.0######"

# The words of a CSV cell and those of the same cell in the report tables:
# profile keeps the status words of a failed run, compliance says them in
# Chinese.
PROFILE_WORDS = {"no prediction": "无预测值", "stopped": "stopped", "refused": "refused"}
COMPLIANCE_WORDS = {
    "no prediction": "无预测值",
    "stopped": "计算中止",
    "refused": "无法计算",
    "met everywhere beyond the road": "道路外各处均达标",
}

# Scenarios for the profile and compliance tables: ordinary ones, one with
# exactly 300 veh/h by day (no prediction) and one that stops (no large
# vehicles).
SCENARIOS = (
    "id,pcu,zjs,zjl,yjl,cxs,cxm,cxl\n"
    "近期 2027,12000,16,9,1,0.72,0.18,0.10\n"
    "远期 2041,26000,16,9,1,0.76,0.16,0.08\n"
    "300 veh/h,780,1,1,1,0.70,0.20,0.10\n"
    "no trucks,12000,16,9,1,0.80,0.20,0\n")

# Rows for run: with receptor columns, a stopped row, a refused row.
RUNS = (
    "id,pcu,rj,ry,hm,ground,background_day,background_night,limit_day,limit_night\n"
    "near,10000,7.5,15,1,0,55,45,70,55\n"
    "far,10000,80,125,1,1,,45,60,\n"
    "stopped,0,7.5,15,1,0,55,45,70,55\n"
    "refused,ten thousand,7.5,15,1,0,55,45,70,55\n")


def tool(*args):
    result = subprocess.run([CLI, *args], capture_output=True,
                            env={**os.environ, "LANG": "C", "LC_ALL": "", "LC_MESSAGES": ""})
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def parse_csv(text):
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], rows[1:]


def markdown_rows(text):
    """The cells of a Markdown table's lines, the header first."""
    rows = []
    for line in text.splitlines():
        if not line.startswith("|") or line.startswith("| :---"):
            continue
        rows.append([cell.strip().replace("\\|", "|") for cell in line.strip("|").split(" |")])
    return rows


def sheet_rows(sheet):
    return [list(row) for row in sheet.iter_rows()]


class WorkbookTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name, text=None):
        path = os.path.join(self.dir.name, name)
        if text is not None:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return path

    def workbook(self, *args):
        out = self.path("out.xlsx")
        status, stdout, stderr = tool(*args, "--format", "xlsx", "--output", out)
        self.assertIn(status, (0, 1), stderr)
        self.assertEqual(stdout, "")
        return openpyxl.load_workbook(out)

    def check_header(self, sheet):
        header = sheet_rows(sheet)[0]
        self.assertTrue(all(cell.font.b for cell in header), sheet.title)
        self.assertEqual(sheet.freeze_panes, "A2", sheet.title)
        return [cell.value for cell in header]

    def check_number(self, cell, text, number_format, where):
        """`cell` holds the number `text` writes, in `number_format`."""
        self.assertIn(cell.data_type, "n", where)
        self.assertIsInstance(cell.value, (int, float), where)
        self.assertEqual(float(cell.value), float(text), where)
        self.assertEqual(cell.number_format, number_format, where)

    def check_inputs(self, sheet, *items):
        self.assertEqual(sheet.title, "计算条件")
        self.assertEqual(self.check_header(sheet), ["项目", "内容"])
        values = {row[0].value: row[1].value for row in sheet_rows(sheet)[1:]}
        self.assertTrue(values["程序"].startswith("talbrix-cli "))
        self.assertRegex(values["计算时间"], r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$")
        self.assertTrue(values["命令行"].startswith("talbrix-cli "))
        for label, value in items:
            self.assertEqual(values[label], value, label)

    def test_run(self):
        source = self.path("runs.csv", RUNS)
        status, text, _ = tool("run", source)
        self.assertEqual(status, 1)
        header, rows = parse_csv(text)
        book = self.workbook("run", source)
        self.assertEqual(book.sheetnames, ["计算结果", "计算条件"])
        sheet = book["计算结果"]
        headings = self.check_header(sheet)
        # Each heading is the CSV's column name with its unit.
        self.assertEqual([h.split("（")[0] for h in headings], header)
        self.assertIn("zlaeq（dB）", headings)
        self.assertIn("rj（m）", headings)
        cells = sheet_rows(sheet)[1:]
        self.assertEqual(len(cells), len(rows))
        for r, (row, cell_row) in enumerate(zip(rows, cells)):
            self.assertEqual(len(cell_row), len(row))
            for name, heading, text_cell, cell in zip(header, headings, row, cell_row):
                where = f"row {r + 2}, {name}"
                if name in ("id", "status", "message"):
                    self.assertEqual(cell.value or "", text_cell, where)
                    if text_cell:
                        self.assertEqual(cell.data_type, "s", where)
                elif text_cell == "":
                    self.assertIsNone(cell.value, where)
                else:
                    if heading.endswith(("（dB）", "（m）")):
                        expected = LEVEL_OR_LENGTH
                    else:
                        expected = "0.0" if name in SPEEDS else "General"
                    self.check_number(cell, text_cell, expected, where)
        # The columns the file leaves out take the window's start-up values.
        self.check_inputs(book["计算条件"], ("输入文件", source), ("文件编码", "UTF-8"),
                          ("输入文件未给出的列", "以下 22 项取程序启动时的值"),
                          ("cxs 不同车型占比（小型）", 0.7), ("sjs 设计车速", 80),
                          ("jj 预测点向公路两端视线间的夹角", 180),
                          ("surface 路面类型", "沥青混凝土路面"))

    def check_table_against_markdown(self, sheet, markdown):
        """Every cell shows what the Markdown table shows: a number with one
        decimal in the format "0.0", a whole number (a floor) in the general
        format, words as text, an empty cell blank."""
        table = markdown_rows(markdown)
        cells = sheet_rows(sheet)
        self.assertEqual([c.value for c in cells[0]], table[0])
        for r, row in enumerate(table[1:], start=1):
            for c, shown in enumerate(row):
                cell = cells[r][c]
                where = f"{sheet.title} row {r + 1} column {c + 1}"
                if cell.value is None:
                    self.assertEqual(shown, "", where)
                elif cell.data_type == "n" and cell.number_format == "0.0":
                    self.assertEqual(f"{cell.value:.1f}", shown, where)
                    self.assertEqual(float(cell.value), float(shown), where)
                elif cell.data_type == "n":
                    self.assertEqual(cell.number_format, "General", where)
                    self.assertEqual(str(cell.value), shown, where)
                else:
                    self.assertEqual(cell.value, shown, where)
        return cells[len(table):]

    def check_notes(self, sheet, markdown):
        """The notes under the table are the Markdown's notes, whole: each one
        cell across the table's columns, wrapped from the top, in a row tall
        enough for its lines."""
        notes = [p for p in markdown.strip().split("\n\n") if not p.startswith(("|", "**"))]
        rows = sheet_rows(sheet)
        width = len(rows[0])
        last = get_column_letter(width)
        merged = {str(r) for r in sheet.merged_cells.ranges}
        first = len(rows) - len(notes)
        self.assertTrue(all(c.value is None for c in rows[first - 1]), "a blank row before")
        widths = sum(sheet.column_dimensions[get_column_letter(c)].width
                     for c in range(1, width + 1))
        for offset, note in enumerate(notes):
            r = first + offset + 1
            cell = sheet.cell(r, 1)
            self.assertEqual(cell.value, note, f"row {r}")
            self.assertIn(f"A{r}:{last}{r}", merged, f"row {r}")
            self.assertTrue(cell.alignment.wrap_text, f"row {r}")
            self.assertEqual(cell.alignment.vertical, "top", f"row {r}")
            # A Chinese character takes two of Excel's width units.
            units = sum(2 if ord(ch) > 0x2E80 else 1 for ch in note)
            lines = -(-units // int(widths))
            self.assertGreaterEqual(sheet.row_dimensions[r].height, 15 * lines, f"row {r}")

    def check_against_csv(self, sheet, csv_text, columns, words):
        """Every cell of the sheet's rows against the CSV of the same run:
        `columns` maps each heading to its CSV column, `words` the CSV's words
        to the table's."""
        header, rows = parse_csv(csv_text)
        headings = [c.value for c in sheet_rows(sheet)[0]]
        cells = sheet_rows(sheet)[1:1 + len(rows)]
        self.assertEqual(len(cells), len(rows))
        for r, (row, cell_row) in enumerate(zip(rows, cells)):
            for heading, cell in zip(headings, cell_row):
                value = row[header.index(columns[heading])]
                where = f"{sheet.title} row {r + 2}, {heading}"
                if value == "":
                    self.assertIsNone(cell.value, where)
                elif value in words:
                    self.assertEqual(cell.value, words[value], where)
                elif cell.data_type == "n":
                    self.assertEqual(float(cell.value), float(value), where)
                    if cell.number_format == "General":
                        self.assertEqual(heading, "楼层", where)
                    else:
                        self.assertEqual(cell.number_format, "0.0", where)
                else:
                    self.assertEqual(cell.value, value, where)

    def test_profile(self):
        source = self.path("scenarios.csv", SCENARIOS)
        args = ("profile", "--near", "5.25", "--far", "5.25", "--distances", "20,60,100.2",
                "--background", "55/45", source)
        _, text, _ = tool(*args, "--format", "csv")
        header, rows = parse_csv(text)
        csv_cell = {(row[0], float(row[1]), name): value
                    for row in rows for name, value in zip(header, row)}
        _, markdown, _ = tool(*args, "--format", "markdown")
        book = self.workbook(*args)
        self.assertEqual(book.sheetnames, ["噪声随距离变化", "计算条件"])
        sheet = book["噪声随距离变化"]
        headings = self.check_header(sheet)
        rest = self.check_table_against_markdown(sheet, markdown)
        self.check_notes(sheet, markdown)
        columns = {"昼间（dB）": "day", "夜间（dB）": "night",
                   "昼间含背景（dB）": "day_with_background",
                   "夜间含背景（dB）": "night_with_background"}
        for row in sheet_rows(sheet)[1:4]:
            distance = row[0]
            self.check_number(distance, str(distance.value), "0.0", "distance")
            for heading, cell in zip(headings[1:], row[1:]):
                scenario, period = heading.rsplit(" ", 1)
                value = csv_cell[(scenario, float(distance.value), columns[period])]
                where = f"{heading} at {distance.value} m"
                if value in PROFILE_WORDS:
                    self.assertEqual(cell.value, PROFILE_WORDS[value], where)
                    self.assertEqual(cell.data_type, "s", where)
                else:
                    self.check_number(cell, value, "0.0", where)
        # The notes follow after a blank row, as text.
        self.assertTrue(all(c.value is None for c in rest[0]))
        self.assertTrue(rest[1][0].value.startswith("注："))
        self.check_inputs(book["计算条件"], ("方案文件", source),
                          ("近车道中心线距道路中心线（m）", 5.25),
                          ("背景值", "昼间 55 dB，夜间 45 dB"),
                          ("预测点距道路中心线（m）", "20,60,100.2"))

    def test_compliance(self):
        source = self.path("scenarios.csv", SCENARIOS)
        args = ("compliance", "--near", "5.25", "--far", "5.25", "--max", "300", source)
        _, text, _ = tool(*args, "--format", "csv")
        header, rows = parse_csv(text)
        _, markdown, _ = tool(*args, "--format", "markdown")
        book = self.workbook(*args)
        self.assertEqual(book.sheetnames, ["达标距离", "计算条件"])
        sheet = book["达标距离"]
        self.check_header(sheet)
        self.check_table_against_markdown(sheet, markdown)
        self.check_notes(sheet, markdown)
        cells = sheet_rows(sheet)[1:1 + len(rows)]
        for row, cell_row in zip(rows, cells):
            self.assertEqual(cell_row[0].value, row[0])
            for column, (value, cell) in enumerate(zip(row[1:], cell_row[1:]), start=1):
                where = f"{row[0]} {header[column]}"
                if value in COMPLIANCE_WORDS:
                    self.assertEqual(cell.value, COMPLIANCE_WORDS[value], where)
                elif value.startswith("not met within"):
                    self.assertEqual(cell.value, "300 m 内未达标", where)
                else:
                    self.check_number(cell, value, "0.0", where)
        self.check_inputs(book["计算条件"], ("搜索上限（m）", 300), ("限值", "昼间 70 dB，夜间 55 dB；昼间 60 dB，夜间 50 dB"))

    RECEPTOR_COLUMNS = {
        "预测点": "receptor", "楼层": "floor", "预测点高度（m）": "height",
        "距道路中心线（m）": "distance", "预测年": "scenario",
    }

    def test_receptors(self):
        args = ("receptors", "--scenarios", os.path.join(EXAMPLES, "expressway_years.csv"),
                "--near", "5.25", "--far", "5.25", "--road-height", "3",
                os.path.join(EXAMPLES, "receptors.csv"))
        _, text, _ = tool(*args, "--format", "csv")
        _, markdown, _ = tool(*args, "--format", "markdown")
        book = self.workbook(*args)
        self.assertEqual(book.sheetnames, ["敏感点预测结果", "计算条件"])
        sheet = book["敏感点预测结果"]
        self.check_header(sheet)
        self.check_table_against_markdown(sheet, markdown)
        self.check_notes(sheet, markdown)
        columns = dict(self.RECEPTOR_COLUMNS)
        for period, csv_period in (("昼间", "day"), ("夜间", "night")):
            for what, csv_what in (("贡献值", "contribution"), ("背景值", "background"),
                                   ("预测值", "predicted"), ("标准值", "limit"),
                                   ("超标量", "exceedance"), ("增量", "increase")):
                columns[f"{period}{what}（dB）"] = f"{csv_period}_{csv_what}"
        # An exceedance of 0 or less is "达标" in the report's table, else
        # the number.
        exceedance = [h for h, c in columns.items() if c.endswith("_exceedance")]
        header, rows = parse_csv(text)
        headings = [c.value for c in sheet_rows(sheet)[0]]
        for row_cells, row in zip(sheet_rows(sheet)[1:], rows):
            for h in exceedance:
                value = float(row[header.index(columns[h])])
                cell = row_cells[headings.index(h)]
                self.assertEqual(cell.value, "达标" if value <= 0 else value, h)
        kept = {h: c for h, c in columns.items() if h not in exceedance}
        self.check_against_csv_columns(sheet, text, kept, PROFILE_WORDS)
        # Every option and default that entered, and the receptors' own
        # backgrounds and limits named as such.
        self.check_inputs(book["计算条件"], ("预测点文件", os.path.join(EXAMPLES, "receptors.csv")),
                          ("路面高出预测点所在地面（m）", 3), ("声源高出路面（m）", 0.5),
                          ("未给出高度的预测点高出地面（m）", 1.2), ("按楼层给出时层高（m）", 3),
                          ("背景值", "按各敏感目标"), ("限值", "按各敏感目标"),
                          ("方案文件未给出的列", "以下 17 项取程序启动时的值"),
                          ("zjs 昼间小时数", 16), ("surface 路面类型", "沥青混凝土路面"))
        values = {row[0].value for row in book["计算条件"].iter_rows()}
        # The lanes, the path height and the barrier's inputs are the site's.
        self.assertFalse(values & {"rj 预测点距近行车道中线", "hm 传播路径平均离地高度"})

    def test_receptors_with_some_values_of_their_own(self):
        receptors = self.path("receptors.csv", "name,distance,road_height,background_day,"
                              "background_night\nA,30,,52,43\nB,60,2,,\n")
        book = self.workbook("receptors", "--scenarios", os.path.join(EXAMPLES, "years.csv"),
                             "--near", "5.25", "--far", "5.25", "--road-height", "3",
                             "--background", "50/40", "--barrier", "12/3", receptors)
        self.check_inputs(book["计算条件"],
                          ("路面高出预测点所在地面（m）", "按各敏感目标；未给出的取 3"),
                          ("背景值", "按各敏感目标；未给出的取 昼间 50 dB，夜间 40 dB"),
                          ("声屏障", "距道路中心线 12 m，顶端高出路面 3 m"),
                          ("声波波长（m）", 0.68), ("限值", "无"))

    def check_against_csv_columns(self, sheet, csv_text, columns, words):
        """check_against_csv over the headings `columns` names only."""
        header, rows = parse_csv(csv_text)
        headings = [c.value for c in sheet_rows(sheet)[0]]
        cells = sheet_rows(sheet)[1:1 + len(rows)]
        self.assertEqual(len(cells), len(rows))
        for r, (row, cell_row) in enumerate(zip(rows, cells)):
            for heading, column in columns.items():
                cell = cell_row[headings.index(heading)]
                value = row[header.index(column)]
                where = f"{sheet.title} row {r + 2}, {heading}"
                if value == "":
                    self.assertIsNone(cell.value, where)
                elif value in words:
                    self.assertEqual(cell.value, words[value], where)
                elif heading in ("预测点", "预测年"):
                    self.assertEqual(cell.value, value, where)
                else:
                    self.assertEqual(cell.data_type, "n", where)
                    self.assertEqual(float(cell.value), float(value), where)
                    self.assertEqual(cell.number_format,
                                     "General" if heading == "楼层" else "0.0", where)

    def test_barrier(self):
        args = ("barrier", "--scenarios", os.path.join(EXAMPLES, "expressway_years.csv"),
                "--near", "5.25", "--far", "5.25", "--road-height", "3",
                "--barrier-distance", "13", os.path.join(EXAMPLES, "receptors.csv"))
        _, text, _ = tool(*args, "--format", "csv")
        _, markdown, _ = tool(*args, "--format", "markdown")
        book = self.workbook(*args)
        self.assertEqual(book.sheetnames, ["声屏障设计", "计算条件"])
        sheet = book["声屏障设计"]
        self.check_header(sheet)
        self.check_table_against_markdown(sheet, markdown)
        self.check_notes(sheet, markdown)
        columns = dict(self.RECEPTOR_COLUMNS)
        columns.update({
            "昼间无屏障预测值（dB）": "day_without", "夜间无屏障预测值（dB）": "night_without",
            "昼间达标所需屏障高度（m）": "day_height", "夜间达标所需屏障高度（m）": "night_height",
            "所需屏障高度（m）": "height_needed",
            "昼间设屏障后预测值（dB）": "day_with", "夜间设屏障后预测值（dB）": "night_with",
            "昼间插入损失（dB）": "day_insertion_loss", "夜间插入损失（dB）": "night_insertion_loss",
        })
        words = dict(PROFILE_WORDS)
        words["met without a barrier"] = "无需声屏障"
        words["not reached up to 8 m"] = "8 m 内未能达标"
        self.check_against_csv_columns(sheet, text, columns, words)
        self.check_inputs(book["计算条件"], ("声屏障距道路中心线（m）", 13), ("最高屏障（m）", 8),
                          ("声波波长（m）", 0.68), ("路面高出预测点所在地面（m）", 3),
                          ("限值", "按各敏感目标"))

    def test_gbk_input_gives_the_same_workbook_cells(self):
        utf8 = os.path.join(EXAMPLES, "years.csv")
        gbk = self.path("years-gbk.csv")
        with open(utf8, encoding="utf-8") as f, open(gbk, "w", encoding="gbk") as g:
            g.write(f.read())
        args = ("profile", "--near", "5.25", "--far", "5.25")
        first = [[c.value for c in row]
                 for row in self.workbook(*args, utf8)["噪声随距离变化"].iter_rows()]
        second = self.workbook(*args, gbk)
        self.assertEqual([[c.value for c in row] for row in second["噪声随距离变化"].iter_rows()],
                         first)
        values = {row[0].value: row[1].value for row in second["计算条件"].iter_rows()}
        self.assertEqual(values["文件编码"], "GB18030")


class LibreOfficeRoundTripTest(unittest.TestCase):
    """The workbooks of every table command opened by LibreOffice (Debian's
    headless soffice) and saved again as xlsx: the same sheets, cell values,
    number formats, bold headers, merged notes and note heights come back;
    and LibreOffice shows every cell of a report table as the Markdown table
    does, every level and length of run's sheet with one decimal at least."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        runs = os.path.join(cls.dir.name, "runs.csv")
        with open(runs, "w", encoding="utf-8") as f:
            f.write(RUNS)
        receptor_args = ("--scenarios", os.path.join(EXAMPLES, "expressway_years.csv"),
                         "--near", "5.25", "--far", "5.25", "--road-height", "3")
        receptors = os.path.join(EXAMPLES, "receptors.csv")
        years = os.path.join(EXAMPLES, "years.csv")
        cls.commands = {
            "run": ("run", runs),
            "profile": ("profile", "--near", "5.25", "--far", "5.25", "--background", "50/40",
                        years),
            "compliance": ("compliance", "--near", "5.25", "--far", "5.25", years),
            "receptors": ("receptors", *receptor_args, receptors),
            "barrier": ("barrier", *receptor_args, "--barrier-distance", "13", receptors),
        }
        cls.books = {}
        for name, args in cls.commands.items():
            path = os.path.join(cls.dir.name, name + ".xlsx")
            status, _, err = tool(*args, "--format", "xlsx", "--output", path)
            assert status in (0, 1), err
            cls.books[name] = path
        cls.saved = os.path.join(cls.dir.name, "saved")
        cls.shown = os.path.join(cls.dir.name, "shown")
        # A profile of its own, so that no other LibreOffice disturbs it.
        profile = "-env:UserInstallation=file://" + os.path.join(cls.dir.name, "profile")
        for folder, target in ((cls.saved, "xlsx"),
                               # Every sheet as CSV, each cell as LibreOffice shows it.
                               (cls.shown, "csv:Text - txt - csv (StarCalc):"
                                           "44,34,76,1,,0,false,true,true,false,false,-1")):
            subprocess.run(["soffice", profile, "--headless", "--convert-to", target,
                            "--outdir", folder, *cls.books.values()],
                           check=True, capture_output=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_every_cell_comes_back_as_written(self):
        for name, path in self.books.items():
            ours = openpyxl.load_workbook(path)
            theirs = openpyxl.load_workbook(os.path.join(self.saved, name + ".xlsx"))
            self.assertEqual(theirs.sheetnames, ours.sheetnames, name)
            for sheet in ours.sheetnames:
                a, b = ours[sheet], theirs[sheet]
                where = f"{name}: {sheet}"
                self.assertEqual((b.max_row, b.max_column), (a.max_row, a.max_column), where)
                self.assertEqual(sorted(map(str, b.merged_cells.ranges)),
                                 sorted(map(str, a.merged_cells.ranges)), where)
                for row_a, row_b in zip(a.iter_rows(), b.iter_rows()):
                    for x, y in zip(row_a, row_b):
                        at = f"{where} {x.coordinate}"
                        self.assertEqual(y.value, x.value, at)
                        self.assertEqual(y.data_type, x.data_type, at)
                        if x.value is not None:
                            self.assertEqual(y.number_format, x.number_format, at)
                        self.assertEqual(bool(y.font.b), bool(x.font.b), at)
                for merged in a.merged_cells.ranges:
                    r = merged.min_row
                    self.assertAlmostEqual(b.row_dimensions[r].height,
                                           a.row_dimensions[r].height, delta=0.5, msg=where)

    def shown_rows(self, name, sheet):
        with open(os.path.join(self.shown, f"{name}-{sheet}.csv"), encoding="utf-8") as f:
            return list(csv.reader(f))

    def test_report_tables_show_what_the_markdown_shows(self):
        for name, sheet in (("profile", "噪声随距离变化"), ("compliance", "达标距离"),
                            ("receptors", "敏感点预测结果"), ("barrier", "声屏障设计")):
            _, markdown, _ = tool(*self.commands[name], "--format", "markdown")
            table = markdown_rows(markdown)
            shown = self.shown_rows(name, sheet)
            self.assertEqual(shown[:len(table)], table, name)

    def test_runs_show_every_level_and_length_with_a_decimal(self):
        _, text, _ = tool(*self.commands["run"])
        header, rows = parse_csv(text)
        shown = self.shown_rows("run", "计算结果")
        for row, cells in zip(rows, shown[1:]):
            for name, heading, value, cell in zip(header, shown[0], row, cells):
                where = f"{row[0]} {name}"
                if value == "" or name in ("id", "status", "message"):
                    self.assertEqual(cell, value, where)
                    continue
                self.assertEqual(float(cell), float(value), where)
                if heading.endswith(("（dB）", "（m）")):
                    self.assertRegex(cell, r"^-?\d+\.\d+$", where)


if __name__ == "__main__":
    # xlsx_test.py CLI EXAMPLES [TEST CLASS]
    names = sys.argv[3:4] or ["WorkbookTest"]
    unittest.main(argv=[sys.argv[0], "-v", *names])
