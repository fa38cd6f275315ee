// The Texture sub-page of the Fill selectors (603): the texture list, which
// joins the engine's textures with the custom texture files, Randomize, and
// the Symmetric and Tile switches. Every change applies at once to the
// selection. The custom textures the list shows are held by the page and go
// when it is filled again or destroyed.
#pragma once

#include "fills/custom_texture_dlg.h"
#include "fills/texture_library.h"
#include "fills/texture_preview.h"
#include "objdlg/style_attrs.h"
#include "tunepad/tunepad_page.h"

#include <qnden50/properties.h>

#include <vector>

class bxCTexturePage : public bxCTunepadStylePage {
 public:
  static constexpr int kList = 1062;
  static constexpr int kCustom = 1063;
  static constexpr int kRandomize = 1064;
  static constexpr int kSymmetric = 1065;
  static constexpr int kTile = 1066;
  static constexpr int kPreview = 1121;
  // The item data of the "[None]" entry.
  static constexpr LPARAM kNoneEntry = -2;

  bxCTexturePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId, bxCTunepadStyleSelector* parent);

  BOOL OnInitDialog() override;
  void InitAttrRequest(qxStyleAttrs* attrs) override;
  void UpdateFromAttrs() override;
  // Empties the list and fills it again; the number of entries.
  int FillTextureList();
  // Runs the Custom Texture dialog over the texture it was given.
  virtual INT_PTR RunCustomTexture(bxCCustomTextureDlg& dialog);
  // The picture the preview shows the texture in.
  qxObject* GetPreviewPicture() const { return m_preview.GetPicture(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LONG ReadTexture(bxCStyleAttrs& request, bxCStyleAttrs& changes, qxTextureProps& props);
  LONG ApplyTexture(bxCStyleAttrs& changes, qxTextureProps& props);
  void OnTextureChosen();
  void OnSwitch(int box);
  void OnRandomize();
  void OnCustom();
  void ShowNone();
  qxObject* CurrentTexture() const;
  CString CurrentText() const;
  qxObject* FirstEngineTexture() const;

  std::vector<bxTextureEntry> m_entries;
  bxTexturePreview m_preview;
  bxOwnedObject m_readFill;
};
