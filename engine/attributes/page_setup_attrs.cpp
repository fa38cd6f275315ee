// A presentation's page setups as the host's page setup dialog reads and
// writes them (#112, #113).
#include <qnden50/properties.h>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "model/model.h"
#include "model/page_setups.h"

namespace {

// Reads and writes one of a presentation's four page setups through a PageSetupEntry copied out of
// the setup table. Both exported functions go through CheckSetup, which validates the request and
// fetches the table. Measures are held in inches, so reading labels them as such and writing
// converts whatever unit the host supplies. Writing changes the copy, stores it back whole and
// then notifies the presentation.
constexpr LONG kInches = 1;
constexpr DWORD kPresentationChanged = 8;
constexpr LONG kLastSetup = 3;

// The table is fetched only after the type and the setup number, 0 to 3, have passed, and may be
// used only on qxOK. A null table is reported as out of memory.
LONG CheckSetup(qxObject* object, const qxPageSetupAttrs* a, BYTE** table) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || a == nullptr) return qxBadArgument;
  if (TypeOf(object) != type_code::kPresentation) return qxWrongType;
  if (a->setup < 0 || a->setup > kLastSetup) return qxNotFound;
  *table = objPageSetupTable(reinterpret_cast<qxPresentation*>(object));
  return *table != nullptr ? qxOK : qxOutOfMemory;
}

LONG InInches(const qxMeasure& m) {
  qxMeasure out{kInches, 0};
  qxConvertMeasure(&m, kInches, 0, &out);
  return out.value;
}

}  // namespace

extern "C" LONG qxGetPageSetup(qxObject* object, qxPageSetupAttrs* a) {
  BYTE* table = nullptr;
  if (LONG status = CheckSetup(object, a, &table)) return status;
  const PageSetupEntry e = objGetPageSetupEntry(table, a->setup);
  // The three helpers share one rule: an unwanted slot is left untouched, and a written one is
  // marked valid. No conversion happens here because the entry is already in inches.
  auto measure = [&](WORD* state, qxMeasure* slot, LONG value) {
    if (!attrWanted(a->all, *state)) return;
    *slot = {kInches, value};
    attrSetValid(state);
  };
  auto value = [&](WORD* state, LONG* slot, LONG v) {
    if (!attrWanted(a->all, *state)) return;
    *slot = v;
    attrSetValid(state);
  };
  auto text = [&](WORD* state, CString* slot, const std::string& v) {
    if (!attrWanted(a->all, *state)) return;
    *slot = v.c_str();
    attrSetValid(state);
  };
  measure(&a->leftState, &a->left, e.left);
  measure(&a->rightState, &a->right, e.right);
  measure(&a->topState, &a->top, e.top);
  measure(&a->bottomState, &a->bottom, e.bottom);
  value(&a->headerOnState, &a->headerOn, e.headerOn);
  text(&a->headerState, &a->header, e.header);
  value(&a->footerOnState, &a->footerOn, e.footerOn);
  text(&a->footerState, &a->footer, e.footer);
  value(&a->sizeCodeState, &a->sizeCode, e.sizeCode);
  // The entry stores portrait and the host sees landscape, so the flag is turned round here and
  // again in qxSetPageSetup.
  value(&a->landscapeState, &a->landscape, e.portrait == 0 ? 1 : 0);
  measure(&a->widthState, &a->width, e.width);
  measure(&a->heightState, &a->height, e.height);
  return qxOK;
}

extern "C" LONG qxSetPageSetup(qxObject* object, qxPageSetupAttrs* a) {
  BYTE* table = nullptr;
  if (LONG status = CheckSetup(object, a, &table)) return status;
  // Starting from the stored entry matters because the whole entry is written back below; fields
  // the host did not give keep their old values that way.
  PageSetupEntry e = objGetPageSetupEntry(table, a->setup);
  auto given = [](WORD state) { return attrState(state) == kStateValid; };
  if (a->all != 0 || given(a->leftState)) e.left = InInches(a->left);
  if (given(a->rightState)) e.right = InInches(a->right);
  if (given(a->topState)) e.top = InInches(a->top);
  if (given(a->bottomState)) e.bottom = InInches(a->bottom);
  if (given(a->headerOnState)) e.headerOn = a->headerOn != 0 ? 1 : 0;
  if (given(a->headerState)) e.header = static_cast<const char*>(a->header);
  if (given(a->footerOnState)) e.footerOn = a->footerOn != 0 ? 1 : 0;
  if (given(a->footerState)) e.footer = static_cast<const char*>(a->footer);
  if (given(a->sizeCodeState)) e.sizeCode = a->sizeCode;
  if (given(a->landscapeState)) e.portrait = a->landscape == 0 ? 1 : 0;
  if (given(a->widthState)) e.width = InInches(a->width);
  if (given(a->heightState)) e.height = InInches(a->height);
  objSetPageSetupEntry(table, a->setup, e);
  objNotifyChange(reinterpret_cast<qxPresentation*>(object), nullptr, kPresentationChanged);
  return qxOK;
}
