#include "web/components/outside_files.h"

#include <platform/afx/message_box.h>

#include <algorithm>
#include <string>

#include "web/components/components_ids.h"
#include "web/components/internet_component.h"

namespace {

std::string Normal(LPCSTR path) {
  std::string text = path != nullptr ? path : "";
  for (char& c : text) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Climbs(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

bool IsScriptType(LONG type) { return type >= 4 && type <= 6; }

bool IsAbsolute(const CString& path) {
  return (path.GetLength() >= 2 && path[1] == ':') || path.Left(1) == "\\" || path.Left(1) == "/";
}

// The parameter of that name with a value (a leading "*" ignored); -1.
INT_PTR FileParam(const bxCComponentProps& props, LPCSTR wanted) {
  for (INT_PTR i = 0; i < props.ParamCount(); ++i) {
    CString name = ParamName(props.Param(i));
    if (name.Left(1) == "*") name = name.Mid(1);
    if (name.CompareNoCase(wanted) == 0 && !ParamValue(props.Param(i)).IsEmpty()) return i;
  }
  return -1;
}

INT_PTR CodeParam(const bxCComponentProps& props) { return FileParam(props, "CODE"); }

void DropOutside(bxCComponentProps& props, LPCSTR folder) {
  CStringArray& files = props.Files();
  for (INT_PTR i = files.GetSize() - 1; i >= 0; --i) {
    if (!IsInsideFolder(files[i], folder)) files.RemoveAt(i);
  }
  if (!IsScriptType(props.Type())) return;
  const INT_PTR code = CodeParam(props);
  if (code >= 0 && !IsInsideFolder(ParamValue(props.Param(code)), folder)) props.RemoveParam(code);
}

}  // namespace

BOOL IsInsideFolder(LPCSTR path, LPCSTR folder) {
  const std::string p = Normal(path);
  if (Climbs(p)) return FALSE;
  const bool absolute = (p.size() >= 2 && p[1] == ':') || (!p.empty() && p[0] == '\\');
  if (!absolute) return TRUE;
  std::string base = Normal(folder);
  if (!base.empty() && base.back() != '\\') base += '\\';
  return !base.empty() && p.size() > base.size() && p.compare(0, base.size(), base) == 0;
}

std::vector<CString> OutsideFiles(const bxCInternetComponent& component, LPCSTR folder) {
  std::vector<CString> outside;
  const bxCComponentProps& props = component.GetCommittedProps();
  for (INT_PTR i = 0; i < props.Files().GetSize(); ++i) {
    if (!IsInsideFolder(props.Files()[i], folder)) outside.push_back(props.Files()[i]);
  }
  if (IsScriptType(props.Type())) {
    const INT_PTR code = CodeParam(props);
    if (code >= 0 && !IsInsideFolder(ParamValue(props.Param(code)), folder))
      outside.push_back(ParamValue(props.Param(code)));
  }
  return outside;
}

BOOL ConfirmOutsideFiles(bxCInternetComponent& component, LPCSTR folder,
                         const std::function<BOOL(const std::vector<CString>&)>& ask) {
  const std::vector<CString> outside = OutsideFiles(component, folder);
  if (outside.empty() || ask(outside)) return TRUE;
  DropOutside(component.GetWorkingProps(), folder);
  component.Commit();
  return FALSE;
}

void ResolveGalleryFiles(bxCInternetComponent& component, LPCSTR folder) {
  CString base = folder;
  if (!base.IsEmpty() && base.Right(1) != "\\") base += "\\";
  bxCComponentProps& props = component.GetWorkingProps();
  const INT_PTR file = IsScriptType(props.Type()) ? CodeParam(props) : props.Type() == 3 ? FileParam(props, "SRC") : -1;
  if (file >= 0 && !IsAbsolute(ParamValue(props.Param(file))))
    ParamValue(props.Param(file)) = base + ParamValue(props.Param(file));
  component.Commit();
}

BOOL AskAboutOutsideFiles(const std::vector<CString>& files) {
  CString list;
  for (const CString& file : files) list += file + "\n";
  CString format, text;
  format.LoadString(IDS_COMPONENT_OUTSIDE_FILES);
  text.Format(format, static_cast<LPCSTR>(list));
  return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
