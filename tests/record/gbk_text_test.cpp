// GBK bytes of texts, from the record format's own table: characters GBK
// holds, characters it lacks (written as "?" and reported once each),
// ill-formed UTF-8, line ends, and agreement over every Unicode character
// with glibc's GBK converter and with Qt's, which wrote the desktop's
// record files before the table did.

#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/record_format/gbk.h"
#include "talbrix/record_format/record.h"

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

// The GBK bytes of UTF-8 `text`, with the characters replaced.
struct Encoded {
  QByteArray bytes;
  std::vector<char32_t> replaced;
};
Encoded Gbk(const std::string& text) {
  std::string out;
  std::vector<char32_t> replaced;
  AppendGbk(text, out, replaced);
  return {QByteArray::fromStdString(out), replaced};
}
Encoded Gbk(const QString& text) { return Gbk(text.toStdString()); }

TEST_P(HeldTest, WrittenAsTheirGbkBytes) {
  const Encoded encoded = Gbk(GetParam().text);
  EXPECT_EQ(encoded.bytes, GetParam().bytes);
  EXPECT_TRUE(encoded.replaced.empty());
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
  std::string utf8;   // the character, or an ill-formed sequence
  char32_t reported;  // the character the notice names
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const LackedCase& row, std::ostream* out) { *out << row.name; }

class LackedTest : public ::testing::TestWithParam<LackedCase> {};

TEST_P(LackedTest, WrittenAsQuestionMarkAndReported) {
  const Encoded encoded = Gbk("路" + GetParam().utf8 + "a");
  EXPECT_EQ(encoded.bytes, QByteArray("\xC2\xB7?a"));
  EXPECT_EQ(encoded.replaced, std::vector<char32_t>{GetParam().reported});
}

INSTANTIATE_TEST_SUITE_P(
    Characters, LackedTest,
    ::testing::Values(LackedCase{"HangulSyllable", "한", U'한'},
                      LackedCase{"Emoji", "😀", U'😀'},
                      LackedCase{"Bullet", "•", U'•'},
                      LackedCase{"YenSign", "¥", U'¥'},
                      LackedCase{"NoBreakSpace", "\u00A0", 0x00A0},
                      LackedCase{"NarrowNoBreakSpace", "\u202F", 0x202F},
                      LackedCase{"ExtensionBIdeograph", "𠀀", 0x20000},
                      LackedCase{"LanguageTag", "\U000E0041", 0xE0041},
                      // Ill-formed UTF-8 is one U+FFFD per broken sequence.
                      LackedCase{"StrayContinuationByte", "\x80", kReplacementCharacter},
                      LackedCase{"CutSequence", "\xE8\xAE", kReplacementCharacter},
                      LackedCase{"OverlongLead", "\xC0", kReplacementCharacter},
                      LackedCase{"ByteNeverInUtf8", "\xFF", kReplacementCharacter}),
    testing::ParamName());

TEST(GbkTextTest, EachReplacedCharacterIsReportedOnceInOrderOfAppearance) {
  std::string out;
  std::vector<char32_t> replaced;
  AppendGbk("한😀", out, replaced);
  AppendGbk("한记•😀", out, replaced);
  EXPECT_EQ(out, "???\xBC\xC7??");
  EXPECT_EQ(replaced, (std::vector<char32_t>{U'한', U'😀', U'•'}));
}

// Each maximal broken piece is one "?", as the Unicode standard recommends:
// a surrogate encoded in three bytes is three.
TEST(GbkTextTest, EachBrokenPieceOfUtf8IsOneQuestionMark) {
  const Encoded encoded = Gbk(std::string("\xED\xA0\x80|\xE8\xAE|\xF0\x9F\x98"));
  EXPECT_EQ(encoded.bytes, QByteArray("???|?|?"));
  EXPECT_EQ(encoded.replaced, std::vector<char32_t>{kReplacementCharacter});
}

TEST(GbkTextTest, LinesEndWithCrLfWithoutByteOrderMark) {
  const std::vector<std::string> lines = {"记录", "", "    "};
  const EncodedRecord encoded = EncodeRecordLines(lines);
  EXPECT_EQ(encoded.bytes, "\xBC\xC7\xC2\xBC\r\n\r\n    \r\n");
  EXPECT_TRUE(encoded.replaced.empty());
}

// One code point as a QString, built by hand: QString::fromUcs4 would drop
// U+FEFF as a byte-order mark.
QString OneCharacter(char32_t code) {
  QString text;
  if (QChar::requiresSurrogates(code)) {
    text += QChar(QChar::highSurrogate(code));
    text += QChar(QChar::lowSurrogate(code));
  } else {
    text += QChar(static_cast<char16_t>(code));
  }
  return text;
}

std::string Utf8Of(char32_t code) { return OneCharacter(code).toStdString(); }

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
  int held = 0;
  int disagreements = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // not characters
    // Known differences: code page 936 maps the private-use area to GBK's
    // user-defined area (and U+F8F5 to the byte 0xFF), which glibc lacks;
    // glibc drops the tag characters without a word, where the record
    // writes "?" and tells the user.
    if (code >= 0xE000 && code <= 0xF8FF) continue;
    if (code >= 0xE0000 && code <= 0xE007F) continue;
    const Encoded ours = Gbk(Utf8Of(code));
    QByteArray theirs;
    const bool theyHoldIt = glibc.Convert(code, theirs);
    const bool weHoldIt = ours.replaced.empty();
    if (weHoldIt != theyHoldIt || (weHoldIt && ours.bytes != theirs) ||
        (!weHoldIt && ours.bytes != "?")) {
      if (++disagreements <= 10) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code) << ": ours "
                      << ours.bytes.toHex().toStdString() << ", glibc "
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

// Qt's converter as the record library used it until the table replaced
// it: a character is held when it converts without error and its bytes
// convert back to it.
bool QtGbk(char32_t code, QByteArray& bytes) {
  const QString character = OneCharacter(code);
  QStringEncoder encoder("GBK");
  bytes = encoder.encode(character);
  if (encoder.hasError() || bytes.isEmpty()) return false;
  QStringDecoder decoder("GBK");
  const QString back = decoder.decode(bytes);
  return !decoder.hasError() && back == character;
}

TEST(GbkTextTest, WritesWhatQtsConverterWroteForEveryCharacter) {
  int disagreements = 0;
  for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    QByteArray theirs;
    const bool theyHoldIt = QtGbk(code, theirs);
    const Encoded ours = Gbk(Utf8Of(code));
    const bool weHoldIt = ours.replaced.empty();
    if (weHoldIt != theyHoldIt || (weHoldIt && ours.bytes != theirs)) {
      if (++disagreements <= 10) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code) << ": ours "
                      << ours.bytes.toHex().toStdString() << ", Qt "
                      << (theyHoldIt ? theirs.toHex().toStdString() : std::string("none"));
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace talbrix::testing
