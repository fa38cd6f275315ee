/*
 * Runs the part shared by dialogs that choose a picture file: its path, type, pixel format and
 * type-specific options. The name box, the browse dialog and the type list all feed outputPath_,
 * and TakePath checks typed or browsed text before it replaces that record. A type change refills
 * the format list, selects the default format and rewrites the extension. openMode_ separates
 * saving (zero) from opening, which changes the browse filter and the checks on the name. Options
 * are loaded in the constructor, edited in memory and stored on OK.
 */
#include "output/image_output_dialog.h"

#include <platform/user.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "images/scene_context.h"
#include "output/format_option_dialogs.h"
#include "output/output_host.h"
#include "output/output_ids.h"
#include "output/picture_types.h"
#include "output/spin_positions.h"
#include "shell/dialogs/app_file_dialog.h"
#include "shell/profile/settings_store.h"

namespace {

using picture_output::FindPictureType;
using picture_output::OptionsKind;
using picture_output::PictureType;

constexpr int kNameTextLimit = 255;
constexpr DWORD kBrowseHelpContext = 20017;
constexpr int kBrowseRecordSize = 260;
// The filter index is an int in the last four bytes of the record: 256 + 4 = 260.
constexpr int kBrowseIndexOffset = 256;
constexpr int kProgramFolder = 0;
// Field sizes of the picture record's path, terminators included.
constexpr std::size_t kDirectoryField = sizeof(FilePath::directory);
// Because the terminator is counted, a base name may have at most kNameField - 1 characters.
constexpr std::size_t kNameField = sizeof(FilePath::name);
constexpr std::size_t kExtensionChars = 3;

std::string Trimmed(std::string_view text) {
  // The cast matters for accented characters: isspace is undefined for a negative char.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

void SetExtension(FilePath& path, std::string_view extension) {
  // Clearing first keeps the tail of a longer old extension from surviving behind a shorter one.
  std::memset(path.extension, 0, sizeof path.extension);
  std::memcpy(path.extension, extension.data(), std::min(extension.size(), sizeof path.extension));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

ImageOutputDialog::ImageOutputDialog(OutputHost& host, UINT templateId, CWnd* parent, LPCSTR positionName)
    : PlacedDialog(templateId, parent, positionName), host_(host) {
  const auto order = picture_output::TypeNameOrder();
  // typeNames_ runs parallel to TypeNameOrder, which lets GetFileType turn a matching name back
  // into its type number. Every type in that order must therefore be known to FindPictureType.
  for (std::size_t i = 0; i < order.size(); ++i) typeNames_[i].LoadString(FindPictureType(order[i])->nameId);
  options_ = ImageOutputOptions::Load(host_.Settings());
  // -1 marks a free slot, which AddFileType looks for.
  typeList_.fill(-1);
}

BOOL ImageOutputDialog::OnInitDialog() {
  const BOOL result = PlacedDialog::OnInitDialog();
  DirectoryPath* start = folder_;
  // The caller's remembered folder wins; the program folder stands in when there is none or it is
  // empty.
  if ((!start || !start->GetText()[0]) && g_sceneContext) start = &g_sceneContext->Path(kProgramFolder);
  if (start && start->GetText()[0]) {
    FilePath folder{};
    folder.SetDirectory(start->GetText());
    // Only the drive and directory are taken, so a name already in outputPath_ stays.
    outputPath_.drive = folder.drive;
    std::memcpy(outputPath_.directory, folder.directory, sizeof outputPath_.directory);
  }
  // The button stays disabled until OnTypeChanged finds a type that has options.
  if (CWnd* options = GetDlgItem(IDC_OUTPUT_OPTIONS)) options->EnableWindow(FALSE);
  return result;
}

void ImageOutputDialog::OnOK() {
  // Changes made in the option dialogs live only in options_ until this point.
  options_.Store(host_.Settings());
  PlacedDialog::OnOK();
}

int ImageOutputDialog::GetCompressionFlag() {
  if (!FindPictureType(GetFileType())) {
    std::fputs("Illegal file type!\n", stderr);
    return 0;
  }
  return options_.CompressionFor(GetFileType());
}

void ImageOutputDialog::FillFormatList() {
  CWnd* list = GetDlgItem(IDC_OUTPUT_FORMAT);
  if (!list) return;
  list->EnableWindow(TRUE);
  // This also drops the selection, so a caller has to select an entry afterwards, as OnTypeChanged
  // does.
  list->SendMessage(CB_RESETCONTENT);
  const PictureType* type = FindPictureType(GetFileType());
  if (!type) {
    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Error"));
    return;
  }
  for (const picture_output::FormatEntry& entry : type->formats) {
    CString label;
    label.LoadString(entry.labelId);
    const LRESULT index = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(label)));
    // The code is attached at the index the list returned, so it stays with its label wherever the
    // list put it. SelectedFormatCode reads it back.
    list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), entry.code);
  }
}

int ImageOutputDialog::GetFileType() {
  CWnd* list = GetDlgItem(IDC_OUTPUT_TYPE);
  if (!list) return defaultType_;
  CString text;
  // The shown text is matched rather than the selection index, because the list holds only the
  // types added to it, in their own order.
  list->GetWindowText(text);
  const auto order = picture_output::TypeNameOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (std::strcmp(text, typeNames_[i]) == 0) return order[i];
  return defaultType_;
}

bool ImageOutputDialog::AddFileType(int type) {
  // Slots fill in call order, and a slot's position later serves as the selection index of the
  // type list, so the two must stay in step. When no slot is free, nothing is added.
  const auto slot = std::find(typeList_.begin(), typeList_.end(), -1);
  if (slot == typeList_.end()) return false;
  *slot = type;
  const PictureType* entry = FindPictureType(type);
  if (!entry) entry = FindPictureType(1);
  if (CWnd* list = GetDlgItem(IDC_OUTPUT_TYPE)) {
    CString name;
    name.LoadString(entry->nameId);
    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  }
  AppendFilter(entry->filterId);
  return true;
}

void ImageOutputDialog::AppendFilter(int stringId) {
  CString filterText;
  if (filterText.LoadString(stringId)) filter_ += static_cast<LPCSTR>(filterText);
}

int ImageOutputDialog::FindTypePosition(int type) {
  const auto at = std::find(typeList_.begin(), typeList_.end(), type);
  return at == typeList_.end() ? -1 : static_cast<int>(at - typeList_.begin());
}

float ImageOutputDialog::GetAspectRatio() {
  int size[2] = {0, 0};
  host_.WorkingArea(size);
  // Without a usable working area the ratio is that of a 4:3 picture. Otherwise it is height over
  // width: 800 by 400 gives 0.5.
  if (size[0] <= 0 || size[1] <= 0) return 0.75f;
  return static_cast<float>(size[1]) / static_cast<float>(size[0]);
}

void ImageOutputDialog::ShowFileName() {
  // The two extra bytes are for the dot and the terminator.
  char name[sizeof outputPath_.name + sizeof outputPath_.extension + 2] = {};
  outputPath_.GetFileName(name, sizeof name);
  SetDlgItemText(IDC_OUTPUT_NAME, name);
}

int ImageOutputDialog::RememberFolder() {
  if (!folder_) return 0;
  char full[400];
  if (!outputPath_.GetFullPath(full, sizeof full)) return 0;
  DirectoryPath chosen(full);
  // folder_ is the object OnInitDialog starts from, so a later dialog given the same one opens in
  // this folder.
  folder_->Assign(chosen.GetText());
  return 1;
}

std::string ImageOutputDialog::NameText() const {
  CWnd* edit = GetDlgItem(IDC_OUTPUT_NAME);
  if (!edit) return {};
  CString text;
  edit->GetWindowText(text);
  return std::string(static_cast<LPCSTR>(text), static_cast<std::size_t>(text.GetLength()));
}

// Splits text into folder, base name and extension and puts them into outputPath_. The work is
// done on a copy that is assigned at the end, so a refused text leaves the old path whole.
bool ImageOutputDialog::TakePath(const std::string& text, bool keepDirectory) {
  const std::size_t slash = text.find_last_of('\\');
  const std::string fileName = slash == std::string::npos ? text : text.substr(slash + 1);
  // The dot is sought after the last backslash only: "C:\a.b\scene" has the base name "scene" and
  // no extension.
  const std::size_t dot = fileName.find_last_of('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  if (text.size() > kNameTextLimit || base.size() >= kNameField) return false;
  FilePath path = outputPath_;
  if (!keepDirectory && slash != std::string::npos) {
    // A folder that does not fit the record's field is refused, not cut.
    std::string folder = text.substr(0, slash + 1);
    // A relative folder is joined to the current one just to measure the result. With "C:\work"
    // current, "sub\" becomes "C:\work\sub\", and the 10 characters after the colon must fit the
    // directory field with its terminator.
    if (folder.find(':') == std::string::npos && folder.front() != '\\') {
      char current[kDirectoryField + 4];
      if (!outputPath_.GetDirectoryPath(current, sizeof current)) return false;
      folder = std::string(current) + (std::strlen(current) && current[std::strlen(current) - 1] == '\\' ? "" : "\\") + folder;
    }
    const std::size_t colon = folder.find(':');
    const std::size_t folderChars = colon == std::string::npos ? folder.size() : folder.size() - colon - 1;
    if (folderChars >= kDirectoryField) return false;
    path.SetDirectory(text.c_str());
  }
  std::memset(path.name, 0, sizeof path.name);
  std::memcpy(path.name, base.data(), base.size());
  // A typed extension is cut to three characters, so "scene.tiff" is kept as "tif"; a name without
  // a dot gets the extension of the selected type.
  if (dot != std::string::npos)
    SetExtension(path, std::string_view(fileName).substr(dot + 1, kExtensionChars));
  else
    SetExtension(path, picture_output::ExtensionOfType(GetFileType()));
  outputPath_ = path;
  return true;
}

// Checks the record, not the name box, so the box's text must have gone through TakePath before.
// Saving asks about a foreign extension and then about overwriting; opening requires that the file
// exists. Each refusal returns the focus to the name box.
bool ImageOutputDialog::ValidateOutputName() {
  const auto fail = [this](UINT id, UINT type) {
    const int answer = AfxMessageBox(id, type);
    FocusNameEdit();
    return answer;
  };
  // strnlen stops at the end of the field, in case the name fills it without a terminator. The
  // trimmed name is never longer, so it fits when copied back.
  const std::string name = Trimmed(std::string_view(outputPath_.name, strnlen(outputPath_.name, sizeof outputPath_.name)));
  std::memset(outputPath_.name, 0, sizeof outputPath_.name);
  std::memcpy(outputPath_.name, name.data(), name.size());
  if (name.empty()) {
    fail(IDS_IMAGE_NAME_INVALID, MB_OK);
    return false;
  }
  if (openMode_ == 0) {
    if (!EqualNoCase(outputPath_.Extension(), picture_output::ExtensionOfType(GetFileType()))) {
      if (AfxMessageBox(IDS_EXTENSION_MISMATCH, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        FocusNameEdit();
        return false;
      }
    }
    if (outputPath_.Exists()) {
      if (AfxMessageBox(IDS_FILE_EXISTS, MB_YESNO) != IDYES) {
        FocusNameEdit();
        return false;
      }
    }
  } else if (!outputPath_.Exists()) {
    fail(IDS_IMAGE_NOT_LOADED, MB_OK);
    return false;
  }
  return true;
}

void ImageOutputDialog::OnSelectFolder() {
  if (openMode_ == 0) {
    // Saving offers the current type alone; opening keeps the filters that AddFileType gathered
    // for all its types.
    filter_.clear();
    if (const PictureType* type = FindPictureType(GetFileType())) AppendFilter(type->filterId);
  }
  std::string name = NameText().substr(0, kNameTextLimit);
  std::uint8_t record[kBrowseRecordSize] = {};
  SettingsStore* store = host_.Settings();
  int filterIndex = 0;
  // The whole record is read and later written back, so the 256 bytes before the index are
  // preserved.
  if (store && store->Get(SETTINGS_BROWSE_POSITION, record, kBrowseRecordSize))
    std::memcpy(&filterIndex, record + kBrowseIndexOffset, sizeof filterIndex);
  FilterFileDialog dialog(kBrowseHelpContext, openMode_ ? TRUE : FALSE, name.c_str(), filterIndex, this,
                          filter_.empty() ? nullptr : filter_.c_str());
  // Declared outside the condition because m_ofn keeps only a pointer to the text, which must live
  // until DoModal returns.
  CString title;
  if (openMode_ == 0 && title.LoadString(IDS_SELECT_FOLDER)) dialog.m_ofn.lpstrTitle = title;
  char folder[kDirectoryField + 4];
  if (outputPath_.GetDirectoryPath(folder, sizeof folder)) SetCurrentDirectoryA(folder);
  if (dialog.DoModal() == IDOK) {
    const std::string chosen = static_cast<LPCSTR>(dialog.GetPathName());
    if (TakePath(chosen, false)) {
      ShowFileName();
      if (openMode_) selectedPosition_ = dialog.GetFilterIndex();
      filterIndex = dialog.GetFilterIndex();
      // The index is stored only after the path was accepted; a cancelled or refused choice leaves
      // the setting as it was.
      std::memcpy(record + kBrowseIndexOffset, &filterIndex, sizeof filterIndex);
      if (store) store->Set(SETTINGS_BROWSE_POSITION, record, kBrowseRecordSize);
    } else {
      AfxMessageBox(IDS_IMAGE_NAME_INVALID, MB_OK);
    }
  }
  // The current directory belongs to the whole process, so it goes back to the program folder
  // whatever the user answered.
  if (g_sceneContext) g_sceneContext->Path(kProgramFolder).MakeCurrent();
}

void ImageOutputDialog::OnNameKillFocus() {
  const std::string text = NameText();
  // An emptied box clears the name and extension but keeps the folder, and raises no message, so
  // the user can leave the field blank.
  if (text.empty()) {
    std::memset(outputPath_.name, 0, sizeof outputPath_.name);
    std::memset(outputPath_.extension, 0, sizeof outputPath_.extension);
    return;
  }
  if (!TakePath(text, false)) {
    AfxMessageBox(IDS_IMAGE_NAME_INVALID, MB_OK);
    FocusNameEdit();
    return;
  }
  // The box is rewritten with the file name alone: after "C:\out\a.png" it shows "a.png", while
  // the folder stays in outputPath_.
  ShowFileName();
  if (TypeListSelection() != selectedPosition_) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the handler has to be called by hand.
    SetTypeListSelection(selectedPosition_);
    OnTypeChanged();
  }
}

void ImageOutputDialog::OnTypeChanged() {
  // The list is filled before an entry is selected, since refilling clears the selection.
  FillFormatList();
  const int type = GetFileType();
  const PictureType* entry = FindPictureType(type);
  SelectFormatIndex(entry ? entry->defaultEntry : 0);
  selectedPosition_ = FindTypePosition(type);
  // With "scene.bmp" in the record, a change to PNG shows "scene.png"; an empty name is left alone
  // so that no bare extension appears.
  if (outputPath_.name[0]) {
    SetExtension(outputPath_, picture_output::ExtensionOfType(type));
    ShowFileName();
  }
  if (CWnd* options = GetDlgItem(IDC_OUTPUT_OPTIONS))
    options->EnableWindow(entry && entry->options != OptionsKind::None ? TRUE : FALSE);
}

void ImageOutputDialog::OnOptions() {
  const PictureType* entry = FindPictureType(GetFileType());
  if (!entry) return;
  ImageOutputOptions& o = options_;
  // Each case copies its settings into a dialog and back into options_; the settings store is not
  // touched until OnOK.
  switch (entry->options) {
    case OptionsKind::Gif: {
      GifOptionsDialog d(this);
      d.incremental = o.gifInterlaced, d.transparent = o.gifTransparent, d.blend = o.gifBlendEdges;
      if (d.DoModal()) o.gifInterlaced = d.incremental, o.gifTransparent = d.transparent, o.gifBlendEdges = d.blend;
      break;
    }
    case OptionsKind::Png: {
      PngOptionsDialog d(this);
      d.incremental = o.pngInterlaced, d.transparent = o.pngTransparent, d.smooth = o.pngSmoothEdges;
      if (d.DoModal()) o.pngInterlaced = d.incremental, o.pngTransparent = d.transparent, o.pngSmoothEdges = d.smooth;
      break;
    }
    case OptionsKind::Jpeg: {
      JpegOptionsDialog d(this);
      d.quality = o.jpegQuality, d.progressive = o.jpegProgressive;
      if (d.DoModal()) o.jpegQuality = d.quality, o.jpegProgressive = d.progressive;
      break;
    }
    case OptionsKind::Bmp: {
      BmpOptionsDialog d(this);
      d.transparent = o.bmpTransparent, d.blend = o.bmpBlendEdges;
      if (d.DoModal()) o.bmpTransparent = d.transparent, o.bmpBlendEdges = d.blend;
      break;
    }
    case OptionsKind::Tiff: {
      TiffOptionsDialog d(this);
      d.compression = o.tiffCompression, d.transparent = o.tiffTransparent, d.blend = o.tiffBlendEdges;
      if (d.DoModal()) o.tiffCompression = d.compression, o.tiffTransparent = d.transparent, o.tiffBlendEdges = d.blend;
      break;
    }
    case OptionsKind::Tga: {
      TgaOptionsDialog d(this);
      d.compression = o.tgaCompression;
      if (d.DoModal()) o.tgaCompression = d.compression;
      break;
    }
    case OptionsKind::None: break;
  }
}

// The leading :: is needed in these four wrappers, because inside the class the member's name
// hides the free function of the same name.
void ImageOutputDialog::SetSpinMinimum(int spinId, float value) { ::SetSpinMinimum(this, spinId, value); }
void ImageOutputDialog::SetSpinMaximum(int spinId, float value) { ::SetSpinMaximum(this, spinId, value); }
void ImageOutputDialog::SetSpinPosition(int spinId, float value) { ::SetSpinPosition(this, spinId, value); }
float ImageOutputDialog::GetSpinPosition(int spinId) { return ::GetSpinPosition(this, spinId); }

void ImageOutputDialog::FocusNameEdit() {
  CWnd* edit = GetDlgItem(IDC_OUTPUT_NAME);
  if (!edit) return;
  edit->SetFocus();
  // Selects the whole text, so that typing replaces the refused name.
  edit->SendMessage(EM_SETSEL, 0, -1);
  edit->SendMessage(EM_SCROLLCARET);
}

void ImageOutputDialog::ApplyOutputOptions(int type, PictureCodec* writer) const {
  ::ApplyOutputOptions(options_, type, writer);
}

int ImageOutputDialog::SelectedFormatCode() const {
  CWnd* list = GetDlgItem(IDC_OUTPUT_FORMAT);
  if (!list) return 0;
  const LRESULT index = list->SendMessage(CB_GETCURSEL);
  // No selection is reported as a negative index, which must not reach CB_GETITEMDATA.
  if (index < 0) return 0;
  return static_cast<int>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int ImageOutputDialog::SelectedFormatIndex() const {
  CWnd* list = GetDlgItem(IDC_OUTPUT_FORMAT);
  // A missing list and a list without a selection both give -1.
  return list ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -1;
}

void ImageOutputDialog::SelectFormatIndex(int index) {
  if (CWnd* list = GetDlgItem(IDC_OUTPUT_FORMAT)) list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void ImageOutputDialog::SetTypeListSelection(int position) {
  // A position of -1, as FindTypePosition gives for an unlisted type, clears the selection.
  if (CWnd* list = GetDlgItem(IDC_OUTPUT_TYPE)) list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(position));
}

int ImageOutputDialog::TypeListSelection() const {
  CWnd* list = GetDlgItem(IDC_OUTPUT_TYPE);
  return list ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -1;
}

BOOL ImageOutputDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Both the control and the notification must match, since an edit or combo box sends several
  // kinds through this same path. Everything else goes on to the base.
  if (id == IDC_SELECT_FOLDER && code == BN_CLICKED) {
    OnSelectFolder();
    return TRUE;
  }
  if (id == IDC_OUTPUT_NAME && code == EN_KILLFOCUS) {
    OnNameKillFocus();
    return TRUE;
  }
  if (id == IDC_OUTPUT_TYPE && code == CBN_SELCHANGE) {
    OnTypeChanged();
    return TRUE;
  }
  if (id == IDC_OUTPUT_OPTIONS && code == BN_CLICKED) {
    OnOptions();
    return TRUE;
  }
  return PlacedDialog::OnCommand(wParam, lParam);
}
