// GBK bytes of texts: characters GBK holds, characters it lacks (written as
// "?" and reported once each), line ends, and agreement with glibc's own
// GBK converter over every Unicode character.

#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>
#include <cstring>
#include <ostream>
#include <string>

#include "gbk_text.h"
#include "param_name.h"

namespace talbrix::testing {
namespace {

struct HeldCase {
  const char* name;
  QString text;
  QByteArray bytes;  // checked with iconv -f UTF-8 -t GBK
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const HeldCase& row, std::ostream* out) { *out << row.name; }

class HeldTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldTest, WrittenAsTheirGbkBytes) {
  GbkEncoder encoder;
  ASSERT_TRUE(encoder.isValid());
  QByteArray out;
  QStringList replaced;
  encoder.Append(GetParam().text, out, replaced);
  EXPECT_EQ(out, GetParam().bytes);
  EXPECT_TRUE(replaced.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, HeldTest,
    ::testing::Values(
        HeldCase{"Ascii", QStringLiteral("PCU 0.70 : 1 km/h"), QByteArray("PCU 0.70 : 1 km/h")},
        HeldCase{"TypedQuestionMark", QStringLiteral("?"), QByteArray("?")},
        HeldCase{"Chinese", QStringLiteral("记录时间："),
                 QByteArray("\xBC\xC7\xC2\xBC\xCA\xB1\xBC\xE4\xA3\xBA")},
        HeldCase{"FullWidthTilde", QStringLiteral("～"), QByteArray("\xA1\xAB")},
        HeldCase{"FullWidthPercent", QStringLiteral("％"), QByteArray("\xA3\xA5")},
        HeldCase{"PerMille", QStringLiteral("‰"), QByteArray("\xA1\xEB")},
        HeldCase{"IdeographicSpace", QStringLiteral("　"), QByteArray("\xA1\xA1")},
        HeldCase{"MiddleDot", QStringLiteral("·"), QByteArray("\xA1\xA4")},
        HeldCase{"EmDash", QStringLiteral("—"), QByteArray("\xA1\xAA")},
        HeldCase{"LatinSmallEAcute", QStringLiteral("é"), QByteArray("\xA8\xA6")},
        HeldCase{"EuroSign", QStringLiteral("€"), QByteArray("\x80")},
        // Code page 936 keeps its user-defined area for the private-use
        // characters (glibc's GBK lacks it; see AgreesWithGlibc).
        HeldCase{"PrivateUse", QString(QChar(0xE000)), QByteArray("\xAA\xA1")}),
    testing::ParamName());

struct LackedCase {
  const char* name;
  QString character;
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const LackedCase& row, std::ostream* out) { *out << row.name; }

class LackedTest : public ::testing::TestWithParam<LackedCase> {};

TEST_P(LackedTest, WrittenAsQuestionMarkAndReported) {
  GbkEncoder encoder;
  QByteArray out;
  QStringList replaced;
  encoder.Append(QStringLiteral("路") + GetParam().character + QStringLiteral("a"), out,
                 replaced);
  EXPECT_EQ(out, QByteArray("\xC2\xB7?a"));
  EXPECT_EQ(replaced, QStringList{GetParam().character});
}

INSTANTIATE_TEST_SUITE_P(
    Characters, LackedTest,
    ::testing::Values(LackedCase{"HangulSyllable", QStringLiteral("한")},
                      LackedCase{"Emoji", QStringLiteral("😀")},
                      LackedCase{"Bullet", QStringLiteral("•")},
                      LackedCase{"YenSign", QStringLiteral("¥")},
                      LackedCase{"NoBreakSpace", QString(QChar(0x00A0))},
                      LackedCase{"NarrowNoBreakSpace", QString(QChar(0x202F))},
                      LackedCase{"ExtensionBIdeograph", QStringLiteral("𠀀")},
                      LackedCase{"LanguageTag", QString::fromUcs4(U"\U000E0041", 1)},
                      LackedCase{"LoneHighSurrogate", QString(QChar(0xD800))},
                      LackedCase{"LoneLowSurrogate", QString(QChar(0xDC00))}),
    testing::ParamName());

TEST(GbkTextTest, EachReplacedCharacterIsReportedOnceInOrderOfAppearance) {
  GbkEncoder encoder;
  QByteArray out;
  QStringList replaced;
  encoder.Append(QStringLiteral("한😀"), out, replaced);
  encoder.Append(QStringLiteral("한记•😀"), out, replaced);
  EXPECT_EQ(out, QByteArray("???\xBC\xC7??"));
  EXPECT_EQ(replaced,
            (QStringList{QStringLiteral("한"), QStringLiteral("😀"), QStringLiteral("•")}));
}

TEST(GbkTextTest, HeldCharacterAfterALackedOneIsWrittenInFull) {
  GbkEncoder encoder;
  QByteArray out;
  QStringList replaced;
  encoder.Append(QStringLiteral("한"), out, replaced);
  encoder.Append(QStringLiteral("记"), out, replaced);
  encoder.Append(QStringLiteral("한录"), out, replaced);
  EXPECT_EQ(out, QByteArray("?\xBC\xC7?\xC2\xBC"));
  EXPECT_EQ(replaced, QStringList{QStringLiteral("한")});
}

TEST(GbkTextTest, LinesEndWithCrLfWithoutByteOrderMark) {
  GbkEncoder encoder;
  const EncodedLines encoded =
      EncodeLinesGbk(encoder, {QStringLiteral("记录"), QString(), QStringLiteral("    ")});
  EXPECT_EQ(encoded.bytes, QByteArray("\xBC\xC7\xC2\xBC\r\n\r\n    \r\n"));
  EXPECT_TRUE(encoded.replaced.isEmpty());
}

// glibc's converter, independent of the one the record uses.
class GlibcGbk {
 public:
  GlibcGbk() : cd_(::iconv_open("GBK", "UTF-32LE")) {}
  GlibcGbk(const GlibcGbk&) = delete;
  GlibcGbk& operator=(const GlibcGbk&) = delete;
  ~GlibcGbk() {
    if (valid()) ::iconv_close(cd_);
  }
  [[nodiscard]] bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The bytes of one code point, or false when GBK lacks it.
  bool Convert(char32_t code, QByteArray& bytes) {
    char in[4];
    std::memcpy(in, &code, sizeof in);
    char out[8];
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
      return false;
    }
    bytes = QByteArray(out, outPointer - out);
    return true;
  }

 private:
  iconv_t cd_;
};

TEST(GbkTextTest, AgreesWithGlibcOnEveryCharacter) {
  GlibcGbk glibc;
  ASSERT_TRUE(glibc.valid());
  GbkEncoder encoder;
  ASSERT_TRUE(encoder.isValid());
  int held = 0;
  int disagreements = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // not characters
    // Known differences: code page 936 maps the private-use area to GBK's
    // user-defined area, which glibc lacks; glibc drops the tag characters
    // without a word, where the record writes "?" and tells the user.
    if (code >= 0xE000 && code <= 0xF8FF) continue;
    if (code >= 0xE0000 && code <= 0xE007F) continue;
    // Built by hand: QString::fromUcs4 would drop U+FEFF as a byte-order mark.
    QString text;
    if (QChar::requiresSurrogates(code)) {
      text += QChar(QChar::highSurrogate(code));
      text += QChar(QChar::lowSurrogate(code));
    } else {
      text += QChar(static_cast<char16_t>(code));
    }
    QByteArray ours;
    QStringList replaced;
    encoder.Append(text, ours, replaced);
    QByteArray theirs;
    const bool theyHoldIt = glibc.Convert(code, theirs);
    const bool weHoldIt = replaced.isEmpty();
    if (weHoldIt != theyHoldIt || (weHoldIt && ours != theirs) || (!weHoldIt && ours != "?")) {
      if (++disagreements <= 10) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code) << ": ours "
                      << ours.toHex().toStdString() << ", glibc "
                      << (theyHoldIt ? theirs.toHex().toStdString() : std::string("none"));
      }
    }
    held += weHoldIt ? 1 : 0;
  }
  EXPECT_EQ(disagreements, 0);
  // 128 ASCII characters, the euro sign at 0x80 and the 21791 two-byte
  // characters that glibc's table holds outside the private-use area.
  EXPECT_EQ(held, 128 + 1 + 21791);
}

}  // namespace
}  // namespace talbrix::testing
