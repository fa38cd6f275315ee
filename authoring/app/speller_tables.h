// The speller's tables: its result codes as the program's error codes, its
// language codes beside the program's, and the character map between the
// program's text (code page 1252) and the speller's codes.
#pragma once

#include <platform/types.h>

#include <array>

// The program's error code of a speller result code; 1 for a code the
// table does not list.
LONG bxSpellerErrorCode(LONG spellerCode);
// The speller's language code of a program language (1 to 6); 0 for any other.
LONG bxSpellerLanguage(LONG programLanguage);
// The program's language code of a speller language code; 0 for one the table lacks.
LONG bxProgramLanguage(LONG spellerLanguage);

// Bytes 0 to 255 take a character of the program's text to the speller's
// code, bytes 256 to 511 take it back; each half is the other's inverse.
// ASCII maps to itself; the characters code page 1252 shares with code
// page 850 take their 850 positions, but for eleven that go, with the
// characters 850 lacks, to the positions left over, in order.
const std::array<BYTE, 512>& bxSpellerCharMap();
