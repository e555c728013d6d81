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

#ifdef __cplusplus
}
#endif

#endif
