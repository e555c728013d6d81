// Writes record_format/gbk_table.inc, the record file's GBK table, from Qt's
// GBK converter, which wrote the desktop's record files before the table
// did: every character that converter turns into GBK and back unchanged,
// at its code. Run it again only to check or renew the table:
//   cmake --build build --target talbrix_gbk_table_generator
//   build/record/talbrix_gbk_table_generator > record_format/gbk_table.inc

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kLeadCount = 0xFE - 0x81 + 1;  // 126
constexpr std::size_t kTrailCount = 190;             // 0x40–0x7E, 0x80–0xFE

std::size_t TrailIndex(unsigned char trail) {
  return trail < 0x80 ? trail - 0x40U : trail - 0x41U;
}

}  // namespace

int main() {
  std::vector<char16_t> table(kLeadCount * kTrailCount, 0);
  std::vector<std::array<unsigned, 2>> singleBytes;  // byte, character
  for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    // Built by hand: QString::fromUcs4 would drop U+FEFF as a byte-order mark.
    QString character;
    if (QChar::requiresSurrogates(code)) {
      character += QChar(QChar::highSurrogate(code));
      character += QChar(QChar::lowSurrogate(code));
    } else {
      character += QChar(static_cast<char16_t>(code));
    }
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.isEmpty()) continue;
    QStringDecoder decoder("GBK");
    const QString back = decoder.decode(bytes);
    if (decoder.hasError() || back != character) continue;
    if (code > 0xFFFF) {
      std::fprintf(stderr, "U+%X beyond the BMP in GBK\n", static_cast<unsigned>(code));
      return 1;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) {
      singleBytes.push_back({lead, static_cast<unsigned>(code)});
      continue;
    }
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (bytes.size() != 2 || lead < 0x81 || trail < 0x40 || trail == 0x7F || trail == 0xFF) {
      std::fprintf(stderr, "U+%X has an unexpected code\n", static_cast<unsigned>(code));
      return 1;
    }
    char16_t& slot = table[(lead - 0x81U) * kTrailCount + TrailIndex(trail)];
    if (slot != 0) {
      std::fprintf(stderr, "two characters at %02X%02X\n", lead, trail);
      return 1;
    }
    slot = static_cast<char16_t>(code);
  }

  std::printf(
      "// The GBK table of the record file, written by record/gbk_table_generator.cpp\n"
      "// from Qt's GBK converter; do not edit.\n\n"
      "// The characters held in one byte beyond ASCII: {byte, character}.\n"
      "inline constexpr std::array<std::array<char16_t, 2>, %zu> kGbkSingleBytes = {{\n",
      singleBytes.size());
  for (const auto& [byte, character] : singleBytes) {
    std::printf("    {0x%02X, 0x%04X},\n", byte, character);
  }
  std::printf(
      "}};\n\n"
      "// The character of each two-byte code, 0 where the code holds none:\n"
      "// entry (lead - 0x81) * 190 + t, where t counts the trail bytes 0x40–0x7E\n"
      "// and 0x80–0xFE from 0.\n"
      "inline constexpr std::array<char16_t, %zu> kGbkTwoByteCharacters = {\n",
      kLeadCount * kTrailCount);
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::printf(i % 12 == 0 ? "    " : " ");
    std::printf("0x%04X,", static_cast<unsigned>(table[i]));
    if (i % 12 == 11 || i + 1 == table.size()) std::printf("\n");
  }
  std::printf("};\n");
  return 0;
}
