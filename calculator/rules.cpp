/*
 * Works out which switched controls are enabled after a selection. It copies the previous states
 * and overwrites only the controls that the selector's rule names. The barrier rule reuses the
 * zone rule on the zone's current index, and the start-up states chain four selections starting
 * from all enabled.
 */
#include "talbrix/calculator/rules.h"

#include <initializer_list>

namespace talbrix::calculator {
namespace {

// 0 → off, 1 → on, anything else → unchanged.
void SwitchByTwoItems(int index, EnabledStates& states, std::initializer_list<Switched> controls) {
  if (index != 0 && index != 1) return;
  for (const Switched control : controls) states[control] = index == 1;
}

void ApplyZone(int zone, EnabledStates& states) {
  SwitchByTwoItems(zone, states, {kWavelengthField, kPathDifferenceField});
}

}  // namespace

EnabledStates AfterSelection(Selector selector, const SelectedIndices& selected,
                             EnabledStates before) {
  EnabledStates states = before;
  const int index = selected[selector];
  switch (selector) {
    case kHouseRows:
      // Unlike the two-item rules, any index but 0, including −1 for typed text, enables the cover
      // selector.
      states[kHouseCoverSelector] = index != 0;
      break;
    case kZone:
      ApplyZone(index, states);
      break;
    case kGround:
      SwitchByTwoItems(index, states, {kPathHeightField});
      break;
    case kBarrier:
      if (index == 0) {
        for (const Switched control : {kTreeBeltField, kHouseRowsSelector, kHouseCoverSelector,
                                       kZoneSelector, kWavelengthField, kPathDifferenceField}) {
          states[control] = false;
        }
      } else if (index == 1) {
        for (const Switched control :
             {kTreeBeltField, kHouseRowsSelector, kHouseCoverSelector, kZoneSelector}) {
          states[control] = true;
        }
        // After the group is enabled, the shadow fields follow whatever the zone selector holds
        // now; a zone index other than 0 or 1 leaves them as they were before.
        ApplyZone(selected[kZone], states);
      }
      break;
    default:
      break;
  }
  return states;
}

EnabledStates StartUpStates() {
  EnabledStates states{};
  states.fill(true);
  const SelectedIndices selected = kDefaultSelections;
  // Barrier comes last, so its rule can override what the house-rows and zone rules set before it.
  for (const Selector selector : {kHouseRows, kZone, kGround, kBarrier}) {
    states = AfterSelection(selector, selected, states);
  }
  return states;
}

}  // namespace talbrix::calculator
