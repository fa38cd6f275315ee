// bxCImageEffectPanel: the parameters of one image effect, a modeless child
// of the Image Processing dialog made from the effect's template. One class
// serves every template: it exchanges whichever known controls the template
// holds with the dialog's parameter block, lists the texture patterns (the
// built-in ones, then those of "texmap.dat" in the texture folder), loads a
// custom texture, and posts WM_QND_EFFECTCHANGED to its parent after each
// change.
#pragma once

#include <platform/afx/string.h>
#include <qndul50/colorbutton.h>
#include <qndul50/uidialog.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "media/image_effects.h"
#include "media/media_ids.h"

// Posted to the panel's parent, both parameters 0.
#define WM_QND_EFFECTCHANGED 0x13B5


// The textures "texmap.dat" in `folder` lists (section "List", file order):
// name and path, "*/" or "*\" standing for the folder; empty values and
// files that do not exist are left out.
std::vector<std::pair<std::string, std::string>> ReadTextureList(const std::string& folder);

class bxCImageEffectPanel : public bxCDialog {
 public:
  bxCImageEffectPanel();
  ~bxCImageEffectPanel() override;

  // The dialog's parameter block and custom texture file name (both the
  // dialog's) and the texture folder, ending with a separator.
  void Attach(ImageEffectParams* params, std::string* customFile, const std::string& textureFolder);
  using bxCDialog::Create;
  BOOL Create(UINT templateId, CWnd* parent);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLoadCustom();
  DECLARE_MESSAGE_MAP()

 private:
  enum Kind : WORD { kOther, kEdit, kButton, kListBox, kComboBox, kColorButton };
  Kind KindOf(HWND control);
  void ExchangePatterns(CDataExchange* dx);

  ImageEffectParams* m_pParams = nullptr;
  std::string* m_pCustomFile = nullptr;
  std::string m_textureFolder;
  bxCColorButton m_foreground;
  bxCColorButton m_background;
  std::map<HWND, Kind> m_kinds;
  // Listed textures: name to path, a later equal name replacing the path.
  std::map<std::string, std::string> m_textures;
};
