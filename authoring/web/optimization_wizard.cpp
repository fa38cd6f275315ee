/*
 * Offers the options whose fields in a scope's record are not 0 and stores what the user picks.
 * BuildPages() makes one page for each such field and adds the summary page last; an option page
 * keeps a pointer to its field and a check mark of its own. The summary lists the checked options
 * whenever it is shown, and finishing there writes 1 or 0 through the pointers. The record must
 * therefore stay in place as long as the pages do.
 */
#include "web/optimization_wizard.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <qndul50/dlgutils.h>

#include <new>
#include <vector>

#include "web/wizard_pages.h"

IMPLEMENT_DYNAMIC(bxCOptimizationWizard, bxCWizardEx)

int bxCOptimizationWizard::s_nScope = 0;

namespace {

constexpr LONG kRecordSize = 92;

// Each option field's title; its description is the next string.
constexpr UINT kOptionTitles[] = {50654, 50656, 50658, 50660, 50662, 50664, 50666, 50668, 50670,
                                  50672, 50675, 50677, 50679, 50681, 50683, 50685, 50694};

CString OptionText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// "%1" and "%2" of a string replaced.
CString OptionTextWith(UINT id, const CString& first, const CString& second = CString()) {
  CString text = OptionText(id);
  text.Replace("%1", first);
  // With `second` left out, any "%2" is simply removed.
  text.Replace("%2", second);
  return text;
}

// The option pages of the wizard in order.
std::vector<bxCOptWizOptionPage*> OptionPagesOf(bxCOptimizationWizard* wizard) {
  std::vector<bxCOptWizOptionPage*> pages;
  for (int i = 0; wizard != nullptr && i < wizard->GetPageCount(); ++i)
    if (auto* option = dynamic_cast<bxCOptWizOptionPage*>(wizard->GetPage(i))) pages.push_back(option);
  return pages;
}

}  // namespace

class bxCOptWizSummaryPage : public bxCWizardPageEx {
 public:
  bxCOptWizSummaryPage() : bxCWizardPageEx(IDD_OPTWIZ_SUMMARY, MAKEINTRESOURCE(IDB_OPTWIZ_SUMMARY), IDC_WIZ_PICTURE) {}

  BOOL OnSetActive() override {
    const BOOL shown = bxCWizardPageEx::OnSetActive();
    ShowPageCaption(this);
    SetDlgItemText(IDC_OPTWIZ_LIST, "");
    bxCOptimizationWizard* wizard = WizardOfPage<bxCOptimizationWizard>(this);
    // Built anew at each showing, since the user can go back and change the checks.
    const std::vector<bxCOptWizOptionPage*> options = OptionPagesOf(wizard);
    CString list;
    for (const bxCOptWizOptionPage* option : options)
      if (option->m_nCheck) list += "\xB7 " + OptionText(option->m_nTitleId) + "\r\n";
    CWnd* edit = GetDlgItem(IDC_OPTWIZ_LIST);
    if (!list.IsEmpty()) {
      const int scope = wizard != nullptr ? wizard->GetScope() : 0;
      SetDlgItemText(IDC_OPTWIZ_PROMPT, OptionTextWith(IDS_OPTWIZ_PROMPT, OptionText(scope == 0 ? IDS_OPTWIZ_ENTIRE : IDS_OPTWIZ_SLIDE)));
      if (edit != nullptr) {
        edit->SetWindowText(list);
        // A selection from the end to the end puts the caret there and leaves no text marked.
        edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(list.GetLength()), list.GetLength());
        edit->ShowWindow(SW_SHOWNOACTIVATE);
      }
      SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    } else {
      // Two cases leave the list empty: there is no option page, or there are some and none is
      // checked. Either way Finish is shown but disabled.
      SetDlgItemText(IDC_OPTWIZ_PROMPT, OptionText(options.empty() ? IDS_OPTWIZ_NONE_AVAILABLE : IDS_OPTWIZ_NONE_CHOSEN));
      if (edit != nullptr) edit->ShowWindow(SW_HIDE);
      SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    }
    return shown;
  }

  BOOL OnWizardFinish() override {
    // A field that was 0 got no page and stays 0, so afterwards 1 stands for a chosen option and 0
    // for the rest.
    for (bxCOptWizOptionPage* option : OptionPagesOf(WizardOfPage<bxCOptimizationWizard>(this))) *option->m_pField = option->m_nCheck ? 1 : 0;
    return bxCWizardPageEx::OnWizardFinish();
  }

 protected:
  // The list is read only: the focus passes on to the next control.
  afx_msg void OnListFocus() { NextDlgCtrl(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(bxCOptWizSummaryPage, bxCWizardPageEx)
  ON_EN_SETFOCUS(IDC_OPTWIZ_LIST, OnListFocus)
END_MESSAGE_MAP()

bxCOptimizationWizard::bxCOptimizationWizard(CWnd* parent) : bxCWizardEx(parent) {
  AddPage(new bxCScopeWelcomePage<bxCOptimizationWizard>(IDD_OPTWIZ_WELCOME, IDB_OPTWIZ_WELCOME, IDC_OPTWIZ_ENTIRE, 0));
}

void bxCOptimizationWizard::Analyze() {}

void bxCOptimizationWizard::BuildPages(int scope) {
  if (!StartScope(*this, s_nScope, scope)) return;
  qxOptimizeRecord& record = Record(scope);
  // A size of 0 marks a record not yet set up; once the size is set, a later call for the same
  // scope takes the fields as they are and does not analyze again.
  if (record.size == 0) {
    record.size = kRecordSize;
    Analyze();
  }
  try {
    for (int field = kFirstOption; field <= kLastOption; ++field) {
      if (Field(record, field) == 0) continue;
      // The table needs one title for each field from kFirstOption to kLastOption, in field order.
      // Title 50672, for example, has description 50673, and 50674 is no title, which leaves room
      // for a continuation.
      const UINT title = kOptionTitles[field - kFirstOption];
      AddPage(new bxCOptWizOptionPage(&Field(record, field), title, title + 1));
    }
    AddPage(new bxCOptWizSummaryPage());
  } catch (const std::bad_alloc&) {
    // The pages made so far stay.
  }
}

bxCOptWizOptionPage::bxCOptWizOptionPage(LONG* field, UINT titleId, UINT descriptionId)
    : bxCWizardPageEx(IDD_OPTWIZ_OPTION, MAKEINTRESOURCE(IDB_OPTWIZ_OPTION), IDC_WIZ_PICTURE), m_pField(field),
      m_nTitleId(titleId), m_nDescriptionId(descriptionId) {}

BOOL bxCOptWizOptionPage::OnInitDialog() {
  SetDlgItemText(IDC_OPTWIZ_CHECK, OptionText(m_nTitleId));
  // A description ending in "$" goes on with the next string.
  CString description = OptionText(m_nDescriptionId);
  // "a$", "b$" and "c" in a row become "a b c". An empty string ends the chain as well.
  for (UINT next = m_nDescriptionId + 1; !description.IsEmpty() && description[description.GetLength() - 1] == '$';
       ++next)
    description = description.Left(description.GetLength() - 1) + " " + OptionText(next);
  SetDlgItemText(IDC_OPTWIZ_DESCRIPTION, description);
  return bxCWizardPageEx::OnInitDialog();
}

BOOL bxCOptWizOptionPage::OnSetActive() {
  const BOOL shown = bxCWizardPageEx::OnSetActive();
  bxCOptimizationWizard* wizard = WizardOfPage<bxCOptimizationWizard>(this);
  const std::vector<bxCOptWizOptionPage*> options = OptionPagesOf(wizard);
  // Only option pages count, not the welcome or summary page: the third of five gets 3 and 5.
  // Without a wizard the list is empty, so the body never uses a null pointer.
  for (size_t n = 0; n < options.size(); ++n) {
    if (options[n] != this) continue;
    CString position, count;
    position.Format("%d", static_cast<int>(n + 1));
    count.Format("%d", static_cast<int>(options.size()));
    const UINT caption = wizard->GetScope() == 0 ? IDS_OPTWIZ_CAPTION_PRESENTATION : IDS_OPTWIZ_CAPTION_SLIDE;
    wizard->SetWindowText(OptionTextWith(caption, position, count));
  }
  return shown;
}

void bxCOptWizOptionPage::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_OPTWIZ_CHECK, m_nCheck); }
