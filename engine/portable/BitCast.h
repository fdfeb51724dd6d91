#pragma once
// ---------------------------------------------------------------------------
// BitCast: std::bit_cast for the standard libraries that lack it (the libc++
// of the browser build's toolchain): the same bits seen as another type of
// the same size, through memcpy, which compilers turn into a plain move.
// ---------------------------------------------------------------------------
#include <cstring>
#include <type_traits>

namespace Engine {

template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bits: both types must be trivially copyable");
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace Engine
