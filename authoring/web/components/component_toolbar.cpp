#include "web/components/component_toolbar.h"

#include <platform/user.h>
#include <qndul50/settings.h>

#include <cctype>
#include <string>

#include "app/qndapp.h"
#include "shell/main_wnd.h"
#include "web/components/component_gallery.h"
#include "web/components/components_ids.h"

namespace {

constexpr LPCSTR kUserSection = "Internet Components";
constexpr LPCSTR kGenericSection = "Internet Components\\Generic Components";
constexpr int kFirstCommand = 100;
constexpr int kWidth = 16;
constexpr int kHeight = 15;
constexpr int kSeparator = -1;
constexpr int kTooltipMax = 80;
constexpr int kComponentBarBit = 32;

CString ButtonName(int n) {
  CString name;
  name.Format("Button %d", n);
  return name;
}

}  // namespace

bxCComponentButton::~bxCComponentButton() = default;

BOOL bxCComponentButton::SetKeyValue(LPCSTR key, LPCSTR value) {
  const CString k = key;
  if (k.CompareNoCase("CFG") == 0) cfg = value;
  if (k.CompareNoCase("IMG") == 0) img = value;
  return TRUE;
}

void bxCComponentButton::AppendDefinition(CString& text) const {
  CString pair;
  pair.Format("CFG=\"%s\" IMG=\"%s\"", static_cast<LPCSTR>(cfg), static_cast<LPCSTR>(img));
  text += pair;
}

BOOL ParseButtonDefinition(LPCSTR text, bxCComponentButton& button) {
  const std::string t = text != nullptr ? text : "";
  size_t at = 0;
  while (at < t.size()) {
    while (at < t.size() && t[at] == ' ') ++at;
    if (at >= t.size()) break;
    const size_t equals = t.find('=', at);
    const size_t blank = t.find(' ', at);
    if (equals == std::string::npos || (blank != std::string::npos && blank < equals) || equals == at ||
        equals + 1 >= t.size())
      return FALSE;
    const std::string key = t.substr(at, equals - at);
    std::string value;
    at = equals + 1;
    if (t[at] == '"') {
      const size_t close = t.find('"', at + 1);
      if (close == std::string::npos) return FALSE;
      value = t.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      const size_t end = std::min(t.find(' ', at), t.size());
      value = t.substr(at, end - at);
      at = end;
    }
    if (!button.SetKeyValue(key.c_str(), value.c_str())) return FALSE;
  }
  return TRUE;
}

IMPLEMENT_DYNAMIC(bxCComponentToolBar, bxCComponentBar)

BEGIN_MESSAGE_MAP(bxCComponentToolBar, bxCComponentBar)
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, kFirstCommand, 200, OnToolTipText)
END_MESSAGE_MAP()

bxCComponentToolBar::bxCComponentToolBar() = default;

bxCComponentToolBar::~bxCComponentToolBar() = default;

BOOL bxCComponentToolBar::LoadDefinitions() {
  bxCUserRegSettings store;
  BOOL generic = FALSE;
  for (LPCSTR section : {kGenericSection, kUserSection}) {
    for (int n = 1;; ++n) {
      CString value;
      store.GetString(section, ButtonName(n), "", value);
      if (value.IsEmpty()) break;
      auto button = std::make_unique<bxCComponentButton>();
      button->generic = section == kGenericSection;
      if (!ParseButtonDefinition(value, *button)) break;
      generic |= button->generic;
      m_buttons.push_back(std::move(button));
    }
  }
  return generic;
}

void bxCComponentToolBar::SaveDefinitions() {
  if (!m_bLoaded || !m_bChanged) return;
  bxCUserRegSettings store;
  int n = 1;
  for (const auto& button : m_buttons) {
    if (button->generic) continue;
    CString text;
    button->AppendDefinition(text);
    if (!store.WriteString(kUserSection, ButtonName(n), text)) return;
    ++n;
  }
  store.DeleteValue(kUserSection, ButtonName(n));
}

CString bxCComponentToolBar::ImagePath(const bxCComponentButton& button) const {
  if (button.img.GetLength() >= 2 && (button.img[1] == ':' || button.img[1] == '\\')) return button.img;
  bxCComponentGallery* gallery = bxGetComponentGallery();
  return gallery != nullptr ? gallery->GetImagesFolder() + button.img : button.img;
}

void bxCComponentToolBar::BuildBitmap(bxCComponentButton& button) {
  button.newBitmap.DeleteObject();
  HBITMAP image = button.img.IsEmpty() ? 0
                                       : static_cast<HBITMAP>(LoadImageA(0, ImagePath(button), IMAGE_BITMAP, 0, 0,
                                                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (image == 0) image = static_cast<HBITMAP>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_COMPONENT_BUTTON),
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  HDC screen = ::GetDC(0);
  HDC target = CreateCompatibleDC(screen);
  HBITMAP made = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ oldTarget = SelectObject(target, made);
  RECT all{0, 0, kWidth, kHeight};
  FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (image != 0) {
    BITMAP info{};
    GetObjectA(image, sizeof info, &info);
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ oldSource = SelectObject(source, image);
    StretchBlt(target, 0, 0, kWidth, kHeight, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source, oldSource);
    DeleteDC(source);
    DeleteObject(image);
  }
  SelectObject(target, oldTarget);
  DeleteDC(target);
  ::ReleaseDC(0, screen);
  button.newBitmap.Attach(made);
}

BOOL bxCComponentToolBar::Create(CWnd* frame) {
  if (!qndCStandInBar::Create(frame)) return FALSE;
  m_bLoaded = LoadDefinitions();
  if (!m_bLoaded) m_buttons.clear();
  for (auto& button : m_buttons) BuildBitmap(*button);
  return Rebuild();
}

std::vector<int> bxCComponentToolBar::Layout() const {
  std::vector<int> layout;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i]->generic) layout.push_back(static_cast<int>(i));
  }
  const bool users = !layout.empty();
  if (users || !m_bLoaded) layout.push_back(kSeparator);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]->generic) layout.push_back(static_cast<int>(i));
  }
  return layout;
}

// The bar is laid out anew from the records: the user buttons, the
// separator when there are any, the generic buttons.
BOOL bxCComponentToolBar::Rebuild() {
  const std::vector<int> layout = Layout();
  std::vector<UINT> ids;
  int images = 0;
  for (int index : layout) {
    ids.push_back(index == kSeparator ? ID_SEPARATOR : static_cast<UINT>(kFirstCommand + index));
    images += index == kSeparator ? 0 : 1;
  }
  HDC screen = ::GetDC(0);
  HDC target = CreateCompatibleDC(screen);
  HBITMAP well = CreateCompatibleBitmap(screen, std::max(images, 1) * kWidth, kHeight);
  HGDIOBJ oldTarget = SelectObject(target, well);
  int cell = 0;
  for (int index : layout) {
    if (index == kSeparator) continue;
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ oldSource = SelectObject(source, m_buttons[static_cast<size_t>(index)]->Shown().GetSafeHandle());
    BitBlt(target, cell++ * kWidth, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    DeleteDC(source);
  }
  SelectObject(target, oldTarget);
  DeleteDC(target);
  ::ReleaseDC(0, screen);
  const BOOL made = SetBitmap(well) && SetButtons(ids.data(), static_cast<int>(ids.size()));
  m_nBarCount = static_cast<int>(layout.size());
  m_nUserCount = 0;
  for (int index : layout) m_nUserCount += index != kSeparator && !m_buttons[static_cast<size_t>(index)]->generic;
  Invalidate();
  if (bxCMainWnd* main = qndGetMainWnd(); main != nullptr && m_hWnd != 0) main->RecalcLayout();
  return made;
}

bxCComponentButton* bxCComponentToolBar::FindButton(const bxComponentEntry* entry) {
  for (size_t i = m_buttons.size(); i-- > 0;) {
    if (GetEntry(static_cast<int>(i)) == entry && entry != nullptr) return m_buttons[i].get();
  }
  return nullptr;
}

bxComponentEntry* bxCComponentToolBar::GetEntry(int index) {
  if (index < 0 || index >= static_cast<int>(m_buttons.size())) return nullptr;
  bxCComponentButton& button = *m_buttons[static_cast<size_t>(index)];
  if (!button.entryLooked) {
    bxCComponentGallery* gallery = bxGetComponentGallery();
    button.entry = gallery != nullptr ? gallery->FindEntry(button.cfg) : nullptr;
    button.entryLooked = button.entry != nullptr;
  }
  return button.entry;
}

BOOL bxCComponentToolBar::AddComponent(bxComponentEntry* entry) {
  if (entry == nullptr) return FALSE;
  if (FindButton(entry) != nullptr) return TRUE;
  if (entry->generic) return FALSE;
  auto button = std::make_unique<bxCComponentButton>();
  button->cfg = entry->fileName;
  button->img = entry->defaultImage;
  button->entry = entry;
  button->entryLooked = TRUE;
  BuildBitmap(*button);
  // User buttons keep their order before the generic ones: the new one
  // after the last user record.
  size_t at = 0;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i]->generic) at = i + 1;
  }
  m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(at), std::move(button));
  m_bChanged = TRUE;
  return Rebuild();
}

BOOL bxCComponentToolBar::RemoveComponent(bxComponentEntry* entry) {
  bxCComponentButton* button = FindButton(entry);
  if (button == nullptr || button->generic) return FALSE;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].get() == button) {
      m_buttons.erase(m_buttons.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  m_bChanged = TRUE;
  return Rebuild();
}

BOOL bxCComponentToolBar::SetImage(bxComponentEntry* entry, LPCSTR path) {
  bxCComponentButton* button = FindButton(entry);
  if (button == nullptr) return FALSE;
  CString stored = path;
  bxCComponentGallery* gallery = bxGetComponentGallery();
  const CString images = gallery != nullptr ? gallery->GetImagesFolder() : CString();
  if (!images.IsEmpty() && stored.GetLength() > images.GetLength() &&
      stored.Left(images.GetLength()).CompareNoCase(images) == 0)
    stored = stored.Mid(images.GetLength());
  button->img = stored;
  BuildBitmap(*button);
  m_bChanged = TRUE;
  return Rebuild();
}

CString bxCComponentToolBar::TooltipOf(int index) {
  if (index < 0 || index >= static_cast<int>(m_buttons.size())) return CString();
  bxCComponentButton& button = *m_buttons[static_cast<size_t>(index)];
  if (button.tooltip.IsEmpty()) {
    if (bxComponentEntry* entry = GetEntry(index)) button.tooltip = entry->name;
  }
  return button.tooltip.IsEmpty() ? qndLoadString(50809) : button.tooltip;
}

BOOL bxCComponentToolBar::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* tip = reinterpret_cast<NMTTDISPINFOA*>(header);
  const int index = static_cast<int>(header->idFrom) - kFirstCommand;
  if (index < 0 || index >= static_cast<int>(m_buttons.size())) return FALSE;
  lstrcpynA(tip->szText, TooltipOf(index), kTooltipMax);
  tip->lpszText = tip->szText;
  ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  *result = 0;
  return TRUE;
}

void bxCComponentToolBar::OnDestroy() {
  SaveDefinitions();
  bxCComponentBar::OnDestroy();
}

bxCComponentToolBar* bxGetComponentToolBar() {
  bxCMainWnd* main = qndGetMainWnd();
  return main != nullptr ? dynamic_cast<bxCComponentToolBar*>(main->GetControlBar(kComponentBarBit)) : nullptr;
}

void SeedGenericButtons(bxCComponentGallery& gallery) {
  bxCUserRegSettings store;
  CString first;
  store.GetString(kGenericSection, ButtonName(1), "", first);
  if (!first.IsEmpty()) return;
  int n = 1;
  for (bxComponentEntry* entry : gallery.Entries()) {
    if (!entry->generic) continue;
    bxCComponentButton button;
    button.cfg = entry->fileName;
    button.img = entry->defaultImage;
    CString text;
    button.AppendDefinition(text);
    store.WriteString(kGenericSection, ButtonName(n++), text);
  }
}
