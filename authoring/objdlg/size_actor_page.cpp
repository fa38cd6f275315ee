/*
 * Turns the checked size mode into enabled and disabled controls, and moves the page's values
 * between controls and members with a range check. When the dialog opens or a mode is clicked,
 * UpdateEnables reads the radio buttons, ForMode sorts the control ids into two lists, and ApplyTo
 * carries them out on the windows. The data exchange, not the click, writes the mode member.
 */
#include "objdlg/size_actor_page.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <algorithm>

namespace {

// The edits with a label before them, and the controls without one.
constexpr UINT kStartEdits[] = {bxCSizeActorPage::kStartHorizontal, bxCSizeActorPage::kStartVertical};
constexpr UINT kEndEdits[] = {bxCSizeActorPage::kEndHorizontal, bxCSizeActorPage::kEndVertical};
constexpr UINT kStartOthers[] = {bxCSizeActorPage::kStartGroup, bxCSizeActorPage::kStartPercentH,
                                 bxCSizeActorPage::kStartPercentV};
constexpr UINT kCelsOthers[] = {bxCSizeActorPage::kEndGroup,  bxCSizeActorPage::kEndPercentH,
                                bxCSizeActorPage::kEndPercentV, bxCSizeActorPage::kCelGroup,
                                bxCSizeActorPage::kGenerate,  bxCSizeActorPage::kCycle};

// The check must directly follow its DDX_Text, so that a failure puts the focus back on this edit.
// Failing while saving throws, which leaves the values exchanged later as they were.
void Exchange(CDataExchange* dx, UINT id, float& value) {
  DDX_Text(dx, static_cast<int>(id), value);
  DDV_MinMaxFloat(dx, value, bxCSizeActorPage::kMinValue, bxCSizeActorPage::kMaxValue);
}

}  // namespace

// Each id lands in exactly one list. The whole-actor mode enables the 5 start controls and
// disables the other 9, the cel mode enables all 14, and any other value disables all 14.
bxSizeActorEnables bxSizeActorEnables::ForMode(int mode) {
  bxSizeActorEnables result;
  const BOOL start = mode == bxSizeActorWhole || mode == bxSizeActorCels;
  const BOOL cels = mode == bxSizeActorCels;
  auto put = [&](BOOL on, UINT id) { (on ? result.enabled : result.disabled).push_back(id); };
  for (UINT id : kStartOthers) put(start, id);
  for (UINT id : kStartEdits) put(start, id);
  for (UINT id : kCelsOthers) put(cels, id);
  for (UINT id : kEndEdits) put(cels, id);
  put(cels, bxCSizeActorPage::kCels);
  return result;
}

BEGIN_MESSAGE_MAP(bxCSizeActorPage, bxCTabPage)
  ON_BN_CLICKED(bxCSizeActorPage::kModeNone, OnModeClicked)
  ON_BN_CLICKED(bxCSizeActorPage::kModeActor, OnModeClicked)
  ON_BN_CLICKED(bxCSizeActorPage::kModeCels, OnModeClicked)
END_MESSAGE_MAP()

bxCSizeActorPage::bxCSizeActorPage(float cels, CWnd* owner) : bxCTabPage(kTemplate, owner), m_fCels(cels) {}

void bxCSizeActorPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  // The five edits are exchanged and checked in every mode, even while they are disabled.
  Exchange(dx, kStartHorizontal, m_fStartWidth);
  Exchange(dx, kEndHorizontal, m_fEndWidth);
  Exchange(dx, kStartVertical, m_fStartHeight);
  Exchange(dx, kEndVertical, m_fEndHeight);
  Exchange(dx, kCels, m_fCels);
  DDX_Check(dx, kGenerate, m_bGenerate);
  // Stores the index of the checked button within its group, so the buttons must keep the order of
  // the mode enum: kModeCels gives 2.
  DDX_Radio(dx, kModeNone, m_nMode);
}

BOOL bxCSizeActorPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  CheckRadioButton(kModeNone, kModeCels, kModeNone);
  CheckDlgButton(kGenerate, BST_CHECKED);
  // CheckRadioButton sends no click notification, so the enabling has to be started by hand, after
  // the button is set.
  UpdateEnables();
  return result;
}

void bxCSizeActorPage::OnModeClicked() { UpdateEnables(); }

void bxCSizeActorPage::UpdateEnables() {
  // Read from the buttons because m_nMode lags behind until the next data exchange.
  const int mode = IsDlgButtonChecked(kModeCels)    ? bxSizeActorCels
                   : IsDlgButtonChecked(kModeActor) ? bxSizeActorWhole
                                                    : bxSizeActorNone;
  bxSizeActorEnables::ForMode(mode).ApplyTo(*this, {kStartHorizontal, kStartVertical, kEndHorizontal, kEndVertical, kCels});
}

void bxActorPageEnables::ApplyTo(bxCDialog& page, const std::vector<UINT>& labelled) const {
  for (const auto* list : {&enabled, &disabled}) {
    const BOOL on = list == &enabled;
    for (UINT id : *list) {
      // An id the page's template lacks is skipped.
      if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(on);
      if (std::find(labelled.begin(), labelled.end(), id) != labelled.end()) page.EnableControlLabel(id, on);
    }
  }
}
