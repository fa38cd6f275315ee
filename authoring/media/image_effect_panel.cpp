// The effect panels: the exchange of the known controls with the parameter
// block, the texture pattern list and Load Custom, and the change notice.
#include "media/image_effect_panel.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/exception.h>
#include <platform/files.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <qndul50/effects.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>

#include "controls/dlg_item.h"
#include "controls/mixed_state.h"
#include "media/media_import.h"
#include "objdlg/color_button.h"

namespace {

constexpr UINT kEmbossDirections = 28514;
constexpr UINT kTintForegroundButton = 2648;
constexpr UINT kTintBackgroundButton = 2649;
constexpr UINT kColorChanged = 407;

// The known controls in exchange order, with their field and exchange.
enum class Exchange { kNumber, kRadio, kColor, kDouble, kPatterns };
// An entry that names no exchange is a plain number field.
struct KnownControl {
  UINT id;
  int field;
  Exchange how = Exchange::kNumber;
};
// One table serves all the templates, as the exchange skips the controls a panel lacks. The array
// size must follow the entries: a size too large would add zeroed ones with id 0.
constexpr std::array<KnownControl, 34> kKnown{{
    {28501, kEmbossDepth},
    {kEmbossDirections, kEmbossDirection, Exchange::kRadio},
    {kTintForegroundButton, kTintForeground, Exchange::kColor},
    {kTintBackgroundButton, kTintBackground, Exchange::kColor},
    {28540, kMinimumSize},
    {28538, kMaximumSize},
    {28539, kMedianSize},
    {28516, kBrightness},
    {28518, kContrast},
    {28520, kGammaLow, Exchange::kDouble},
    {28522, kMosaicSize},
    {28542, kRadialSegments},
    {28541, kRadialSize},
    {28524, kDiffuseScatter},
    {28525, kRippleXCycles},
    {28527, kRippleYCycles},
    {28526, kRippleXAmplitude},
    {28505, kRippleYAmplitude},
    {28528, kSwirlAngle},
    {28529, kSlatWidth},
    {28537, kPincushionPinch},
    {28530, kBarrelDegree},
    {28531, kShatterMinimum},
    {28532, kShatterMaximum},
    {28533, kShatterShift},
    {28536, kMeltHeat},
    {28535, kSpinRate},
    {28534, kOilBrushSize},
    {28543, kBevelThickness},
    {28544, kBevelHighlight},
    {28545, kBevelDirection},
    {IDC_EFFECT_PATTERNS, kTexturePatternIndex, Exchange::kPatterns},
    {2647, kTextureDepth},
    {2652, kTextureLevel},
}};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// The folder must end in a separator, because the file name is appended to it directly. A missing
// list file gives an empty result.
std::vector<std::pair<std::string, std::string>> ReadTextureList(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> textures;
  const std::string list = folder + "texmap.dat";
  if (!Exists(list)) return textures;
  // The section whole, "name=value" lines in file order: a name given twice
  // keeps both of its values.
  std::vector<char> section(1 << 16);
  const DWORD length =
      GetPrivateProfileSectionA("List", section.data(), static_cast<DWORD>(section.size()), list.c_str());
  // The section arrives as strings that each end in a NUL, with one more NUL after the last. Each
  // step therefore moves past the line and its terminator.
  for (size_t at = 0; at < length && section[at] != '\0';) {
    const std::string line(&section[at]);
    at += line.size() + 1;
    const size_t equals = line.find('=');
    // A line without an equals sign or with nothing after it names no file and is skipped.
    if (equals == std::string::npos || equals + 1 == line.size()) continue;
    std::string path = line.substr(equals + 1);
    if (path.size() >= 2 && path[0] == '*' && (path[1] == '/' || path[1] == '\\')) path = folder + path.substr(2);
    if (Exists(path)) textures.emplace_back(line.substr(0, equals), path);
  }
  return textures;
}

BEGIN_MESSAGE_MAP(bxCImageEffectPanel, bxCDialog)
  ON_BN_CLICKED(IDC_EFFECT_LOAD_CUSTOM, OnLoadCustom)
END_MESSAGE_MAP()

bxCImageEffectPanel::bxCImageEffectPanel() : bxCDialog(IDD_EFFECT_NO_PARAMETERS, nullptr) {}

bxCImageEffectPanel::~bxCImageEffectPanel() = default;

// The parameter block and the custom file string are kept by pointer and must outlive their use by
// the panel; the folder is copied. Call this before Create, since OnInitDialog fills the pattern
// list only when the block is set.
void bxCImageEffectPanel::Attach(ImageEffectParams* params, std::string* customFile, const std::string& textureFolder) {
  m_pParams = params;
  m_pCustomFile = customFile;
  m_textureFolder = textureFolder;
}

BOOL bxCImageEffectPanel::Create(UINT templateId, CWnd* parent) {
  return bxCDialog::Create(MAKEINTRESOURCE(templateId), parent);
}

void bxCImageEffectPanel::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  if (!m_pParams) return;
  ImageEffectParams& p = *m_pParams;
  WORD state = 1;
  for (const KnownControl& known : kKnown) {
    // Each template holds only some of the known controls, and fields without a control keep their
    // values.
    if (!GetDlgItem(static_cast<int>(known.id))) continue;
    switch (known.how) {
      case Exchange::kNumber: DDX_EditNumber(dx, known.id, &state, &p[known.field], TRUE); break;
      case Exchange::kRadio: {
        // DDX_Radio works on an int reference, so the field goes through a local. The id is that
        // of the group's first button, and the index is -1 when none is checked.
        int index = p[known.field];
        DDX_Radio(dx, static_cast<int>(known.id), index);
        p[known.field] = index;
        break;
      }
      case Exchange::kColor: {
        // Only the low 24 bits, the red, green and blue of a COLORREF, pass in either direction.
        DWORD color = static_cast<DWORD>(p[known.field]) & 0xFFFFFF;
        DDX_ColorButton(dx, known.id, &state, &color);
        p[known.field] = static_cast<int32_t>(color & 0xFFFFFF);
        break;
      }
      case Exchange::kDouble: {
        // The value goes through Gamma and SetGamma rather than through the field named in the
        // table.
        double gamma = p.Gamma();
        DDX_EditDouble(dx, known.id, &state, &gamma, TRUE);
        p.SetGamma(gamma);
        break;
      }
      case Exchange::kPatterns: ExchangePatterns(dx); break;
    }
  }
}

// Loading only selects the row of the stored index. Saving turns the selected row into an index
// plus either a built-in pattern number or the path of a texture file.
void bxCImageEffectPanel::ExchangePatterns(CDataExchange* dx) {
  ImageEffectParams& p = *m_pParams;
  CWnd* list = GetDlgItem(IDC_EFFECT_PATTERNS);
  dx->PrepareCtrl(IDC_EFFECT_PATTERNS);
  if (!dx->m_bSaveAndValidate) {
    list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(p[kTexturePatternIndex]));
    return;
  }
  const int selected = static_cast<int>(list->SendMessage(LB_GETCURSEL));
  p[kTexturePatternIndex] = selected < 0 ? -1 : selected;
  // With no row selected the custom file string is left untouched, so a path chosen through Load
  // Custom survives later saves.
  if (selected < 0) {
    p[kTexturePattern] = 0;
    return;
  }
  // OnInitDialog gives built-in patterns their number, from 1 up, as item data and gives listed
  // texture files 0. Data above 0 therefore settles the choice without a look at the text.
  const auto data = static_cast<int32_t>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(selected)));
  if (data > 0) {
    p[kTexturePattern] = data;
    return;
  }
  CString text;
  const int length = static_cast<int>(list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(selected)));
  list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  const auto found = m_textures.find(static_cast<LPCSTR>(text));
  // A row whose text is not a known texture name falls back to index 0 and pattern 1.
  if (found == m_textures.end()) {
    p[kTexturePatternIndex] = 0;
    p[kTexturePattern] = 1;
    return;
  }
  // Pattern 0 marks a texture that comes from a file, whose path goes out through the string given
  // to Attach.
  p[kTexturePattern] = 0;
  if (m_pCustomFile) *m_pCustomFile = found->second;
}

// The list is filled and the colour buttons are subclassed before the base call, because that call
// runs the first data exchange, which needs the rows and the button objects in place.
BOOL bxCImageEffectPanel::OnInitDialog() {
  if (CWnd* list = GetDlgItem(IDC_EFFECT_PATTERNS); list && m_pParams) {
    ImageEffectParams& p = *m_pParams;
    p[kTexturePatternCount] = 0;
    // The table ends at the entry with null bits. The count is raised before use, so the first
    // pattern gets 1 and 0 stays free for texture files.
    for (const bxTexturePattern* pattern = bxGetTexturePatterns(); pattern->bits; ++pattern)
      AddListBoxItem(list, pattern->name, static_cast<DWORD>(++p[kTexturePatternCount]));
    for (const auto& [name, path] : ReadTextureList(m_textureFolder)) {
      m_textures[name] = path;
      AddListBoxItem(list, name.c_str(), 0);
    }
  }
  for (auto& [button, id] : {std::pair{&m_foreground, kTintForegroundButton},
                             std::pair{&m_background, kTintBackgroundButton}})
    if (GetDlgItem(static_cast<int>(id)) && button->SubclassDlgItem(id, this))
      button->SetDrawCallback(&DrawColorButtonSwatch);
  bxCDialog::OnInitDialog();
  // A panel is part of its dialog: the keyboard stays where the user has it
  // (the effect list, whose arrow keys bring the panels).
  return FALSE;
}

bxCImageEffectPanel::Kind bxCImageEffectPanel::KindOf(HWND control) {
  // The kind is looked up once per window handle and then remembered, as notifications come often.
  if (const auto known = m_kinds.find(control); known != m_kinds.end()) return known->second;
  std::array<char, 257> name{};
  GetClassNameA(control, name.data(), 256);
  Kind kind = kOther;
  // A colour button has the window class "button" too, and is told apart by the C++ object
  // attached to its handle. It must therefore be subclassed before its first lookup, or it would
  // be remembered as a plain button.
  if (strcasecmp(name.data(), "edit") == 0 || strcasecmp(name.data(), "bxCFormattedEdit") == 0)
    kind = kEdit;
  else if (strcasecmp(name.data(), "button") == 0)
    kind = dynamic_cast<bxCColorButton*>(CWnd::FromHandlePermanent(control)) ? kColorButton : kButton;
  else if (strcasecmp(name.data(), "listbox") == 0)
    kind = kListBox;
  else if (strcasecmp(name.data(), "combobox") == 0)
    kind = kComboBox;
  m_kinds[control] = kind;
  return kind;
}

BOOL bxCImageEffectPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base runs first, so a handler such as OnLoadCustom has already changed the parameters when
  // the notice is posted.
  const BOOL routed = bxCDialog::OnCommand(wParam, lParam);
  const HWND control = static_cast<HWND>(lParam);
  // Menu and accelerator commands carry no control handle, and a handler may have destroyed the
  // control by now.
  if (!control || !IsWindow(control)) return routed;
  const UINT code = HIWORD(wParam);
  bool changed = false;
  // Notification codes are only unique within a window class: 1 is LBN_SELCHANGE from a list box
  // but BN_PAINT from a button. The kind has to be known before the code is read.
  switch (KindOf(control)) {
    case kEdit: changed = code == EN_CHANGE; break;
    case kListBox: changed = code == LBN_SELCHANGE; break;
    case kComboBox: changed = code == CBN_SELCHANGE; break;
    case kButton: changed = code == BN_CLICKED; break;
    case kColorButton: changed = code == kColorChanged; break;
    case kOther: break;
  }
  // The notice is posted, so the parent acts on it after the current notification has returned. It
  // carries no values; the parent has to fetch them through the data exchange.
  if (changed && GetParent()) GetParent()->PostMessage(WM_QND_EFFECTCHANGED, 0, 0);
  return routed;
}

void bxCImageEffectPanel::OnLoadCustom() {
  bxMediaOpenRequest request;
  request.kindFilter = 0x0801;
  request.filter.LoadString(IDS_FILTER_BITMAPS);
  request.title.LoadString(IDS_TEXTURE_MAP_TITLE);
  request.folderKeyId = IDS_KEY_IMAGE;
  request.parent = this;
  bxMediaOpenChoice choice;
  try {
    // Cancelling leaves the parameters, the path and the list selection as they were.
    if (GetMediaOpenDialogs().Run(request, choice) != IDOK) return;
  } catch (CException* e) {
    // MFC exceptions are caught by pointer and freed with Delete; a failed dialog then counts as a
    // cancelled one.
    e->Delete();
    return;
  }
  if (!m_pParams) return;
  (*m_pParams)[kTexturePatternIndex] = -1;
  (*m_pParams)[kTexturePattern] = 0;
  if (m_pCustomFile) *m_pCustomFile = static_cast<LPCSTR>(choice.path);
  // Clearing the selection keeps the list in step with index -1. If a row stayed selected, the
  // next save would put that row's pattern back in place of the chosen file.
  if (CWnd* list = GetDlgItem(IDC_EFFECT_PATTERNS)) list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
}
