#!/usr/bin/env python3
"""Every table, workbook and picture talbrix-cli makes of the examples, by
digest: a change to how results are computed or written that alters one
byte of any of them fails here, naming the output.

  example_outputs.py CLI EXAMPLES DIGESTS            compare
  example_outputs.py CLI EXAMPLES DIGESTS --record   write DIGESTS anew

A workbook is compared by its cells (value and number format), merged
ranges, column widths and row heights, sheet by sheet, without the time it
was written and with the folders of the command line it records as
placeholders; every other output byte for byte.
"""
import hashlib
import os
import subprocess
import sys
import tempfile

import openpyxl

ROAD = ["--near", "5.25", "--far", "5.25"]
EXPRESSWAY = ["--scenarios", "{ex}/expressway_years.csv", *ROAD, "--road-height", "3"]

# name -> arguments; {ex} is the examples folder, {out} the scratch folder.
# An output named by --output/--plot/--grid is digested from its file,
# anything else from standard output.
COMMANDS = {
    "run-csv": ["run", "--format", "csv", "{ex}/roads.csv"],
    "run-report": ["run", "--format", "report", "{ex}/roads.csv"],
    "run-xlsx": ["run", "--format", "xlsx", "--output", "{out}/run.xlsx", "{ex}/roads.csv"],
    "profile-text": ["profile", *ROAD, "--limits", "70/55", "{ex}/years.csv"],
    "profile-csv": ["profile", *ROAD, "--format", "csv", "--road-height", "2",
                    "--height", "4.5", "{ex}/years.csv"],
    "profile-markdown-barrier": ["profile", *ROAD, "--format", "markdown",
                                 "--barrier", "12/3.5", "{ex}/years.csv"],
    "profile-xlsx": ["profile", *ROAD, "--format", "xlsx", "--output", "{out}/profile.xlsx",
                     "{ex}/years.csv"],
    "profile-png": ["profile", *ROAD, "--limits", "70/55", "--limits", "60/50",
                    "--plot", "{out}/profile.png", "--output", "{out}/profile.txt",
                    "{ex}/years.csv"],
    "profile-svg": ["profile", *ROAD, "--plot", "{out}/profile.svg", "--output",
                    "{out}/profile-svg.txt", "{ex}/years.csv"],
    "compliance-text": ["compliance", *ROAD, "{ex}/years.csv"],
    "compliance-csv": ["compliance", *ROAD, "--format", "csv", "--road-height", "3",
                       "--height", "1.2", "--barrier", "10/3", "{ex}/expressway_years.csv"],
    "compliance-xlsx": ["compliance", *ROAD, "--format", "xlsx", "--output",
                        "{out}/compliance.xlsx", "{ex}/years.csv"],
    "receptors-text": ["receptors", *EXPRESSWAY, "{ex}/receptors.csv"],
    "receptors-csv": ["receptors", *EXPRESSWAY, "--format", "csv", "--barrier", "13/4",
                      "{ex}/receptors.csv"],
    "receptors-markdown": ["receptors", *EXPRESSWAY, "--format", "markdown",
                           "--road-length", "800", "--position", "120", "{ex}/receptors.csv"],
    "receptors-xlsx": ["receptors", *EXPRESSWAY, "--format", "xlsx", "--output",
                       "{out}/receptors.xlsx", "{ex}/receptors.csv"],
    "barrier-text": ["barrier", *EXPRESSWAY, "--barrier-distance", "13", "{ex}/receptors.csv"],
    "barrier-csv": ["barrier", *EXPRESSWAY, "--barrier-distance", "13", "--format", "csv",
                    "{ex}/receptors.csv"],
    "barrier-xlsx": ["barrier", *EXPRESSWAY, "--barrier-distance", "13", "--format", "xlsx",
                     "--output", "{out}/barrier.xlsx", "{ex}/receptors.csv"],
    "map-section": ["map", "--section", "--scenario", "远期 2041", *ROAD, "--road-height", "2",
                    "--barrier", "12/3.5", "--plot", "{out}/section.png", "--grid",
                    "{out}/section.csv", "{ex}/years.csv"],
    "map-section-svg": ["map", "--section", "--scenario", "中期 2033", *ROAD,
                        "--plot", "{out}/section.svg", "{ex}/years.csv"],
    "map-plan": ["map", "--plan", "--scenario", "远期 2041", *ROAD, "--road-length", "1000",
                 "--plot", "{out}/plan.png", "--grid", "{out}/plan.csv", "{ex}/years.csv"],
}
OUTPUT_OPTIONS = ("--output", "--plot", "--grid")
TIME_LABEL = "计算时间"


def workbook_digest(path, places):
    book = openpyxl.load_workbook(path)
    lines = []
    for sheet in book.worksheets:
        lines.append(f"sheet {sheet.title}")
        skip_next = False
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                if skip_next and cell.column == 2:
                    value = "<time>"
                elif isinstance(value, str):
                    for real, placeholder in places.items():
                        value = value.replace(real, placeholder)
                skip_next = cell.column == 1 and value == TIME_LABEL
                lines.append(f"{cell.coordinate}\t{value!r}\t{cell.number_format}")
        lines.append("merged " + " ".join(sorted(str(r) for r in sheet.merged_cells.ranges)))
        for key, dim in sorted(sheet.column_dimensions.items()):
            lines.append(f"col {key} {dim.width}")
        for key, dim in sorted(sheet.row_dimensions.items()):
            lines.append(f"row {key} {dim.height}")
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def file_digest(path, places):
    if path.endswith(".xlsx"):
        return workbook_digest(path, places)
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def run_all(cli, examples, scratch):
    digests = {}
    for name, template in COMMANDS.items():
        args = [a.format(ex=examples, out=scratch) for a in template]
        done = subprocess.run([cli, *args], capture_output=True,
                              env={**os.environ, "LANG": "C", "LC_ALL": ""})
        if done.returncode not in (0, 1):
            sys.exit(f"{name}: exit {done.returncode}: {done.stderr.decode(errors='replace')}")
        files = [args[i + 1] for i, a in enumerate(args[:-1]) if a in OUTPUT_OPTIONS]
        if not any(a == "--output" for a in args):
            digests[f"{name} stdout"] = hashlib.sha256(done.stdout).hexdigest()
        for path in files:
            places = {scratch: "{out}", examples: "{ex}"}
            digests[f"{name} {os.path.basename(path)}"] = file_digest(path, places)
    return digests


def main():
    cli, examples, digest_path = sys.argv[1:4]
    record = sys.argv[4:] == ["--record"]
    with tempfile.TemporaryDirectory() as scratch:
        digests = run_all(cli, examples, scratch)
    if record:
        with open(digest_path, "w", encoding="utf-8") as f:
            f.writelines(f"{value}  {key}\n" for key, value in digests.items())
        return 0
    with open(digest_path, encoding="utf-8") as f:
        expected = dict(reversed(line.rstrip("\n").split("  ", 1)) for line in f if line.strip())
    differing = [k for k in expected.keys() | digests.keys() if expected.get(k) != digests.get(k)]
    for key in sorted(differing):
        print(f"differs: {key}", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
