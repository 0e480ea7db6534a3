#pragma once

// Desktop toolchains ship <coroutine>; Emscripten's older libc++ only has the Coroutines TS header.
// Everything in the engine names the coroutine types through `platform::coro`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
#if defined(__clang__)
// The TS names are the only ones this library has; the compiler's advice to move is moot here.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#else
#error "No coroutine support in this standard library"
#endif
