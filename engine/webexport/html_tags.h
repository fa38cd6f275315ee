// The tags of the static pages and the writer that formats them: "<TAG>",
// "<TAG attributes>", "</TAG>", each followed by "\r\n" unless asked not to.
#pragma once

#include <platform/types.h>

#include <cstdio>
#include <string>
#include <string_view>

enum expTag : int {
  expHTML, expBODY, expHEAD, expTITLE, expBASEFONT, expBR, expHR, expP, expB, expI, expA, expIMG,
  expTABLE, expTR, expTD, expTH, expCAPTION, expFONT, expCENTER, expH1, expH2, expH3, expH4, expH5,
  expH6, expOL, expUL, expLI, expMAP, expAREA, expFORM, expINPUT, expSELECT, expOPTION, expTEXTAREA,
  expTT, expADDRESS, expPRE, expMETA, expBGSOUND, expAPPLET, expPARAM, expEMBED, expNOEMBED,
  expOBJECT, expSCRIPT, expSPAN,
};

inline constexpr int kExpTagCount = 47;
inline constexpr size_t kExpTagBufferSize = 1024;

// The tag name of number `tag`, or null past the table.
const char* expTagName(int tag);

// Writes one page: into a file when one is open, else into `text`.
class expHtmlWriter {
 public:
  expHtmlWriter() = default;
  explicit expHtmlWriter(std::FILE* file) : file_(file) {}

  // 2012 for an unknown tag, 2001 when the write fails, else 0.
  LONG expWriteStartTag(int tag, std::string_view attributes = {}, bool noLineEnd = false);
  LONG expWriteEndTag(int tag, bool noLineEnd = false);
  LONG expWriteRaw(std::string_view text, bool noLineEnd = true);
  LONG expWriteLineEnd() { return expWriteRaw("\r\n"); }
  LONG expWriteComment(std::string_view text, bool lineEnd = false);

  const std::string& text() const { return text_; }

 private:
  std::FILE* file_ = nullptr;
  std::string text_;
};

// printf into the 1024-byte tag buffer, at most 1023 characters kept.
std::string expFormatTag(const char* format, ...) __attribute__((format(printf, 1, 2)));
