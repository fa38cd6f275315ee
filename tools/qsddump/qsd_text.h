// A text form of presentation files for tests: an assembler from text to
// bytes and a dumper from bytes to the same text, written from the file
// format's family table alone.
//
//   file    := item*
//   item    := TAG payload        a record: four characters and its payload
//            | FA payload         a bare payload of family FA, without a tag
//            | END                the end record "END "
//            | <hex bytes>        raw bytes
//            | le16 n | le32 n    numbers in memory order
//            | z[ item* ]         one implode block of the items' bytes
//   payload by family, numbers in file order:
//     BL BY 1 byte; NC SH 2 bytes; LO FX TV 4 bytes; PT y x; pt x y;
//     RE and re top left bottom right; DO a double; CL three 16-bit words;
//     ST "text" with a 1-byte count; SR NS "text" with a 32-bit count;
//     XC <8n bytes> after a 16-bit n; XP [n d ...] after a 16-bit count;
//     aC TS <bytes>; every other family a 32-bit length and then
//     { item* } (with "END " after the items when one of them is a record),
//     [ item* ] (no "END " added) or <bytes>.
//   "text" takes \" \\ \n \xHH, and "a"*300 repeats a text.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qsd {

struct SyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of the text; throws SyntaxError.
std::vector<uint8_t> Assemble(std::string_view text);
// The indented text of the bytes; what cannot be read as records is shown as raw bytes.
std::string Dump(std::span<const uint8_t> bytes);
// Whether the bytes begin with a whole record of a family that stands at the
// top level of a presentation file (header, presentation, page, item,
// resource...): what tells a presentation from any other file.
bool IsPresentation(std::span<const uint8_t> bytes);

}  // namespace qsd
