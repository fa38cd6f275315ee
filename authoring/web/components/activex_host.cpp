/*
 * Moves property values between a hosted control and a component's parameter records, over the
 * bxCControlHost interface. Reading runs from QueryControlProperties through EnumerateProperties
 * to ReadPropertyValue, which turns a member into text and settles its type, with Resolve
 * following user-defined types. Writing runs from ApplyParams to SetControlProperty, which parses
 * the stored text by the stored type. Both directions depend on the same text forms and member
 * ids, so a change in one has to be checked against the other. Enumeration lists live until
 * DestroyControl, while the safe-control map is shared by every instance.
 */
#include "web/components/activex_host.h"

#include <platform/afx/message_box.h>
#include <platform/ole_classes.h>

#include <cinttypes>
#include <cstdlib>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "web/components/components_ids.h"

namespace {

constexpr WORD kSkippedMember = 0x41;  // read-only or restricted, hidden
constexpr LONG kFontId = -512;
constexpr LONG kCaptionId = -518;
constexpr LONG kTextId = -517;
constexpr LONG kEnabledId = -514;
constexpr LONG kForeColorId = -513;
constexpr LONG kBackColorId = -501;
constexpr LONG kBorderStyleId = -504;

std::map<std::string, std::string>& SafeControlMap() {
  static std::map<std::string, std::string> controls;
  return controls;
}
// Set after a successful enumeration, so a failed one is tried again at the next call.
bool g_safeControlsRead = false;

std::string Key(LONG memberId) { return std::to_string(memberId); }

CString Format(LPCSTR format, ...) {
  CString text;
  va_list arguments;
  va_start(arguments, format);
  text.FormatV(format, arguments);
  va_end(arguments);
  return text;
}

// The OLE layer: the categories manager and every control class answer
// "class not registered".
class bxCOleControlHost : public bxCControlHost {
 public:
  BOOL EnumSafeControls(std::map<std::string, std::string>&) override {
    static const CLSID kCategoriesManager{0x0002E005, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    void* manager = nullptr;
    return SUCCEEDED(CoCreateInstance(kCategoriesManager, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &manager));
  }
  BOOL CreateControl(LPCSTR) override {
    CLSID control{};
    void* made = nullptr;
    return SUCCEEDED(CoCreateInstance(control, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &made));
  }
  void DestroyControl() override {}
  BOOL HasControl() const override { return FALSE; }
  BOOL GetMembers(std::vector<bxControlMember>&) override { return FALSE; }
  BOOL ResolveType(DWORD, bxControlType&) override { return FALSE; }
  BOOL GetProperty(LONG, SHORT, bxControlValue&) override { return FALSE; }
  BOOL PutProperty(LONG, SHORT, const bxControlValue&) override { return FALSE; }
  BOOL ShowPropertyPages(CWnd*) override { return FALSE; }
};

}  // namespace

std::unique_ptr<bxCControlHost> MakeOleControlHost() { return std::make_unique<bxCOleControlHost>(); }

// Several variant types share one kind: 2-byte and 4-byte integers keep kinds of their own, but
// the three string types all become 2. A type without a kind gives 0, and so does kVtInt, which
// ReadPropertyValue has already turned into kVtI4 by the time the kind is chosen.
LONG VarTypeToParamKind(SHORT varType) {
  switch (varType) {
    case kVtI2: return 3;
    case kVtI4: return 4;
    case kVtR4: return 5;
    case kVtR8: return 6;
    case kVtCy:
    case kVtI8: return 9;
    case kVtDate: return 12;
    case kVtBstr:
    case kVtLpStr:
    case kVtLpWStr: return 2;
    case kVtBool:
    case kVtI1:
    case kVtUi1: return 1;
    case kVtUi2: return 7;
    case kVtUi4: return 8;
    case kVtUi8: return 10;
    case kVtPtr: return 11;
    default: return 0;
  }
}

// Takes ownership of the host, which must not be null: the methods use m_pHost without testing it.
bxCActiveXHost::bxCActiveXHost(std::unique_ptr<bxCControlHost> host) : m_pHost(std::move(host)) {}

// The map and the flag are reset together; with the flag left set, EnumSafeControls would return
// TRUE over an empty map.
void bxCActiveXHost::ForgetSafeControls() {
  SafeControlMap().clear();
  g_safeControlsRead = false;
}

BOOL bxCActiveXHost::EnumSafeControls() {
  if (g_safeControlsRead) return TRUE;
  WaitCursorGuard busy;
  if (!m_pHost->EnumSafeControls(SafeControlMap())) return FALSE;
  g_safeControlsRead = true;
  return TRUE;
}

const std::map<std::string, std::string>& bxCActiveXHost::SafeControls() const { return SafeControlMap(); }

// The lists are keyed by member id alone, and another class may use the same id for a different
// enumeration, so they go with the control.
void bxCActiveXHost::DestroyControl() {
  m_pHost->DestroyControl();
  m_enumLists.clear();
}

// Starts from a fresh control even when one is hosted. The parameters are then written by
// ApplyParams, which finds the control in place and does not make a second.
BOOL bxCActiveXHost::CreateControl(bxCComponentProps& props) {
  DestroyControl();
  if (!m_pHost->CreateControl(props.ClassText())) return FALSE;
  return ApplyParams(props);
}

// Makes the control from the working class if none is hosted. FALSE means there is no control; a
// parameter that cannot be set is reported in a message box and the rest are still written.
BOOL bxCActiveXHost::ApplyParams(bxCComponentProps& props) {
  if (!m_pHost->HasControl() && !m_pHost->CreateControl(props.ClassText())) return FALSE;
  for (INT_PTR i = 0; i < props.ParamCount(); ++i) {
    qxComponentParameter& p = props.Param(i);
    // A name beginning with "\" is the component's own, never the control's.
    if (ParamName(p).Left(1) == "\\") continue;
    if (SetControlProperty(ParamMemberId(p), ParamVarType(p), ParamValue(p))) continue;
    CString format = qndLoadString(IDS_SET_PROPERTY_FAILED);
    format.Replace("%1", ParamName(p));
    AfxMessageBox(format, MB_ICONWARNING);
  }
  return TRUE;
}

// The old parameters go first, so a null or empty class leaves the list empty, and a control
// created here has no old values written into it. A control already hosted is kept and read as it
// stands, which is how changes made in its property pages reach the parameters.
BOOL bxCActiveXHost::QueryControlProperties(bxCComponentProps& props, LPCSTR classText) {
  DeleteComponentParams(props.Record()->parameters);
  if (classText == nullptr || *classText == '\0') return FALSE;
  props.ClassText() = classText;
  if (!m_pHost->HasControl() && !CreateControl(props)) {
    AfxMessageBox(IDS_CREATE_CONTROL_FAILED, MB_ICONWARNING);
    return FALSE;
  }
  EnumerateProperties(props);
  return TRUE;
}

// Without member information the parameter list stays empty and the caller still succeeds. A
// member whose value cannot be read is left out.
void bxCActiveXHost::EnumerateProperties(bxCComponentProps& props) {
  DeleteComponentParams(props.Record()->parameters);
  std::vector<bxControlMember> members;
  if (!m_pHost->GetMembers(members)) return;
  for (const bxControlMember& member : members) {
    if (member.name.empty() || member.name[0] == '_' || (member.flags & kSkippedMember) != 0) continue;
    SHORT varType = member.type;
    CString value;
    // Works on a copy of the member's type, since the call may replace it: a user-defined type
    // that resolves to an enumeration comes back as, say, kVtI4. The replaced type sets the kind
    // and is stored for the later write.
    if (!ReadPropertyValue(member.memberId, member.referenced, varType, value)) continue;
    // The lookup has to follow the read, because Resolve fills the list while the value is being
    // read.
    auto list = m_enumLists.find(Key(member.memberId));
    if (list != m_enumLists.end()) {
      // Matches the number together with its dash as a prefix: "1" becomes "1 - ", which fits "1 -
      // Single" but not "10 - Double". SetControlProperty later parses the leading number and
      // stops at the space.
      value += " - ";
      for (const std::string& entry : list->second) {
        if (entry.rfind(static_cast<LPCSTR>(value), 0) == 0) {
          value = entry.c_str();
          break;
        }
      }
    }
    CString description = member.documentation.c_str();
    if (description.IsEmpty()) description = Format(qndLoadString(IDS_SETS_PROPERTY), member.name.c_str());
    bxComponentParamSpec spec;
    spec.name = spec.displayName = member.name.c_str();
    spec.value = value;
    spec.kind = VarTypeToParamKind(varType);
    spec.description = description;
    spec.role = kRoleProperty;
    spec.flags = kParamVisible | kParamSetMember;
    spec.memberId = member.memberId;
    spec.varType = varType;
    props.AddParam(spec);
  }
}

// Follows aliases until a plain type or an enumeration is reached. An alias of an enumeration
// first sets varType to kVtUserDefined, then the recursive call lists the constants and puts
// constantType in its place. A type of another kind, or an enumeration without constants, gives
// FALSE.
BOOL bxCActiveXHost::Resolve(LONG memberId, DWORD referenced, SHORT& varType) {
  bxControlType type;
  if (!m_pHost->ResolveType(referenced, type)) return FALSE;
  if (type.kind == bxControlType::kEnum && !type.constants.empty()) {
    std::vector<std::string>& list = m_enumLists[Key(memberId)];
    // The member may have been read before; clearing keeps its constants from being listed twice.
    list.clear();
    for (const auto& [value, name] : type.constants) list.push_back(std::to_string(value) + " - " + name);
    if (varType == kVtUserDefined || varType == 0) varType = type.constantType;
    return TRUE;
  }
  if (type.kind == bxControlType::kAlias) {
    varType = type.aliasType;
    return varType != kVtUserDefined || Resolve(memberId, type.aliasReferenced, varType);
  }
  return FALSE;
}

// varType goes in as the declared type and comes out as the type to store. On FALSE the member has
// no usable text and the caller drops it.
BOOL bxCActiveXHost::ReadPropertyValue(LONG memberId, DWORD referenced, SHORT& varType, CString& text) {
  if (varType == kVtInt) varType = kVtI4;
  bxControlValue value;
  switch (varType) {
    case kVtI2:
    case kVtI4:
    case kVtBool:
      if (!m_pHost->GetProperty(memberId, varType, value)) return FALSE;
      text.Format("%d", static_cast<int>(value.integer));
      return TRUE;
    case kVtR4:
    case kVtR8:
      if (!m_pHost->GetProperty(memberId, varType, value)) return FALSE;
      text.Format("%.2f", value.real);
      return TRUE;
    case kVtCy:
      if (!m_pHost->GetProperty(memberId, varType, value)) return FALSE;
      text.Format("%" PRId64, static_cast<int64_t>(value.integer));
      return TRUE;
    case kVtBstr:
    case kVtLpStr:
    case kVtLpWStr:
      if (!m_pHost->GetProperty(memberId, varType, value)) return FALSE;
      text = value.text.c_str();
      return TRUE;
    case kVtPtr:
      // Of the pointer members the font alone is read, as a dispatch pointer shown by its address.
      // That text is for display: SetControlProperty accepts kVtPtr without writing anything.
      if (memberId != kFontId || !m_pHost->GetProperty(memberId, kVtDispatch, value)) return FALSE;
      text.Format("%p", value.pointer);
      return TRUE;
    // These well-known member ids are read with a fixed type while varType stays kVtUserDefined,
    // so the write has to recognise the member by its id again.
    case kVtUserDefined:
      if (memberId == kCaptionId || memberId == kTextId) {
        if (!m_pHost->GetProperty(memberId, kVtBstr, value)) return FALSE;
        text = value.text.c_str();
      } else if (memberId == kEnabledId) {
        if (!m_pHost->GetProperty(memberId, kVtBool, value)) return FALSE;
        text = qndLoadString(value.integer != 0 ? IDS_TRUE : IDS_FALSE);
      } else if (memberId == kForeColorId || memberId == kBackColorId) {
        if (!m_pHost->GetProperty(memberId, kVtI4, value)) return FALSE;
        // Eight hexadecimal digits with leading zeros: 255 becomes "000000FF", which
        // SetControlProperty parses in base 16.
        text.Format("%.08X", static_cast<unsigned>(value.integer));
      } else if (memberId == kBorderStyleId) {
        if (!m_pHost->GetProperty(memberId, kVtI2, value)) return FALSE;
        text.Format("%d", static_cast<int>(value.integer));
      } else {
        // The caller's varType changes only once resolving has succeeded. The second pass cannot
        // come back here, because the resolved type is no longer kVtUserDefined; that is why it
        // needs no referenced type and passes 0.
        SHORT resolved = varType;
        if (!Resolve(memberId, referenced, resolved) || resolved == kVtUserDefined) return FALSE;
        varType = resolved;
        return ReadPropertyValue(memberId, 0, varType, text);
      }
      return TRUE;
    default: return FALSE;  // dates among them: no text form is kept for them
  }
}

// FALSE means that the type, or the id of a user-defined member, has no written form here. Null
// text counts as empty, which gives 0 for numbers.
BOOL bxCActiveXHost::SetControlProperty(LONG memberId, SHORT varType, LPCSTR text) {
  const std::string t = text != nullptr ? text : "";
  bxControlValue value;
  SHORT written = varType;
  switch (varType) {
    case kVtI2:
    case kVtI4:
    case kVtBool:
    // Parsing stops at the first character that is not part of the number, so an enumeration text
    // such as "2 - Fixed" writes 2.
    case kVtI1: value.integer = std::strtol(t.c_str(), nullptr, 10); break;
    case kVtR4:
    case kVtR8: value.real = std::strtod(t.c_str(), nullptr); break;
    case kVtCy: value.integer = static_cast<LONGLONG>(std::strtod(t.c_str(), nullptr) * 10000.0); break;
    case kVtBstr:
    case kVtLpStr:
    case kVtLpWStr: value.text = t; break;
    case kVtPtr: return TRUE;
    case kVtUserDefined:
      if (memberId == kCaptionId || memberId == kTextId) {
        written = kVtBstr;
        value.text = t;
      } else if (memberId == kEnabledId) {
        written = kVtBool;
        value.integer = t == "True" ? 1 : t == "False" ? 0 : std::strtol(t.c_str(), nullptr, 10);
      } else if (memberId == kForeColorId || memberId == kBackColorId) {
        written = kVtI4;
        // Parsed as unsigned because a colour may have its top bit set: with a 32-bit long, strtol
        // would clamp "80000005" to 7FFFFFFF.
        value.integer = static_cast<LONG>(std::strtoul(t.c_str(), nullptr, 16));
      } else {
        return FALSE;
      }
      break;
    default: return FALSE;
  }
  // What the control raises while it takes the value is its own affair.
  m_pHost->PutProperty(memberId, written, value);
  return TRUE;
}

BOOL bxCActiveXHost::ShowPropertyPages(bxCComponentProps& props, CWnd* owner) {
  if (!m_pHost->HasControl() || !m_pHost->ShowPropertyPages(owner)) return FALSE;
  // A copy, because QueryControlProperties assigns its argument to props.ClassText(), the very
  // string that would otherwise be passed in.
  const CString classText = props.ClassText();
  return QueryControlProperties(props, classText);
}
