// An MCI script resource's properties: its value, its name and its four
// command sections, one framework string a command.
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "model/model.h"
#include "render/media_copies.h"
#include "views/notice_sink.h"

namespace {

// The most bytes of a name that propSetMci copies into the script; a longer name is cut there.
constexpr size_t kNameMax = 30;
constexpr LONG kNameNotice = 1;

// Setting acts on a field when its state is valid, so a section left mixed by the merge below is
// not written back.
bool Given(WORD state) { return attrState(state) == kStateValid; }

// Entries are compared by position. Lists {open, play} and then {open, stop, close} leave {open,
// play, close} with the state mixed: the second entry keeps the first script's text. A null text
// counts as an empty string.
void MergeSection(LONG index, WORD* state, CStringArray& section, const qxStringNode* node) {
  if (index == 0) {
    section.RemoveAll();
    for (; node != nullptr; node = node->next) section.Add(CString(node->text != nullptr ? node->text : ""));
    attrSetValid(state);
    return;
  }
  // Later scripts: differing entries mix the section, longer ones extend it, shorter ones empty what they lack.
  INT_PTR i = 0;
  for (; node != nullptr; node = node->next, ++i) {
    const CHAR* text = node->text != nullptr ? node->text : "";
    if (i >= section.GetSize()) section.Add(CString(text));
    else if (section[i].Compare(text) != 0) *state = kStateMixed;
  }
  for (; i < section.GetSize(); ++i) section[i].Empty();
}

// A command list of the section's non-empty strings; false without memory.
bool BuildList(const CStringArray& section, qxStringNode** list) {
  // The list must be null on entry, since a section without usable strings never writes to it. A
  // node is linked before its text is set, so after a failure the caller can free the partial list
  // from its head.
  qxStringNode** tail = list;
  for (INT_PTR i = 0; i < section.GetSize(); ++i) {
    if (section[i].IsEmpty()) continue;
    auto* node = static_cast<qxStringNode*>(bxNewPtrN(sizeof(qxStringNode)));
    if (node == nullptr) return false;
    *tail = node;
    tail = &node->next;
    if (!engSetString(&node->text, section[i])) return false;
  }
  return true;
}

}  // namespace

LONG propGetMci(LONG index, qxMCIScript* script, qxMciProps* a) {
  const LONG all = a->all;
  // The script keeps no value of its own.
  if (attrWanted(all, a->valueState)) a->valueState = kStateNotApplicable;
  if (attrWanted(all, a->nameState)) {
    attrMergeText(index, &a->nameState, &a->name, std::string(script->name, strnlen(script->name, sizeof script->name)).c_str());
  }
  for (int s = 0; s < 4; ++s) {
    if (attrWanted(all, a->sectionStates[s])) MergeSection(index, &a->sectionStates[s], a->sections[s], script->commands[s]);
  }
  return qxOK;
}

LONG propSetMci(qxMCIScript* script, qxMciProps* a) {
  qxStringNode* lists[4] = {};
  // New lists are built before the script is touched: running out of memory, even in the last
  // section, leaves the old commands and name in place.
  for (int s = 0; s < 4; ++s) {
    if (Given(a->sectionStates[s]) && !BuildList(a->sections[s], &lists[s])) {
      for (qxStringNode* list : lists) objFreeStringList(list);
      return qxOutOfMemory;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (!Given(a->sectionStates[s])) continue;
    // A valid section without strings arrives here as a null list, which removes the script's
    // commands for that section.
    objFreeStringList(script->commands[s]);
    script->commands[s] = lists[s];
  }
  if (Given(a->nameState)) {
    const std::string name(static_cast<LPCSTR>(a->name));
    // Clearing first removes the tail of a longer old name.
    std::memset(script->name, 0, sizeof script->name);
    std::memcpy(script->name, name.data(), std::min(name.size(), kNameMax));
    if (script->head.presentation != nullptr) {
      engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(script), kNameNotice);
    }
  }
  return qxOK;
}
