#include "shell/handoff/handoff_file.h"

#include <platform/core.h>
#include <platform/profile.h>

#include <cctype>
#include <sstream>

#include "shell/context/modeler_context.h"

namespace handoff {

namespace {

constexpr int kValueBuffer = 256;

bool SameWithoutCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool IsHandOffFile(const char* fullPath) {
  char names[kValueBuffer] = {};
  if (GetPrivateProfileSectionNamesA(names, sizeof names, fullPath) == 0) return false;
  return SameWithoutCase(names, kSection);
}

std::string Read(const char* fullPath, const char* key) {
  char value[kValueBuffer] = {};
  GetPrivateProfileStringA(kSection, key, "", value, sizeof value, fullPath);
  return value;
}

bool Write(const char* fullPath, const char* key, const char* value) {
  return WritePrivateProfileStringA(kSection, key, value, fullPath) != 0;
}

std::vector<int> FormatCodes(OutputKind kind, const std::string& words) {
  struct Word {
    const char* text;
    int code;
  };
  static constexpr Word kStills[] = {{"tga", 1}, {"tiff", 2}, {"pcx", 3}, {"bmp", 4},
                                     {"gif", 5}, {"jpeg", 7}, {"png", 9}};
  static constexpr Word kMovies[] = {{"avi", 0}, {"gif", 1}, {"flc", 2}, {"tga", 3}, {"bmp", 4}, {"sgif", 5}};
  std::vector<int> codes;
  std::istringstream split(words);
  std::string word;
  while (std::getline(split, word, ' ')) {
    if (word.empty()) continue;
    if (kind == OutputKind::Stills) {
      for (const Word& w : kStills)
        if (SameWithoutCase(word, w.text)) codes.push_back(w.code);
    } else {
      for (const Word& w : kMovies)
        if (SameWithoutCase(word, w.text)) codes.push_back(w.code);
    }
  }
  return codes;
}

std::string HandOffFilePath(const ModelerContext& context) {
  if (context.TestLaunchFlags(ModelerContext::kLaunchedByHandoff) == 0) return {};
  char full[kValueBuffer] = {};
  return context.GetHandoffPath()->GetFullPath(full, sizeof full) ? std::string(full) : std::string();
}

std::vector<int> OfferedFormats(const ModelerContext& context, OutputKind kind) {
  const std::string file = HandOffFilePath(context);
  if (file.empty()) return {};
  return FormatCodes(kind, Read(file.c_str(), kind == OutputKind::Stills ? "Stills" : "Movies"));
}

}  // namespace handoff
