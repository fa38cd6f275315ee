#include "webexport/html_tags.h"

#include <array>
#include <cstdarg>

namespace {

constexpr LONG kWriteFailed = 2001;
constexpr LONG kBadTag = 2012;

constexpr std::array<const char*, kExpTagCount> kTagNames = {
    "HTML", "BODY", "HEAD", "TITLE", "BASEFONT", "BR", "HR", "P", "B", "I", "A", "IMG",
    "TABLE", "TR", "TD", "TH", "CAPTION", "FONT", "CENTER", "H1", "H2", "H3", "H4", "H5",
    "H6", "OL", "UL", "LI", "MAP", "AREA", "FORM", "INPUT", "SELECT", "OPTION", "TEXTAREA",
    "TT", "ADDRESS", "PRE", "META", "BGSOUND", "APPLET", "PARAM", "EMBED", "NOEMBED",
    "OBJECT", "SCRIPT", "SPAN",
};

}  // namespace

const char* expTagName(int tag) {
  return tag >= 0 && tag < kExpTagCount ? kTagNames[static_cast<size_t>(tag)] : nullptr;
}

std::string expFormatTag(const char* format, ...) {
  std::array<char, kExpTagBufferSize> buffer{};
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  if (length < 0) return {};
  return std::string(buffer.data(), std::min<size_t>(static_cast<size_t>(length), buffer.size() - 1));
}

LONG expHtmlWriter::expWriteRaw(std::string_view text, bool noLineEnd) {
  std::string_view end = noLineEnd ? std::string_view{} : std::string_view{"\r\n"};
  if (!file_) {
    text_.append(text).append(end);
    return 0;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return kWriteFailed;
  if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) return kWriteFailed;
  return 0;
}

LONG expHtmlWriter::expWriteStartTag(int tag, std::string_view attributes, bool noLineEnd) {
  const char* name = expTagName(tag);
  if (!name) return kBadTag;
  std::string text = attributes.empty()
                         ? expFormatTag("<%s>", name)
                         : expFormatTag("<%s %.*s>", name, static_cast<int>(attributes.size()), attributes.data());
  return expWriteRaw(text, noLineEnd);
}

LONG expHtmlWriter::expWriteEndTag(int tag, bool noLineEnd) {
  const char* name = expTagName(tag);
  if (!name) return kBadTag;
  return expWriteRaw(expFormatTag("</%s>", name), noLineEnd);
}

LONG expHtmlWriter::expWriteComment(std::string_view text, bool lineEnd) {
  return expWriteRaw(expFormatTag("<!-- %.*s -->", static_cast<int>(text.size()), text.data()), !lineEnd);
}
