#include "webexport/page_encoding.h"

#include <platform/core.h>

#include <algorithm>
#include <vector>

std::string expCharsetName(UINT codePage) {
  switch (codePage) {
    case 932: return "shift_jis";
    case 936: return "gbk";
    case 949: return "euc-kr";
    case 950: return "big5";
    case 866: return "ibm866";
    case 20866: return "koi8-r";
    case 65001: return "utf-8";
    default: break;
  }
  if (codePage >= 28591 && codePage <= 28599) return "iso-8859-" + std::to_string(codePage - 28590);
  return "windows-" + std::to_string(codePage);
}

std::string expCharsetMetaAttributes() {
  return "HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + expCharsetName(GetACP()) + "\"";
}

std::string expFileAddress(std::string_view name) {
  if (std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }))
    return std::string(name);
  const int length = static_cast<int>(name.size());
  std::vector<WCHAR> wide(name.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, name.data(), length, wide.data(), length);
  std::string utf8(static_cast<size_t>(units) * 3, '\0');
  const int bytes =
      units > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), units * 3, nullptr, nullptr) : 0;
  // Bytes the code page cannot read go out escaped as they are.
  if (bytes > 0) utf8.resize(static_cast<size_t>(bytes));
  else utf8.assign(name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    if (c <= 127) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
