// Fuzz target: the decision on an input's encoding and the GB18030 decoder
// in front of the CSV reader, on any bytes.
//
// The input is decoded four times: left to decide, (1) in one piece with the
// rest of the input readable again, as a file is, and (2) in pieces of 1 to
// 7 bytes into reads of 1 to 5 bytes, as a pipe is; then (3) told UTF-8 and
// (4) told GB18030. Checked:
//   - (1) and (2) give the same bytes and the same decision (an input this
//     small lies within the pipe's look-ahead);
//   - well-formed UTF-8 (and anything after a UTF-8 byte order mark) is
//     UTF-8 and handed on unchanged, as is any input told UTF-8;
//   - text found to be GB18030 decodes exactly as text told so;
//   - the bytes that shape a CSV file — comma, quote, CR, LF — come out as
//     many times and in the same order as they went in: a GB18030 sequence
//     never holds one, so decoding cannot move a cell or a line;
//   - every read ends: each read that is not the end gives at least a byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/text_decoding.h"

namespace talbrix::formats {
namespace {

std::string_view input;

[[noreturn]] void Fail(const std::string& what, const std::string& detail = {}) {
  fuzz::Fail("decoding_fuzz", what,
             detail + "\n    input: \"" + fuzz::Printable(input, 2000) + "\"");
}

struct Decoded {
  std::string text;
  TextEncoding encoding = TextEncoding::Utf8;
};

// A ByteSource over the input in pieces whose sizes cycle through `sizes`.
class PieceSource final : public ByteSource {
 public:
  PieceSource(std::string_view text, std::vector<std::size_t> sizes)
      : text_(text), sizes_(std::move(sizes)) {}
  ReadResult Read(char* buffer, std::size_t capacity) override {
    const std::size_t piece = sizes_[next_++ % sizes_.size()];
    const std::size_t n = std::min({capacity, piece, text_.size()});
    std::copy_n(text_.data(), n, buffer);
    text_.remove_prefix(n);
    return {n, false};
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> sizes_;
  std::size_t next_ = 0;
};

Decoded Decode(ByteSource& raw, EncodingChoice choice, const RereadRest& reread,
               std::size_t capacity) {
  DecodingSource source(raw, choice, reread);
  Decoded out;
  std::vector<char> buffer(capacity);
  // Each read that is not the end gives a byte: bounded by the output, which
  // a GB18030 character at most lets grow from 2 bytes to 3, or 4 to 4.
  for (std::size_t reads = 0; reads <= 2 * input.size() + 2; ++reads) {
    const ReadResult r = source.Read(buffer.data(), buffer.size());
    if (r.failed) Fail("a read failed");
    if (r.bytes == 0) {
      out.encoding = source.Encoding();
      return out;
    }
    out.text.append(buffer.data(), r.bytes);
  }
  Fail("the reads do not end");
}

std::string Shape(std::string_view text) {
  std::string shape;
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') shape += c;
  }
  return shape;
}

}  // namespace
}  // namespace talbrix::formats

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talbrix::formats;
  input = std::string_view(reinterpret_cast<const char*>(data), size);
  const RereadRest reread = [](std::uint64_t offset,
                               const std::function<bool(std::string_view)>& visit) {
    if (offset > input.size()) Fail("the reread starts beyond the input");
    visit(input.substr(offset));
    return true;
  };

  StringSource whole(input);
  const Decoded file = Decode(whole, EncodingChoice::Detect, reread, 1 << 16);
  PieceSource pieces(input, {1, 7, 2, 5, 3, 6, 4});
  const Decoded pipe = Decode(pieces, EncodingChoice::Detect, {}, 1 + size % 5);
  if (pipe.text != file.text || pipe.encoding != file.encoding) {
    Fail("a pipe and a file decode differently",
         "file \"" + talbrix::fuzz::Printable(file.text) + "\", pipe \"" +
             talbrix::fuzz::Printable(pipe.text) + "\"");
  }

  StringSource again(input);
  const Decoded toldUtf8 = Decode(again, EncodingChoice::Utf8, {}, 1 << 16);
  if (toldUtf8.text != input) Fail("input told UTF-8 was changed");
  const bool utf8 = talbrix::fuzz::IsValidUtf8(input) || input.starts_with("\xEF\xBB\xBF");
  if (utf8 && (file.encoding != TextEncoding::Utf8 || file.text != input)) {
    Fail("UTF-8 was not handed on unchanged");
  }
  if (file.encoding == TextEncoding::Gb18030) {
    StringSource gbk(input);
    const Decoded toldGbk = Decode(gbk, EncodingChoice::Gb18030, {}, 3);
    if (toldGbk.text != file.text) Fail("found GB18030 decodes unlike GB18030 told so");
  }
  if (Shape(file.text) != Shape(input)) {
    Fail("decoding moved a comma, quote or line break",
         "\"" + talbrix::fuzz::Printable(file.text) + "\"");
  }
  return 0;
}
