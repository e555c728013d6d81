// The catalogue built from the .ts file words the libraries' messages in
// Chinese once a face chooses it, and leaves them in English otherwise.

#include <gtest/gtest.h>

#include <string>

#include "talbrix/assessment/translation.h"
#include "talbrix/messages/catalogue.h"

namespace talbrix {
namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageLanguage(MessageLanguage::English); }
};

TEST_F(CatalogueTest, WordsAMessageInTheLanguageChosen) {
  SetMessageLanguage(MessageLanguage::English);
  EXPECT_FALSE(ChineseMessages());
  EXPECT_EQ(Tr("cli", "unknown option '%1'").Arg("--fast").Str(), "unknown option '--fast'");

  SetMessageLanguage(MessageLanguage::Chinese);
  EXPECT_TRUE(ChineseMessages());
  EXPECT_EQ(Tr("cli", "unknown option '%1'").Arg("--fast").Str(), "未知选项“--fast”");
  // The same source in another context is another message.
  EXPECT_EQ(Tr("no such context", "unknown option '%1'").Str(), "unknown option '%1'");
}

// Messages of several contexts, with ASCII and other bytes, are found by
// their context and source: the table is in the order its search needs.
TEST_F(CatalogueTest, FindsMessagesByContextAndSource) {
  for (const auto& [context, source] :
       {std::pair{"site", "the near lane's distance"}, std::pair{"cli", "no subcommand given"},
        std::pair{"prediction", "the day's hourly traffic is exactly 300 veh/h, for which the "
                                "model gives no prediction"}}) {
    const auto found = ChineseMessage(context, source);
    ASSERT_TRUE(found.has_value()) << context << ": " << source;
    EXPECT_NE(*found, source);
  }
  EXPECT_FALSE(ChineseMessage("cli", "a message nobody wrote").has_value());
}

}  // namespace
}  // namespace talbrix
