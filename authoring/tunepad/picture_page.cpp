/*
 * Keeps a list of pictures, three placement radios and a preview in step with the selection's
 * fill, and turns the user's choices into fill changes. An entry's item data is the picture
 * object's pointer, so entries are found and read back by object and two pictures of the same name
 * stay distinct. User actions enter through WindowProc, fill in a change record prepared by
 * QueryParentAttrs and end in ApplyParentAttrs. UpdateFromAttrs runs the other way and rebuilds
 * the list before it selects an entry, since the pointers must belong to the presentation's
 * present pictures.
 */
#include "tunepad/picture_page.h"

#include "controls/mixed_state.h"
#include "controls/preview_ctrl.h"
#include "editor/slide_edit_view.h"
#include "media/media_import.h"
#include "objdlg/style_attrs.h"
#include "objects/walk_helpers.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"

#include <platform/user.h>

namespace {

constexpr UINT kNoneText = 49069;
// Differs from CB_ERR (-1), so the "[None]" entry can be told from a failed CB_GETITEMDATA;
// SelectedPicture tests for both.
constexpr LONG_PTR kNoneData = -2;
constexpr WORD kPictureImport = 2048;

// The entry whose item data is the object; -1 when none.
int FindObjectEntry(CWnd* list, const void* object) {
  // CB_ERR as the count is -1, which skips the loop and gives the same answer as an empty list.
  const auto count = static_cast<int>(list->SendMessage(CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<LONG_PTR>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
        reinterpret_cast<LONG_PTR>(object))
      return i;
  return -1;
}

}  // namespace

bxCTunepadPicturePage::bxCTunepadPicturePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                             bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector) {
  m_nFillKind = bxFillPicture;
}

void bxCTunepadPicturePage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  attrs->fillValueState = bxStateValue;
  if (IsFillKind()) attrs->fillDataState = bxStateValue;
}

void bxCTunepadPicturePage::FillPictures() {
  CWnd* list = GetDlgItem(kList);
  if (list == nullptr) return;
  list->SendMessage(CB_RESETCONTENT, 0, 0);
  bxCIterator walk;
  qxObject* picture = nullptr;
  // The walk ends at the first status other than qxOK or at a null object; the entries added until
  // then stay in the list.
  for (LONG s = FindFirstOfType(GetPresentation(), &walk, qxTypePicture, &picture); s == qxOK && picture != nullptr;
       s = qxGetNext(&walk, &picture)) {
    const CString name = ObjectNameOf(picture);
    const auto at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    // CB_ADDSTRING returns where the string landed, which in a sorted list need not be the end, so
    // the pointer goes to that index. A negative result is an error and there is no entry to mark.
    if (at >= 0) list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(picture));
  }
  // The count is taken before PutNoneBack can add its entry, so a presentation without pictures
  // shows "[None]" in a disabled list.
  list->EnableWindow(list->SendMessage(CB_GETCOUNT, 0, 0) > 0);
}

void bxCTunepadPicturePage::PutNoneBack() {
  CWnd* list = GetDlgItem(kList);
  if (list == nullptr) return;
  CString none;
  none.LoadString(kNoneText);
  // Unlike CB_ADDSTRING, CB_INSERTSTRING does not sort, so the entry is sure to be at index 0,
  // where the CBN_DROPDOWN handler looks for it.
  list->SendMessage(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(none)));
  list->SendMessage(CB_SETITEMDATA, 0, kNoneData);
  list->SendMessage(CB_SETCURSEL, 0, 0);
}

qxObject* bxCTunepadPicturePage::SelectedPicture() const {
  CWnd* list = GetDlgItem(kList);
  if (list == nullptr) return nullptr;
  auto at = list->SendMessage(CB_GETCURSEL, 0, 0);
  // With nothing selected the first entry stands in. If that is "[None]", or the list is empty and
  // the data comes back as CB_ERR, the result is null.
  if (at < 0) at = 0;
  const auto data = static_cast<LONG_PTR>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  return data == kNoneData || data == CB_ERR ? nullptr : reinterpret_cast<qxObject*>(data);
}

void bxCTunepadPicturePage::UpdateFromAttrs() {
  if (m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryParentAttrs(&request, &change) == qxOK) {
      FillPictures();
      CWnd* list = GetDlgItem(kList);
      BOOL matches = MatchesAttrs(&request);
      // A picture no longer among the resources (purged) leaves a solid fill.
      if (matches && request.fillDataState == bxStateValue && request.fillData != nullptr && list != nullptr &&
          FindObjectEntry(list, request.fillData) < 0) {
        bxCStyleAttrs solid;
        solid.fillKindState = solid.fillDataState = bxStateValue;
        solid.fillKind = bxFillSolid;
        solid.fillData = nullptr;
        GetSelector()->ApplyStyle(&solid);
        // The solid fill just applied makes the first reading stale, so both the record and the
        // match are taken again before the controls are set.
        if (QueryParentAttrs(&request, &change) != qxOK) return;
        matches = MatchesAttrs(&request);
      }
      qxObject* shown = nullptr;
      if (matches) {
        // -1 means that no entry is to be shown; CB_SETCURSEL with -1 clears the selection.
        const int chosen = request.fillDataState == bxStateValue && list != nullptr ? FindObjectEntry(list, request.fillData) : -1;
        if (list != nullptr) list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        const LONG placement = request.fillValue;
        // kPlaceFit is 0, so the value alone can't tell "fit" from an entry that was not given.
        // Without this test a mixed selection could show a checked radio; with it all three stay
        // clear.
        const BOOL given = request.fillValueState == bxStateValue;
        CheckDlgButton(kTile, given && placement == kPlaceTile ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kCenter, given && placement == kPlaceCenter ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kMakeFit, given && placement == kPlaceFit ? BST_CHECKED : BST_UNCHECKED);
        if (request.fillDataState == bxStateValue) shown = static_cast<qxObject*>(request.fillData);
      } else {
        PutNoneBack();
        for (UINT id : {kTile, kCenter, kMakeFit}) CheckDlgButton(id, BST_UNCHECKED);
      }
      for (UINT id : {kTile, kCenter, kMakeFit})
        if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(matches);
      if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreview))) preview->Restart(shown);
    }
  }
  bxCTunepadStylePage::UpdateFromAttrs();
}

void bxCTunepadPicturePage::OnPictureChosen() {
  qxObject* picture = SelectedPicture();
  if (picture == nullptr) return;
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) != qxOK) return;
  change.fillKindState = change.fillDataState = bxStateValue;
  change.fillKind = bxFillPicture;
  change.fillData = picture;
  // Where no placement applied before, the picture starts as made to fit. In other cases this
  // method adds no placement to the change.
  if (request.fillValueState == bxStateNotApplicable) {
    change.fillValueState = bxStateValue;
    change.fillValue = kPlaceFit;
  }
  ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
}

void bxCTunepadPicturePage::OnPlacement(UINT id) {
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) != qxOK) return;
  // When the selection doesn't match this page, a placement alone would not be enough, so the same
  // change also switches the fill to a picture, taken from the list.
  if (!MatchesAttrs(&request)) {
    change.fillKindState = change.fillDataState = bxStateValue;
    change.fillKind = bxFillPicture;
    change.fillData = SelectedPicture();
  }
  change.fillValueState = bxStateValue;
  change.fillValue = id == kTile ? kPlaceTile : id == kCenter ? kPlaceCenter : kPlaceFit;
  ApplyParentAttrs(&change);
  RestoreActiveSlideEditTool();
}

void bxCTunepadPicturePage::TakeLoadedPicture(qxObject* picture) {
  if (picture == nullptr) return;
  // The list was filled before the picture was loaded, so it must be rebuilt before the new object
  // can be found in it.
  FillPictures();
  CWnd* list = GetDlgItem(kList);
  if (list == nullptr) return;
  const int at = FindObjectEntry(list, picture);
  list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  // CB_SETCURSEL sent by code raises no CBN_SELCHANGE, so the choice has to be applied by a direct
  // call.
  OnPictureChosen();
}

LRESULT bxCTunepadPicturePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kList && code == CBN_SELCHANGE) {
      OnPictureChosen();
      return 0;
    }
    if (id == kList && code == CBN_DROPDOWN) {
      // "[None]" is only a display entry and is taken out while the list is open, so that it can't
      // be picked. Deleting it while selected leaves no selection; CBN_CLOSEUP sees that and puts
      // it back if nothing was chosen.
      if (static_cast<LONG_PTR>(SendDlgItemMessage(kList, CB_GETITEMDATA, 0, 0)) == kNoneData)
        SendDlgItemMessage(kList, CB_DELETESTRING, 0, 0);
      return 0;
    }
    if (id == kList && code == CBN_CLOSEUP) {
      if (SendDlgItemMessage(kList, CB_GETCURSEL, 0, 0) < 0) PutNoneBack();
      return 0;
    }
    if ((id == kTile || id == kCenter || id == kMakeFit) && code == BN_CLICKED) {
      OnPlacement(id);
      return 0;
    }
    if (id == kLoad && code == BN_CLICKED) {
      qxObject* picture = nullptr;
      if (ImportMediaFile(kPictureImport, &picture, GetPresentation(), this, nullptr)) TakeLoadedPicture(picture);
      return 0;
    }
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
