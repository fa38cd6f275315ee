// bxCComponentProps: an internet component's `qxComponentProps` with its
// parameters owned, copied deeply and freed with it; the named fields over
// the engine's texts A to E, as the engine's item data and web export keep
// them.
#pragma once

#include <qnden50/properties.h>

// Parameter flags: shown as a top-level property, a member of a parameter
// set (or a property read from a control), visible and editable.
constexpr LONG kParamTopLevel = 0x1;
constexpr LONG kParamSetMember = 0x2;
constexpr LONG kParamVisible = 0x10000;

// Parameter roles: a property shown to the user, the content (a script's
// text), a parameter-set header whose value names the set's section.
constexpr LONG kRoleProperty = 0;
constexpr LONG kRoleContent = 1;
constexpr LONG kRoleSetHeader = 2;

// The kinds a parameter's value editor is chosen by.
constexpr LONG kKindBoolean = 1;
constexpr LONG kKindText = 2;
constexpr LONG kKindLong = 4;
constexpr LONG kKindColorWord = 17;
constexpr LONG kKindColorDecimal = 20;
constexpr LONG kKindColorHash = 21;

// One parameter's fields inside the engine's record.
inline CString& ParamName(qxComponentParameter& p) { return p.texts[0]; }
inline CString& ParamDisplayName(qxComponentParameter& p) { return p.texts[1]; }
inline CString& ParamDescription(qxComponentParameter& p) { return p.texts[2]; }
inline CString& ParamValue(qxComponentParameter& p) { return p.texts[3]; }
inline LONG& ParamRole(qxComponentParameter& p) { return p.values[0]; }
inline LONG& ParamKind(qxComponentParameter& p) { return p.values[1]; }
inline LONG& ParamFlags(qxComponentParameter& p) { return p.values[2]; }
inline LONG& ParamMemberId(qxComponentParameter& p) { return p.values[3]; }
inline SHORT& ParamVarType(qxComponentParameter& p) { return p.last; }

struct bxComponentParamSpec {
  CString name;
  CString value;
  LONG kind = kKindText;
  CString displayName;
  CString description;
  LONG role = kRoleProperty;
  LONG flags = 0;
  CString setName;  // a set member is named "#" + set + ":" + name
  LONG memberId = 0;
  SHORT varType = 0;
};

// Appends the parameter to a bare array the caller owns; its index.
INT_PTR AddComponentParam(CPtrArray& parameters, const bxComponentParamSpec& spec);
void DeleteComponentParams(CPtrArray& parameters);

class bxCComponentProps {
 public:
  bxCComponentProps();
  bxCComponentProps(const bxCComponentProps& other);
  bxCComponentProps& operator=(const bxCComponentProps& other);
  ~bxCComponentProps();

  // The switch, the states and both value words zeroed, the texts and
  // both lists emptied.
  void Clear();
  INT_PTR AddParam(const bxComponentParamSpec& spec);
  void RemoveParam(INT_PTR index);
  INT_PTR ParamCount() const { return m_props.parameters.GetSize(); }
  qxComponentParameter& Param(INT_PTR index) const {
    return *static_cast<qxComponentParameter*>(m_props.parameters[index]);
  }
  // The index of the parameter at the address, scanning from the end; -1.
  INT_PTR IndexOf(const qxComponentParameter* param) const;
  // The first parameter whose name matches without case; null.
  qxComponentParameter* FindParam(LPCSTR name) const;
  // The value of the first set header that is not itself a member, made
  // "ParamSet" when empty; null when there is none.
  const CString* FindParamSetName();

  // The record is packed: its words are read and written by value.
  LONG Type() const { return m_props.value; }
  void SetType(LONG type) { m_props.value = type; }
  CString& Name() { return m_props.textE; }
  CString& DestFolder() { return m_props.textC; }
  CString& SourceFolder() { return m_props.textB; }
  CString& AltText() { return m_props.textA; }
  CString& ClassText() { return m_props.textD; }
  const CString& Name() const { return m_props.textE; }
  const CString& ClassText() const { return m_props.textD; }
  const CString& AltText() const { return m_props.textA; }
  CStringArray& Files() { return m_props.textList; }
  const CStringArray& Files() const { return m_props.textList; }

  // Every state set to 1, for a set of the whole record.
  void MarkAllGiven();
  // The engine's record, for its get and set entry points.
  qxComponentProps* Record() { return &m_props; }

 private:
  qxComponentProps m_props{};
};
