// COlePasteSpecialDialog: the formats the caller offers that the data
// holds, pasted as they are or, for a "FileName" naming a picture file, as
// a link to it.
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(COlePasteSpecialDialog, COleDialog)

BEGIN_MESSAGE_MAP(COlePasteSpecialDialog, COleDialog)
  ON_BN_CLICKED(IDC_PS_PASTE, OnChoice)
  ON_BN_CLICKED(IDC_PS_PASTELINK, OnChoice)
  ON_LBN_SELCHANGE(IDC_PS_PASTELIST, OnSelChange)
  ON_LBN_DBLCLK(IDC_PS_PASTELIST, OnOK)
END_MESSAGE_MAP()

namespace {

bool IsPicture(CLIPFORMAT format) {
  return format == CF_METAFILEPICT || format == CF_ENHMETAFILE || format == CF_DIB || format == CF_BITMAP;
}

// The text of a format the data holds, up to its first zero.
CString TextOf(COleDataObject* data, CLIPFORMAT format) {
  const HGLOBAL block = data->IsDataAvailable(format) ? data->GetGlobalData(format) : 0;
  const auto* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  const std::string copy = text ? std::string(text, strnlen(text, GlobalSize(block))) : std::string();
  if (text) GlobalUnlock(block);
  if (block) GlobalFree(block);
  return CString(copy.c_str());
}

}  // namespace

COlePasteSpecialDialog::COlePasteSpecialDialog(DWORD flags, COleDataObject* data, CWnd* parent)
    : COleDialog(AFX_IDD_PASTESPECIAL, parent), m_dwFlags(flags), data_(data) {}

CLIPFORMAT COlePasteSpecialDialog::RegisterFormat(LPCSTR name) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name));
}

void COlePasteSpecialDialog::AddFormat(UINT format, DWORD tymed, UINT formatId, BOOL, BOOL link) {
  CString text;
  text.LoadString(formatId);
  const int split = text.Find('\n');
  AddFormat(format, tymed, split < 0 ? text : text.Left(split), split < 0 ? text : text.Mid(split + 1), link);
}

void COlePasteSpecialDialog::AddFormat(UINT format, DWORD, LPCSTR name, LPCSTR result, BOOL link) {
  entries_.push_back(Entry{static_cast<CLIPFORMAT>(format), name, result, link, TRUE});
}

void COlePasteSpecialDialog::AddStandardFormats(BOOL enableLink) {
  AddFormat(CF_METAFILEPICT, TYMED_HGLOBAL, "Picture (Metafile)", "a picture", FALSE);
  AddFormat(CF_ENHMETAFILE, TYMED_HGLOBAL, "Picture (Enhanced Metafile)", "a picture", FALSE);
  AddFormat(CF_DIB, TYMED_HGLOBAL, "Device Independent Bitmap", "a device independent bitmap", FALSE);
  AddFormat(CF_BITMAP, TYMED_HGLOBAL, "Bitmap", "a bitmap", FALSE);
  if (enableLink)
    entries_.push_back(Entry{RegisterFormat("FileName"), "Picture File", "a picture linked to its file", TRUE, FALSE});
}

std::vector<int> COlePasteSpecialDialog::Offered(bool link) {
  std::vector<int> offered;
  // A link needs a source, which here is a file the data names.
  static const CLIPFORMAT file_name = RegisterFormat("FileName");
  if (link && !data_->IsDataAvailable(file_name)) return offered;
  std::vector<CLIPFORMAT> seen;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (!(link ? entry.link : entry.paste) || !data_->IsDataAvailable(entry.format)) continue;
    if (std::find(seen.begin(), seen.end(), entry.format) != seen.end()) continue;
    seen.push_back(entry.format);
    offered.push_back(static_cast<int>(i));
  }
  return offered;
}

INT_PTR COlePasteSpecialDialog::DoModal() {
  if (!data_) {
    clipboard_.AttachClipboard();
    data_ = &clipboard_;
  }
  return RunModal();
}

BOOL COlePasteSpecialDialog::OnInitDialog() {
  COleDialog::OnInitDialog();
  static const CLIPFORMAT file_name = RegisterFormat("FileName");
  const CString source = TextOf(data_, file_name);
  SetDlgItemText(IDC_PS_SOURCETEXT, source.IsEmpty() ? "Unknown" : static_cast<LPCSTR>(source));
  const bool canLink = !Offered(true).empty();
  GetDlgItem(IDC_PS_PASTELINK)->EnableWindow(canLink);
  link_chosen_ = canLink && (m_dwFlags & PSF_SELECTPASTELINK);
  CheckRadioButton(IDC_PS_PASTE, IDC_PS_PASTELINK, link_chosen_ ? IDC_PS_PASTELINK : IDC_PS_PASTE);
  FillList();
  GotoDlgCtrl(GetDlgItem(IDC_PS_PASTELIST));
  return FALSE;
}

void COlePasteSpecialDialog::FillList() {
  listed_ = Offered(link_chosen_);
  SendDlgItemMessage(IDC_PS_PASTELIST, LB_RESETCONTENT, 0, 0);
  for (const int index : listed_)
    SendDlgItemMessage(IDC_PS_PASTELIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entries_[static_cast<size_t>(index)].name)));
  if (!listed_.empty()) SendDlgItemMessage(IDC_PS_PASTELIST, LB_SETCURSEL, 0, 0);
  GetDlgItem(IDOK)->EnableWindow(!listed_.empty());
  ShowResult();
}

void COlePasteSpecialDialog::ShowResult() {
  const auto at = SendDlgItemMessage(IDC_PS_PASTELIST, LB_GETCURSEL, 0, 0);
  CString text;
  if (at >= 0 && at < static_cast<LRESULT>(listed_.size())) {
    const Entry& entry = entries_[static_cast<size_t>(listed_[static_cast<size_t>(at)])];
    if (link_chosen_)
      text = "Inserts a picture of the file into your document.  Paste Link links it to the file, so that changes "
             "to the file show in your document.";
    else
      text = CString("Inserts the contents of the Clipboard into your document as ") + entry.result + ".";
  }
  SetDlgItemText(IDC_PS_RESULTTEXT, text);
}

void COlePasteSpecialDialog::OnChoice() {
  const bool link = IsDlgButtonChecked(IDC_PS_PASTELINK) == BST_CHECKED;
  if (link == link_chosen_) return;
  link_chosen_ = link;
  FillList();
}

void COlePasteSpecialDialog::OnSelChange() { ShowResult(); }

void COlePasteSpecialDialog::OnOK() {
  const auto at = SendDlgItemMessage(IDC_PS_PASTELIST, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= static_cast<LRESULT>(listed_.size())) return;
  chosen_ = listed_[static_cast<size_t>(at)];
  COleDialog::OnOK();
}

CLIPFORMAT COlePasteSpecialDialog::GetSelectedFormat() const {
  return chosen_ < 0 ? 0 : entries_[static_cast<size_t>(chosen_)].format;
}

UINT COlePasteSpecialDialog::GetSelectionType() const {
  if (link_chosen_) return pasteLink;
  return IsPicture(GetSelectedFormat()) ? pasteStatic : pasteOther;
}

BOOL COlePasteSpecialDialog::CreateItem(COleClientItem* item) {
  if (!item || !data_ || chosen_ < 0) return FALSE;
  switch (GetSelectionType()) {
    case pasteLink:
      return item->CreateLinkFromData(data_);
    case pasteStatic: {
      // A bitmap is taken through the DIB the clipboard makes of it.
      const CLIPFORMAT format = GetSelectedFormat();
      return item->CreateStaticFromData(data_, OLERENDER_DRAW, format == CF_BITMAP ? CLIPFORMAT{CF_DIB} : format);
    }
    default:
      return item->CreateFromData(data_);
  }
}
