#pragma once
// ---------------------------------------------------------------------------
// NumberText: floating-point numbers to and from text, the same on every
// standard library.
//
// std::to_chars and std::from_chars for floating point are missing from some
// standard libraries (the browser build's libc++), and the text they make
// ends up in stored records and event payloads, so both targets go through
// these functions and write the very same characters:
//
//   ShortestText(x)   the shortest text that reads back as exactly x, in the
//                     form std::to_chars(first, last, x) gives: fixed or
//                     scientific ("1e+05", "1.5e-07"), whichever is shorter,
//                     fixed on a tie; "inf", "-inf", "nan", "-0" as it does.
//   ParseDouble(t)    the nearest double to the whole of t, read the way
//   ParseFloat(t)     std::from_chars(..., chars_format::general) reads it:
//                     an optional '-', digits with an optional point and
//                     exponent, or inf/infinity/nan; no '+', no spaces, no
//                     hex. Nothing when t is not such a number or when it is
//                     beyond the type's range (overflow, or digits that are
//                     not all zero underflowing to zero).
// ---------------------------------------------------------------------------
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

std::string ShortestText(double value);
void AppendShortestText(std::string& out, double value);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace Engine
