#include "webexport/component_html.h"

#include "webexport/page_names.h"

#include <platform/files.h>

#include <algorithm>
#include <cctype>

namespace {

#define EXP_TRY(call)                          \
  do {                                         \
    if (LONG status_ = (call)) return status_; \
  } while (0)

constexpr std::string_view kHtmlParam = "#PARAM:";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const std::string* Set(const expComponent& c, std::string_view name) {
  const std::string* value = GetParameter(c, name);
  return value && !value->empty() ? value : nullptr;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

// Every plain, non-empty file of `folder` into the sub-folder `codeBase`.
void CopyFolder(expOutputFiles& files, const std::string& folder, const std::string& codeBase, bool lowerSome) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(Joined(folder, "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    if (found.dwFileAttributes & kSkipped || (found.nFileSizeLow == 0 && found.nFileSizeHigh == 0)) continue;
    std::string path = Joined(folder, found.cFileName);
    if (lowerSome) {
      std::string lower = Lower(path);
      if (lower.find(".gif") != std::string::npos || lower.find(".au") != std::string::npos ||
          lower.find(".bin") != std::string::npos)
        path = lower;
    }
    files.expCopyToOutput(path, codeBase, nullptr, nullptr, nullptr);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Every "#PARAM:" parameter with a value, as PARAM elements.
LONG HtmlParams(expHtmlWriter& out, const expComponent& c, bool motionApplet, std::string* fileBase) {
  for (const expComponentParam& p : c.params) {
    std::string name;
    if (!GetParamSet(p, &name) || p.value.empty()) continue;
    std::string value = p.value;
    if (motionApplet && SameIgnoringCase(name, "DataPath")) continue;
    if (motionApplet && SameIgnoringCase(name, "FileName")) {
      value = Lower(value);
      size_t slash = value.find_last_of(":\\/");
      std::string base = slash == std::string::npos ? value : value.substr(slash + 1);
      *fileBase = base.substr(0, base.find_last_of('.'));
    }
    EXP_TRY(out.expWriteLineEnd());
    EXP_TRY(out.expWriteStartTag(expPARAM,
                                 expFormatTag("NAME=\"%s\" %sVALUE=\"%s\"", expHtmlEscape(name).c_str(),
                                              p.flags & 1 ? "REF" : "", expHtmlEscape(value).c_str()),
                                 true));
  }
  return 0;
}

LONG Closing(expHtmlWriter& out, const expComponent& c, int tag, const char* fallback) {
  EXP_TRY(out.expWriteLineEnd());
  EXP_TRY(out.expWriteRaw(expHtmlEscape(c.altText.empty() ? fallback : c.altText)));
  EXP_TRY(out.expWriteLineEnd());
  return out.expWriteEndTag(tag);
}

std::string Alt(const expComponent& c) {
  return c.altText.empty() ? std::string{} : expFormatTag(" ALT=\"%s\"", expHtmlEscape(c.altText).c_str());
}

// The motion applet lists its data files in "<FileName>.dat".
void CopyMotionFiles(expOutputFiles& files, const expComponent& c, const std::string& fileBase) {
  std::string list = Joined(c.sourceDirectory, fileBase + ".dat");
  HANDLE file = CreateFileA(list.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) {
    if (c.sourceDirectory.empty())
      files.expSetErrorDetail(expOpenFailed, list);
    else
      CopyFolder(files, c.sourceDirectory, c.codeBase, true);
    return;
  }
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) text.append(buffer, read);
  CloseHandle(file);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start)
      files.expCopyToOutput(Joined(c.sourceDirectory, text.substr(start, end - start)), c.codeBase, nullptr, nullptr,
                            nullptr);
    start = end + 1;
  }
}

LONG Script(expHtmlWriter& out, expOutputFiles& files, const expComponent& c, bool& wrote) {
  const std::string* code = Set(c, "CODE");
  const std::string* script = Set(c, "SCRIPT");
  if (!code && !script) return 0;
  wrote = true;
  EXP_TRY(out.expWriteLineEnd());
  if (c.kind != 6) {
    EXP_TRY(out.expWriteStartTag(expSCRIPT, expFormatTag("LANGUAGE=\"%s\"", c.kind == 4 ? "JAVASCRIPT" : "VBSCRIPT")));
    EXP_TRY(out.expWriteRaw("<!-- ", false));
  }
  LONG failure = 0;
  if (code) {
    HANDLE file = CreateFileA(code->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE) {
      files.expLogMessage(expLogCannotOpen, 0, 0, 0, *code);
      files.expSetErrorDetail(expOpenFailed, *code);
      failure = expOpenFailed;
    } else {
      std::string text;
      char buffer[4096];
      DWORD read = 0;
      BOOL ok = TRUE;
      while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read) text.append(buffer, read);
      CloseHandle(file);
      if (!ok) {
        files.expSetErrorDetail(expReadFailed, *code);
        return expReadFailed;
      }
      EXP_TRY(out.expWriteRaw(text));
    }
  } else {
    EXP_TRY(out.expWriteRaw(*script));
  }
  EXP_TRY(out.expWriteLineEnd());
  if (c.kind == 4) EXP_TRY(out.expWriteRaw("//--> "));
  if (c.kind == 5) EXP_TRY(out.expWriteRaw("--> "));
  if (c.kind != 6) {
    EXP_TRY(out.expWriteLineEnd());
    EXP_TRY(out.expWriteEndTag(expSCRIPT));
  }
  return failure;
}

std::string Text(const CHAR* text) { return text != nullptr ? text : ""; }

}  // namespace

std::optional<expComponent> expComponentOf(const qxItem* item) {
  const qxEntryTable* table = item != nullptr ? item->entryTable : nullptr;
  if (table == nullptr) return std::nullopt;
  expComponent c;
  c.kind = static_cast<int>(table->kind);
  c.sourceDirectory = Text(table->strings[0]);
  c.codeBase = Text(table->strings[1]);
  c.altText = Text(table->strings[2]);
  c.classId = Text(table->strings[3]);
  for (LONG i = 0; i < table->count && table->entries != nullptr; ++i) {
    const qxEntry& entry = table->entries[i];
    c.params.push_back({Text(entry.name), Text(entry.texts[2]), static_cast<DWORD>(entry.values[2])});
  }
  for (LONG i = 0; i < table->alternativeCount && table->alternatives != nullptr; ++i)
    c.requiredFiles.push_back(Text(table->alternatives[i]));
  return c;
}

bool GetParamSet(const expComponentParam& param, std::string* name) {
  if (param.name.size() < kHtmlParam.size() ||
      !SameIgnoringCase(std::string_view(param.name).substr(0, kHtmlParam.size()), kHtmlParam))
    return false;
  *name = param.name.substr(kHtmlParam.size());
  if (!name->empty() && name->front() == '*') name->erase(name->begin());
  return true;
}

const std::string* GetParameter(const expComponent& component, std::string_view name) {
  for (const expComponentParam& p : component.params) {
    std::string_view stored = p.name;
    if (SameIgnoringCase(stored, name) || (!stored.empty() && stored.front() == '*' && SameIgnoringCase(stored.substr(1), name)))
      return &p.value;
  }
  return nullptr;
}

LONG expWriteComponent(expHtmlWriter& out, expOutputFiles& files, const expExportSettings& settings,
                       const expComponent& c, int width, int height) {
  bool wrote = false;
  LONG status = 0;
  std::string codeBase = expHtmlEscape(c.codeBase);
  switch (c.kind) {
    case 0: {
      const std::string* classId = Set(c, "CLASSID");
      if (!classId) break;
      wrote = true;
      bool motion = *classId == "Dravimo.class";
      std::string attributes = expFormatTag("CODEBASE=\"%s\" CODE=\"%s\" WIDTH=\"%d\" HEIGHT=\"%d\"", codeBase.c_str(),
                                            expHtmlEscape(*classId).c_str(), width, height);
      if (const std::string* name = Set(c, "NAME")) attributes += expFormatTag(" NAME=\"%s\"", expHtmlEscape(*name).c_str());
      attributes += Alt(c);
      EXP_TRY(out.expWriteLineEnd());
      EXP_TRY(out.expWriteStartTag(expAPPLET, attributes, true));
      if (motion) {
        EXP_TRY(out.expWriteLineEnd());
        EXP_TRY(out.expWriteStartTag(expPARAM, c.codeBase.empty()
                                                   ? std::string("NAME=\"DataPath\" VALUE=\"./\"")
                                                   : expFormatTag("NAME=\"DataPath\" VALUE=\"%s\"", codeBase.c_str())));
      }
      std::string fileBase;
      EXP_TRY(HtmlParams(out, c, motion, &fileBase));
      EXP_TRY(Closing(out, c, expAPPLET, "Java Applet"));
      if (motion && !fileBase.empty())
        CopyMotionFiles(files, c, fileBase);
      else if (!c.sourceDirectory.empty())
        CopyFolder(files, c.sourceDirectory, c.codeBase, false);
      break;
    }
    case 1:
    case 2: {
      std::string attributes;
      const std::string* ocx = Set(c, "OCXFILE");
      if (c.kind == 1) {
        const std::string* classId = Set(c, "CLASSID");
        if (!classId) break;
        attributes = expFormatTag("CODEBASE=\"%s\" CODETYPE=\"application/java-vm\" CLASSID=\"java:%s\" WIDTH=\"%d\" "
                                  "HEIGHT=\"%d\"",
                                  codeBase.c_str(), expHtmlEscape(*classId).c_str(), width, height);
        if (const std::string* name = Set(c, "NAME"))
          attributes += expFormatTag(" NAME=\"%s\"", expHtmlEscape(*name).c_str());
      } else {
        if (c.classId.empty()) break;
        std::string ocxName = ocx ? *ocx : std::string{};
        std::string base = c.codeBase.empty() ? ocxName : c.codeBase + "\\" + ocxName;
        attributes = expFormatTag("CODEBASE=\"%s\" CLASSID=\"clsid:%s\" WIDTH=\"%d\" HEIGHT=\"%d\"",
                                  expHtmlEscape(base).c_str(), expHtmlEscape(c.classId).c_str(), width, height);
        if (const std::string* type = Set(c, "CODETYPE"))
          attributes += expFormatTag(" TYPE=\"%s\"", expHtmlEscape(*type).c_str());
        if (const std::string* data = Set(c, "DATA")) {
          std::string copied;
          if (files.expCopyToOutput(*data, "", nullptr, nullptr, &copied))
            attributes += expFormatTag(" DATA=\"%s\"", expHtmlEscape(copied).c_str());
          else
            attributes += expFormatTag(" %s=\"%s%s\"", "DATA", "data:", expHtmlEscape(*data).c_str());
        }
        if (const std::string* id = Set(c, "ID"))
          attributes += expFormatTag(" %s=\"%s%s\"", "ID", "", expHtmlEscape(*id).c_str());
      }
      wrote = true;
      attributes += Alt(c);
      EXP_TRY(out.expWriteLineEnd());
      EXP_TRY(out.expWriteStartTag(expOBJECT, attributes, true));
      std::string unused;
      EXP_TRY(HtmlParams(out, c, false, &unused));
      EXP_TRY(Closing(out, c, expOBJECT, "Java Applet"));
      if (!c.sourceDirectory.empty()) {
        if (c.kind == 1) {
          CopyFolder(files, c.sourceDirectory, c.codeBase, false);
        } else if (ocx) {
          std::string source = Joined(c.sourceDirectory, *ocx);
          if (!files.expCopyToOutput(source, c.codeBase, nullptr, nullptr, nullptr))
            files.expLogMessage(expLogCannotOpen, 0, 0, 0, source);
        }
      }
      break;
    }
    case 3: {
      const std::string* src = Set(c, "SRC");
      if (!src) break;
      std::string copied;
      if (!files.expCopyToOutput(*src, "", nullptr, nullptr, &copied)) {
        files.expLogMessage(expLogCannotOpen, 0, 0, 0, *src);
        break;
      }
      wrote = true;
      std::string attributes = expFormatTag("SRC=\"%s\" WIDTH=\"%d\" HEIGHT=\"%d\"", expHtmlEscape(copied).c_str(), width,
                                            height) +
                               Alt(c);
      for (const expComponentParam& p : c.params) {
        std::string name;
        if (!GetParamSet(p, &name) || p.value.empty()) continue;
        attributes += expFormatTag(" %s=\"%s%s\"", expHtmlEscape(name).c_str(), "", expHtmlEscape(p.value).c_str());
      }
      EXP_TRY(out.expWriteLineEnd());
      EXP_TRY(out.expWriteStartTag(expEMBED, attributes, true));
      EXP_TRY(out.expWriteLineEnd());
      EXP_TRY(out.expWriteStartTag(expNOEMBED, {}, true));
      EXP_TRY(out.expWriteRaw(expHtmlEscape(c.altText.empty() ? "Embedded Object" : c.altText)));
      EXP_TRY(out.expWriteEndTag(expNOEMBED));
      EXP_TRY(out.expWriteEndTag(expEMBED));
      break;
    }
    case 4:
    case 5:
    case 6:
      status = Script(out, files, c, wrote);
      if (status == expReadFailed) return status;
      break;
    default: break;
  }
  if (wrote) {
    if (const std::string* list = Set(c, "\\Files")) {
      size_t start = 0;
      while (start <= list->size()) {
        size_t end = list->find(',', start);
        if (end == std::string::npos) end = list->size();
        std::string name = list->substr(start, end - start);
        if (!expStaysInside(name)) {
          files.expSetErrorDetail(expCreateFailed, name);
          files.expLogMessage(expLogCannotOpen, 0, 0, 0, name);
        } else if (!name.empty()) {
          files.expCopyToOutput(Joined(settings.playerFilesDirectory, name), c.codeBase, nullptr, nullptr, nullptr);
        }
        start = end + 1;
      }
    }
  }
  return status;
}
