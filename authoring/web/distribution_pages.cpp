// The Distribution Wizard's pages over the job's options.
#include "web/distribution_pages.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/message_box.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/shell.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/qndapp.h"
#include "controls/mixed_state.h"
#include "controls/swatches.h"
#include "internal/host_path.h"
#include "web/distribution_ids.h"
#include "web/publish_job.h"

namespace {

// Words of the options through an int, as the exchange takes them.
void ExchangeCheck(CDataExchange* dx, int id, LONG& value) {
  // Any nonzero word ticks the box and comes back as 1, on loading as well as on saving, so the
  // options settle on 0 or 1.
  int v = value != 0;
  DDX_Check(dx, id, v);
  value = v;
}

// DDX_Radio counts from 0 at the group's first button, whose id is passed here; the offset moves
// that count to the option's own numbering. With offset 1 a format of 4 checks the button at index
// 3, and index 3 is stored as 4 again.
void ExchangeRadio(CDataExchange* dx, int id, LONG& value, LONG offset) {
  int v = static_cast<int>(value - offset);
  DDX_Radio(dx, id, v);
  // When no button of the group is checked the index is -1, so the stored value is one below the
  // offset.
  value = v + offset;
}

// The capitals are made after the length check: a text that is too long throws out of the exchange
// before it is reached. While loading, the check limits what the edit field accepts instead.
void ExchangeUpper(CDataExchange* dx, int id, CString& text, int limit) {
  DDX_Text(dx, id, text);
  DDV_MaxChars(dx, text, limit);
  if (dx->m_bSaveAndValidate) text.MakeUpper();
}

// Makes the folder and any missing folder above it.
bool CreateFolderPath(const CString& path) {
  const std::string full = platform::FullWindowsPath(static_cast<LPCSTR>(path));
  // The search starts behind the root, so "C:\" itself is not tried. For "C:\A\B" the parts are
  // "C:\A" and then, with no further backslash, the whole path; the loop ends after that last
  // part.
  for (size_t at = full.find('\\', 3); ; at = full.find('\\', at + 1)) {
    const std::string part = full.substr(0, at);
    const DWORD attributes = GetFileAttributesA(part.c_str());
    // A part that exists already is passed over, whatever it is; a failure stops at once, and
    // folders made before it stay.
    if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryA(part.c_str(), nullptr)) return false;
    if (at == std::string::npos) break;
  }
  // The loop also accepts a plain file that bears the wanted name, so the result is confirmed to
  // be a folder.
  const DWORD attributes = GetFileAttributesA(full.c_str());
  return !full.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The engine paints the swatches, so colours show as they do on slides.
void CALLBACK PaintSwatch(HDC dc, const RECT* rect, bxColor color) { DrawShapePreview(dc, rect, color); }

// Called before the base OnInitDialog, so that the control is a colour button by the time colours
// are exchanged with it. A control that cannot be subclassed gets no callback.
void AttachColourButton(bxCColorButton& button, int id, CWnd* page) {
  if (button.SubclassDlgItem(id, page)) button.SetDrawCallback(&PaintSwatch);
}

// A colour of the options, always one single colour.
void ExchangeColour(CDataExchange* dx, int id, COLORREF& colour) {
  // The button can also show states other than a colour; the state is set to a plain value here,
  // and what comes back in it is not looked at.
  WORD state = bxStateValue;
  DWORD value = colour;
  DDX_ColorButton(dx, static_cast<UINT>(id), &state, &value);
  if (dx->m_bSaveAndValidate) colour = value;
}

// The notification code is in the high word and the control's id in the low one. The code is
// tested first, so focus or selection messages from the same controls do not count as clicks.
bool IsClick(WPARAM wParam, std::initializer_list<int> ids) {
  if (HIWORD(wParam) != BN_CLICKED) return false;
  for (int id : ids)
    if (LOWORD(wParam) == id) return true;
  return false;
}

}  // namespace

// The buttons are set after the base call, so this choice is the last one made: the first page has
// no way back.
BOOL qndCDistWelcomePage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  SetWizardButtons(PSWIZB_NEXT);
  return TRUE;
}

void qndCDistFormatPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  // Formats are numbered from 1 and the buttons from 0, hence the offset.
  ExchangeRadio(dx, IDC_FMT_PRESENTATION, o->format, 1);
  ExchangeCheck(dx, IDC_FMT_DYNAMIC, o->dynamicHtml);
  ExchangeCheck(dx, IDC_FMT_STATIC, o->staticHtml);
}

// Works from the stored format, not from the buttons, so callers bring the options up to date
// first. Disabling leaves the ticks as they are; they are still there when HTML is chosen again.
void qndCDistFormatPage::EnableKinds() {
  const qndDistributionOptions* o = GetJobOptions();
  const BOOL html = o != nullptr && o->format == qnd_dist::kHtml;
  for (int id : {IDC_FMT_DYNAMIC, IDC_FMT_STATIC})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(html);
}

BOOL qndCDistFormatPage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  EnableKinds();
  return TRUE;
}

BOOL qndCDistFormatPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, {IDC_FMT_PRESENTATION, IDC_FMT_CD_ROM, IDC_FMT_PELLICOR, IDC_FMT_HTML})) {
    // Moves the new choice into the options, which EnableKinds reads next; the other way round it
    // would act on the previous format.
    UpdateData(TRUE);
    EnableKinds();
  }
  return qndCPublishPage::OnCommand(wParam, lParam);
}

// HTML needs at least one of its two kinds; other formats pass whatever the ticks say. The test
// reads the options, and clicks on the two kinds are not handled in OnCommand, so the controls
// must have been saved before this is called.
BOOL qndCDistFormatPage::CanLeave() {
  const qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr || o->format != qnd_dist::kHtml || o->dynamicHtml || o->staticHtml) return TRUE;
  AfxMessageBox(IDS_DIST_NO_HTML_KIND, MB_OK | MB_ICONERROR);
  if (CWnd* item = GetDlgItem(IDC_FMT_DYNAMIC)) item->SetFocus();
  return FALSE;
}

void qndCDistDestinationPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  ExchangeRadio(dx, IDC_DEST_LOCAL, o->destination, 0);
  DDX_Text(dx, IDC_DEST_PATH, o->outputPath);
  ExchangeCheck(dx, IDC_DEST_FLOPPY, o->useFloppy);
  DDX_Text(dx, IDC_DEST_PREFIX, o->idPrefix);
  DDV_MaxChars(dx, o->idPrefix, 3);
}

// Fits the page to the format chosen earlier: shows the destinations it allows, corrects a stored
// choice it does not allow, and then loads the controls. The user may have gone back and changed
// the format, so this runs on each activation.
BOOL qndCDistDestinationPage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return TRUE;
  struct Shown {
    bool local, ftp, mail, floppy, prefix;
  };
  // One row per format, in the order of the format numbers. HTML is 4, so it takes row 3: folder,
  // FTP and the prefix, but no mail or floppy.
  static constexpr Shown kByFormat[] = {
      {true, false, true, true, false}, {false, false, false, false, false},
      {true, true, false, false, false}, {true, true, false, false, true}};
  // A format outside 1 to 4 uses the first row, so the index stays inside the table.
  const Shown& shown = kByFormat[o->format >= 1 && o->format <= 4 ? o->format - 1 : 0];
  auto show = [this](int id, bool on) { on ? ShowDlgItem(id) : HideDlgItem(id); };
  show(IDC_DEST_LOCAL, shown.local);
  show(IDC_DEST_FTP, shown.ftp);
  show(IDC_DEST_MAIL, shown.mail);
  show(IDC_DEST_FLOPPY, shown.floppy);
  for (int id : {IDC_DEST_PREFIX_GROUP, IDC_DEST_PREFIX_LABEL, IDC_DEST_PREFIX_NOTE, IDC_DEST_PREFIX}) show(id, shown.prefix);
  // Replaces choices whose buttons are now hidden. Mail chosen for a presentation (2) becomes the
  // local disk (0) once the format is changed to HTML, and the floppy option is cleared with it.
  if (o->format == qnd_dist::kPresentation) {
    if (o->destination == qnd_dist::kFtp) o->destination = qnd_dist::kLocalDisk;
  } else {
    if (o->format == qnd_dist::kCdRom || o->destination == qnd_dist::kMail) o->destination = qnd_dist::kLocalDisk;
    o->useFloppy = 0;
  }
  // Loads the controls from the corrected options. Had it come before the corrections, a hidden
  // radio button could stay checked and be saved again later.
  UpdateData(FALSE);
  EnableControls();
  return TRUE;
}

// The path counts for the local disk without floppies; the floppy box itself needs the local disk.
// With FTP or mail chosen all three controls are disabled, but their values are kept.
void qndCDistDestinationPage::EnableControls() {
  const qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  const bool local = o->destination == qnd_dist::kLocalDisk;
  for (int id : {IDC_DEST_PATH, IDC_DEST_BROWSE})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(local && !o->useFloppy);
  if (CWnd* item = GetDlgItem(IDC_DEST_FLOPPY)) item->EnableWindow(local);
}

BOOL qndCDistDestinationPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, {IDC_DEST_LOCAL, IDC_DEST_FTP, IDC_DEST_MAIL, IDC_DEST_FLOPPY})) {
    // Saves the click first, because EnableControls looks at the options alone.
    UpdateData(TRUE);
    EnableControls();
  } else if (IsClick(wParam, {IDC_DEST_BROWSE})) {
    CString path;
    // Fills just the edit field; the option takes the path over with the next saving exchange. A
    // cancelled choice leaves the field untouched.
    if (BrowseForFolder(IDS_DIST_CHOOSE_FOLDER, path)) SetDlgItemText(IDC_DEST_PATH, path);
  }
  return qndCPublishPage::OnCommand(wParam, lParam);
}

// Makes sure the output folder exists before the wizard goes on. FTP, mail and floppies write to
// no folder chosen here and pass at once.
BOOL qndCDistDestinationPage::CanLeave() {
  const qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr || o->destination != qnd_dist::kLocalDisk || o->useFloppy) return TRUE;
  const DWORD attributes = GetFileAttributesA(o->outputPath);
  // An existing folder needs no question. A plain file of that name falls through to the question,
  // and CreateFolderPath then refuses it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return TRUE;
  CString question;
  AfxFormatString1(question, IDS_DIST_CREATE_FOLDER, o->outputPath);
  if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return FALSE;
  if (CreateFolderPath(o->outputPath)) return TRUE;
  AfxMessageBox(IDS_DIST_CANNOT_CREATE_FOLDER, MB_OK | MB_ICONWARNING);
  return FALSE;
}

void qndCDistPlayerPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  ExchangeRadio(dx, IDC_PLAYER_NONE, o->player, 0);
  ExchangeUpper(dx, IDC_PLAYER_NAME, o->fileName, 8);
}

// Without a player the output is named .QSD; with either player it is a program, .EXE. The
// extension is only displayed and never becomes part of the file name option, which is kept
// without one.
void qndCDistPlayerPage::ShowExtension() {
  const qndDistributionOptions* o = GetJobOptions();
  if (o != nullptr) SetDlgItemText(IDC_PLAYER_EXTENSION, o->player == 0 ? ".QSD" : ".EXE");
}

BOOL qndCDistPlayerPage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  // Shows capitals while typing, matching what ExchangeUpper stores on saving. Setting the style
  // again on a later activation changes nothing.
  if (CWnd* name = GetDlgItem(IDC_PLAYER_NAME)) name->ModifyStyle(0, ES_UPPERCASE);
  ShowExtension();
  return TRUE;
}

BOOL qndCDistPlayerPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, {IDC_PLAYER_NONE, IDC_PLAYER_32, IDC_PLAYER_16})) {
    qndDistributionOptions* o = GetJobOptions();
    // Takes the player from the button's id instead of UpdateData, so an unfinished file name is
    // not validated by a click on a radio button. This relies on the three ids being consecutive
    // in the order none, 32-bit, 16-bit: the third gives 2.
    if (o != nullptr) o->player = LOWORD(wParam) - IDC_PLAYER_NONE;
    ShowExtension();
  }
  return qndCPublishPage::OnCommand(wParam, lParam);
}

BOOL qndCDistPellicorPage::OnInitDialog() {
  // Both buttons are attached before the base call, so any exchange made during it already meets
  // colour buttons.
  AttachColourButton(m_background, IDC_PEL_BACKGROUND, this);
  AttachColourButton(m_text, IDC_PEL_TEXT, this);
  return qndCPublishPage::OnInitDialog();
}

void qndCDistPellicorPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  DDX_Text(dx, IDC_PEL_URL, o->webUrl);
  DDX_Text(dx, IDC_PEL_TITLE, o->webTitle);
  DDX_Text(dx, IDC_PEL_HEADING, o->webHeading);
  DDX_Text(dx, IDC_PEL_DESCRIPTION, o->webDescription);
  ExchangeCheck(dx, IDC_PEL_SAMPLE, o->samplePage);
  ExchangeColour(dx, IDC_PEL_BACKGROUND, o->pageBackground);
  ExchangeColour(dx, IDC_PEL_TEXT, o->pageText);
}

BOOL qndCDistHtmlPage::OnInitDialog() {
  AttachColourButton(m_margin, IDC_HTML_MARGIN, this);
  qndCPublishPage::OnInitDialog();
  // The position in the list is the stored quality: "Medium" is entry 2 and is saved as 2.
  // Changing the order, or sorting the list, would change the meaning of kept settings.
  for (LPCSTR quality : {"Exact", "High", "Medium", "Low"})
    SendDlgItemMessage(IDC_HTML_JPEG, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(quality));
  return TRUE;
}

void qndCDistHtmlPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    const LRESULT chosen = SendDlgItemMessage(IDC_HTML_JPEG, CB_GETCURSEL);
    // CB_GETCURSEL gives -1 when nothing is selected; the former quality is then kept.
    if (chosen >= 0) o->jpegQuality = static_cast<LONG>(chosen);
  } else {
    SendDlgItemMessage(IDC_HTML_JPEG, CB_SETCURSEL, static_cast<WPARAM>(o->jpegQuality));
  }
  ExchangeCheck(dx, IDC_HTML_TEXT_IMAGES, o->textAsImages);
  ExchangeCheck(dx, IDC_HTML_SLIDE_BACKGROUND, o->slideBackground);
  ExchangeCheck(dx, IDC_HTML_WAIT, o->waitForImages);
  ExchangeCheck(dx, IDC_HTML_TRUNCATE, o->truncatePage);
  DDX_Text(dx, IDC_HTML_URL, o->staticPageUrl);
  ExchangeColour(dx, IDC_HTML_MARGIN, o->marginColour);
  // The box asks for Java while the option records its absence, so the value is turned round
  // before and after the exchange. With noJava at 1 the box is cleared, and a cleared box gives 1
  // again.
  LONG java = o->noJava == 0;
  ExchangeCheck(dx, IDC_HTML_JAVA, java);
  o->noJava = java == 0;
}

BOOL qndCDistHtmlPage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  const qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return TRUE;
  // True for static pages, alone or beside dynamic ones, and also when neither kind is chosen.
  // With dynamic HTML alone, the address fields for a static page elsewhere replace the static
  // group.
  const bool staticShown = !o->dynamicHtml || o->staticHtml;
  auto show = [this](int id, bool on) { on ? ShowDlgItem(id) : HideDlgItem(id); };
  for (int id : {IDC_HTML_TRUNCATE, IDC_HTML_STATIC_GROUP}) show(id, staticShown);
  for (int id : {IDC_HTML_URL_LABEL, IDC_HTML_URL_NOTE, IDC_HTML_URL}) show(id, !staticShown);
  for (int id : {IDC_HTML_JAVA, IDC_HTML_OUTPUT_GROUP}) show(id, o->dynamicHtml != 0);
  // Visible is not yet usable: with neither kind chosen the box is shown but disabled.
  if (CWnd* item = GetDlgItem(IDC_HTML_TRUNCATE)) item->EnableWindow(o->staticHtml != 0);
  for (int id : {IDC_HTML_MARGIN, IDC_HTML_SLIDE_BACKGROUND, IDC_HTML_WAIT})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(o->dynamicHtml != 0);
  return TRUE;
}

// Fills the list with the removable drives. The base call comes first here, and each entry carries
// its drive letter as item data for the exchange.
BOOL qndCDistFloppyPage::OnInitDialog() {
  qndCPublishPage::OnInitDialog();
  char roots[256] = {};
  const DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
  // The roots follow one another, each closed by a null, with an empty string at the end: "A:\"
  // takes 4 bytes, so the next one starts 4 further on. A length of 0 means failure, and one not
  // below the buffer's size means that it did not fit; both skip the loop.
  for (const char* root = roots; length > 0 && length < sizeof roots && *root != '\0'; root += lstrlenA(root) + 1) {
    if (GetDriveTypeA(root) != DRIVE_REMOVABLE) continue;
    SHFILEINFOA info{};
    const bool named = SHGetFileInfoA(root, 0, &info, sizeof info, SHGFI_DISPLAYNAME) != 0 && info.szDisplayName[0] != '\0';
    const LRESULT index =
        SendDlgItemMessage(IDC_FLOP_DRIVES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(named ? info.szDisplayName : root));
    // The letter travels with the entry because the text may be the shell's display name, from
    // which it could not be read back.
    if (index >= 0) SendDlgItemMessage(IDC_FLOP_DRIVES, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<BYTE>(root[0]));
  }
  return TRUE;
}

// Exchanges names, ticks and sizes in every case, but the drive only when floppies are used. A
// value out of range throws from its check, so what follows is not saved.
void qndCDistFloppyPage::DoDataExchange(CDataExchange* dx) {
  qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  ExchangeUpper(dx, IDC_FLOP_SETUP_NAME, o->setupName, 8);
  ExchangeCheck(dx, IDC_FLOP_SPLIT, o->split);
  ExchangeCheck(dx, IDC_FLOP_RESERVE, o->reserve);
  // The exchange wants an int, so the LONG goes through a copy; it is stored after the check for 1
  // to 100 has passed.
  int reserve = static_cast<int>(o->reserveKb);
  DDX_Text(dx, IDC_FLOP_RESERVE_KB, reserve);
  DDV_MinMaxInt(dx, reserve, 1, 100);
  o->reserveKb = reserve;
  DDX_Text(dx, IDC_FLOP_SPLIT_SIZE, o->splitSize);
  DDV_MinMaxDouble(dx, o->splitSize, 0.105, 1000.0);
  // Without floppies the drive list is left alone and the stored letter survives.
  if (!o->useFloppy) return;
  const LRESULT count = SendDlgItemMessage(IDC_FLOP_DRIVES, CB_GETCOUNT);
  if (dx->m_bSaveAndValidate) {
    const LRESULT chosen = SendDlgItemMessage(IDC_FLOP_DRIVES, CB_GETCURSEL);
    if (chosen >= 0) o->floppyDrive = static_cast<LONG>(SendDlgItemMessage(IDC_FLOP_DRIVES, CB_GETITEMDATA, static_cast<WPARAM>(chosen)));
    return;
  }
  // The first drive is the fallback; it stays selected when no entry carries the stored letter.
  SendDlgItemMessage(IDC_FLOP_DRIVES, CB_SETCURSEL, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessage(IDC_FLOP_DRIVES, CB_GETITEMDATA, static_cast<WPARAM>(i)) == (o->floppyDrive & 0xFF))
      SendDlgItemMessage(IDC_FLOP_DRIVES, CB_SETCURSEL, static_cast<WPARAM>(i));
}

// Floppies and splitting exclude each other on the page: floppies show the drive and the reserve,
// otherwise the split controls appear. The number fields follow their own ticks, and the setup
// name is enabled for either way of spreading the output. Everything is decided from the options.
void qndCDistFloppyPage::Arrange() {
  const qndDistributionOptions* o = GetJobOptions();
  if (o == nullptr) return;
  auto show = [this](int id, bool on) { on ? ShowDlgItem(id) : HideDlgItem(id); };
  for (int id : {IDC_FLOP_DRIVES, IDC_FLOP_DRIVES_LABEL, IDC_FLOP_RESERVE, IDC_FLOP_RESERVE_KB, IDC_FLOP_RESERVE_NOTE,
                 IDC_FLOP_RESERVE_UNIT})
    show(id, o->useFloppy != 0);
  for (int id : {IDC_FLOP_SPLIT, IDC_FLOP_SPLIT_SIZE, IDC_FLOP_SPLIT_UNIT}) show(id, o->useFloppy == 0);
  auto enable = [this](int id, bool on) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on);
  };
  enable(IDC_FLOP_RESERVE_KB, o->reserve != 0);
  enable(IDC_FLOP_SPLIT_SIZE, o->split != 0);
  enable(IDC_FLOP_SETUP_NAME, o->split != 0 || o->useFloppy != 0);
}

BOOL qndCDistFloppyPage::OnSetActive() {
  qndCPublishPage::OnSetActive();
  if (CWnd* name = GetDlgItem(IDC_FLOP_SETUP_NAME)) name->ModifyStyle(0, ES_UPPERCASE);
  Arrange();
  return TRUE;
}

BOOL qndCDistFloppyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, {IDC_FLOP_RESERVE, IDC_FLOP_SPLIT})) {
    qndDistributionOptions* o = GetJobOptions();
    if (o != nullptr) {
      // Reads the two boxes directly. UpdateData would also validate the number fields and
      // complain about a size still being typed.
      o->reserve = IsDlgButtonChecked(IDC_FLOP_RESERVE) != 0;
      o->split = IsDlgButtonChecked(IDC_FLOP_SPLIT) != 0;
    }
    Arrange();
  }
  return qndCPublishPage::OnCommand(wParam, lParam);
}

void qndCDistFtpPage::DoDataExchange(CDataExchange* dx) {
  qndFtpSettings* ftp = GetJobFtpSettings();
  qndCPublishJob* job = GetJob();
  if (ftp == nullptr || job == nullptr) return;
  // The pairs point into the job's account, so the exchange edits it in place. All four texts go
  // through the same limit.
  for (auto [id, text] : {std::pair{IDC_FTP_SERVER, &ftp->server}, std::pair{IDC_FTP_USER, &ftp->userName},
                          std::pair{IDC_FTP_PASSWORD, &ftp->password}, std::pair{IDC_FTP_DIRECTORY, &ftp->directory}}) {
    // Shortens an overlong stored text before it is shown; a text being saved is left for the
    // length check to judge.
    if (!dx->m_bSaveAndValidate && text->GetLength() > 255) *text = text->Left(255);
    DDX_Text(dx, id, *text);
    DDV_MaxChars(dx, *text, 256);
  }
  // The flag is a BOOL reached through a reference, while the exchange takes a LONG, so it goes
  // through a copy and is written back as 0 or 1.
  LONG save = job->SavePasswordFlag();
  ExchangeCheck(dx, IDC_FTP_SAVE_PASSWORD, save);
  job->SavePasswordFlag() = save != 0;
}

BOOL qndCDistFtpPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, {IDC_FTP_BROWSE})) {
    // Browsing works on the job's account, so what was typed is saved first; the second call shows
    // what browsing left there, such as another directory.
    UpdateData(TRUE);
    if (qndCPublishJob* job = GetJob()) job->BrowseFtpDirectory();
    UpdateData(FALSE);
  }
  return qndCPublishPage::OnCommand(wParam, lParam);
}

// Unlike the other pages, this one does not let the user go on when there is no job. The decision
// is the job's own check of the account.
BOOL qndCDistFtpPage::CanLeave() {
  qndCPublishJob* job = GetJob();
  return job != nullptr && job->ValidateFtp();
}
