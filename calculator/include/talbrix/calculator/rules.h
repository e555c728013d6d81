#pragma once
// The rules by which the option selectors switch the inputs that belong to
// them on and off, without a toolkit: the desktop window and the browser
// page both apply them when an item of a selector becomes selected. The two
// derived fields (night hours, propagation distance) follow their sources by
// the model's rules (inputs.h) and are never enabled.

#include <array>
#include <cstddef>
#include <string_view>

#include "talbrix/model/inputs.h"

namespace talbrix::calculator {

// The controls a selector rule switches, by form name.
enum Switched : std::size_t {
  kPathHeightField,      // Text17, by the ground selector
  kTreeBeltField,        // Text18, by the barrier selector
  kWavelengthField,      // Text19, by the zone and barrier selectors
  kPathDifferenceField,  // Text20, likewise
  kHouseRowsSelector,    // Combo3, by the barrier selector
  kHouseCoverSelector,   // Combo4, by the house-rows and barrier selectors
  kZoneSelector,         // Combo5, by the barrier selector
};
inline constexpr std::array<std::string_view, 7> kSwitchedNames = {
    "Text17", "Text18", "Text19", "Text20", "Combo3", "Combo4", "Combo5"};

// Whether each switched control is enabled, indexed by Switched.
using EnabledStates = std::array<bool, kSwitchedNames.size()>;

// The enabled states after an item of `selector` has become selected (by the
// user or by the start-up), given every selector's selected index (−1 where
// the user typed) and the states before:
//   - house rows: the cover selector is enabled unless "0 排" is selected;
//   - zone: the wavelength and path-difference fields are enabled for
//     "声影区", disabled for "声照区";
//   - ground: the path-height field is enabled for "考虑地面衰减", disabled
//     for "不考虑地面衰减";
//   - barrier: "不考虑障碍衰减" disables the whole barrier group (tree belt,
//     house rows, cover, zone, wavelength, path difference); "考虑障碍衰减"
//     enables the tree belt, both house selectors (the cover one even while
//     "0 排" is selected) and the zone selector, and then the zone decides
//     the two shadow fields as its own rule does.
// An index that is neither item of a two-item rule changes nothing, nor does
// a selection in any other selector.
EnabledStates AfterSelection(Selector selector, const SelectedIndices& selected,
                             EnabledStates before);

// The states the start-up leaves: every control enabled, then item 0
// selected in the house-rows, zone, ground and barrier selectors in turn,
// each running its rule.
EnabledStates StartUpStates();

}  // namespace talbrix::calculator
