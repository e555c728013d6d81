#include "gbk_text.h"

namespace talbrix {
namespace {

constexpr const char* kCodecName = "GBK";

// The length in UTF-16 units of the character starting at `i`: 2 for a
// surrogate pair, 1 otherwise (also for a lone surrogate).
qsizetype CharacterLength(QStringView text, qsizetype i) {
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    return 2;
  }
  return 1;
}

}  // namespace

GbkEncoder::GbkEncoder() {
  encoder_.emplace(kCodecName);
  decoder_.emplace(kCodecName);
}

bool GbkEncoder::isValid() const { return encoder_->isValid() && decoder_->isValid(); }

bool GbkEncoder::AppendCharacter(QStringView character, QByteArray& out) {
  if (character.size() == 1 && character[0].isSurrogate()) return false;
  const QByteArray bytes = encoder_->encode(character);
  if (encoder_->hasError()) {
    encoder_.emplace(kCodecName);
    return false;
  }
  if (bytes.isEmpty()) return false;
  // A converter may map a character it lacks to a look-alike; only a
  // character that comes back unchanged is really held.
  const QString back = decoder_->decode(bytes);
  if (decoder_->hasError()) {
    decoder_.emplace(kCodecName);
    return false;
  }
  if (back != character) return false;
  out += bytes;
  return true;
}

void GbkEncoder::Append(QStringView text, QByteArray& out, QStringList& replaced) {
  if (!isValid()) return;
  for (qsizetype i = 0; i < text.size();) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      out += static_cast<char>(unit);
      ++i;
      continue;
    }
    const qsizetype length = CharacterLength(text, i);
    const QStringView character = text.sliced(i, length);
    if (!AppendCharacter(character, out)) {
      out += kReplacementByte;
      const QString entry = character.toString();
      if (!replaced.contains(entry)) replaced << entry;
    }
    i += length;
  }
}

EncodedLines EncodeLinesGbk(GbkEncoder& encoder, const QStringList& lines) {
  EncodedLines encoded;
  for (const QString& line : lines) {
    encoder.Append(line, encoded.bytes, encoded.replaced);
    encoded.bytes += "\r\n";
  }
  return encoded;
}

}  // namespace talbrix
