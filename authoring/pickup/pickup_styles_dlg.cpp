/*
 * Shows the parts of a bxCPickedStyles record as check boxes and hands the checked ones back on
 * OK. One table ties each box to its kind and bit and drives both directions.
 */
#include "pickup/pickup_styles_dlg.h"

#include "pickup/pickup_ids.h"

const bxCPickUpStylesDlg::Box bxCPickUpStylesDlg::kBoxes[12] = {
    {IDC_PICKUP_FILL, bxPickDrawing, 1},        {IDC_PICKUP_BORDER, bxPickDrawing, 2},
    {IDC_PICKUP_SHADOW, bxPickDrawing, 4},      {IDC_PICKUP_FONT, bxPickText, 1},
    {IDC_PICKUP_ALIGNMENT, bxPickText, 2},      {IDC_PICKUP_ENTRY, bxPickTransition, 1},
    {IDC_PICKUP_EXIT, bxPickTransition, 2},     {IDC_PICKUP_TIMELINE, bxPickTransition, 4},
    {IDC_PICKUP_INTERACTION, bxPickInteraction, 1}, {IDC_PICKUP_VISUAL, bxPickInteraction, 2},
    {IDC_PICKUP_SOUND, bxPickInteraction, 4},   {IDC_PICKUP_GENERAL, bxPickGeneral, 1},
};

bxCPickUpStylesDlg::bxCPickUpStylesDlg(bxCPickedStyles& styles, CWnd* parent)
    : bxCDialog(IDD_PICKUP_STYLES, parent), m_styles(styles) {}

BOOL bxCPickUpStylesDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  for (const Box& box : kBoxes) {
    // Boxes start unchecked, so an earlier choice is not shown.
    CheckDlgButton(box.id, BST_UNCHECKED);
    if (CWnd* control = GetDlgItem(box.id)) control->EnableWindow(m_styles.IsAvailable(box.kind, box.bit));
  }
  return TRUE;
}

void bxCPickUpStylesDlg::OnOK() {
  // Bits of one kind are gathered first, since ChoosePart replaces: fill and shadow give 5. A kind
  // without a checked box passes 0 and loses its earlier choice.
  DWORD chosen[bxPickKindCount] = {};
  for (const Box& box : kBoxes)
    if (IsDlgButtonChecked(box.id) == BST_CHECKED) chosen[box.kind] |= box.bit;
  for (int kind = 0; kind < bxPickKindCount; ++kind) m_styles.ChoosePart(kind, chosen[kind]);
  bxCDialog::OnOK();
}
