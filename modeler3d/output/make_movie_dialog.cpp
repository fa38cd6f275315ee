/*
 * Runs the dialog that gathers a movie's type, format, size, length, range and file name, then
 * turns them into a job for the host to render. OnInitDialog loads the remembered settings, and
 * from then on OnCommand and OnNotify route each edit to a method that brings the dependent
 * controls back in line. The length, pause and range fields count seconds for movies and frames
 * for numbered picture sequences; frames_ records which, and BuildJob converts to seconds. OK
 * validates the name, builds the job while the controls can still be read, closes the dialog,
 * renders and then saves the settings. A derived dialog at the end offers just the types its host
 * lists and hands the finished movie over.
 */
#include "output/make_movie_dialog.h"

#include <platform/user.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "images/scene_context.h"
#include "output/movie_option_dialogs.h"
#include "output/output_ids.h"
#include "output/spin_positions.h"
#include "shell/dialogs/app_file_dialog.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kProgramFolder = 0;
constexpr int kMoviesFolder = 5;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 1024;
constexpr int kFewestColours = 2;
constexpr int kMostColours = 256;
constexpr int kSlowestRate = 1;
constexpr int kFastestRate = 72;
constexpr float kMostSeconds = 100.0f;
constexpr float kMostFrames = 9999.0f;
constexpr float kLongestPause = 1000.0f;
constexpr int kTenths = 10;
constexpr int kPathChars = 400;
// A sequence's base name is at most this many characters followed by kFirstFrame, eight in all.
constexpr int kSequencePrefix = 4;
constexpr char kFirstFrame[] = "0001";
constexpr char kProjectExtension[] = ".3dt";

// The code travels as the item data of the format list, where SelectedFormatCode picks it up
// again.
struct FormatEntry {
  int textId;
  int code;
};

// One row per movie type. Only the first formatCount formats are real, and defaultFormat is an
// index into them, not a code.
struct MovieTypeEntry {
  int nameId;
  int filterId;
  std::array<FormatEntry, 2> formats;
  int formatCount;
  int defaultFormat;
};

// Rows are indexed by the movie type's value, so their order must follow the type constants.
// GetColorDepth recognises a format by its shown text, so a text id changed here must be changed
// there too.
constexpr std::array<MovieTypeEntry, kMovieTypeCount> kTypes = {{
    {IDS_MOVIE_AVI, IDS_MOVIE_FILTER_AVI, {{{IDS_FORMAT_8_BITS, 8}, {IDS_FORMAT_24_BITS, 24}}}, 2, 1},
    {IDS_MOVIE_ANIMATED_GIF, IDS_MOVIE_FILTER_GIF, {{{IDS_FORMAT_8_BITS, 8}, {}}}, 1, 0},
    {IDS_MOVIE_FLC, IDS_MOVIE_FILTER_FLC, {{{IDS_FORMAT_8_BITS, 8}, {}}}, 1, 0},
    {IDS_MOVIE_TGA_SEQUENCE, IDS_FILTER_TGA, {{{IDS_FORMAT_24BIT, 0x10004}, {IDS_FORMAT_32BIT, 0x10044}}}, 2, 0},
    {IDS_MOVIE_BMP_SEQUENCE, IDS_FILTER_BMP, {{{IDS_FORMAT_8BIT, 0x10011}, {IDS_FORMAT_24BIT, 0x10004}}}, 2, 1},
    {IDS_MOVIE_GIF_SEQUENCE, IDS_FILTER_GIF, {{{IDS_FORMAT_8BIT, 0x10011}, {}}}, 1, 0},
}};

std::string Trimmed(std::string_view text) {
  // isspace is undefined for negative values, which a plain char can hold for accented letters,
  // hence the cast.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Clears the whole field and copies at most size - 1 characters, so the result is zero-terminated
// and longer text is cut. The size must be at least 1.
void SetField(char* field, std::size_t size, std::string_view text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

bool IsText(const CString& shown, int stringId) {
  CString text;
  return text.LoadString(stringId) && std::strcmp(shown, text) == 0;
}

// Null when there is no scene context, so callers test the result before using it.
DirectoryPath* ContextFolder(int index) { return g_sceneContext ? &g_sceneContext->Path(index) : nullptr; }

}  // namespace

// A one-time choice of type for the next dialog to open; -1 means none. OnInitDialog takes it and
// puts -1 back, so a later dialog returns to the remembered type.
int MovieTypePreset = -1;

MakeMovieDialog::MakeMovieDialog(MovieOutputHost& host, CWnd* parent)
    : PlacedDialog(IDD_MAKE_MOVIE, parent, "Make Movie"),
      host_(host),
      length_(IDC_MOVIE_LENGTH_SPIN, IDC_MOVIE_LENGTH),
      pause_(IDC_MOVIE_PAUSE_SPIN, IDC_MOVIE_PAUSE),
      from_(IDC_MOVIE_FROM_SPIN, IDC_MOVIE_FROM),
      to_(IDC_MOVIE_TO_SPIN, IDC_MOVIE_TO) {
  // The names must be loaded before the list is filled: they are both the text shown and the key
  // by which SelectedType finds the type again.
  for (int type = 0; type < kMovieTypeCount; ++type) typeNames_[type].LoadString(kTypes[type].nameId);
  // With a scene context this points at its own movies folder, so a folder chosen in the dialog
  // changes the shared one.
  if (DirectoryPath* folder = ContextFolder(kMoviesFolder)) moviesFolder_ = folder;
}

// Covers a dialog that goes away without passing through MakeMovie or OnCancel, which detach the
// fields themselves.
MakeMovieDialog::~MakeMovieDialog() {
  length_.Detach();
  pause_.Detach();
  from_.Detach();
  to_.Detach();
}

// The order matters here: the type is selected before the name and units that depend on it, and
// the length before the range it bounds. The remembered format comes after OnTypeChanged, which
// refills the format list.
BOOL MakeMovieDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  moviesFolder_->MakeCurrent();
  moviePath_ = FilePath{};
  if (moviesFolder_->GetText()[0]) moviePath_.SetDirectory(moviesFolder_->GetText());
  compressors_ = MovieOutputSettings{};

  int area[2] = {0, 0};
  host_.WorkingArea(area);
  // Height over width, so a working area of 1200 by 900 gives 0.75. The same value stands in when
  // either side is not positive, which also keeps the divisions by aspect_ below from dividing by
  // zero.
  aspect_ = area[0] > 0 && area[1] > 0 ? static_cast<float>(area[1]) / static_cast<float>(area[0]) : 0.75f;

  MakeMovieSettings record;
  LoadMovieSettings(host_.Settings(), area, &record, &compressors_);
  if (MovieTypePreset != -1) record.type = std::exchange(MovieTypePreset, -1);
  FillMovieTypes();
  SelectTypePosition(TypePosition(record.type));
  const int type = SelectedType();

  SetDlgItemText(IDC_MOVIE_NAME, DefaultMovieName().c_str());
  OnNameProcessing();

  // Each range is narrowed so that the coupled side stays within 16 to 1024 too. With an aspect of
  // 0.5, x runs from 32 to 1024 and y from 16 to 512.
  if (CWnd* x = GetDlgItem(IDC_MOVIE_X_SPIN))
    x->SendMessage(UDM_SETRANGE32, static_cast<int>(std::max<float>(kSmallestSide, kSmallestSide / aspect_)),
                   static_cast<int>(std::min<float>(kLargestSide, kLargestSide / aspect_)));
  if (CWnd* y = GetDlgItem(IDC_MOVIE_Y_SPIN))
    y->SendMessage(UDM_SETRANGE32, static_cast<int>(std::max<float>(kSmallestSide, kSmallestSide * aspect_)),
                   static_cast<int>(std::min<float>(kLargestSide, kLargestSide * aspect_)));
  // Whole numbers from the profile are held within the spins' ranges before
  // they become floats.
  SetSpinPosition(this, IDC_MOVIE_X_SPIN, static_cast<float>(std::clamp<int>(record.width, 0, kLargestSide)));
  // The height is not taken from the record but follows from the width.
  CoupleSizes(IDC_MOVIE_X);
  // When only a part is to be made, the spins show the area's size, and BuildJob takes the size
  // from area_ instead of from them.
  if (!area_.IsWhole()) {
    HoldSpinAt(this, IDC_MOVIE_X_SPIN, IDC_MOVIE_X, area_.Width());
    HoldSpinAt(this, IDC_MOVIE_Y_SPIN, IDC_MOVIE_Y, area_.Height());
  }

  if (CWnd* colours = GetDlgItem(IDC_MOVIE_COLOURS_SPIN))
    colours->SendMessage(UDM_SETRANGE32, kFewestColours, kMostColours);
  SetSpinPosition(this, IDC_MOVIE_COLOURS_SPIN,
                  static_cast<float>(std::clamp<int>(record.colours, kFewestColours, kMostColours)));

  // The units of the remembered type apply before its length is shown, so a
  // sequence of more frames than a movie has seconds comes back whole.
  frames_ = IsSequenceType(type);
  const int scale = frames_ ? 1 : kTenths;
  length_.Attach(this);
  length_.SetScale(scale);
  length_.SetRange(0.0f, frames_ ? kMostFrames : kMostSeconds);
  length_.SetValue(record.length);
  if (CWnd* rate = GetDlgItem(IDC_MOVIE_RATE_SPIN)) rate->SendMessage(UDM_SETRANGE32, kSlowestRate, kFastestRate);
  SetSpinPosition(this, IDC_MOVIE_RATE_SPIN, static_cast<float>(std::clamp<int>(record.rate, kSlowestRate, kFastestRate)));
  pause_.Attach(this);
  pause_.SetScale(scale);
  pause_.SetRange(0.0f, kLongestPause);
  pause_.SetValue(record.pause);
  const float length = static_cast<float>(length_.GetValue());
  from_.Attach(this);
  from_.SetScale(scale);
  from_.SetRange(0.0f, length);
  from_.SetValue(0.0f);
  to_.Attach(this);
  to_.SetScale(scale);
  to_.SetRange(0.0f, length);
  to_.SetValue(length);
  CheckDlgButton(IDC_MOVIE_ENTIRE, BST_CHECKED);
  CheckDlgButton(IDC_MOVIE_FROM_RADIO, BST_UNCHECKED);

  CheckDlgButton(record.direction == 1 ? IDC_MOVIE_FLY_OUT : IDC_MOVIE_FLY_IN, BST_CHECKED);
  options_ = record.options;

  OnTypeChanged();
  if (CWnd* format = GetDlgItem(IDC_MOVIE_FORMAT)) {
    // OnTypeChanged has just selected the type's default format. The remembered index replaces it
    // only if this type's list is long enough, as some types offer a single format.
    if (record.format >= 0 && record.format < static_cast<int>(format->SendMessage(CB_GETCOUNT)))
      format->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(record.format));
  }
  OnFormatChanged();
  SetSpinPosition(this, IDC_MOVIE_RATE_SPIN, static_cast<float>(std::clamp<int>(record.rate, kSlowestRate, kFastestRate)));
  ApplyLengthRule();
  UpdateRange();
  if (CWnd* name = GetDlgItem(IDC_MOVIE_NAME)) {
    name->SetFocus();
    name->SendMessage(EM_SETSEL, 0, -1);
  }
  // FALSE tells the dialog manager that the focus has already been set, so it does not move it to
  // the first control.
  return FALSE;
}

void MakeMovieDialog::FillMovieTypes() {
  typeMap_.assign(kMovieTypeCount, -1);
  for (int type = 0; type < kMovieTypeCount; ++type) AddMovieType(type);
}

// Takes the first free slot, so the map must be sized with -1 beforehand, and a slot's index
// equals the list position as long as the list does not sort. Types out of range, or beyond the
// last slot, are dropped.
void MakeMovieDialog::AddMovieType(int type) {
  if (type < 0 || type >= kMovieTypeCount) return;
  const auto slot = std::find(typeMap_.begin(), typeMap_.end(), -1);
  if (slot == typeMap_.end()) return;
  *slot = type;
  if (CWnd* list = GetDlgItem(IDC_MOVIE_TYPE))
    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(typeNames_[type])));
}

void MakeMovieDialog::SelectTypePosition(int position) {
  if (CWnd* list = GetDlgItem(IDC_MOVIE_TYPE)) list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(position));
}

// Free slots hold -1 as well, so a type of -1 would match one of them; negative types are
// therefore answered with -1 directly.
int MakeMovieDialog::TypePosition(int type) const {
  const auto at = std::find(typeMap_.begin(), typeMap_.end(), type);
  return type < 0 || at == typeMap_.end() ? -1 : static_cast<int>(at - typeMap_.begin());
}

int MakeMovieDialog::TypeForText(const CString& text) const {
  for (int type = 0; type < kMovieTypeCount; ++type)
    if (!text.IsEmpty() && std::strcmp(text, typeNames_[type]) == 0) return type;
  return -1;
}

// Goes by the text shown, not by the position, so it works for any subset of types in the list. It
// answers -1 when nothing is selected, and callers that index kTypes have to allow for that.
int MakeMovieDialog::SelectedType() const {
  CWnd* list = GetDlgItem(IDC_MOVIE_TYPE);
  if (!list) return -1;
  const LRESULT at = list->SendMessage(CB_GETCURSEL);
  if (at < 0) return -1;
  CString text;
  list->GetWindowText(text);
  return TypeForText(text);
}

// Compares the shown format with the strings kTypes uses for that type. AVI has its own wording of
// the 8-bit format, so its text id differs from that of the BMP sequence. Types with a single
// format fall to the default of 8.
int MakeMovieDialog::GetColorDepth(int type) const {
  CWnd* list = GetDlgItem(IDC_MOVIE_FORMAT);
  if (!list) return 8;
  CString text;
  list->GetWindowText(text);
  switch (type) {
    case kMovieAvi: return IsText(text, IDS_FORMAT_8_BITS) ? 8 : 24;
    case kMovieTgaSequence: return IsText(text, IDS_FORMAT_32BIT) ? 32 : 24;
    case kMovieBmpSequence: return IsText(text, IDS_FORMAT_8BIT) ? 8 : 24;
    default: return 8;
  }
}

int MakeMovieDialog::SelectedFormatCode() const {
  CWnd* list = GetDlgItem(IDC_MOVIE_FORMAT);
  if (!list) return 0;
  const LRESULT at = list->SendMessage(CB_GETCURSEL);
  return at < 0 ? 0 : static_cast<int>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at)));
}

// A project titled "Tower.3dt" gives "Tower." and the extension of the selected type, so the type
// has to be selected first.
std::string MakeMovieDialog::DefaultMovieName() {
  std::string title = host_.DocumentTitle();
  const std::size_t n = sizeof kProjectExtension - 1;
  if (title.size() >= n && title.compare(title.size() - n, n, kProjectExtension) == 0) title.erase(title.size() - n);
  return title + "." + MovieTypeExtension(SelectedType());
}

// Rebuilds everything that hangs on the type: formats, options button, units, rate, range and file
// name. It also puts the range back to the entire movie.
void MakeMovieDialog::OnTypeChanged() {
  const int type = SelectedType();
  if (CWnd* list = GetDlgItem(IDC_MOVIE_FORMAT)) {
    list->SendMessage(CB_RESETCONTENT);
    if (type >= 0) {
      const MovieTypeEntry& entry = kTypes[type];
      for (int i = 0; i < entry.formatCount; ++i) {
        CString text;
        text.LoadString(entry.formats[i].textId);
        const LRESULT at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
        list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), entry.formats[i].code);
      }
      list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry.defaultFormat));
    }
  }
  if (CWnd* options = GetDlgItem(IDC_MOVIE_OPTIONS)) {
    CString text;
    if (text.LoadString(IDS_OPTIONS_BUTTON)) options->SetWindowText(text);
    // RunOptionsDialog has no dialog for FLC.
    options->EnableWindow(type == kMovieFlc ? FALSE : TRUE);
  }
  const bool frames = IsSequenceType(type);
  CString unit;
  unit.LoadString(frames ? IDS_UNIT_FRAMES : IDS_UNIT_SECONDS);
  SetDlgItemText(IDC_MOVIE_UNITS, unit);
  SetDlgItemText(IDC_MOVIE_RANGE_UNITS, unit);
  // A sequence has no playing speed to choose, but the rate still counts: BuildJob uses it to turn
  // frames into seconds.
  for (const int id : {IDC_MOVIE_RATE, IDC_MOVIE_RATE_SPIN})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(frames ? FALSE : TRUE);
  // Entered only when the change crosses between seconds and frames; going from AVI to FLC, for
  // instance, keeps the fields as they are.
  if (frames != frames_) {
    // The numbers stay; only their unit changes.
    const int scale = frames ? 1 : kTenths;
    // The number is read under the old scale and written back under the new one, so 12 seconds
    // become 12 frames. A maximum of 0 means the range is left alone; from_ and to_ get theirs
    // from ApplyLengthRule below.
    const auto rescale = [scale](NumericSpinEdit& field, float minimum, float maximum) {
      const float number = static_cast<float>(field.GetValue());
      field.SetScale(scale);
      if (maximum > 0.0f) field.SetRange(minimum, maximum);
      field.SetValue(number);
    };
    rescale(length_, 0.0f, frames ? kMostFrames : kMostSeconds);
    rescale(pause_, 0.0f, kLongestPause);
    rescale(from_, 0.0f, 0.0f);
    rescale(to_, 0.0f, 0.0f);
    // Must be set before ApplyLengthRule, which reads it to choose between the frame rule and the
    // seconds rule.
    frames_ = frames;
    ApplyLengthRule();
    // The sequence rule has cut the name down to a prefix and a frame number, so going back to a
    // movie starts again from the document's title.
    if (!frames) SetDlgItemText(IDC_MOVIE_NAME, DefaultMovieName().c_str());
  }
  CheckDlgButton(IDC_MOVIE_ENTIRE, BST_CHECKED);
  CheckDlgButton(IDC_MOVIE_FROM_RADIO, BST_UNCHECKED);
  OnNameProcessing();
  OnFormatChanged();
  UpdateRange();
}

// The number of colours can be set only for 8-bit output, and not for an animated GIF even though
// it is 8-bit.
void MakeMovieDialog::OnFormatChanged() {
  const int type = SelectedType();
  const BOOL colours = type != kMovieAnimatedGif && GetColorDepth(type) == 8 ? TRUE : FALSE;
  for (const int id : {IDC_MOVIE_COLOURS, IDC_MOVIE_COLOURS_SPIN})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(colours);
  OnNameProcessing();
}

// Turns whatever the edit holds into moviePath_ and writes the tidied name back. The type's own
// extension replaces a typed one, and a typed folder goes through moviesFolder_ and disappears
// from the edit. ValidateName and BuildJob read moviePath_, not the edit, so this has to run after
// each change of name or type.
void MakeMovieDialog::OnNameProcessing() {
  CString shown;
  GetDlgItemText(IDC_MOVIE_NAME, shown);
  const std::string text(static_cast<LPCSTR>(shown), static_cast<std::size_t>(shown.GetLength()));
  if (text.empty()) {
    // The directory is kept, and the blank name is what ValidateName later turns down.
    std::memset(moviePath_.name, 0, sizeof moviePath_.name);
    std::memset(moviePath_.extension, 0, sizeof moviePath_.extension);
    return;
  }
  if (!moviesFolder_->Resolve(text.c_str())) {
    AfxMessageBox(IDS_PATH_MISSING, MB_OK);
    // Emptying the edit raises EN_CHANGE, which in turn disables OK.
    SetDlgItemText(IDC_MOVIE_NAME, "");
    if (CWnd* name = GetDlgItem(IDC_MOVIE_NAME)) name->SetFocus();
    return;
  }
  const std::size_t slash = text.find_last_of('\\');
  const std::string fileName = slash == std::string::npos ? text : text.substr(slash + 1);
  std::string base = fileName.substr(0, fileName.find_last_of('.'));
  const int type = SelectedType();
  // A sequence is named after its first frame: "Walkthrough" becomes "Walk0001".
  if (IsSequenceType(type) && !base.empty()) base = base.substr(0, kSequencePrefix) + kFirstFrame;
  FilePath path{};
  if (moviesFolder_->GetText()[0]) path.SetDirectory(moviesFolder_->GetText());
  SetField(path.name, sizeof path.name, base);
  SetField(path.extension, sizeof path.extension, MovieTypeExtension(type));
  moviePath_ = path;
  // Room for the name, the extension, the dot between them and the closing zero.
  char shownName[sizeof path.name + sizeof path.extension + 2] = {};
  moviePath_.GetFileName(shownName, sizeof shownName);
  SetDlgItemText(IDC_MOVIE_NAME, shownName);
}

void MakeMovieDialog::OnSelectFolder() {
  const int type = SelectedType();
  CString filter;
  // With no type selected the filter of the first row is used, since -1 cannot index the table.
  filter.LoadString(kTypes[std::max(type, 0)].filterId);
  CString name;
  GetDlgItemText(IDC_MOVIE_NAME, name);
  FilterFileDialog dialog(0, FALSE, name, 0, this, filter);
  CString title;
  // The dialog structure keeps only a pointer to the characters, so title must live until DoModal
  // returns.
  if (title.LoadString(IDS_SELECT_FOLDER)) dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrDefExt = MovieTypeExtension(type);
  dialog.m_ofn.Flags |= OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (dialog.DoModal() != IDOK) return;
  const CString chosen = dialog.GetPathName();
  moviesFolder_->Assign(FilterFileDialog::FolderOf(chosen));
  // Only the file name goes into the edit, as the folder has already been taken over;
  // OnNameProcessing then applies the type's extension and sequence rule.
  SetDlgItemText(IDC_MOVIE_NAME, dialog.GetFileName());
  OnNameProcessing();
}

// Keeps the movie at least one frame long and the range inside it. A sequence needs a length of 1;
// a movie at rate 10 needs 0.1 seconds. The rate is held at 1 or more so that it can be divided
// by.
void MakeMovieDialog::ApplyLengthRule() {
  const float rate = std::max(GetSpinPosition(this, IDC_MOVIE_RATE_SPIN), 1.0f);
  float length = static_cast<float>(length_.GetValue());
  if (frames_ && length < 1.0f) length = 1.0f;
  if (!frames_ && rate * length < 1.0f) length = 1.0f / rate;
  if (length != static_cast<float>(length_.GetValue())) length_.SetValue(length);
  // Read back from the field, so the range is bounded by the value the field really holds.
  length = static_cast<float>(length_.GetValue());
  for (NumericSpinEdit* field : {&from_, &to_}) {
    field->SetMaximum(length);
    if (field->GetValue() > length) field->SetValue(length);
  }
  // The range fields stay blank while the entire movie is chosen, whatever values were set in them
  // above.
  if (IsDlgButtonChecked(IDC_MOVIE_ENTIRE) == BST_CHECKED) {
    from_.ClearText();
    to_.ClearText();
  }
}

void MakeMovieDialog::UpdateRange() {
  const bool entire = IsDlgButtonChecked(IDC_MOVIE_ENTIRE) == BST_CHECKED;
  const float length = static_cast<float>(length_.GetValue());
  // Undoes the bounds OnRangeEdited left behind. If "from" had been set to 3, "to" could not go
  // below 3; here both get 0 to the full length again before their texts are blanked.
  if (entire) {
    to_.SetMaximum(length);
    to_.SetValue(length);
    from_.SetMaximum(length);
    from_.SetMinimum(0.0f);
    from_.SetValue(0.0f);
    to_.SetMinimum(0.0f);
    from_.ClearText();
    to_.ClearText();
  } else {
    from_.ShowValue();
    to_.ShowValue();
  }
  for (const int id : {IDC_MOVIE_FROM, IDC_MOVIE_TO})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(entire ? FALSE : TRUE);
  from_.EnableSpin(entire ? FALSE : TRUE);
  to_.EnableSpin(entire ? FALSE : TRUE);
}

// Each end limits the other, so that "from" cannot pass "to". CheckDlgButton sends no click, so
// UpdateRange does not run and the numbers just entered stay.
void MakeMovieDialog::OnRangeEdited(int editId) {
  CheckDlgButton(IDC_MOVIE_FROM_RADIO, BST_CHECKED);
  CheckDlgButton(IDC_MOVIE_ENTIRE, BST_UNCHECKED);
  if (editId == IDC_MOVIE_FROM)
    to_.SetMinimum(static_cast<float>(from_.GetValue()));
  else
    from_.SetMaximum(static_cast<float>(to_.GetValue()));
}

// The side that was edited leads and the other follows, rounded to the nearest whole pixel: a
// width of 333 at an aspect of 0.75 gives 249.75 and so a height of 250.
void MakeMovieDialog::CoupleSizes(int changedEdit) {
  if (changedEdit == IDC_MOVIE_X) {
    const float x = GetSpinPosition(this, IDC_MOVIE_X_SPIN);
    SetSpinPosition(this, IDC_MOVIE_Y_SPIN, static_cast<float>(static_cast<int>(x * aspect_ + 0.5f)));
  } else {
    const float y = GetSpinPosition(this, IDC_MOVIE_Y_SPIN);
    SetSpinPosition(this, IDC_MOVIE_X_SPIN, static_cast<float>(static_cast<int>(y / aspect_ + 0.5f)));
  }
}

// Each dialog works on copies of the options, which come back only after OK. The ntsc and blend
// options are shared between types, so a choice made for AVI also shows up for a TGA sequence.
void MakeMovieDialog::RunOptionsDialog() {
  const int type = SelectedType();
  switch (type) {
    case kMovieAvi: {
      // The compressor settings must carry the depth of the format now selected before the AVI
      // dialog is built on them.
      compressors_.bitDepth = static_cast<std::int16_t>(GetColorDepth(type));
      AviOptionsDialog d(compressors_, this);
      d.superblack = options_.superblack, d.ntsc = options_.ntsc, d.blend = options_.blend;
      if (d.DoModal() == IDOK) options_.superblack = d.superblack, options_.ntsc = d.ntsc, options_.blend = d.blend;
      break;
    }
    case kMovieAnimatedGif:
    case kMovieGifSequence: {
      AnimatedGifOptionsDialog d(type == kMovieAnimatedGif ? IDD_ANIMATED_GIF_OPTIONS : IDD_GIF_SEQUENCE_OPTIONS, this);
      d.transparent = options_.transparent, d.blend = options_.blend, d.plays = options_.plays;
      if (d.DoModal() == IDOK) options_.transparent = d.transparent, options_.blend = d.blend, options_.plays = d.plays;
      break;
    }
    case kMovieTgaSequence:
    case kMovieBmpSequence: {
      BroadcastOptionsDialog d(this);
      d.fieldRendering = options_.fieldRendering, d.reverseFields = options_.reverseFields;
      d.ntsc = options_.ntsc, d.blend = options_.blend;
      if (d.DoModal() == IDOK) {
        options_.fieldRendering = d.fieldRendering, options_.reverseFields = d.reverseFields;
        options_.ntsc = d.ntsc, options_.blend = d.blend;
        // This dialog does not offer superblack, so accepting it clears a value left over from the
        // AVI options.
        options_.superblack = 0;
      }
      break;
    }
    default: break;
  }
}

// Works on moviePath_, so OnNameProcessing must have seen the latest text. Returns 1 to go on; on
// 0 the dialog stays open with the focus in the name. An existing file needs a yes from the user,
// and only a new name is tested with CanCreate.
int MakeMovieDialog::ValidateName() {
  const auto focusName = [this] {
    if (CWnd* name = GetDlgItem(IDC_MOVIE_NAME)) name->SetFocus();
  };
  SetField(moviePath_.name, sizeof moviePath_.name,
           Trimmed(std::string_view(moviePath_.name, strnlen(moviePath_.name, sizeof moviePath_.name))));
  if (!moviePath_.name[0]) {
    AfxMessageBox(IDS_MOVIE_NAME_INVALID, MB_OK);
    focusName();
    return 0;
  }
  if (moviePath_.Exists()) {
    if (AfxMessageBox(IDS_MOVIE_EXISTS, MB_YESNO) == IDYES) return 1;
    focusName();
    return 0;
  }
  if (!moviePath_.CanCreate()) {
    AfxMessageBox(IDS_MOVIE_NAME_INVALID, MB_OK);
    focusName();
    return 0;
  }
  return 1;
}

// Reads the controls, so it has to run before the dialog closes. The job points at this dialog's
// compressors_ and must not outlive it.
MovieJob MakeMovieDialog::BuildJob() {
  MovieJob job;
  job.type = SelectedType();
  MovieSettings& r = job.request;
  if (area_.IsWhole()) {
    r.width = static_cast<int>(GetSpinPosition(this, IDC_MOVIE_X_SPIN));
    r.height = static_cast<int>(GetSpinPosition(this, IDC_MOVIE_Y_SPIN));
  } else {
    // An area keeps the size of the whole frame and adds the part of it to be made.
    r.width = area_.frameWidth;
    r.height = area_.frameHeight;
    r.area = area_.part;
  }
  r.colourDepth = GetColorDepth(job.type);
  r.paletteSize = GetDlgItem(IDC_MOVIE_COLOURS) ? static_cast<int>(GetSpinPosition(this, IDC_MOVIE_COLOURS_SPIN))
                                                : kMostColours;
  r.frameRate = static_cast<int>(GetSpinPosition(this, IDC_MOVIE_RATE_SPIN));
  // Times in the request are seconds. 48 frames at rate 24 are divided by 24 and give 2 seconds;
  // fields already in seconds are divided by 1.
  const float unit = frames_ && r.frameRate > 0 ? static_cast<float>(r.frameRate) : 1.0f;
  r.duration = static_cast<float>(length_.GetValue()) / unit;
  r.tail = static_cast<float>(pause_.GetValue()) / unit;
  if (IsDlgButtonChecked(IDC_MOVIE_ENTIRE) == BST_CHECKED) {
    r.start = 0.0f;
    r.end = r.duration;
  } else {
    r.start = static_cast<float>(from_.GetValue()) / unit;
    r.end = static_cast<float>(to_.GetValue()) / unit;
  }
  r.deviceKind = 2;
  if (IsDlgButtonChecked(IDC_MOVIE_FLY_IN) == BST_CHECKED) r.flags |= movie_flag::kReverse;
  char full[kPathChars];
  if (moviePath_.GetFullPath(full, sizeof full)) job.moviePath = full;
  // Only sequences pass a picture format code; the other types are described by colourDepth alone.
  job.formatCode = IsSequenceType(job.type) ? SelectedFormatCode() : 0;
  job.options = options_;
  job.compressors = &compressors_;
  return job;
}

void MakeMovieDialog::OnOK() {
  // The field being typed in gives up its text first.
  SetFocus();
  if (!skipNameCheck_ && !ValidateName()) return;
  MakeMovie();
}

// Returns false, with the dialog still open, only when the disk space check declines. True means
// that the rendering was run, not that it succeeded; its outcome is in lastResult_.
bool MakeMovieDialog::MakeMovie() {
  if (DirectoryPath* folder = ContextFolder(kProgramFolder)) folder->MakeCurrent();
  MovieJob job = BuildJob();
  if (!CheckDiskSpace(host_, job)) return false;
  if (skipNameCheck_) {
    // The path goes back to the presentation program only once the movie is kept.
    job.kept = host_.HandOffWhenKept();
  }

  int area[2] = {0, 0};
  host_.WorkingArea(area);
  MakeMovieSettings record;
  // Starts from the stored record so that whatever is not overwritten below, such as the width
  // when only an area is made, survives the save. The null keeps this load away from the
  // compressor choices made in the dialog.
  LoadMovieSettings(host_.Settings(), area, &record, nullptr);
  record.type = job.type;
  // An area's size is not the size the next whole movie starts from.
  if (area_.IsWhole()) record.width = job.request.width;
  record.colours = job.request.paletteSize;
  // Stored in the unit shown, frames or seconds. OnInitDialog chooses the unit from the stored
  // type before it shows the number.
  record.length = static_cast<float>(length_.GetValue());
  record.rate = job.request.frameRate;
  record.leadIn = 0.0f;
  record.pause = static_cast<float>(pause_.GetValue());
  record.mode = 2;
  record.direction = IsDlgButtonChecked(IDC_MOVIE_FLY_IN) == BST_CHECKED ? 0 : 1;
  record.options = options_;
  record.format = job.request.colourDepth == 8 ? 0 : 1;

  // The fields let go of their controls before the dialog closes, so every value must have been
  // read by now.
  length_.Detach();
  pause_.Detach();
  from_.Detach();
  to_.Detach();
  PlacedDialog::OnOK();
  // The closed dialog leaves the screen before the first frame renders.
  PollContextAbort();
  lastResult_ = host_.RenderMovie(job);
  // Saved whatever the rendering returned, so an aborted movie still leaves its settings for the
  // next time.
  SaveMovieSettings(host_.Settings(), area, record, compressors_);
  return true;
}

// OnInitDialog made the movies folder current, so leaving by this way too brings back the
// program's folder. No settings are saved.
void MakeMovieDialog::OnCancel() {
  if (DirectoryPath* folder = ContextFolder(kProgramFolder)) folder->MakeCurrent();
  length_.Detach();
  pause_.Detach();
  from_.Detach();
  to_.Detach();
  PlacedDialog::OnCancel();
}

BOOL MakeMovieDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // While the user types, only the OK button follows the text. The name is tidied when the edit
  // loses the focus, as rewriting it on each key would disturb the typing.
  if (code == EN_CHANGE && id == IDC_MOVIE_NAME) {
    CString text;
    GetDlgItemText(IDC_MOVIE_NAME, text);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(text.IsEmpty() ? FALSE : TRUE);
    return TRUE;
  }
  if (code == EN_KILLFOCUS) {
    switch (id) {
      case IDC_MOVIE_NAME: OnNameProcessing(); return TRUE;
      case IDC_MOVIE_X:
      case IDC_MOVIE_Y: {
        const int spin = id == IDC_MOVIE_X ? IDC_MOVIE_X_SPIN : IDC_MOVIE_Y_SPIN;
        // The typed number goes to the spin first because CoupleSizes reads the spins, not the
        // edits.
        SetSpinPosition(this, spin, static_cast<float>(GetDlgItemInt(id, nullptr, FALSE)));
        CoupleSizes(id);
        return TRUE;
      }
      case IDC_MOVIE_COLOURS:
        SetSpinPosition(this, IDC_MOVIE_COLOURS_SPIN,
                        static_cast<float>(std::clamp<int>(static_cast<int>(GetDlgItemInt(id, nullptr, FALSE)),
                                                           kFewestColours, kMostColours)));
        return TRUE;
      case IDC_MOVIE_LENGTH:
        length_.ReadText();
        ApplyLengthRule();
        return TRUE;
      case IDC_MOVIE_RATE:
        SetSpinPosition(this, IDC_MOVIE_RATE_SPIN, static_cast<float>(GetDlgItemInt(id, nullptr, FALSE)));
        // A different rate changes the shortest length allowed, which is one frame.
        ApplyLengthRule();
        return TRUE;
      case IDC_MOVIE_PAUSE: pause_.ReadText(); return TRUE;
      case IDC_MOVIE_FROM:
      case IDC_MOVIE_TO:
        (id == IDC_MOVIE_FROM ? from_ : to_).ReadText();
        OnRangeEdited(id);
        return TRUE;
      default: break;
    }
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_MOVIE_FOLDER: OnSelectFolder(); return TRUE;
      case IDC_MOVIE_OPTIONS: RunOptionsDialog(); return TRUE;
      case IDC_MOVIE_ENTIRE:
      case IDC_MOVIE_FROM_RADIO: UpdateRange(); return TRUE;
      default: break;
    }
  }
  if (code == CBN_SELCHANGE && id == IDC_MOVIE_TYPE) {
    OnTypeChanged();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_MOVIE_FORMAT) {
    OnFormatChanged();
    return TRUE;
  }
  return PlacedDialog::OnCommand(wParam, lParam);
}

// UDN_DELTAPOS arrives before the up-down has moved. The length, pause and range fields do their
// own stepping here, while the whole-number spins move by themselves and are read afterwards.
BOOL MakeMovieDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->code != UDN_DELTAPOS) return PlacedDialog::OnNotify(wParam, lParam, result);
  const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
  const auto stepped = [&](NumericSpinEdit& field) {
    // Text typed but not yet taken over is read first, so the step starts from what the user sees.
    field.ReadText();
    field.Step(delta);
    if (result) *result = 0;
    return TRUE;
  };
  const auto afterMove = [&](int editId) {
    // The edit is read once the up-down has moved.
    CWnd* control = GetDlgItem(editId);
    // Posted, not sent, so it is handled after this notification returns. It imitates the edit
    // losing the focus, with the id in the low word and the code in the high word as OnCommand
    // unpacks them, so arrows and typing share one path.
    PostMessage(WM_COMMAND, static_cast<WPARAM>(editId | (EN_KILLFOCUS << 16)),
                static_cast<LPARAM>(control ? control->m_hWnd : 0));
    if (result) *result = 0;
    return FALSE;
  };
  switch (header->idFrom) {
    case IDC_MOVIE_X_SPIN: return afterMove(IDC_MOVIE_X);
    case IDC_MOVIE_Y_SPIN: return afterMove(IDC_MOVIE_Y);
    case IDC_MOVIE_RATE_SPIN: return afterMove(IDC_MOVIE_RATE);
    case IDC_MOVIE_LENGTH_SPIN: {
      const BOOL handled = stepped(length_);
      ApplyLengthRule();
      return handled;
    }
    case IDC_MOVIE_PAUSE_SPIN: return stepped(pause_);
    case IDC_MOVIE_FROM_SPIN:
    case IDC_MOVIE_TO_SPIN: {
      const bool from = header->idFrom == IDC_MOVIE_FROM_SPIN;
      const BOOL handled = stepped(from ? from_ : to_);
      // The stepped end now limits the other one, just as after typing.
      OnRangeEdited(from ? IDC_MOVIE_FROM : IDC_MOVIE_TO);
      return handled;
    }
    default: return PlacedDialog::OnNotify(wParam, lParam, result);
  }
}

// The flag does two things: the base OnOK passes over ValidateName, and MakeMovie asks the host
// for a hand-off to run once the movie is kept.
HandOffMakeMovieDialog::HandOffMakeMovieDialog(MovieOutputHost& host) : MakeMovieDialog(host, nullptr) {
  skipNameCheck_ = true;
}

void HandOffMakeMovieDialog::FillMovieTypes() {
  std::vector<int> offered = host_.OfferedMovies();
  // Without a "Movies" list the presentation program still takes AVI.
  if (offered.empty()) offered.push_back(kMovieAvi);
  // One slot per offered type. A type that AddMovieType does not know leaves its slot at -1 and
  // adds no line to the list.
  typeMap_.assign(offered.size(), -1);
  for (const int type : offered) AddMovieType(type);
}

void HandOffMakeMovieDialog::SelectTypePosition(int position) {
  // Counts the types really listed, leaving out unused slots. A remembered type the host does not
  // offer has position -1 and falls back to the first line, so something is selected as long as
  // the list is not empty.
  const int listed = static_cast<int>(std::count_if(typeMap_.begin(), typeMap_.end(), [](int t) { return t != -1; }));
  MakeMovieDialog::SelectTypePosition(position < 0 || position >= listed ? 0 : position);
}

// skipNameCheck_ would make the base method pass over the name check, so it is made here before
// the movie.
void HandOffMakeMovieDialog::OnOK() {
  SetFocus();
  if (!ValidateName()) return;
  MakeMovie();
}
