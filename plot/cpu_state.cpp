/*
 * Clears the upper halves of the AVX registers on x86-64 processors that support AVX, and does
 * nothing on other targets.
 */
#include "cpu_state.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace talbrix::plot {

#if defined(__x86_64__)
namespace {
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }
}  // namespace

void ClearUpperRegisters() {
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) ZeroUpper();
}
#else
void ClearUpperRegisters() {}
#endif

}  // namespace talbrix::plot
