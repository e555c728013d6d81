#!/usr/bin/env python3
"""Writes the Chinese message catalogue as C++ entries from the .ts file.

    make_catalogue.py talbrix_zh_CN.ts catalogue_entries.inc

Each entry is {context, English source, translation}, sorted by context and
source as bytes, so that the library finds a message by binary search. A
message without a finished translation is left out (it shows in English);
the translations test fails on any such message.
"""
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif byte < 0x20 or byte == 0x7F:
            out.append("\\%03o" % byte)  # octal: never runs on into the next character
        elif byte < 0x80:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def entries(path):
    found = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            if translation is None or translation.get("type") or not translation.text:
                continue
            found.append((name, source, translation.text))
    found.sort(key=lambda e: (e[0].encode("utf-8"), e[1].encode("utf-8")))
    return found


def main(ts_path, out_path):
    lines = ["// Generated from %s by make_catalogue.py; edit the .ts file instead." %
             ts_path.rsplit("/", 1)[-1]]
    for name, source, translation in entries(ts_path):
        lines.append("{%s, %s, %s}," % (literal(name), literal(source), literal(translation)))
    with open(out_path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
