#!/usr/bin/env python3
"""Writes the output of every worked example of a Markdown file anew.

An example is a ```sh block whose command is build/tools/talbrix-cli,
followed by a block between "<!-- talbrix-cli output -->" and
"<!-- end of output -->" (plain text inside a ```text fence of its own);
tests/tools/examples_test.cpp checks that each such block is exactly what
the command gives. After a change of the tool's output, run from the
checkout's top folder, with the tool built:

    scripts/refresh-examples.py docs/examples.md

and read the difference before committing it.
"""
import shlex
import subprocess
import sys

START, END = "<!-- talbrix-cli output -->", "<!-- end of output -->"


def refresh(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    out, command, in_command, skipping = [], [], False, False
    for number, line in enumerate(lines):
        if skipping:
            if line != END:
                continue
            skipping = False
        if line == "```sh":
            in_command, command = True, []
        elif in_command and line == "```":
            in_command = False
        elif in_command:
            command.append(line)
        out.append(line)
        if line == START:
            args = shlex.split(" ".join(part.rstrip().rstrip("\\") for part in command))
            run = subprocess.run(args, capture_output=True, text=True, check=False)
            if run.returncode != 0:
                sys.exit(f"{' '.join(args)} exited {run.returncode}: {run.stderr}")
            fenced = number + 1 < len(lines) and lines[number + 1] == "```text"
            output = run.stdout.rstrip("\n").split("\n")
            out.extend(["```text", *output, "```"] if fenced else output)
            skipping = True
    open(path, "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    for name in sys.argv[1:] or ["docs/examples.md"]:
        refresh(name)
