// The media pickers: the dialogs in which the user chooses the picture,
// sound, movie or animation (actor) an item shows. Each lists the
// presentation's resources of its type, previews and plays the selected one,
// brings in new ones (a file, the media catalogue by its button or by a
// drag through the hub, files dropped from the shell, the scanner, a CD
// clip) and sets the URL, the volume and an overlay movie's key colour on
// the spot. The caller sets the presentation (required), optionally the item
// and the starting resource, and runs DoModal: IDOK with the chosen resource
// in m_pResult (none when the list was empty), IDCANCEL, 4 for a new
// narration (sound picker), -1 when the dialog could not initialise.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/slider_ctrl.h>
#include <platform/shell.h>
#include <qnden50/properties.h>
#include <qndul50/colorbutton.h>
#include <qndul50/uidialog.h>

#include <memory>

#include "controls/dlg_item.h"
#include "objects/medium_shape.h"
#include "shell/hub_client.h"
#include "controls/preview_ctrl.h"

// The hub library's messages to a picker.
#define BX_WM_HUB_QUERY_TARGET 0x6050  // wParam: the dragged media's view code
#define BX_WM_HUB_REQUEST_DATA 0x6051  // lParam: the screen point (x low, y high, signed) or (-1, -1)
#define BX_WM_HUB_DATA_READY 0x6053    // wParam, lParam: the first delivered item
#define BX_WM_HUB_END_QUERY 0x6058

// A picker's result for "New &Narration".
constexpr INT_PTR kPickerNewNarration = 4;
// How long an accepted hub drag stays active, in milliseconds.
constexpr DWORD kHubDragLifetime = 60000;

// The hub views (up to three) and render formats (up to 47) of a media kind
// filter or media flag, each list ending in 0; empty for other kinds
// (defined with the pane's kinds, media/resource_kinds.cpp).
void GetHubMediaFormats(DWORD kindFilter, WORD* views, WORD* formats);

// What a picker asks of its client of the drag-and-drop hub besides drops.
class bxCPickerHubClient : public bxCHubClient {
 public:
  // Registers the window for the two 0-terminated lists; FALSE when the hub refuses.
  virtual BOOL Register(HWND window, const WORD* views, const WORD* formats) = 0;
  virtual void Unregister(HWND window) = 0;
  // Starts the media catalogue for the lists (mode 5) and waits for the
  // first item it sends; FALSE when it cannot start or sends nothing.
  virtual BOOL LaunchAmbrolex(CWnd* owner, const WORD* views, const WORD* formats, int mode, int flag,
                              bxHubDelivery* out) = 0;
};

// The client without a hub library: never registered, nothing delivered;
// the catalogue is asked of the program's media catalogue service.
class bxCPickerHubStandIn final : public bxCPickerHubClient {
 public:
  BOOL AcceptsFormat(UINT, LPARAM) override { return FALSE; }
  POINT RequestAt(POINT point) override { return point; }
  BOOL TakeData(WPARAM, LPARAM, bxHubDelivery*) override { return FALSE; }
  BOOL Register(HWND, const WORD*, const WORD*) override { return FALSE; }
  void Unregister(HWND) override {}
  BOOL LaunchAmbrolex(CWnd* owner, const WORD* views, const WORD* formats, int mode, int flag,
                      bxHubDelivery* out) override;
};

class bxCMediaPickerDlg : public bxCDialog {
 public:
  bxCMediaPickerDlg(UINT templateId, DWORD mediaFlag, CWnd* parent);
  ~bxCMediaPickerDlg() override;

  qxObject* m_pResult = nullptr;        // in: the resource to start with; out: the chosen one
  qxObject* m_pPresentation = nullptr;  // required
  qxObject* m_pItem = nullptr;          // optional: the item whose media is chosen
  qxObject* m_pCurrent = nullptr;       // the resource selected in the list
  bxCNumberComboItem m_list;
  DWORD m_nTypeCode = qxClassResource;
  bxCDlgItem<bxCPreviewCtrl> m_preview;
  qxMediaProps m_media{};
  CBitmap m_bmpPlay;
  CBitmap m_bmpStop;
  DWORD m_nMediaFlag;
  WORD m_views[4] = {};
  WORD m_formats[48] = {};
  DWORD m_dwHubDragTime = 0;

  // Replaces the hub client (tests; the default is the stand-in).
  void SetHubClient(std::unique_ptr<bxCPickerHubClient> client) { m_pHub = std::move(client); }
  // TRUE while an accepted hub drag is no older than kHubDragLifetime; an
  // older one is forgotten.
  BOOL IsHubDragActive();

  virtual void ShowResourceInfo() = 0;
  virtual void UpdateButtons();
  // Media the catalogue delivered: a file reference (link) or a memory block
  // named by the text; the blocks are freed. TRUE when a resource resulted.
  virtual BOOL OnMediaReceived(BOOL link, LPCSTR text, HGLOBAL data, HGLOBAL extra);

  BOOL OnInitDialog() override;

 protected:
  void FillResourceList();
  void SelectResource(qxObject* resource);
  void SyncSelection();
  void StopPreview();
  // The description (27902) of the current resource; empty for none.
  void ShowDescription();
  // The slider 27905 as the sound, movie and animation pickers bind it.
  BOOL BindSlider();
  // Reads the current resource's media properties into m_media with the
  // fields whose states are given; FALSE when there is none or it fails.
  BOOL ReadMedia(std::initializer_list<qxMediaField> fields);
  // Writes one field to the item's and the current resource's media.
  void WriteMediaField(qxMediaField field, LONG value);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  virtual void OnSliderScroll(UINT code, int position);
  virtual void OnPickerCommand(UINT id, UINT code);

  bxCDlgItem<CSliderCtrl> m_slider;

 private:
  void OnListChange();
  void OnPlay();
  void OnLoad();
  void OnEdit();
  void OnAmbrolex();
  void OnUseUrl();
  void OnDropFiles(HDROP drop);
  BOOL LoadButtonBitmaps();

  std::unique_ptr<bxCPickerHubClient> m_pHub;
};

class bxCSelectPictureDlg : public bxCMediaPickerDlg {
 public:
  explicit bxCSelectPictureDlg(CWnd* parent = nullptr);
  void ShowResourceInfo() override;

 protected:
  void OnPickerCommand(UINT id, UINT code) override;
};

class bxCSelectSoundDlg : public bxCMediaPickerDlg {
 public:
  explicit bxCSelectSoundDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void ShowResourceInfo() override;
  void UpdateButtons() override;

 protected:
  void OnPickerCommand(UINT id, UINT code) override;
};

class bxCSelectMovieDlg : public bxCMediaPickerDlg {
 public:
  explicit bxCSelectMovieDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void ShowResourceInfo() override;
  void UpdateButtons() override;

  bxCColorButton m_keyColor;

 protected:
  void OnPickerCommand(UINT id, UINT code) override;
};

// What "&Transform..." made of the item's actor: the actor transformed
// last (the item's own, changed in place, or a copy), and the own size the
// item's actor had before its first transform in this picker.
struct bxTransformedActor {
  qxObject* actor = nullptr;
  bxExtent before;
};

class bxCSelectAnimationDlg : public bxCMediaPickerDlg {
 public:
  explicit bxCSelectAnimationDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void ShowResourceInfo() override;
  void UpdateButtons() override;

  // None until the item's actor (or what became of it) was transformed.
  const bxTransformedActor& GetTransformed() const { return m_transformed; }

 protected:
  void OnSliderScroll(UINT code, int position) override;
  void OnPickerCommand(UINT id, UINT code) override;

 private:
  bxTransformedActor m_transformed;
};
