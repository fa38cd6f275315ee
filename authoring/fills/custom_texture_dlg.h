// bxCCustomTextureDlg (634): a texture's adjustable settings (page 700) and
// its two colour ramps (page 699) edited with a live preview, and the custom
// textures kept as files of the textures folder (Save, Delete). The edited
// texture is the dialog's own copy; the opener gives one with SetTexture and
// copies GetTexture after IDOK.
#pragma once

#include "fills/owned_object.h"
#include "fills/strip_stop_controls.h"
#include "fills/texture_library.h"
#include "fills/texture_preview.h"
#include "fills/texture_settings.h"

#include <qndul50/pagedialog.h>
#include <qnden50/properties.h>

#include <array>
#include <memory>
#include <vector>

constexpr UINT IDD_CUSTOM_TEXTURE = 634;
constexpr UINT IDD_TEXTURE_COLORS = 699;
constexpr UINT IDD_TEXTURE_SETTINGS = 700;
constexpr int IDC_TEXTURE_LIBRARY = 1636;
constexpr int IDC_TEXTURE_SAVE = 1161;
constexpr int IDC_TEXTURE_DELETE = 1162;
constexpr int IDC_TEXTURE_PREVIEW = 1033;
constexpr int IDC_TEXTURE_FIRST_SETTING = 101;
constexpr int IDC_TEXTURE_FIRST_LABEL = 1957;
constexpr int IDC_TEXTURE_SYMMETRIC = 1065;
constexpr int IDC_TEXTURE_TILE = 1066;
constexpr int IDC_TEXTURE_FIRST_STRIP = 1906;
constexpr int IDC_TEXTURE_FIRST_COLOR = 1908;
constexpr int IDC_TEXTURE_FIRST_POSITION = 1911;
constexpr UINT_PTR kTextureApplyTimer = 1;

class bxCCustomTextureDlg;

class bxCTextureSettingsPage : public bxCTabPage {
 public:
  explicit bxCTextureSettingsPage(bxCCustomTextureDlg* dialog);

  // The settings of the texture's properties; null clears them and
  // disables both switches.
  void Load(const qxTextureProps* props);
  // The switches and the settings' values, given.
  void Store(qxTextureProps& props) const;
  int GetCount() const { return m_count; }

  BOOL OnInitDialog() override;
  // The switches by their own ids, every other control by the texture's
  // number times its id.
  DWORD GetHelpContextId(HWND& control, int topic) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct Setting {
    CString name;
    WORD kind = 0;
    double value = 0.0;
    bxTextureParameterRange range;
    CString shown;  // the edit's text when it was filled
  };
  bxCCustomTextureDlg* m_pDialog;
  LONG m_symmetric = 0;
  LONG m_tile = 0;
  BOOL m_bSymmetricEnabled = FALSE;
  BOOL m_bTileEnabled = FALSE;
  std::array<Setting, kTextureSettingSlots> m_settings{};
  int m_count = 0;
  SHORT m_number = 0;
  // Set while the edits are made and written, whose change notices are no
  // edits of the user.
  BOOL m_bFilling = TRUE;
};

class bxCTextureColorsPage : public bxCTabPage {
 public:
  explicit bxCTextureColorsPage(bxCCustomTextureDlg* dialog);
  ~bxCTextureColorsPage() override;

  // The strips show the texture's ramps; a ramp the texture lacks leaves
  // its strip, button and edit disabled.
  void Load(const qxTextureProps* props);
  // Each ramp the texture has, from its strip's stops.
  void Store(qxTextureProps& props) const;
  bxCGradEdit* GetStrip(int ramp) const { return m_stops[static_cast<size_t>(ramp)].strip; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableRamp(int ramp, BOOL texture);
  bxCCustomTextureDlg* m_pDialog;
  std::array<bxCQndColorButton, 2> m_buttons;
  std::array<bxStripStopControls, 2> m_stops{};
  std::array<BOOL, 2> m_absent{TRUE, TRUE};
};

class bxCCustomTextureDlg : public bxCTabDialog {
 public:
  // The custom texture files load into `presentation`, the active
  // document's.
  bxCCustomTextureDlg(CWnd* parent, qxObject* presentation);
  ~bxCCustomTextureDlg() override;

  // FALSE when the pages could not be made: the dialog is not to be run.
  BOOL HasPages() const { return m_settings != nullptr && m_colors != nullptr; }
  // The dialog edits a copy of the texture (none: nothing to edit).
  BOOL SetTexture(qxObject* texture);
  qxObject* GetTexture() const { return m_texture.get(); }
  BOOL LoadPages(qxObject* texture);
  BOOL StorePages(qxObject* texture);
  // An edit on a page: stored into the texture now, or one second after
  // the last such edit.
  void NotifyChanged(BOOL atOnce);
  // Save or Delete changed the textures folder.
  BOOL HasLibraryChanged() const { return m_bLibraryChanged; }
  BOOL IsPending() const { return m_bPending; }
  bxCTextureSettingsPage* GetSettingsPage() const { return m_settings.get(); }
  bxCTextureColorsPage* GetColorsPage() const { return m_colors.get(); }
  // The picture the preview shows the texture in.
  qxObject* GetPreviewPicture() const { return m_preview.GetPicture(); }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The name prompter of Save, asking with `prompt`; false when cancelled.
  virtual bool AskTextureName(UINT prompt, CString& name);

 private:
  void UpdateButtons();
  void StopTimer();
  void RestartPreview();
  void SelectEntryOf(qxObject* texture);
  qxObject* SelectedTexture() const;
  void Save();
  void Delete();

  qxObject* m_pPresentation;
  BOOL m_bLibraryChanged = FALSE;
  std::unique_ptr<bxCTextureSettingsPage> m_settings;
  std::unique_ptr<bxCTextureColorsPage> m_colors;
  bxOwnedObject m_texture;
  bxTexturePreview m_preview;
  BOOL m_bPending = FALSE;
  BOOL m_bChanged = FALSE;
  BOOL m_bTimer = FALSE;
  std::vector<bxTextureEntry> m_entries;
};
