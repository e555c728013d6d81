#pragma once
// The one record of the prediction model: the 21 inputs and every result,
// all single precision, in their fixed declaration order.

#include <array>
#include <cstddef>
#include <string_view>

namespace talbrix {

// Names: z… day, y… night; …s/…m/…l small, medium, large vehicles where a
// quantity has a class. Families of six run day s, m, l, then night s, m, l.
// A default-constructed ModelState holds 0 everywhere, like the window's
// state before its first run.
struct ModelState {
  float cxs = 0, cxm = 0, cxl = 0;             // shares of the vehicle classes
  float zss = 0, zsm = 0, zsl = 0;             // PCU conversion factors
  float pcu = 0;                               // daily traffic, pcu/d
  float zjs = 0, yjs = 0;                      // hours of day and night
  float zjl = 0, yjl = 0;                      // day : night traffic ratio
  float zcd = 0;                               // total lanes
  float sjs = 0;                               // design speed, km/h
  float zjtl = 0, yjtl = 0;                    // hourly traffic, all lanes
  float zvol = 0, yvol = 0;                    // hourly traffic of one lane
  float zns = 0, znm = 0, znl = 0, yns = 0, ynm = 0, ynl = 0;  // class volumes
  float zus = 0, zum = 0, zul = 0, yus = 0, yum = 0, yul = 0;  // speed-formula volumes
  float zvs = 0, zvm = 0, zvl = 0, yvs = 0, yvm = 0, yvl = 0;  // speeds
  float zlos = 0, zlom = 0, zlol = 0, ylos = 0, ylom = 0, ylol = 0;  // levels at 7.5 m
  float rj = 0, ry = 0;                        // receiver to near / far lane centre line
  float zljl = 0, yljl = 0;                    // distance attenuation
  float d = 0;                                 // propagation distance
  float hm = 0;                                // mean path height
  float ldm = 0;                               // ground term added to the levels
  float agr = 0;                               // ground attenuation A_gr
  float ldk = 0;                               // tree-belt width
  float lld = 0;                               // tree-belt term
  float lnw = 0;                               // rural-housing term
  float ll = 0;                                // curved / finite road correction
  float jj = 0;                                // sight-line angle, degrees
  float scc = 0;                               // path-length difference
  float sbc = 0;                               // wavelength
  float lsy = 0;                               // shadow-zone term
  float t = 0;                                 // shadow-zone parameter
  float zlaeqs = 0, zlaeqm = 0, zlaeql = 0, ylaeqs = 0, ylaeqm = 0, ylaeql = 0;
  float zlaeq = 0, ylaeq = 0;                  // hourly levels at the receiver

  friend bool operator==(const ModelState&, const ModelState&) = default;
};

inline constexpr std::size_t kQuantityCount = 66;
static_assert(sizeof(ModelState) == kQuantityCount * sizeof(float),
              "ModelState must hold exactly the 66 quantities, unpadded");

// One quantity's identifier, where it lives in ModelState, its unit, and
// whether the model rounds it.
struct QuantityInfo {
  std::string_view name;
  float ModelState::*member;
  std::string_view unit;  // "dB", "m", "km/h", …; empty for a pure number
  int decimals = -1;      // the decimals a run rounds it to; -1 when it keeps every digit
};

// Every quantity in declaration order (the order of CSV columns and tests).
extern const std::array<QuantityInfo, kQuantityCount> kQuantities;

// The two periods of the model: z… quantities are the day's, y… the night's.
enum class Period { Day, Night };
inline constexpr std::array<Period, 2> kPeriods = {Period::Day, Period::Night};

// The hourly level of all traffic at the receiver in `period`: zlaeq or ylaeq.
constexpr float PeriodLevel(const ModelState& state, Period period) {
  return period == Period::Day ? state.zlaeq : state.ylaeq;
}

}  // namespace talbrix
