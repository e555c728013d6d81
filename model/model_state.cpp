/*
 * Builds kQuantities, the table that pairs each ModelState member with its name as text, a pointer
 * to it, its unit and its decimal rule. The rule is −1 to keep every digit or 1 to round half to
 * even to one decimal. The macros stringize the member name, so the text and the pointer cannot
 * disagree.
 */
#include "talbrix/model/model_state.h"

namespace talbrix {

// TALBRIX_Q(name, unit): a quantity the run keeps with every digit;
// TALBRIX_Q1(name, unit): one the run rounds half to even to one decimal.
#define TALBRIX_Q(name, unit) QuantityInfo{#name, &ModelState::name, unit, -1}
// Q1 marks the speeds, the radiated and hourly levels and some of the attenuations; the other
// quantities keep every digit.
#define TALBRIX_Q1(name, unit) QuantityInfo{#name, &ModelState::name, unit, 1}

// With std::array, an extra entry fails to compile, but a missing one is silently
// value-initialized, giving an entry with no name and a null member pointer. Keep exactly
// kQuantityCount entries.
const std::array<QuantityInfo, kQuantityCount> kQuantities = {{
    TALBRIX_Q(cxs, ""),
    TALBRIX_Q(cxm, ""),
    TALBRIX_Q(cxl, ""),
    TALBRIX_Q(zss, ""),
    TALBRIX_Q(zsm, ""),
    TALBRIX_Q(zsl, ""),
    TALBRIX_Q(pcu, "pcu/d"),
    TALBRIX_Q(zjs, "h"),
    TALBRIX_Q(yjs, "h"),
    TALBRIX_Q(zjl, ""),
    TALBRIX_Q(yjl, ""),
    TALBRIX_Q(zcd, ""),
    TALBRIX_Q(sjs, "km/h"),
    TALBRIX_Q(zjtl, "辆/h"),
    TALBRIX_Q(yjtl, "辆/h"),
    TALBRIX_Q(zvol, "辆/h"),
    TALBRIX_Q(yvol, "辆/h"),
    TALBRIX_Q(zns, "辆/h"),
    TALBRIX_Q(znm, "辆/h"),
    TALBRIX_Q(znl, "辆/h"),
    TALBRIX_Q(yns, "辆/h"),
    TALBRIX_Q(ynm, "辆/h"),
    TALBRIX_Q(ynl, "辆/h"),
    TALBRIX_Q(zus, "辆/h"),
    TALBRIX_Q(zum, "辆/h"),
    TALBRIX_Q(zul, "辆/h"),
    TALBRIX_Q(yus, "辆/h"),
    TALBRIX_Q(yum, "辆/h"),
    TALBRIX_Q(yul, "辆/h"),
    TALBRIX_Q1(zvs, "km/h"),
    TALBRIX_Q1(zvm, "km/h"),
    TALBRIX_Q1(zvl, "km/h"),
    TALBRIX_Q1(yvs, "km/h"),
    TALBRIX_Q1(yvm, "km/h"),
    TALBRIX_Q1(yvl, "km/h"),
    TALBRIX_Q1(zlos, "dB"),
    TALBRIX_Q1(zlom, "dB"),
    TALBRIX_Q1(zlol, "dB"),
    TALBRIX_Q1(ylos, "dB"),
    TALBRIX_Q1(ylom, "dB"),
    TALBRIX_Q1(ylol, "dB"),
    TALBRIX_Q(rj, "m"),
    TALBRIX_Q(ry, "m"),
    TALBRIX_Q(zljl, "dB"),
    TALBRIX_Q(yljl, "dB"),
    TALBRIX_Q(d, "m"),
    TALBRIX_Q(hm, "m"),
    TALBRIX_Q1(ldm, "dB"),
    TALBRIX_Q1(agr, "dB"),
    TALBRIX_Q(ldk, "m"),
    TALBRIX_Q1(lld, "dB"),
    TALBRIX_Q(lnw, "dB"),
    TALBRIX_Q1(ll, "dB"),
    TALBRIX_Q(jj, "°"),
    TALBRIX_Q(scc, "m"),
    TALBRIX_Q(sbc, "m"),
    TALBRIX_Q1(lsy, "dB"),
    TALBRIX_Q(t, ""),
    TALBRIX_Q1(zlaeqs, "dB"),
    TALBRIX_Q1(zlaeqm, "dB"),
    TALBRIX_Q1(zlaeql, "dB"),
    TALBRIX_Q1(ylaeqs, "dB"),
    TALBRIX_Q1(ylaeqm, "dB"),
    TALBRIX_Q1(ylaeql, "dB"),
    TALBRIX_Q1(zlaeq, "dB"),
    TALBRIX_Q1(ylaeq, "dB"),
}};

#undef TALBRIX_Q
#undef TALBRIX_Q1

}  // namespace talbrix
