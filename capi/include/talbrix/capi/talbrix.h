/* The C interface of Talbrix's core: what the browser page (the core as a
 * WebAssembly module) and any other C caller may ask of the model, the
 * result report, the calculator window's description and the record
 * format. Standard C types only; every text is UTF-8.
 *
 * Memory: what a caller hands in lives in its own memory (in WebAssembly,
 * blocks from talbrix_alloc). Every call that answers with more than a
 * number returns a talbrix_reply, which the caller reads and then frees
 * with talbrix_reply_free. No call keeps a pointer it was given, and none
 * keeps state between calls: the model's state travels in and out.
 *
 * The model's state is its 66 single-precision quantities in ModelState's
 * order, handed over as their bit patterns (uint32_t), so that no value is
 * ever rounded on the way. */
#ifndef TALBRIX_CAPI_TALBRIX_H
#define TALBRIX_CAPI_TALBRIX_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* In WebAssembly each function is exported under its own name. */
#if defined(__wasm__)
#define TALBRIX_EXPORT(name) __attribute__((export_name(#name)))
#else
#define TALBRIX_EXPORT(name)
#endif

/* A text handed in: `size` bytes of UTF-8 at `data`, not NUL-terminated. */
typedef struct talbrix_text {
  const char* data;
  size_t size;
} talbrix_text;

/* What a call answers: a JSON text (NUL-terminated; its size excludes the
 * NUL), and for some calls bytes beside it. */
typedef struct talbrix_reply talbrix_reply;

TALBRIX_EXPORT(talbrix_reply_json) const char* talbrix_reply_json(const talbrix_reply* reply);
TALBRIX_EXPORT(talbrix_reply_json_size) size_t talbrix_reply_json_size(const talbrix_reply* reply);
TALBRIX_EXPORT(talbrix_reply_bytes)
const unsigned char* talbrix_reply_bytes(const talbrix_reply* reply);
TALBRIX_EXPORT(talbrix_reply_bytes_size)
size_t talbrix_reply_bytes_size(const talbrix_reply* reply);
TALBRIX_EXPORT(talbrix_reply_free) void talbrix_reply_free(talbrix_reply* reply);

/* A block of `size` bytes for what the caller hands in (null when there is
 * no memory left), and its release. */
TALBRIX_EXPORT(talbrix_alloc) void* talbrix_alloc(size_t size);
TALBRIX_EXPORT(talbrix_free) void talbrix_free(void* block);

/* The calculator window as JSON, everything a face needs to build it:
 * {"caption", "twipsPerPixel", "client": [width, height] in twips,
 *  "fonts": {"window", "caption"}: {"family", "windowsName", "substitutes",
 *  "pixels"?}, "frames": [{"name", "inside", "caption", "colour" ("#rrggbb"),
 *  "captionPixels", "italic", "rect": [left, top, width, height]}],
 *  "labels": [{"name", "inside", "rect", "caption"}],
 *  "fields": [{"name", "inside", "rect", "quantity", "label", "startText",
 *  "derivedFrom": [field indices] (only derived fields)}],
 *  "selectors": [{"name", "inside", "rect", "column", "label", "items"}],
 *  "helpText": {"inside", "rect", "text"}, "resultList": {"inside", "rect"},
 *  "buttons": {"run", "record"}: {"name", "caption", "rect"},
 *  "focusOrder": [names], "switched": [names], "startUpEnabled": [bools],
 *  "quantities": [the 66 names], "resultLineCount": 44,
 *  "recordTitles": {"notice", "failure"}}.
 * Containers ("inside") are named "Form1" or "Frame<n>". */
TALBRIX_EXPORT(talbrix_calculator_facts) talbrix_reply* talbrix_calculator_facts(void);

/* One run of the model, as a press of "运行程序": `state_bits` the 66
 * quantities before it, `fields` the 21 field texts in window order,
 * `selected` the 7 selected indices (−1: the user typed). JSON:
 * {"status": "completed" | "stopped" | "refused", "refusal": text (refused
 *  only), "messages": [{"icon": "none" | "warning", "title", "prompt"}] in
 *  the order the window shows them, "state": [66 bit patterns after the
 *  run], "dayPredicted", "nightPredicted", "lines": [the 44 result lines]
 *  (completed only)}. */
TALBRIX_EXPORT(talbrix_run)
talbrix_reply* talbrix_run(const uint32_t* state_bits, const talbrix_text* fields,
                           const int32_t* selected);

/* The text a derived field (night hours 8, propagation distance 15, by
 * field index) shows for the 21 `fields` (only its sources are read). JSON:
 * {"text"}; the text is empty when the sources give no value. Null for a
 * field that is not derived. */
TALBRIX_EXPORT(talbrix_derive)
talbrix_reply* talbrix_derive(int32_t field, const talbrix_text* fields);

/* The enabled states of the controls the selector rules switch (bit i for
 * the i-th of "switched" in the facts) after an item of `selector` (0 … 6)
 * became selected, given the 7 `selected` indices and the states before. */
TALBRIX_EXPORT(talbrix_after_selection)
uint32_t talbrix_after_selection(int32_t selector, const int32_t* selected, uint32_t enabled_before);

/* One record of "生成记录": `state_bits` the last run's state, `selector_texts`
 * the texts of the surface and the gradient selector, `lines` the
 * `line_count` lines of the result list, `date` the year, month and day of
 * the file's name, `stamp` the date text and the time text of the time
 * stamp in the user's regional formats. JSON: {"fileName", "lineCount",
 * "replaced": [code points of the characters GBK lacks, written as "?"],
 * "notice": text for
 * the user (empty when nothing was replaced)}; bytes: the record in GBK with
 * CR LF line ends, to be appended to the day's file. */
TALBRIX_EXPORT(talbrix_record)
talbrix_reply* talbrix_record(const uint32_t* state_bits, const talbrix_text* selector_texts,
                              const talbrix_text* lines, size_t line_count, const int32_t* date,
                              const talbrix_text* stamp);

/* The 66 quantities of a state as the command-line tool writes them (seven
 * significant digits). JSON: [texts]. */
TALBRIX_EXPORT(talbrix_quantity_texts)
talbrix_reply* talbrix_quantity_texts(const uint32_t* state_bits);

/* ---- The assessment workbench: its project file, inputs and results.
 *
 * "project" below is the JSON object the project file (.tbxa) holds, as
 * the desktop workbench writes it: {"format": "talbrix-assess", "version",
 * "scenarios": [...], "road": {...}, "receptors": [...], "barrier": {...},
 * "assessment": {...}, "map": {...}}, every input a text exactly as typed.
 * Every call below answers a JSON object with "ok": true, or
 * {"ok": false, "error": a Chinese sentence} when what it was handed is not
 * such a project (the file reader's refusal) or not a call's argument.
 * Each text is handed in as a pointer to a talbrix_text. */

/* Everything the page needs to build the workbench's inputs, in the words
 * the desktop shows: {"ok", "newProject": the project a new window starts
 * with, "tables": {"scenarios", "receptors", "limits"}: [{"key" (the cell's
 * member in a row's object), "label", "unit", "kind": "text" | "number" |
 * "selector", "items"? (selector: the items, the member holds the index),
 * "tooltip"}], "forms": {"road", "barrier", "settings", "map"}: {"fields":
 * [{"key", "path" (the members leading to its text in the project),
 * "label", "unit", "symbol", "tooltip" (the greyed hint)}], "note", and for
 * settings "limitsTitle", "limitsNote", "receiversTitle", "heightAtSource":
 * {"path", "label", "tooltip"}, for the map "kindLabel", "kindTooltip",
 * "kinds": [{"key": "section" | "plan", "label"}], "scenarioLabel"},
 * "receptorClasses": [{"name", "day", "night"}], "pages": {"inputs",
 * "results"}: [{"key", "name"}] in tab order, "messages": {"fixInputs"}}. */
TALBRIX_EXPORT(talbrix_workbench_facts) talbrix_reply* talbrix_workbench_facts(void);

/* The desktop's 打开 of the file's bytes: {"ok", "project"}; or the
 * reader's refusal (not a project, damaged, of a newer version, beyond the
 * limits), in the desktop's words. A file of an older version comes back
 * as the current version reads it. */
TALBRIX_EXPORT(talbrix_project_read) talbrix_reply* talbrix_project_read(const talbrix_text* file_bytes);

/* The desktop's 保存 of `project_json` (the project object as JSON text):
 * {"ok", "text": the file's text, byte for byte what the desktop writes}. */
TALBRIX_EXPORT(talbrix_project_write) talbrix_reply* talbrix_project_write(const talbrix_text* project_json);

/* The desktop's marks on the inputs of `project_json`:
 * {"ok", "problems": [cell], "warnings": [cell], "defaults": [{"area",
 *  "row", "column", "text"}]} with cell = {"area": "scenarios" | "road" |
 * "receptors" | "barrier" | "limits" | "settings" | "map", "row", "column",
 * "reason"}: a problem keeps the parts that need the cell from being
 * computed, a warning does not; a default is the text an empty cell shows
 * greyed (the value it takes). Rows and columns count from 0; a form's
 * field is row 0, its column the field's place in the form. */
TALBRIX_EXPORT(talbrix_project_check) talbrix_reply* talbrix_project_check(const talbrix_text* project_json);

/* The desktop's 粘贴 of `clipboard` (cells as a spreadsheet copies them:
 * tab-separated, one row a line, quoted where a cell holds a tab, a line
 * end or a quote) into table `area` ("scenarios", "receptors" or "limits")
 * of `project_json` from (`row`, `column`) on, counted from 0:
 * {"ok", "project": the project after it, "marks": [cell] (the cells not
 * taken, with why; the page marks them until the next edit), "notice":
 * what the status line says}. A copied heading row is skipped, rows are
 * added as needed, a number column takes "19,800" and full-width digits as
 * plain digits, a selector's column the item a text names. Not a table or
 * a cell outside it: ok false. */
TALBRIX_EXPORT(talbrix_project_paste)
talbrix_reply* talbrix_project_paste(const talbrix_text* project_json, const talbrix_text* area,
                                     int32_t row, int32_t column, const talbrix_text* clipboard);

/* One part of the results of `project_json`, `part` one of "profile",
 * "compliance", "receptors", "design", "map":
 * {"ok", "missing"?: why the part has nothing (as the desktop says it),
 *  "table"?: {"title", "sheet", "header": [[{"text"}]], "rows": [[cell]],
 *   "notes": [texts], "text": the table as talbrix-cli writes it in text
 *   format} with cell = {"text" (as shown), "number"?, "decimals"?,
 *   "minDecimals"?},
 *  "chart"? (profile only): what the desktop's chart draws: {"title",
 *   "x", "y": {"title", "low", "high" (the data the axis spans), "choices":
 *   [{"low", "high", "step", "ticks": [{"value", "label"}]}] the nice steps
 *   from the most intervals (10 across, 8 up) down to one: the desktop takes
 *   the first whose tick labels stand clear of each other at its size},
 *   "curveWidth", "markerSize", "limitWidth" (points), "curves":
 *   [{"scenario", "distances", "day", "night" (dB, null where no level),
 *   "dayNote", "nightNote" (why a period has no level, for the legend),
 *   "colour": [r, g, b], "marker" (0 circle, 1 square, 2 triangle, 3
 *   diamond, 4 triangle down), "nightDashes": [dash, gap, …] in line widths
 *   (day curves solid)}], "limits": [{"day", "night", "colour", "lines":
 *   [{"period", "level", "label" ("昼间 70 dB"), "dashes"}]}]},
 *  "map"? (map only): {"kind": "section" | "plan", "scenario", "xs", "ys",
 *   "day", "night": levels at (xs[column], ys[row]), row by row, null where
 *   no receiver stands or no level was predicted, "bands": [{"low"?,
 *   "high"? (dB, [low, high); none at the open ends), "colour": [r, g, b],
 *   "label"}] the desktop's colours of 5 dB}}. The desktop draws the map's
 * contour lines at the project's limits (assessment.limits). */
TALBRIX_EXPORT(talbrix_project_compute)
talbrix_reply* talbrix_project_compute(const talbrix_text* project_json, const talbrix_text* part);

/* The workbook the desktop's 导出 Excel writes for `project_json`, as
 * sheets for the page to write: `file_name` the project file's name (empty:
 * not saved), `created` the local date and time for the inputs sheet
 * ("2025-03-07 14:05:09"). {"ok", "fileName": the name proposed (the
 * project file's with .xlsx, or "未命名.xlsx"), "sheets": [{"name",
 * "columns": [{"width"}] (Excel's units), "rows": [{"height"? (points),
 * "cells": [{"text" | "number", "format"? (a number format such as "0.0"),
 * "style": "header" (bold) | "body" | "value" (left-aligned) | "note"
 * (wrapped, top left), "mergeAcross"? (the further columns it spans)}]}],
 * "frozenRows": 1 (also repeated on every printed page), "fitToPageWidth"
 * (printed one page wide; every sheet prints landscape with gridlines)}]}:
 * the result tables that can be computed, the input tables and the inputs
 * sheet 计算条件, laid out by the rules of the desktop's workbook writer. */
TALBRIX_EXPORT(talbrix_project_workbook)
talbrix_reply* talbrix_project_workbook(const talbrix_text* project_json,
                                        const talbrix_text* file_name,
                                        const talbrix_text* created);

#ifdef __cplusplus
}
#endif

#endif
