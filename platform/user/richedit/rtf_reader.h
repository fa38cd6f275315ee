// The rich edit control's document and its readers: RTF into paragraphs
// with their paragraph format and runs of characters with their character
// format, and plain text into unformatted paragraphs.
#pragma once

#include <platform/user/richedit.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user::rich {

struct CharFormat {
  DWORD effects = 0;     // CFE_ bits
  LONG height = 200;     // twips
  LONG offset = 0;       // twips, up for superscript
  bool autoColor = true;
  COLORREF color = 0;
  BYTE charset = 0;
  BYTE pitchAndFamily = 0;
  std::string face;
  bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
  WORD numbering = 0;
  LONG startIndent = 0;  // twips, of the first line
  LONG rightIndent = 0;
  LONG offset = 0;       // of the following lines from the first
  WORD alignment = PFA_LEFT;
  std::vector<LONG> tabs;
  bool operator==(const ParaFormat&) const = default;
};

struct Run {
  std::string text;  // ANSI bytes
  CharFormat format;
};

struct Paragraph {
  ParaFormat format;
  std::vector<Run> runs;
  size_t Length() const;
};

struct Document {
  std::vector<Paragraph> paragraphs;  // never empty once read
};

// Null when the data is not RTF or is damaged past reading.
std::optional<Document> ReadRtf(std::string_view data);
// Lines ended by CR LF, LF or CR become paragraphs.
Document ReadText(std::string_view data);

}  // namespace platform::user::rich
