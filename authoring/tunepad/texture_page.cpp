/*
 * Runs the style page that picks a texture from a combo box, sets its two switches, randomises it
 * or opens the custom texture dialog. Every change starts with ReadTexture, which collects what
 * the selection has now and, where there is no fill to work on, puts a copied texture into the
 * change. The switches and Randomize then write through ApplyTexture, while a picked or custom
 * texture goes out through ApplyParentAttrs. UpdateFromAttrs takes the other direction, from the
 * attributes to the controls and the preview. The list's rows carry texture pointers as item data,
 * so the list and m_entries have to be refilled and emptied together.
 */
#include "tunepad/texture_page.h"

#include "controls/mixed_state.h"
#include "fills/texture_list.h"
#include "objects/walk_helpers.h"
#include "tunepad/fill_object_pages.h"
#include "tunepad/style_models.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>

namespace {

constexpr UINT IDS_NO_TEXTURE = 49069;
// Goes into fillValue while switch1 is on; 0 goes there when it is off.
constexpr LONG kTiledPlacement = 2;

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

bxCTexturePage::bxCTexturePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                               bxCTunepadStyleSelector* parent)
    : bxCTunepadStylePage(kind, index, view, templateId, parent) {
  m_nFillKind = bxFillTexture;
}

BOOL bxCTexturePage::OnInitDialog() {
  const BOOL result = bxCTunepadStylePage::OnInitDialog();
  FillTextureList();
  return result;
}

void bxCTexturePage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  if (IsFillKind()) attrs->fillDataState = qxStateValid;
}

int bxCTexturePage::FillTextureList() {
  return ::FillTextureList(::GetDlgItem(m_hWnd, kList), TRUE, GetPresentation(), m_entries);
}

// Gives nullptr when no row is selected, and also when the selected row is the "none" row or has
// no usable data. The pointer still belongs to the list's side, so callers copy it before putting
// it into a change.
qxObject* bxCTexturePage::CurrentTexture() const {
  const LRESULT at = ::SendDlgItemMessageA(m_hWnd, kList, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return nullptr;
  const LRESULT data = ::SendDlgItemMessageA(m_hWnd, kList, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  return data == kNoneEntry || data == 0 || data == -1 ? nullptr : reinterpret_cast<qxObject*>(data);
}

// The fallback when no row is chosen: the first entry that is neither owned by the list nor a
// custom texture, or nullptr if there is none.
qxObject* bxCTexturePage::FirstEngineTexture() const {
  for (const bxTextureEntry& entry : m_entries)
    if (!entry.owned && !IsCustomTexture(entry.texture)) return entry.texture;
  return nullptr;
}

// Puts the "none" row at index 0 only if it isn't there already, so repeated calls don't stack
// rows. CB_INSERTSTRING keeps the given index even in a sorted combo box, and the other methods
// look for this row at 0 alone.
void bxCTexturePage::ShowNone() {
  const HWND list = ::GetDlgItem(m_hWnd, kList);
  const LRESULT first = ::SendMessageA(list, CB_GETITEMDATA, 0, 0);
  if (first != kNoneEntry) {
    ::SendMessageA(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(Text(IDS_NO_TEXTURE))));
    ::SendMessageA(list, CB_SETITEMDATA, 0, kNoneEntry);
  }
  ::SendMessageA(list, CB_SETCURSEL, 0, 0);
}

LONG bxCTexturePage::ReadTexture(bxCStyleAttrs& request, bxCStyleAttrs& changes, qxTextureProps& props) {
  const LONG read = QueryParentAttrs(&request, &changes);
  // Set before the status check, so a failed read also replaces the fill remembered from the
  // previous one.
  m_readFill = UnownedReadFill(request);
  if (read != qxOK) return read;
  props.all = 1;
  // With a fill to work on, the properties come from the collected fills and no new texture is
  // made.
  if (HasPageFill(*this, request, changes)) return ReadCollectedFills(*this, props);
  qxObject* chosen = CurrentTexture();
  if (chosen == nullptr) chosen = FirstEngineTexture();
  bxOwnedObject fresh = CopyOwnedObject(chosen);
  if (!fresh) return qxNotApplicable;
  // From here the change owns the copy. A caller that wants another texture in fillData must call
  // ReleaseFillObject first.
  changes.fillDataState = qxStateValid;
  changes.fillData = fresh.release();
  // Only the background kind gets its fill kind set here; OnTextureChosen and OnCustom set it
  // themselves.
  if (m_nKind == bxStyleKindBackground) {
    changes.fillKindState = qxStateValid;
    changes.fillKind = bxFillTexture;
  }
  return qxGetObjectProperties(static_cast<qxObject*>(changes.fillData), &props);
}

LONG bxCTexturePage::ApplyTexture(bxCStyleAttrs& changes, qxTextureProps& props) {
  return WriteFillObjects(*this, changes, props);
}

void bxCTexturePage::OnTextureChosen() {
  qxObject* chosen = CurrentTexture();
  if (chosen == nullptr) return;
  bxCStyleAttrs request, changes;
  qxTextureProps props{};
  if (ReadTexture(request, changes, props) != qxOK) return;
  changes.fillKindState = qxStateValid;
  changes.fillKind = bxFillTexture;
  changes.fillValueState = qxStateValid;
  // Picking another texture keeps the tiling that was read: switch1 given as 1 writes 2, while 0
  // or a switch not given writes 0.
  changes.fillValue = IsGiven(props.switch1State) && props.switch1 != 0 ? kTiledPlacement : 0;
  // The chosen texture itself, not the one a switch to textures would give.
  changes.ReleaseFillObject();
  bxOwnedObject copy = CopyOwnedObject(chosen);
  if (!copy) return;
  changes.fillDataState = qxStateValid;
  changes.fillData = copy.release();
  ApplyParentAttrs(&changes);
}

void bxCTexturePage::OnSwitch(int box) {
  bxCStyleAttrs request, changes;
  qxTextureProps props{};
  if (ReadTexture(request, changes, props) != qxOK) return;
  // Holds just the switch that was clicked. The other one's state stays zero, so its value is not
  // sent along.
  qxTextureProps change{};
  const LONG on = IsDlgButtonChecked(box) == BST_CHECKED ? 1 : 0;
  if (box == kSymmetric) {
    change.switch2State = qxStateValid;
    change.switch2 = on;
  } else {
    change.switch1State = qxStateValid;
    change.switch1 = on;
    // The tile switch is stored twice, in the texture and as the fill's placement, and both go out
    // in one change: on gives switch1 = 1 with fillValue = 2, off gives 0 and 0.
    changes.fillValueState = qxStateValid;
    changes.fillValue = on ? kTiledPlacement : 0;
  }
  ApplyTexture(changes, change);
}

void bxCTexturePage::OnRandomize() {
  bxCStyleAttrs request, changes;
  qxTextureProps props{};
  if (ReadTexture(request, changes, props) != qxOK) return;
  qxTextureProps change{};
  change.randomise = 1;
  ApplyTexture(changes, change);
}

INT_PTR bxCTexturePage::RunCustomTexture(bxCCustomTextureDlg& dialog) { return dialog.DoModal(); }

void bxCTexturePage::OnCustom() {
  bxCCustomTextureDlg dialog(this, GetPresentation());
  if (!dialog.HasPages()) return;
  bxCStyleAttrs request, changes;
  qxTextureProps props{};
  if (ReadTexture(request, changes, props) != qxOK) return;
  // A texture the read made for the change is the change's own from here.
  if (changes.fillDataState == qxStateValid && changes.fillData != nullptr) {
    changes.fillKindState = qxStateValid;
    changes.fillKind = bxFillTexture;
  }
  qxObject* edited = nullptr;
  // The dialog starts from the selection's own texture if the attributes match, otherwise from the
  // copy ReadTexture made, and from nullptr if there is neither.
  if (IsFillKind() && MatchesAttrs(&request) && request.fillData != nullptr)
    edited = static_cast<qxObject*>(request.fillData);
  else if (changes.fillDataState == qxStateValid)
    edited = static_cast<qxObject*>(changes.fillData);
  dialog.SetTexture(edited);
  // Taken before the dialog runs, because refilling the list loses the selected row.
  const CString previous = CurrentText();
  const INT_PTR result = RunCustomTexture(dialog);
  // Must wait until the dialog has closed, since the texture being edited may be this very object.
  // It also clears the way for the dialog's result in fillData.
  changes.ReleaseFillObject();
  if (result == IDOK && IsFillKind()) {
    if (bxOwnedObject copy = CopyOwnedObject(dialog.GetTexture())) {
      changes.fillKindState = changes.fillDataState = qxStateValid;
      changes.fillKind = bxFillTexture;
      changes.fillData = copy.release();
      ApplyParentAttrs(&changes);
    }
  }
  // Checked whatever button closed the dialog: a cancelled edit applies no texture, but a changed
  // library still needs the list rebuilt.
  if (!dialog.HasLibraryChanged()) return;
  FillTextureList();
  // The custom textures are new objects now: the entry is found by its text.
  ::SendDlgItemMessageA(m_hWnd, kList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(previous)));
  Refresh();
}

CString bxCTexturePage::CurrentText() const {
  CString text;
  const LRESULT at = ::SendDlgItemMessageA(m_hWnd, kList, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return text;
  // The length leaves out the terminator, hence the extra character in the buffer.
  const LRESULT length = ::SendDlgItemMessageA(m_hWnd, kList, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
  if (length <= 0) return text;
  ::SendDlgItemMessageA(m_hWnd, kList, CB_GETLBTEXT, static_cast<WPARAM>(at),
                        reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length) + 1)));
  text.ReleaseBuffer();
  return text;
}

void bxCTexturePage::UpdateFromAttrs() {
  bxCStyleAttrs request, changes;
  qxTextureProps props{};
  const LONG read = ReadTexture(request, changes, props);
  qxObject* shown = nullptr;
  if (read == qxOK && MatchesAttrs(&request) && request.fillData != nullptr) {
    qxObject* fill = static_cast<qxObject*>(request.fillData);
    const CString name = TextureName(fill);
    const HWND list = ::GetDlgItem(m_hWnd, kList);
    LRESULT at = CB_ERR;
    // A named texture is looked up as its name in angle brackets, so "Oak" must match the row
    // "<Oak>" exactly. Failing that, the texture name from the properties is tried as the
    // beginning of a row.
    if (!name.IsEmpty())
      at = ::SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCSTR>("<" + name + ">")));
    if (at == CB_ERR)
      at = ::SendMessageA(list, CB_FINDSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCSTR>(props.textureName)));
    // A found texture makes the "none" row superfluous. Deleting row 0 moves the rest up, so a
    // match at 4 is selected at 3. With no match the row stays and CB_ERR clears the selection.
    if (at != CB_ERR && ::SendMessageA(list, CB_GETITEMDATA, 0, 0) == kNoneEntry && at > 0) {
      ::SendMessageA(list, CB_DELETESTRING, 0, 0);
      --at;
    }
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // The selection's texture can be edited even when the list lacks it.
    ::EnableWindow(::GetDlgItem(m_hWnd, kCustom), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRandomize), IsGiven(props.canRandomiseState) && props.canRandomise != 0);
    SetCheckBoxState(this, kSymmetric, props.switch2State, props.switch2);
    SetCheckBoxState(this, kTile, props.switch1State, props.switch1);
    shown = fill;
  } else {
    ShowNone();
    ::EnableWindow(::GetDlgItem(m_hWnd, kCustom), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRandomize), FALSE);
    SetCheckBoxState(this, kSymmetric, qxStateNotApplicable, 0);
    SetCheckBoxState(this, kTile, qxStateNotApplicable, 0);
  }
  // Reached on both paths, so a selection without a single matching texture empties the preview.
  m_preview.Show(::GetDlgItem(m_hWnd, kPreview), shown);
  bxCTunepadStylePage::UpdateFromAttrs();
}

BOOL bxCTexturePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  const HWND list = ::GetDlgItem(m_hWnd, kList);
  if (id == kList) {
    if (code == CBN_SELCHANGE) {
      OnTextureChosen();
    } else if (code == CBN_DROPDOWN) {
      // The "none" row is taken out while the list is open, so it can't be picked. If the list
      // closes with nothing selected, CBN_CLOSEUP puts it back.
      if (::SendMessageA(list, CB_GETITEMDATA, 0, 0) == kNoneEntry) ::SendMessageA(list, CB_DELETESTRING, 0, 0);
    } else if (code == CBN_CLOSEUP) {
      if (::SendMessageA(list, CB_GETCURSEL, 0, 0) == CB_ERR) ShowNone();
    }
    return TRUE;
  }
  if ((id == kSymmetric || id == kTile) && code == BN_CLICKED) {
    OnSwitch(id);
    return TRUE;
  }
  if (id == kRandomize && code == BN_CLICKED) {
    OnRandomize();
    return TRUE;
  }
  if (id == kCustom && code == BN_CLICKED) {
    OnCustom();
    return TRUE;
  }
  return bxCTunepadStylePage::OnCommand(wParam, lParam);
}

LRESULT bxCTexturePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // WM_DESTROY reaches the page while its child controls still exist. The preview and the rows
    // let go of their textures before m_entries is cleared, so neither is left pointing at a
    // texture that went with its entry.
    m_preview.Show(::GetDlgItem(m_hWnd, kPreview), nullptr);
    ::SendDlgItemMessageA(m_hWnd, kList, CB_RESETCONTENT, 0, 0);
    m_entries.clear();
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
