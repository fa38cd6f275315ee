/*
 * Keeps a component's record together with its parameters, which are heap objects held by address
 * in an untyped array. The class owns them: copying makes new objects, and Clear, RemoveParam and
 * the destructor delete them. A parameter's address survives additions and the removal of others,
 * but its index may shift.
 */
#include "web/components/component_props.h"

#include <memory>

INT_PTR AddComponentParam(CPtrArray& parameters, const bxComponentParamSpec& spec) {
  auto param = std::make_unique<qxComponentParameter>();
  ParamName(*param) = spec.setName.IsEmpty() ? spec.name : "#" + spec.setName + ":" + spec.name;
  ParamDisplayName(*param) = spec.displayName;
  ParamDescription(*param) = spec.description;
  ParamValue(*param) = spec.value;
  ParamRole(*param) = spec.role;
  ParamKind(*param) = spec.kind;
  ParamFlags(*param) = spec.flags;
  ParamMemberId(*param) = spec.memberId;
  ParamVarType(*param) = spec.varType;
  // Ownership is released after Add, so the parameter is still freed if growing the array throws.
  const INT_PTR index = parameters.Add(param.get());
  param.release();
  return index;
}

void DeleteComponentParams(CPtrArray& parameters) {
  for (INT_PTR i = 0; i < parameters.GetSize(); ++i) delete static_cast<qxComponentParameter*>(parameters[i]);
  parameters.RemoveAll();
}

bxCComponentProps::bxCComponentProps() = default;

bxCComponentProps::bxCComponentProps(const bxCComponentProps& other) { *this = other; }

// The self test matters because Clear would delete the very parameters about to be copied. The
// copy constructor also comes through here, on a record already zeroed by its initializer.
bxCComponentProps& bxCComponentProps::operator=(const bxCComponentProps& other) {
  if (this == &other) return *this;
  Clear();
  static_cast<qxComponentFields&>(m_props) = other.m_props;
  m_props.textA = other.m_props.textA;
  m_props.textB = other.m_props.textB;
  m_props.textC = other.m_props.textC;
  m_props.textD = other.m_props.textD;
  m_props.textE = other.m_props.textE;
  for (INT_PTR i = 0; i < other.ParamCount(); ++i)
    m_props.parameters.Add(new qxComponentParameter(other.Param(i)));
  m_props.textList.Append(other.m_props.textList);
  return *this;
}

bxCComponentProps::~bxCComponentProps() { DeleteComponentParams(m_props.parameters); }

// The parameters have to be deleted explicitly, as the array itself frees just its pointers.
void bxCComponentProps::Clear() {
  static_cast<qxComponentFields&>(m_props) = qxComponentFields{};
  m_props.textA.Empty();
  m_props.textB.Empty();
  m_props.textC.Empty();
  m_props.textD.Empty();
  m_props.textE.Empty();
  DeleteComponentParams(m_props.parameters);
  m_props.textList.RemoveAll();
}

INT_PTR bxCComponentProps::AddParam(const bxComponentParamSpec& spec) {
  return AddComponentParam(m_props.parameters, spec);
}

// An index out of range is ignored, including the -1 that IndexOf returns for an unknown address.
void bxCComponentProps::RemoveParam(INT_PTR index) {
  if (index < 0 || index >= ParamCount()) return;
  // Deleted before RemoveAt, which would discard the address.
  delete &Param(index);
  m_props.parameters.RemoveAt(index);
}

INT_PTR bxCComponentProps::IndexOf(const qxComponentParameter* param) const {
  for (INT_PTR i = ParamCount() - 1; i >= 0; --i) {
    if (&Param(i) == param) return i;
  }
  return -1;
}

qxComponentParameter* bxCComponentProps::FindParam(LPCSTR name) const {
  for (INT_PTR i = 0; i < ParamCount(); ++i) {
    if (ParamName(Param(i)).CompareNoCase(name) == 0) return &Param(i);
  }
  return nullptr;
}

const CString* bxCComponentProps::FindParamSetName() {
  for (INT_PTR i = 0; i < ParamCount(); ++i) {
    qxComponentParameter& p = Param(i);
    // Set members can carry the header role too, so the member flag must be tested as well.
    if (ParamRole(p) != kRoleSetHeader || (ParamFlags(p) & kParamSetMember) != 0) continue;
    if (ParamValue(p).IsEmpty()) ParamValue(p) = "ParamSet";
    return &ParamValue(p);
  }
  return nullptr;
}

void bxCComponentProps::MarkAllGiven() {
  m_props.valueState = m_props.reservedState = m_props.textBState = m_props.textAState = m_props.textCState =
      m_props.textDState = m_props.textEState = m_props.parametersState = m_props.textListState = 1;
}
