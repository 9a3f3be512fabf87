// Settings the GL driver reads once, when it loads: they must be in place before the first
// window or context is made.
#pragma once

namespace mv {

// Mesa's software rasteriser (llvmpipe) compiles every shader variant with LLVM at the draw
// that first needs it; with an empty shader cache most of the first frame is that compile.
// Without LLVM's optimisation passes it takes about half as long, and the frames it then
// draws are the same to the byte and no slower (bench/render/startup/variants.sh, the start-up
// and frame benchmarks). Asks for that unless the user has set GALLIVM_PERF; other drivers
// never read it.
void PreferQuickShaderCompiles();

}  // namespace mv
