#pragma once
// What a run reads: the texts of the 21 numeric fields and the selected
// indices of the seven option selectors, with the window's start-up values
// and the two derived-field rules, so every caller feeds the model alike.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model_state.h"

namespace talbrix {

inline constexpr std::size_t kFieldCount = 21;     // Text1 … Text21
inline constexpr std::size_t kSelectorCount = 7;   // Combo1 … Combo7

// Field texts in window order: element 0 is Text1, element 20 is Text21.
// The views must outlive the run that reads them.
using FieldTexts = std::array<std::string_view, kFieldCount>;

// Selected indices in window order: element 0 is Combo1. −1 means the user
// typed into the selector and no item is selected.
using SelectedIndices = std::array<int, kSelectorCount>;

// Positions in SelectedIndices.
enum Selector : std::size_t {
  kSurface = 0,     // Combo1: road surface
  kGradient = 1,    // Combo2: longitudinal gradient
  kHouseRows = 2,   // Combo3: rows of houses
  kHouseCover = 3,  // Combo4: ground covered by the first row
  kZone = 4,        // Combo5: illuminated or shadow zone
  kGround = 5,      // Combo6: ground attenuation off / on
  kBarrier = 6,     // Combo7: barrier attenuation off / on
};

// The number of items of Combo1 … Combo7. A run treats an index outside
// −1 … count − 1 as −1.
inline constexpr std::array<int, kSelectorCount> kSelectorItemCounts = {4, 4, 7, 2, 2, 2, 2};

struct FieldInfo {
  std::string_view quantity;  // name of the quantity it feeds, e.g. "cxs"
  std::string_view label;     // the window's wording, used in messages
  float ModelState::*member;
};

// The 21 fields in the order a run reads them (Text1 first).
extern const std::array<FieldInfo, kFieldCount> kFields;

// The position in FieldTexts of the field that feeds `quantity` ("rj" → 13),
// or kFieldCount when no field feeds it.
std::size_t FieldPosition(std::string_view quantity) noexcept;

// The texts the window's start-up leaves in Text1 … Text21.
extern const std::array<std::string_view, kFieldCount> kDefaultFieldTexts;

// Every selector at its first item, as after start-up.
inline constexpr SelectedIndices kDefaultSelections = {0, 0, 0, 0, 0, 0, 0};

// The night hours the window derives from the day-hours text: 24 minus its
// leading number, unrounded. Returns "" when that is not a finite number.
std::string DerivedNightHours(std::string_view dayHoursText);

// The propagation distance the window derives from the two lane-distance
// texts: sqrt(a × b) of their leading numbers, rounded half to even to one
// decimal. Returns "" for a negative or non-finite product, which has no
// distance and makes a run refuse the field instead of using a false number.
std::string DerivedPropagationDistance(std::string_view nearLaneText,
                                       std::string_view farLaneText);

}  // namespace talbrix
