#pragma once
// The bands of levels a noise map is coloured in, for every face that
// draws one: the command line's and the workbench's pictures and the
// browser page's map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace talbrix::tables {

// One band of levels, [low, high) dB, and its colour.
struct NoiseBand {
  double low = 0;
  double high = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
  std::string_view label;  // as the legend shows it
};

// The bands of 5 dB from below 35 dB to 80 dB and above, in the colours
// noise maps have long used: those named in DIN 18005-2:1991 (the scheme
// ISO 1996-2:1987 also set out, and UNI 9884 repeats) — light green, green,
// dark green, yellow, ochre, orange, cinnabar red, carmine red, lilac, blue
// and dark blue — as the RGB values commonly given for those RAL colours.
inline constexpr double kNoLowerBound = -std::numeric_limits<double>::infinity();
inline constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();
inline constexpr std::array<NoiseBand, 11> kNoiseBands = {{
    {kNoLowerBound, 35, 183, 206, 142, "< 35"},
    {35, 40, 29, 132, 53, "35～40"},
    {40, 45, 14, 76, 60, "40～45"},
    {45, 50, 236, 215, 33, "45～50"},
    {50, 55, 159, 111, 44, "50～55"},
    {55, 60, 239, 121, 38, "55～60"},
    {60, 65, 199, 25, 50, "60～65"},
    {65, 70, 141, 26, 39, "65～70"},
    {70, 75, 136, 73, 123, "70～75"},
    {75, 80, 24, 85, 140, "75～80"},
    {80, kNoUpperBound, 19, 67, 103, "≥ 80"},
}};

// The index in kNoiseBands of the band holding `level`: a level on a
// band's lower bound belongs to that band.
std::size_t NoiseBandOf(double level);

}  // namespace talbrix::tables
