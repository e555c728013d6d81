// docs/quantities.md, the glossary of the model's short names, is written
// from the model's tables of inputs (kFieldFacts, kSelectorFacts,
// kDerivedFields) and units (kQuantities): this test fails when the file
// says other than the tables do, and with TALBRIX_UPDATE_DOCS=1 writes it
// (`cmake --build build --target talbrix_update_docs`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"

namespace talbrix {
namespace {

std::string_view UnitOf(std::string_view quantity) {
  for (const QuantityInfo& q : kQuantities) {
    if (q.name == quantity) return q.unit;
  }
  return {};
}

// How a derived field follows its sources, in words naming them.
std::string Derivation(Field field) {
  for (const DerivedField& derived : kDerivedFields) {
    if (derived.field != field) continue;
    std::string sources;
    for (const Field source : derived.Sources()) {
      sources += (sources.empty() ? "`" : " and `") + std::string(kFieldFacts[source].quantity) + "`";
    }
    return "follows " + sources + " by the window's rule when a table gives " +
           (derived.sourceCount > 1 ? "them" : "it") + " and not this column";
  }
  return {};
}

std::string Glossary() {
  std::ostringstream out;
  out << "# The model's quantities\n\n"
         "<!-- Written from model/include/talbrix/model/inputs.h (kFieldFacts,\n"
         "kSelectorFacts, kDerivedFields) and the units of kQuantities by\n"
         "tests/model/glossary_test.cpp: `cmake --build build --target\n"
         "talbrix_update_docs` writes it again after they change. -->\n\n"
         "The short names of the model's inputs: the column names of `talbrix-cli\n"
         "run` and of the scenario files of the other commands, and the names the\n"
         "CSV output, the result list and the workbench use. Each input stands for\n"
         "one field of the calculator window; a column a table leaves out takes\n"
         "the window's start-up value, as the workbook's 计算条件 sheet lists.\n\n"
         "## Fields\n\n"
         "| Name | In the window | Unit | At start-up | Note |\n"
         "| :--- | :--- | :--- | ---: | :--- |\n";
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const FieldFacts& facts = kFieldFacts[f];
    out << "| `" << facts.quantity << "` | " << facts.label << " | " << UnitOf(facts.quantity)
        << " | " << facts.startText << " | " << Derivation(static_cast<Field>(f)) << " |\n";
  }
  out << "\n## Selectors\n\n"
         "A selector's cell holds the index of its item, from 0; −1 stands for no\n"
         "item selected (the user typed into the selector). At start-up every\n"
         "selector has its first item.\n\n"
         "| Column | In the window | Items |\n"
         "| :--- | :--- | :--- |\n";
  for (const SelectorFacts& facts : kSelectorFacts) {
    out << "| `" << facts.column << "` | " << facts.label << " | ";
    for (std::size_t i = 0; i < facts.items.size(); ++i) {
      out << (i > 0 ? "; " : "") << "`" << i << "` " << facts.items[i];
    }
    out << " |\n";
  }
  return out.str();
}

TEST(GlossaryTest, TheDocsSayWhatTheModelsTablesSay) {
  const std::string path = TALBRIX_GLOSSARY_PATH;
  const std::string glossary = Glossary();
  if (const char* update = std::getenv("TALBRIX_UPDATE_DOCS"); update != nullptr && *update == '1') {
    std::ofstream(path, std::ios::binary) << glossary;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, glossary)
      << path << " differs from the model's tables: cmake --build build --target talbrix_update_docs";
}

// How the steps of a run name the inputs they read, from the labels of the
// input table: the words the window's messages have always used.
TEST(GlossaryTest, AStepListsItsInputsByTheirLabels) {
  EXPECT_EQ(ListedLabels({kSightAngle}), "预测点向公路两端视线间的夹角");
  EXPECT_EQ(ListedLabels({kPathHeight, kPropagationDistance}),
            "传播路径平均离地高度和声源至预测点传播距离");
  EXPECT_EQ(ListedLabels({kTreeBeltWidth, kWavelength, kPathDifference}),
            "噪声通过林带的宽度、声波波长和声程差");
  EXPECT_EQ(ListedLabels({kSmallShare, kMediumShare, kLargeShare, kLaneCount}),
            "不同车型占比（小型）、不同车型占比（中型）、不同车型占比（大型）和总车道数");
}

}  // namespace
}  // namespace talbrix
