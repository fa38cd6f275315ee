#include "web/components/internet_component.h"

#include <platform/afx/exception.h>
#include <platform/files.h>
#include <qnden50/objects.h>
#include <qnden50/undo.h>
#include <qndul50/settings.h>

#include <set>
#include <string>
#include <vector>

#include "app/qnddoc.h"
#include "shell/qnd_view.h"
#include "web/components/component_clock.h"
#include "web/components/component_engine.h"
#include "web/components/component_text.h"
#include "web/components/ini_text.h"

namespace {

constexpr LPCSTR kGeneral = "General";
constexpr LPCSTR kAttributes = "Attributes";
constexpr LONG kUndoInsertItem = 5;
constexpr LONG kOneInch = 0x10000;

std::vector<CString> KeysOf(bxCSettings& store, LPCSTR section) {
  std::vector<CString> keys;
  CString key;
  for (BOOL more = store.EnumFirst(section, key); more; more = store.EnumNext(key)) keys.push_back(key);
  store.EnumEnd();
  return keys;
}

LONG IntOf(const CString& text) { return std::strtol(text, nullptr, 10); }

BOOL WriteList(bxCSettings& store, LPCSTR section, LPCSTR key, std::initializer_list<LPCSTR> texts) {
  CString joined;
  if (!JoinEscapedList(joined, static_cast<int>(texts.size()), texts.begin())) return FALSE;
  return store.WriteString(section, key, joined);
}

CString Unsigned(LONG value) {
  CString text;
  text.Format("%lu", static_cast<unsigned long>(static_cast<DWORD>(value)));
  return text;
}

}  // namespace

bxCInternetComponent::bxCInternetComponent() = default;

bxCInternetComponent::bxCInternetComponent(LONG type) {
  m_committed.SetType(type);
  m_working = m_committed;
}

bxCInternetComponent::bxCInternetComponent(qxObject* item) {
  m_committed.Record()->all = 1;
  if (qxGetObjectProperties(item, m_committed.Record()) != qxOK) AfxThrowNotSupportedException();
  m_working = m_committed;
}

bxCInternetComponent::~bxCInternetComponent() = default;

BOOL bxCInternetComponent::Commit() {
  m_committed = m_working;
  return TRUE;
}

BOOL bxCInternetComponent::CopyFrom(const bxCInternetComponent& other) {
  m_working = other.m_committed;
  m_bGeneric = other.m_bGeneric;
  m_strDefaultImage = other.m_strDefaultImage;
  m_strDescription = other.m_strDescription;
  m_strFileName = other.m_strFileName;
  m_bValid = other.m_bValid;
  return TRUE;
}

BOOL bxCInternetComponent::Load(LPCSTR path, LPCSTR fileName) {
  bxCIniText store(path);
  if (!store.Exists()) return FALSE;
  m_working.Clear();
  LONG generic = 0;
  store.GetString(kGeneral, "Name", "", m_working.Name());
  store.GetInt(kGeneral, "Generic", 0, &generic);
  m_bGeneric = generic;
  store.GetString(kGeneral, "DefaultImage", "", m_strDefaultImage);
  store.GetString(kGeneral, "Descr", "", m_strDescription);
  m_strFileName = fileName;
  CString files;
  store.GetString(kGeneral, "Files", "", files);
  for (int start = 0; start < files.GetLength();) {
    int comma = files.Find(',', start);
    if (comma < 0) comma = files.GetLength();
    if (comma > start) m_working.Files().Add(files.Mid(start, comma - start));
    start = comma + 1;
  }
  LONG type = -1;
  store.GetInt(kGeneral, "Type", -1, &type);
  BOOL loaded = FALSE;
  if (type != -1) {
    m_working.SetType(type);
    if (type == 2) {
      loaded = store.GetString(kGeneral, "CLASSID", "", m_working.ClassText());
    } else if (type == 8) {
      loaded = store.GetString(kGeneral, "BEANFILE", "", m_working.ClassText());
    } else {
      loaded = LoadParameters(store);
    }
  }
  Commit();
  m_bValid = loaded;
  return m_bValid;
}

BOOL bxCInternetComponent::LoadParameters(bxCSettings& store) {
  DeleteComponentParams(m_working.Record()->parameters);
  for (const CString& key : KeysOf(store, kAttributes)) {
    CString text;
    store.GetString(kAttributes, key, "0", text);
    CStringArray list;
    if (!SplitEscapedList(text, list)) return FALSE;
    bxComponentParamSpec spec;
    spec.name = key;
    spec.role = IntOf(GetListElement(list, 0, "0"));
    spec.displayName = GetListElement(list, 1, key);
    spec.value = GetListElement(list, 2, "");
    spec.description = GetListElement(list, 3, "");
    if (spec.value.GetLength() >= 2 && spec.value[0] == '/') {
      if (spec.value[1] == '/') {
        spec.value = spec.value.Mid(1);
      } else {
        CString lines;
        ReadMultiLineValue(store, spec.value.Mid(1), lines);
        spec.value = lines;
      }
    }
    if (key.CompareNoCase("ALTTEXT") == 0) {
      m_working.AltText() = spec.value;
      continue;
    }
    const BOOL hidden = key[0] == '\\' || key[0] == '*';
    spec.flags = (hidden ? 0 : kParamVisible) | (spec.role == kRoleProperty ? kParamTopLevel : 0);
    m_working.AddParam(spec);
  }
  const INT_PTR topLevel = m_working.ParamCount();
  for (INT_PTR i = 0; i < topLevel; ++i) {
    const CString section = ParamValue(m_working.Param(i));
    if (ParamRole(m_working.Param(i)) != kRoleSetHeader || section.IsEmpty()) continue;
    for (const CString& key : KeysOf(store, section)) {
      CString text;
      store.GetString(section, key, ".", text);
      CStringArray list;
      if (!SplitEscapedList(text, list) || list.GetSize() < 2) return FALSE;
      bxComponentParamSpec spec;
      spec.name = spec.displayName = key;
      spec.setName = section;
      spec.value = list[0];
      spec.flags = spec.value.Left(1) == "*" ? kParamSetMember : kParamVisible | kParamSetMember;
      spec.role = kRoleSetHeader;
      if (spec.value.Left(1) == "#") {
        spec.value = spec.value.Mid(1);
        if (spec.value.Left(1) != "#") spec.role = kRoleContent;
      }
      if (spec.value == ".") spec.value.Empty();
      if (list.GetSize() == 2) {
        spec.kind = kKindText;
        spec.description = list[1];
      } else {
        spec.kind = list[1].IsEmpty() ? kKindText : IntOf(list[1]);
        spec.description = list[2];
      }
      m_working.AddParam(spec);
    }
  }
  return TRUE;
}

BOOL bxCInternetComponent::Save(LPCSTR path) const {
  if (!m_bValid) return FALSE;
  // The file is made anew: nothing of an earlier one stays.
  bxCIniText store(path, true);
  const bxCComponentProps& committed = m_committed;
  CString files;
  JoinFileList(files, committed.Files());
  store.WriteString(kGeneral, "Name", committed.Name());
  store.WriteString(kGeneral, "Generic", Unsigned(m_bGeneric));
  store.WriteString(kGeneral, "DefaultImage", m_strDefaultImage);
  store.WriteString(kGeneral, "Descr", m_strDescription);
  store.WriteString(kGeneral, "Files", files);
  store.WriteString(kGeneral, "Type", Unsigned(committed.Type()));
  BOOL saved = FALSE;
  if (committed.Type() == 2)
    saved = store.WriteString(kGeneral, "CLASSID", committed.ClassText());
  else if (committed.Type() == 8)
    saved = store.WriteString(kGeneral, "BEANFILE", committed.ClassText());
  else
    saved = SaveParameters(store);
  // What was written so far stays, also when a parameter could not be.
  return store.Flush() && saved;
}

BOOL bxCInternetComponent::SaveParameters(bxCSettings& store) const {
  std::set<DWORD> sections;
  for (INT_PTR i = 0; i < m_committed.ParamCount(); ++i) {
    qxComponentParameter& p = m_committed.Param(i);
    const CString& name = ParamName(p);
    CString value = ParamValue(p);
    if (ParamFlags(p) & kParamSetMember) {
      const int colon = name.Find(':');
      if (name.GetLength() <= 3 || name[0] != '#' || colon < 0) continue;
      const CString section = name.Mid(1, colon - 1);
      const CString key = name.Mid(colon + 1);
      if (value.GetLength() >= 2 && value[0] == '#') value = "#" + value;
      const CString kind = Unsigned(ParamKind(p));
      const BOOL written = ParamKind(p) == kKindText
                               ? WriteList(store, section, key, {value, ParamDescription(p)})
                               : WriteList(store, section, key, {value, kind, ParamDescription(p)});
      if (!written) return FALSE;
      continue;
    }
    if (value.FindOneOf("\r\n") >= 0) {
      // A section named by the clock, unlike any other of this file.
      DWORD number = GetComponentClock().tick();
      while (!sections.insert(number).second) ++number;
      CString section;
      section.Format("%lu", static_cast<unsigned long>(number));
      if (!WriteMultiLineValue(store, section, value)) return FALSE;
      value = "/" + section;
    } else if (value.Left(1) == "/") {
      value = "/" + value;
    }
    if (!WriteList(store, kAttributes, name, {Unsigned(ParamRole(p)), ParamDisplayName(p), value, ParamDescription(p)}))
      return FALSE;
  }
  if (m_committed.AltText().IsEmpty()) return TRUE;
  return WriteList(store, kAttributes, "ALTTEXT",
                   {"0", "Alternate Text", m_committed.AltText(),
                    "This text will be displayed on browsers that do not support this object."});
}

BOOL bxCInternetComponent::ApplyToItem(qxObject* item) {
  m_committed.MarkAllGiven();
  return WriteComponentProps(item, m_committed.Record()) == qxOK;
}

qxObject* bxCInternetComponent::CreateItem(bxCQndView* view, BOOL select, const qxMeasure* frame) {
  if (!m_bValid || view == nullptr) return nullptr;
  qxObject* page = view->GetCurrentPage();
  if (page == nullptr) return nullptr;
  qxCreateOptions options{};
  options.width = options.height = qxMeasure{qxUnitInches, kOneInch};
  if (frame != nullptr) {
    options = qxCreateOptions{frame[0], frame[1], frame[2], frame[3]};
    const qxMeasure zero{qxUnitInches, 0};
    if (qxCompareMeasure(&options.width, &zero) == 0 && qxCompareMeasure(&options.height, &zero) == 0)
      options.width = options.height = qxMeasure{qxUnitInches, kOneInch};
  }
  qxObject* item = nullptr;
  if (view->CreateNewObject(page, qxItemType(qxKindInternetComponent), 0, nullptr, &item, &options, 0, 0, -1) != qxOK ||
      item == nullptr)
    return nullptr;
  if (select) qxSelect(view->GetPort(), page, item, 0);
  if (!ApplyToItem(item)) {
    qxDeleteObject(page, item);
    return nullptr;
  }
  if (bxCQndDoc* doc = view->GetQndDoc(); doc != nullptr) qxRecordUndo(doc->GetPresentation(), item, kUndoInsertItem, nullptr);
  return item;
}
