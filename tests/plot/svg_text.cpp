#include "svg_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

namespace talbrix::testing {

namespace {

struct Run {
  double x = 0;
  double size = 0;  // the font's size
  std::string text;
};

// About how wide `text` is at `size`: a Chinese character a whole size,
// any other about 0.6 of one.
double RoughWidth(const std::string& text, double size) {
  double width = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    width += byte >= 0xE0 ? size : 0.6 * size;
  }
  return width;
}

// The text of an element, its entities replaced by their characters.
std::string Unescaped(std::string text) {
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
                                          std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), character);
    }
  }
  return text;
}

}  // namespace

// The value of attribute `name` within the tag `tag`, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size();
  return std::string(tag.substr(start, tag.find('"', start) - start));
}

std::vector<SvgLine> SvgRuns(const std::string& svg) {
  std::vector<SvgLine> runs;
  for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t close = svg.find('>', at);
    const std::size_t end = svg.find("</text>", close);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string_view tag(svg.data() + at, close - at);
    runs.push_back({std::stod(Attribute(tag, "x")), std::stod(Attribute(tag, "y")),
                    Unescaped(svg.substr(close + 1, end - close - 1))});
  }
  return runs;
}

std::vector<SvgLine> SvgLines(const std::string& svg) {
  // Runs by baseline (to a hundredth of a unit), then by x.
  std::map<long, std::vector<Run>> baselines;
  for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t close = svg.find('>', at);
    const std::size_t end = svg.find("</text>", close);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string_view tag(svg.data() + at, close - at);
    baselines[std::lround(std::stod(Attribute(tag, "y")) * 100)].push_back(
        Run{std::stod(Attribute(tag, "x")), std::stod(Attribute(tag, "font-size")),
            Unescaped(svg.substr(close + 1, end - close - 1))});
  }
  std::vector<SvgLine> lines;
  for (auto& [key, runs] : baselines) {
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
    // Runs far apart on one baseline (two legend columns, tick labels) are
    // separate lines: a gap of more than two characters splits them.
    SvgLine line{runs.front().x, static_cast<double>(key) / 100, {}};
    double end = runs.front().x;
    for (const Run& run : runs) {
      if (!line.text.empty() && run.x - end > 2 * run.size) {
        lines.push_back(line);
        line = SvgLine{run.x, line.y, {}};
      }
      line.text += run.text;
      end = run.x + RoughWidth(run.text, run.size);
    }
    lines.push_back(line);
  }
  return lines;
}

bool SvgHasText(const std::string& svg, const std::string& part) {
  const std::vector<SvgLine> lines = SvgLines(svg);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const SvgLine& line) { return line.text.find(part) != std::string::npos; });
}

}  // namespace talbrix::testing
