#include "png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "talbrix/assessment/translation.h"
#include "talbrix/assessment/work_pool.h"

namespace talbrix::plot {
namespace {

constexpr int kDeflateLevel = 2;
constexpr std::size_t kMaxParts = 8;
constexpr int kRowsPerPartAtLeast = 128;  // fewer rows are not worth a thread
constexpr std::size_t kIdatSize = 1 << 20;  // the compressed data, in chunks of 1 MiB

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A chunk: its length, type, data and the CRC of type and data.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start),
                         static_cast<uInt>(out.size() - start));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Rows [first, last) of `image` as PNG scanlines: a filter byte (1, "Sub")
// and each byte of R, G, B less the same byte of the pixel to its left.
std::string Scanlines(const QImage& image, int first, int last) {
  const auto width = static_cast<std::size_t>(image.width());
  std::string lines(static_cast<std::size_t>(last - first) * (1 + 3 * width), '\0');
  auto* out = reinterpret_cast<unsigned char*>(lines.data());
  for (int y = first; y < last; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = 1;
    int red = 0, green = 0, blue = 0;
    for (std::size_t x = 0; x < width; ++x) {
      const int r = qRed(pixels[x]), g = qGreen(pixels[x]), b = qBlue(pixels[x]);
      *out++ = static_cast<unsigned char>(r - red);
      *out++ = static_cast<unsigned char>(g - green);
      *out++ = static_cast<unsigned char>(b - blue);
      red = r;
      green = g;
      blue = b;
    }
  }
  return lines;
}

// One part of the image's scanlines, deflated on its own (raw, no zlib
// header) so that the parts can be deflated at once and joined: every part
// but the last ends on a byte boundary with its blocks open (a sync flush),
// the last closes the stream.
struct Part {
  std::string deflated;
  uLong adler = 1;
  std::size_t length = 0;  // of its scanlines
  bool ok = false;
  bool outOfMemory = false;
};

void Deflate(const std::string& lines, bool last, Part& part) {
  part.adler = adler32(1L, reinterpret_cast<const Bytef*>(lines.data()), static_cast<uInt>(lines.size()));
  part.length = lines.size();
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  part.deflated.resize(deflateBound(&stream, static_cast<uLong>(lines.size())) + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(lines.data()));
  stream.avail_in = static_cast<uInt>(lines.size());
  stream.next_out = reinterpret_cast<Bytef*>(part.deflated.data());
  stream.avail_out = static_cast<uInt>(part.deflated.size());
  const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  part.ok = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
  part.deflated.resize(stream.total_out);
  deflateEnd(&stream);
}

}  // namespace

Result<std::string> EncodePng(const QImage& image, int dpi) {
  const Error failed{{}, 0, 0, {}, "the picture could not be written as PNG"};
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return failed;
  const int rows = image.height();
  const std::size_t parts = std::clamp<std::size_t>(
      std::min<std::size_t>(assessment::PoolWidth(),
                            static_cast<std::size_t>(rows / kRowsPerPartAtLeast)),
      1, kMaxParts);
  std::vector<Part> deflated(parts);
  assessment::ShareOut(parts, 2, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const int first = static_cast<int>(static_cast<std::size_t>(rows) * k / parts);
      const int last = static_cast<int>(static_cast<std::size_t>(rows) * (k + 1) / parts);
      try {
        Deflate(Scanlines(image, first, last), k + 1 == parts, deflated[k]);
      } catch (const std::bad_alloc&) {
        deflated[k].outOfMemory = true;  // the picture fails as a value, saying why
      }
    }
  });

  // The zlib stream: its header (deflate, 32 KiB window, no dictionary), the
  // parts in order, and the Adler-32 of all the scanlines.
  std::string zlibStream = {'\x78', '\x5e'};
  uLong adler = 1;
  for (const Part& part : deflated) {
    if (part.outOfMemory) {
      return Error{{}, 0, 0, {}, Tr("plot", "there is not enough memory for the picture")};
    }
    if (!part.ok) return failed;
    zlibStream += part.deflated;
    adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.length));
  }
  AppendBigEndian(zlibStream, static_cast<std::uint32_t>(adler));

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(rows));
  header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8-bit RGB, no interlace
  AppendChunk(png, "IHDR", header);
  std::string physical;
  const auto dotsPerMetre = static_cast<std::uint32_t>(std::lround(dpi * 1000 / 25.4));
  AppendBigEndian(physical, dotsPerMetre);
  AppendBigEndian(physical, dotsPerMetre);
  physical.push_back('\x01');  // per metre
  AppendChunk(png, "pHYs", physical);
  for (std::size_t at = 0; at < zlibStream.size(); at += kIdatSize) {
    AppendChunk(png, "IDAT", std::string_view(zlibStream).substr(at, kIdatSize));
  }
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace talbrix::plot
