// ActiveX controls of type-2 components: the registered safe controls
// offered, a control hosted while a component dialog is open, its
// properties read from its type information into the working block and
// edited values written back. bxCActiveXHost holds the logic over one
// bxCControlHost, the control's dispatch and type information; the program's
// host asks the OLE layer, where no control class is registered.
#pragma once

#include <platform/afx.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "web/components/component_props.h"

// Variant types the property table knows.
enum : SHORT {
  kVtI2 = 2, kVtI4 = 3, kVtR4 = 4, kVtR8 = 5, kVtCy = 6, kVtDate = 7, kVtBstr = 8, kVtDispatch = 9, kVtBool = 11,
  kVtI1 = 16, kVtUi1 = 17, kVtUi2 = 18, kVtUi4 = 19, kVtI8 = 20, kVtUi8 = 21, kVtInt = 22, kVtPtr = 26,
  kVtUserDefined = 29, kVtLpStr = 30, kVtLpWStr = 31
};

// One variable or function of the control's default interface.
struct bxControlMember {
  LONG memberId = 0;
  std::string name;
  std::string documentation;
  // Variables: read-only 0x1, hidden 0x40; functions: restricted 0x1, hidden 0x40.
  WORD flags = 0;
  SHORT type = 0;          // the variable's type or the function's result
  DWORD referenced = 0;    // the user-defined type it names
};

// A user-defined type: an enumeration's constants or an alias.
struct bxControlType {
  enum Kind { kOther, kEnum, kAlias } kind = kOther;
  std::vector<std::pair<LONG, std::string>> constants;
  SHORT constantType = kVtI4;
  SHORT aliasType = 0;
  DWORD aliasReferenced = 0;
};

struct bxControlValue {
  LONGLONG integer = 0;  // integers, booleans, the raw currency
  double real = 0;
  std::string text;
  const void* pointer = nullptr;
};

class bxCControlHost {
 public:
  virtual ~bxCControlHost() = default;
  // Classes of both the control and the safe-for-scripting categories:
  // braced class id to short name. FALSE when the categories cannot be read.
  virtual BOOL EnumSafeControls(std::map<std::string, std::string>& controls) = 0;
  virtual BOOL CreateControl(LPCSTR classText) = 0;
  virtual void DestroyControl() = 0;
  virtual BOOL HasControl() const = 0;
  // The members of the control's first default interface, its variables
  // when it declares any, else its functions. FALSE without class
  // information (the query still succeeds).
  virtual BOOL GetMembers(std::vector<bxControlMember>& members) = 0;
  virtual BOOL ResolveType(DWORD referenced, bxControlType& type) = 0;
  virtual BOOL GetProperty(LONG memberId, SHORT type, bxControlValue& value) = 0;
  // FALSE when nothing could be written.
  virtual BOOL PutProperty(LONG memberId, SHORT type, const bxControlValue& value) = 0;
  virtual BOOL ShowPropertyPages(CWnd* owner) = 0;
};

// The OLE layer's host: a control is an OLE client item of the active
// document with its dispatch interface.
std::unique_ptr<bxCControlHost> MakeOleControlHost();

LONG VarTypeToParamKind(SHORT varType);

class bxCActiveXHost {
 public:
  explicit bxCActiveXHost(std::unique_ptr<bxCControlHost> host = MakeOleControlHost());

  // The safe controls, read at the first call of the run; TRUE once read.
  BOOL EnumSafeControls();
  const std::map<std::string, std::string>& SafeControls() const;
  // The working class's control with every parameter written into it.
  BOOL CreateControl(bxCComponentProps& props);
  void DestroyControl();
  BOOL ApplyParams(bxCComponentProps& props);
  // The parameters replaced by the control's properties; the class becomes
  // the working class.
  BOOL QueryControlProperties(bxCComponentProps& props, LPCSTR classText);
  BOOL ShowPropertyPages(bxCComponentProps& props, CWnd* owner);
  BOOL SetControlProperty(LONG memberId, SHORT varType, LPCSTR text);
  const std::map<std::string, std::vector<std::string>>& EnumLists() const { return m_enumLists; }
  bxCControlHost& Host() { return *m_pHost; }
  // Tests start every run afresh.
  static void ForgetSafeControls();

 private:
  BOOL ReadPropertyValue(LONG memberId, DWORD referenced, SHORT& varType, CString& text);
  BOOL Resolve(LONG memberId, DWORD referenced, SHORT& varType);
  void EnumerateProperties(bxCComponentProps& props);

  std::unique_ptr<bxCControlHost> m_pHost;
  std::map<std::string, std::vector<std::string>> m_enumLists;
};
