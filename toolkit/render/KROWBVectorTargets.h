// The vector instruction sets the render loops are built for.
#pragma once

// Plain loops that the compiler may also build for AVX2, picking the variant
// at load time. Elsewhere than on x86 they are built once, for the target.
#if defined(__x86_64__) || defined(__i386__)
#define KROWB_HAS_X86_KERNELS 1
#define KROWB_ALSO_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define KROWB_HAS_X86_KERNELS 0
#define KROWB_ALSO_FOR_AVX2
#endif

// The browser's 128-bit vectors, where the build enables them: kernels
// written for them stand in for the x86 ones.
#if defined(__wasm_simd128__)
#define KROWB_HAS_WASM_KERNELS 1
#else
#define KROWB_HAS_WASM_KERNELS 0
#endif
