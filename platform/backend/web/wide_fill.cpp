// The framebuffer's fills (clears, solid runs) go through wmemset, which on the desktop is the C
// library's vectorised fill. The browser's C library was compiled without SIMD and stores one
// wide character at a time, a few percent of every browser frame; this definition takes its
// place in the browser build and stores sixteen bytes at a time.
#include <wasm_simd128.h>

#include <cstddef>
#include <cwchar>

extern "C" wchar_t* wmemset(wchar_t* destination, wchar_t value, std::size_t count) {
    static_assert(sizeof(wchar_t) == 4, "four wide characters to a vector");
    const v128_t four = wasm_i32x4_splat(static_cast<int>(value));
    wchar_t* out = destination;
    for (; count >= 16; count -= 16, out += 16) {
        wasm_v128_store(out, four);
        wasm_v128_store(out + 4, four);
        wasm_v128_store(out + 8, four);
        wasm_v128_store(out + 12, four);
    }
    for (; count >= 4; count -= 4, out += 4)
        wasm_v128_store(out, four);
    for (; count > 0; --count)
        *out++ = value;
    return destination;
}
