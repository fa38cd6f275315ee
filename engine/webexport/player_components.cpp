#include "webexport/player_components.h"

#include "webexport/export_files.h"
#include "webexport/page_names.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A parameter's name can stand as an attribute name: no blank, quote or markup in it.
bool IsAttributeName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
  });
}

// The file name without its folder and extension.
std::string Title(const std::string& path) {
  const size_t slash = path.find_last_of(":\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

class ComponentWriter {
 public:
  ComponentWriter(expWebChannel& channel, const expItemExporter& base, const expComponent& component)
      : c_(channel), base_(base), k_(component) {}

  LONG write();
  LONG requiredFiles();

 private:
  const std::string* param(std::string_view name) const {
    const std::string* value = GetParameter(k_, name);
    return value != nullptr && !value->empty() ? value : nullptr;
  }
  void attribute(expHtmlTag& tag, std::string_view name, std::string_view value) const {
    tag.AddAttribute(name, expHtmlEscape(value));
  }
  void size(expHtmlTag& tag) const {
    tag.AddIntAttribute("WIDTH", base_.width());
    tag.AddIntAttribute("HEIGHT", base_.height());
    if (!k_.altText.empty()) attribute(tag, "ALT", k_.altText);
  }
  bool param(const expComponentParam& p, std::string_view name) {
    expHtmlTag tag(c_, expTagPARAM);
    attribute(tag, "NAME", name);
    attribute(tag, (p.flags & 1) != 0 ? "REFVALUE" : "VALUE", p.value);
    return tag.WriteOpen();
  }
  // The component's content: its alternative text, else `fallback`, as HTML text.
  bool content(std::string_view fallback) {
    return c_.WriteLine(k_.altText.empty() ? fallback : std::string_view(k_.altText), false, true, false);
  }
  // A failed copy: 2006 when the channel refused a name that leaves the output directory.
  LONG copyFailure() const { return c_.errorCode() == expCreateFailed ? expCreateFailed : expWriteFailed; }
  // A copy into the code base; `name` gets its address from the page.
  bool copy(const std::string& source, std::string* name) {
    std::string copied;
    if (!c_.CopyToOutput(source, k_.codeBase, &copied)) return false;
    std::string folder = k_.codeBase;
    if (folder == "." || folder.starts_with("./") || folder.starts_with(".\\")) folder.clear();
    if (name != nullptr) {
      const bool inPlace = folder.empty() || copied.starts_with("file:///");
      *name = inPlace ? copied : folder + (IsSeparator(folder.back()) ? "" : "/") + copied;
      std::replace(name->begin(), name->end(), '\\', '/');
    }
    return true;
  }
  LONG applet();
  LONG object();
  LONG plugin();
  LONG script(bool javascript);
  LONG html();
  LONG failure(LONG fallback) const { return expChannelFailure(c_, fallback); }

  expWebChannel& c_;
  const expItemExporter& base_;
  const expComponent& k_;
};

LONG ComponentWriter::applet() {
  const std::string* classId = param("CLASSID");
  if ((k_.requiredFiles.empty() && k_.sourceDirectory.empty()) || classId == nullptr) return expWriteFailed;
  const std::string codeBase = k_.codeBase.empty() ? "./" : k_.codeBase;
  // The data-driven applet reads its files from its data path.
  const bool dataDriven = *classId == "Dravimo.class";
  expHtmlTag tag(c_, expTagAPPLET);
  attribute(tag, "CODEBASE", codeBase);
  attribute(tag, "CODE", *classId);
  tag.AddIntAttribute("WIDTH", base_.width());
  tag.AddIntAttribute("HEIGHT", base_.height());
  if (const std::string* name = param("NAME")) attribute(tag, "NAME", *name);
  if (!k_.altText.empty()) attribute(tag, "ALT", k_.altText);
  if (!tag.WriteOpen()) return failure(expWriteFailed);
  if (dataDriven && !param({"DataPath", codeBase, 0}, "DataPath")) return failure(expWriteFailed);
  std::string dataFile;
  for (const expComponentParam& p : k_.params) {
    std::string name;
    if (!GetParamSet(p, &name) || p.value.empty()) continue;
    if (dataDriven && SameIgnoringCase(name, "DataPath")) continue;
    if (dataDriven && SameIgnoringCase(name, "FileName")) dataFile = Lower(p.value);
    if (!param(p, name)) return failure(expWriteFailed);
  }
  if (!content("Java Applet") || !tag.WriteClose()) return failure(expWriteFailed);
  if (dataDriven && !dataFile.empty()) {
    std::vector<std::string> lines;
    bool opened = false;
    if (expReadFileLines(expJoinPath(k_.sourceDirectory, Title(dataFile) + ".dat"), &lines, &opened)) {
      for (const std::string& line : lines) {
        if (line.empty()) continue;
        // The list names files of the source folder only.
        if (!expStaysInside(line)) {
          c_.SetError(expCreateFailed, line);
          return expCreateFailed;
        }
        if (!copy(expJoinPath(k_.sourceDirectory, line), nullptr)) return copyFailure();
      }
      return 0;
    }
    return c_.CopyDirectory(k_.sourceDirectory, k_.codeBase, true) ? 0 : copyFailure();
  }
  if (!k_.sourceDirectory.empty() && !c_.CopyDirectory(k_.sourceDirectory, k_.codeBase, false)) return copyFailure();
  return 0;
}

LONG ComponentWriter::object() {
  const bool java = k_.kind == 1;
  const std::string* classId = param("CLASSID");
  if (k_.classId.empty() || (java && classId == nullptr)) return expWriteFailed;
  const std::string* ocx = param("OCXFILE");
  expHtmlTag tag(c_, expTagOBJECT);
  if (java) {
    attribute(tag, "CODEBASE", k_.codeBase);
    tag.AddAttribute("CODETYPE", "application/java-vm");
    attribute(tag, "CLASSID", "java:" + *classId);
    if (const std::string* name = param("NAME")) attribute(tag, "NAME", *name);
  } else {
    attribute(tag, "CODEBASE", expJoinPath(k_.codeBase, ocx != nullptr ? *ocx : std::string()));
    std::string id = k_.classId;
    if (id.starts_with('{')) id.erase(id.begin());
    if (id.ends_with('}')) id.pop_back();
    attribute(tag, "CLASSID", "clsid:" + id);
    if (const std::string* type = param("CODETYPE")) attribute(tag, "CODETYPE", *type);
    if (const std::string* id = param("ID")) attribute(tag, "ID", *id);
    if (const std::string* data = param("DATA")) {
      std::string name;
      attribute(tag, "DATA", copy(expJoinPath(k_.sourceDirectory, *data), &name) ? name : "data:" + *data);
    }
  }
  size(tag);
  if (!tag.WriteOpen()) return failure(expWriteFailed);
  for (const expComponentParam& p : k_.params) {
    std::string name;
    if (p.value.empty()) continue;
    if (!GetParamSet(p, &name)) name = p.name;
    if (!param(p, name)) return failure(expWriteFailed);
  }
  if (!content(java ? "Java Object" : "ActiveX Control") || !tag.WriteClose()) return failure(expWriteFailed);
  if (k_.sourceDirectory.empty()) return 0;
  if (java) return c_.CopyDirectory(k_.sourceDirectory, k_.codeBase, false) ? 0 : copyFailure();
  if (ocx != nullptr && !copy(expJoinPath(k_.sourceDirectory, *ocx), nullptr)) return copyFailure();
  return 0;
}

LONG ComponentWriter::plugin() {
  const std::string* source = param("SRC");
  if (source == nullptr) return expWriteFailed;
  std::string name;
  // The channel keeps the copy's code and file for the report.
  if (!copy(expJoinPath(k_.sourceDirectory, *source), &name)) return copyFailure();
  expHtmlTag tag(c_, expTagEMBED);
  attribute(tag, "SRC", name);
  size(tag);
  for (const expComponentParam& p : k_.params) {
    std::string set;
    if (GetParamSet(p, &set) && !p.value.empty() && IsAttributeName(set)) attribute(tag, set, p.value);
  }
  expHtmlTag none(c_, expTagNOEMBED);
  if (!tag.WriteOpen() || !none.WriteOpen() || !content("Embedded Object") || !none.WriteClose() ||
      !tag.WriteClose())
    return failure(expWriteFailed);
  return 0;
}

LONG ComponentWriter::script(bool javascript) {
  const std::string* code = param("CODE");
  if (code == nullptr) {
    const std::string* inline_ = param("SCRIPT");
    if (inline_ == nullptr) return expWriteFailed;
    (javascript ? c_.collectedJavaScript : c_.collectedVBScript) += *inline_ + "\n";
    return 0;
  }
  return c_.AppendScriptFile(expJoinPath(k_.sourceDirectory, *code), javascript) ? 0 : failure(expOpenFailed);
}

LONG ComponentWriter::html() {
  const std::string* code = param("CODE");
  const std::string* text = param("SCRIPT");
  if (code == nullptr && text == nullptr) return expWriteFailed;
  // The author's HTML goes into the page as written, line by line.
  if (code != nullptr)
    return c_.WriteHtmlFile(expJoinPath(k_.sourceDirectory, *code), false) ? 0 : failure(expOpenFailed);
  return c_.WriteLine(*text, true, false, false) ? 0 : failure(expWriteFailed);
}

LONG ComponentWriter::requiredFiles() {
  for (const std::string& file : k_.requiredFiles) {
    if (file.empty()) continue;
    // Required files come from the player files directory and land inside the output directory.
    if (!expStaysInside(file)) {
      c_.SetError(expCreateFailed, file);
      return expCreateFailed;
    }
    if (!copy(expJoinPath(base_.playerFiles(), file), nullptr)) return copyFailure();
  }
  return 0;
}

LONG ComponentWriter::write() {
  switch (k_.kind) {
    case 0: return applet();
    case 1:
    case 2: return object();
    case 3: return plugin();
    case 4: return script(true);
    case 5: return script(false);
    case 6: return html();
    default: return 0;
  }
}

}  // namespace

std::string expJoinPath(std::string_view base, std::string_view name) {
  const bool network = name.starts_with("\\\\");
  const bool drive = name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
                     name[2] == '\\';
  if (network || drive || base.empty()) return std::string(name);
  while (!base.empty() && IsSeparator(base.back())) base.remove_suffix(1);
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  return std::string(base) + "\\" + std::string(name);
}

LONG expWriteComponentItem(expItemExporter& base, const expComponent* component) {
  expWebChannel& channel = base.channel();
  const int kind = component != nullptr ? component->kind : -1;
  if (const LONG status = base.WriteTimelineEntry(kind == 4 ? 8 : kind == 5 ? 9 : 0); status != 0) return status;
  expDivObject division(channel, base.name(), base.parked() ? 0 : 1, base.divisionX(), base.divisionY(), base.width(),
                        base.height(), 0, 0, 0);
  if (!division.WriteStart()) return expChannelFailure(channel, expWriteFailed);
  LONG status = 0;
  if (component != nullptr) {
    // The component's tags go into the page itself, outside the document.write collection.
    const bool collecting = channel.collecting();
    if (collecting && !channel.EndDocumentWrite()) return expChannelFailure(channel, expWriteFailed);
    ComponentWriter writer(channel, base, *component);
    status = writer.write();
    if (status == 0) status = writer.requiredFiles();
    if (collecting && !channel.BeginDocumentWrite() && status == 0) status = expChannelFailure(channel, expWriteFailed);
  }
  if (status == 0 && !division.WriteEnd()) status = expChannelFailure(channel, expWriteFailed);
  return status;
}

LONG expWriteComponentAnimation(expWebChannel& channel) {
  return channel.expWriteComment("Inet Component Item Skipped ... ", true) ? 0 : expWriteFailed;
}

