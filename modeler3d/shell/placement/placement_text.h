// The texts that remember where windows were: numbers written "%04i" (at
// least four characters, zero-padded, a minus sign counting as one) with
// single blanks between them, and read back from fixed positions 0, 5, 10
// and 15.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// A number outside this range would not fit its four characters and would
// push the next one off its fixed position, so it is clamped to it.
inline constexpr int kLowestCoordinate = -999;
inline constexpr int kHighestCoordinate = 9999;

std::string FormatCoordinates(std::initializer_list<int> values);
// The decimal number that starts at position, read as far as it goes
// (leading blanks, a sign, digits); 0 when there is none.
int CoordinateAt(std::string_view text, std::size_t position);
