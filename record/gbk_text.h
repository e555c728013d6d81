#pragma once
// Text to GBK (code page 936) bytes, whatever the system's own code page.
// A character GBK cannot hold is written as the byte "?" and reported, so
// the caller can tell the user which characters were replaced.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace talbrix {

// The byte written for a character that GBK cannot hold.
inline constexpr char kReplacementByte = '?';

class GbkEncoder {
 public:
  GbkEncoder();

  // False when this system offers no GBK converter; then Append writes
  // nothing and the caller must not write the file.
  [[nodiscard]] bool isValid() const;

  // Appends the GBK bytes of `text` to `out`. A character is held by GBK
  // when it converts without error and its bytes convert back to the same
  // character; every other character — including a lone surrogate — is
  // written as kReplacementByte and added to `replaced` unless it is there
  // already (each entry one character, in order of first appearance).
  // ASCII characters are written as their own byte.
  void Append(QStringView text, QByteArray& out, QStringList& replaced);

 private:
  [[nodiscard]] bool AppendCharacter(QStringView character, QByteArray& out);

  // Once a converter has met an error it reports errors for good (and a
  // moved-to converter reports none), so each is built anew in place after
  // an error.
  std::optional<QStringEncoder> encoder_;
  std::optional<QStringDecoder> decoder_;
};

// The record bytes of `lines`: each line in GBK followed by CR LF, no
// byte-order mark.
struct EncodedLines {
  QByteArray bytes;
  QStringList replaced;  // as GbkEncoder::Append reports them
};
EncodedLines EncodeLinesGbk(GbkEncoder& encoder, const QStringList& lines);

}  // namespace talbrix
