// talbrix_calculator_facts: the calculator window's description as JSON,
// from the tables the desktop window reads too.

#include <array>
#include <cstdio>
#include <string>

#include "json_writer.h"
#include "reply.h"
#include "talbrix/calculator/layout.h"
#include "talbrix/calculator/rules.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/record_format/record.h"
#include "talbrix/report/result_list.h"

namespace talbrix::capi {
namespace {

using namespace calculator;

// Writes a rect key whose array is left, top, width, height in twips, relative to the container.
void WriteRect(JsonWriter& json, const TwipsRect& rect) {
  json.Key("rect").BeginArray();
  json.Number(rect.left).Number(rect.top).Number(rect.width).Number(rect.height);
  json.EndArray();
}

std::string Colour(std::uint32_t rgb) {
  std::array<char, 8> text{};
  // Writes the colour as lowercase hex after a '#'; e.g. kMagenta 0xC000C0 gives "#c000c0". The
  // mask drops any bits above 24, and eight chars hold the seven characters plus the terminator.
  std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text.data();
}

// Numbered("Label", 3) gives "Label3".
std::string Numbered(std::string_view stem, int number) {
  return std::string(stem) + std::to_string(number);
}

// Leaves the face's object open, so the caller can add keys such as the window font's pixel size
// and must close it itself.
void WriteFace(JsonWriter& json, const FontFace& face) {
  json.BeginObject();
  json.Key("family").String(face.family);
  json.Key("windowsName").String(face.windowsName);
  json.Key("substitutes").BeginArray();
  for (const std::string_view substitute : face.substitutes) json.String(substitute);
  json.EndArray();
}

// Adds two sibling keys, frames and labels, to the object the caller has open; each container is
// given by its form name, not by its enum value.
void WriteFrames(JsonWriter& json) {
  json.Key("frames").BeginArray();
  for (const FrameLayout& frame : kFrames) {
    json.BeginObject();
    json.Key("name").String(frame.name);
    json.Key("inside").String(ContainerName(frame.inside));
    json.Key("caption").String(frame.caption);
    json.Key("colour").String(Colour(frame.captionColour));
    json.Key("captionPixels").Number(frame.captionPixels);
    json.Key("italic").Bool(frame.italic);
    WriteRect(json, frame.rect);
    json.EndObject();
  }
  json.EndArray();
  json.Key("labels").BeginArray();
  for (const LabelLayout& label : kLabels) {
    json.BeginObject();
    json.Key("name").String(Numbered("Label", label.number));
    json.Key("inside").String(ContainerName(label.inside));
    WriteRect(json, label.rect);
    json.Key("caption").String(label.caption);
    json.EndObject();
  }
  json.EndArray();
}

void WriteInputs(JsonWriter& json) {
  json.Key("fields").BeginArray();
  // Field i and selector i are the same control in both the layout table and the model's facts
  // table, so each pair of tables is walked by one index.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const ControlLayout& layout = kFields[i];
    json.BeginObject();
    json.Key("name").String(Numbered("Text", layout.number));
    json.Key("inside").String(ContainerName(layout.inside));
    WriteRect(json, layout.rect);
    json.Key("quantity").String(kFieldFacts[i].quantity);
    json.Key("label").String(kFieldFacts[i].label);
    json.Key("startText").String(kFieldFacts[i].startText);
    for (const DerivedField& derived : kDerivedFields) {
      // A field gets a derivedFrom array of source field numbers only when a derived-field entry
      // names it; other fields have no such key.
      if (derived.field != i) continue;
      json.Key("derivedFrom").BeginArray();
      for (const Field source : derived.Sources()) json.Number(source);
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
  json.Key("selectors").BeginArray();
  for (std::size_t i = 0; i < kSelectorCount; ++i) {
    const ControlLayout& layout = kSelectors[i];
    json.BeginObject();
    json.Key("name").String(Numbered("Combo", layout.number));
    json.Key("inside").String(ContainerName(layout.inside));
    WriteRect(json, layout.rect);
    json.Key("column").String(kSelectorFacts[i].column);
    json.Key("label").String(kSelectorFacts[i].label);
    json.Key("items").BeginArray();
    for (const std::string_view item : kSelectorFacts[i].items) json.String(item);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

void WriteButton(JsonWriter& json, std::string_view key, const ButtonLayout& button) {
  json.Key(key).BeginObject();
  json.Key("name").String(button.name);
  json.Key("caption").String(button.caption);
  WriteRect(json, button.rect);
  json.EndObject();
}

// Besides the focus order and the switched names, gives the start-up enabled state of each
// switched control in kSwitchedNames order, computed by running the start-up rules rather than
// stored.
void WriteBehaviour(JsonWriter& json) {
  json.Key("focusOrder").BeginArray();
  for (const std::string_view name : kFocusOrder) json.String(name);
  json.EndArray();
  json.Key("switched").BeginArray();
  for (const std::string_view name : kSwitchedNames) json.String(name);
  json.EndArray();
  json.Key("startUpEnabled").BeginArray();
  for (const bool enabled : StartUpStates()) json.Bool(enabled);
  json.EndArray();
  json.Key("quantities").BeginArray();
  for (const QuantityInfo& quantity : kQuantities) json.String(quantity.name);
  json.EndArray();
  json.Key("resultLineCount").Number(static_cast<std::int64_t>(kResultLineCount));
  json.Key("recordTitles").BeginObject();
  json.Key("notice").String(kRecordNoticeTitle);
  json.Key("failure").String(kRecordFailureTitle);
  json.EndObject();
}

// Each writer adds keys to the one top-level object, so the order of the calls here is the order
// of the keys in the text: caption, scale, client size, fonts, frames, labels, fields, selectors,
// help text, result list, buttons, then behaviour.
std::string FactsJson() {
  JsonWriter json;
  json.BeginObject();
  json.Key("caption").String(kWindowCaption);
  json.Key("twipsPerPixel").Number(kTwipsPerPixel);
  json.Key("client").BeginArray().Number(kClientWidth).Number(kClientHeight).EndArray();
  json.Key("fonts").BeginObject();
  // The window face carries its pixel size inside its own object, while the caption face has none
  // because each frame gives its own size. The three EndObject calls close the window face, the
  // caption face and fonts, in that order.
  json.Key("window");
  WriteFace(json, kWindowFace);
  json.Key("pixels").Number(kWindowFontPixels);
  json.EndObject();
  json.Key("caption");
  WriteFace(json, kCaptionFace);
  json.EndObject();
  json.EndObject();
  WriteFrames(json);
  WriteInputs(json);
  json.Key("helpText").BeginObject();
  json.Key("inside").String(ContainerName(kHelpTextInside));
  WriteRect(json, kHelpTextRect);
  json.Key("text").String(HelpText());
  json.EndObject();
  json.Key("resultList").BeginObject();
  json.Key("inside").String(ContainerName(kResultListInside));
  WriteRect(json, kResultListRect);
  json.EndObject();
  json.Key("buttons").BeginObject();
  WriteButton(json, "run", kRunButton);
  WriteButton(json, "record", kRecordButton);
  json.EndObject();
  WriteBehaviour(json);
  json.EndObject();
  return json.Text();
}

}  // namespace
}  // namespace talbrix::capi

// Each call rebuilds the JSON from the constant tables and returns it in a new reply.
extern "C" talbrix_reply* talbrix_calculator_facts(void) {
  return talbrix::capi::NewReply(talbrix::capi::FactsJson());
}
