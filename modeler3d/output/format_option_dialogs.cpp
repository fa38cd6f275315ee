/*
 * Runs the small option dialogs through one base class, which keeps a dependent check box enabled
 * only while its governing box is checked. Each derived class supplies its template and a
 * DoDataExchange that moves its int members to and from the boxes, in the direction the exchange
 * object asks for.
 */
#include "output/format_option_dialogs.h"

#include <platform/afx.h>

#include "output/output_ids.h"

BOOL FormatOptionsDialog::OnInitDialog() {
  // The base goes first, so that EnableBlend reads the governing box after the base has set the
  // dialog up.
  const BOOL result = PlacedDialog::OnInitDialog();
  EnableBlend();
  return result;
}

BOOL FormatOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL handled = PlacedDialog::OnCommand(wParam, lParam);
  // Only a click on the governing box can change the dependent one, so other commands just pass
  // through the base.
  if (LOWORD(wParam) == governor_ && HIWORD(wParam) == BN_CLICKED) EnableBlend();
  return handled;
}

void FormatOptionsDialog::EnableBlend() {
  CWnd* governed = GetDlgItem(governed_);
  // A dialog without either control is left alone, so this also serves dialogs that have no such
  // pair.
  if (!governed || !GetDlgItem(governor_)) return;
  // Disabling does not clear the check mark: a checked blend box is still read as 1 while greyed
  // out.
  governed->EnableWindow(IsDlgButtonChecked(governor_) == BST_CHECKED ? TRUE : FALSE);
}

GifOptionsDialog::GifOptionsDialog(CWnd* parent) : FormatOptionsDialog(IDD_GIF_OPTIONS, parent, "GIF Extension Dialog") {}

void GifOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_INCREMENTAL, incremental);
  DDX_Check(dx, IDC_TRANSPARENT, transparent);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
}

PngOptionsDialog::PngOptionsDialog(CWnd* parent) : FormatOptionsDialog(IDD_PNG_OPTIONS, parent, "PNG Extension Dialog") {}

void PngOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_INCREMENTAL, incremental);
  DDX_Check(dx, IDC_TRANSPARENT, transparent);
  DDX_Check(dx, IDC_BLEND_EDGES, smooth);
}

JpegOptionsDialog::JpegOptionsDialog(CWnd* parent)
    : FormatOptionsDialog(IDD_JPEG_OPTIONS, parent, "JPEG Extension Dialog") {}

void JpegOptionsDialog::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_PROGRESSIVE, progressive); }

BmpOptionsDialog::BmpOptionsDialog(CWnd* parent) : FormatOptionsDialog(IDD_BMP_OPTIONS, parent, "BMP Extension Dialog") {}

void BmpOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_TRANSPARENT, transparent);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
}

TiffOptionsDialog::TiffOptionsDialog(CWnd* parent)
    : FormatOptionsDialog(IDD_TIFF_OPTIONS, parent, "TIFF Extension Dialog") {}

void TiffOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_COMPRESSION, compression);
  DDX_Check(dx, IDC_TRANSPARENT, transparent);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
}

TgaOptionsDialog::TgaOptionsDialog(CWnd* parent) : FormatOptionsDialog(IDD_TGA_OPTIONS, parent, "TGA Extension Dialog") {}

void TgaOptionsDialog::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_COMPRESSION, compression); }
