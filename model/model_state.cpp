#include "talbrix/model/model_state.h"

namespace talbrix {

#define TALBRIX_Q(name) QuantityInfo{#name, &ModelState::name}

const std::array<QuantityInfo, kQuantityCount> kQuantities = {{
    TALBRIX_Q(cxs),    TALBRIX_Q(cxm),    TALBRIX_Q(cxl),    TALBRIX_Q(zss),
    TALBRIX_Q(zsm),    TALBRIX_Q(zsl),    TALBRIX_Q(pcu),    TALBRIX_Q(zjs),
    TALBRIX_Q(yjs),    TALBRIX_Q(zjl),    TALBRIX_Q(yjl),    TALBRIX_Q(zcd),
    TALBRIX_Q(sjs),    TALBRIX_Q(zjtl),   TALBRIX_Q(yjtl),   TALBRIX_Q(zvol),
    TALBRIX_Q(yvol),   TALBRIX_Q(zns),    TALBRIX_Q(znm),    TALBRIX_Q(znl),
    TALBRIX_Q(yns),    TALBRIX_Q(ynm),    TALBRIX_Q(ynl),    TALBRIX_Q(zus),
    TALBRIX_Q(zum),    TALBRIX_Q(zul),    TALBRIX_Q(yus),    TALBRIX_Q(yum),
    TALBRIX_Q(yul),    TALBRIX_Q(zvs),    TALBRIX_Q(zvm),    TALBRIX_Q(zvl),
    TALBRIX_Q(yvs),    TALBRIX_Q(yvm),    TALBRIX_Q(yvl),    TALBRIX_Q(zlos),
    TALBRIX_Q(zlom),   TALBRIX_Q(zlol),   TALBRIX_Q(ylos),   TALBRIX_Q(ylom),
    TALBRIX_Q(ylol),   TALBRIX_Q(rj),     TALBRIX_Q(ry),     TALBRIX_Q(zljl),
    TALBRIX_Q(yljl),   TALBRIX_Q(d),      TALBRIX_Q(hm),     TALBRIX_Q(ldm),
    TALBRIX_Q(agr),    TALBRIX_Q(ldk),    TALBRIX_Q(lld),    TALBRIX_Q(lnw),
    TALBRIX_Q(ll),     TALBRIX_Q(jj),     TALBRIX_Q(scc),    TALBRIX_Q(sbc),
    TALBRIX_Q(lsy),    TALBRIX_Q(t),      TALBRIX_Q(zlaeqs), TALBRIX_Q(zlaeqm),
    TALBRIX_Q(zlaeql), TALBRIX_Q(ylaeqs), TALBRIX_Q(ylaeqm), TALBRIX_Q(ylaeql),
    TALBRIX_Q(zlaeq),  TALBRIX_Q(ylaeq),
}};

#undef TALBRIX_Q

}  // namespace talbrix
