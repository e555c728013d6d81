#pragma once
// The processor state that Qt's painting leaves behind.

namespace talbrix::plot {

// Clears the upper halves of the calling thread's AVX registers, when the
// processor has them. Qt's GUI start-up and its raster fills (QImage::fill,
// path fills) leave them in use on processors with AVX-512; until they are
// cleared every SSE instruction of that thread — the compiled model, libm's
// logarithms and powers, this library's geometry — runs many times slower
// (a logarithm some thirty times). Costs a few cycles; does nothing
// elsewhere.
void ClearUpperRegisters();

}  // namespace talbrix::plot
