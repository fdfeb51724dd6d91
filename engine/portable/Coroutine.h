#pragma once
// ---------------------------------------------------------------------------
// Coroutine: the coroutine library's types under one name, Engine::Coro.
//
// Standard libraries that predate C++20's <coroutine> (the libc++ of the
// browser build's toolchain) ship the same types in <experimental/coroutine>,
// and the compiler finds them there. Code that writes coroutines includes
// this header and spells the types Coro::coroutine_handle and so on, so the
// choice is made here once.
// ---------------------------------------------------------------------------
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::Coro
#endif
