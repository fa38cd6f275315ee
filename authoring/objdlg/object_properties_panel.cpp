/*
 * Connects the property controls, addressed by id, with the records of one item or list of items.
 * SetObject reads the records from the engine and shows them; a user event then marks the touched
 * entry valid, reads the control into the record and lets m_edit apply its rules. In live mode
 * some events write their part at once, while the rest waits for ApplyValues or ApplyParts. A
 * guard flag is raised while the panel fills controls itself, so its own changes to an edit are
 * not taken for typing.
 */
#include "objdlg/object_properties_panel.h"

#include "controls/mixed_state.h"
#include "controls/units.h"
#include "objects/media_names.h"
#include "objects/media_timeline.h"
#include "objects/walk_helpers.h"

#include <platform/afx/controls.h>
#include <platform/user.h>
#include <qnden50/editing.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The slide, master or other page an item lies on, however deep in groups.
qxObject* PageHolding(qxObject* item) {
  // The test comes before the step upwards, so a page passed in is returned itself. A failed
  // parent query or the end of the chain gives null.
  for (qxObject* object = item; object != nullptr;) {
    if (ClassOfType(TypeCodeOf(object)) == qxTypeSlide) return object;
    qxObject* container = nullptr;
    if (qxGetParent(object, &container) != qxOK) return nullptr;
    object = container;
  }
  return nullptr;
}

constexpr DWORD kTypeOle = 0x013D;
constexpr DWORD kTypeStar = 0x010D;
constexpr DWORD kTypePolygon = 0x010B;
constexpr UINT kCornersText = 52407;
constexpr UINT kSidesText = 52408;

constexpr int kFrameLeft = 0, kFrameTop = 1, kFrameWidth = 2, kFrameHeight = 3;

// The item, or the first member of a list, and the type code they share, from
// one walk of a list's members.
qxObject* FirstOf(qxObject* item, DWORD* typeCode) {
  *typeCode = TypeCodeOf(item);
  // Anything but a list is its own first member. For a list the pointer starts as null, which is
  // how SetObject recognises one without members.
  if (item == nullptr || ClassOfType(*typeCode) != ClassOfType(qxTypeObjectList)) return item;
  qxObject* first = nullptr;
  *typeCode = IsSameKindMembers(item, &first);
  return first;
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The frame index an edit of the Position And Size page shows.
int FrameIndexOf(UINT id) {
  // Every id not named here counts as the height, so callers must pass only the four position and
  // size edits.
  switch (id) {
    case 2213: return kFrameLeft;
    case 2214: return kFrameTop;
    case 2223: return kFrameWidth;
    default: return kFrameHeight;
  }
}

}  // namespace

LONG bxCObjectPropertiesPanel::bxMediaWriter::WriteMedia(qxObject* item) {
  const qxMediaProps& loaded = m_pPanel->m_media;
  qxMediaProps written{};
  BOOL any = FALSE;
  // Only loop, volume and speed can be written back; format and source are shown but never marked
  // here. With none of the three valid the engine is not called.
  for (int field : {qxMfLoop, qxMfVolume, qxMfSpeed})
    if (loaded.states[field] == qxStateValid) written.states[field] = qxStateValid, any = TRUE;
  if (!any) return qxOK;
  written.loop = loaded.loop;
  written.volume = loaded.volume;
  written.speed = loaded.speed;
  if (const LONG status = qxSetMediaProperties(item, &written)) return status;
  // The timeline is refitted only when the loop value differs from the one ReadRecords loaded, so
  // writing just a volume or speed leaves it alone.
  if (loaded.states[qxMfLoop] == qxStateValid && loaded.loop != m_pPanel->m_nLoadedLoop) FitTimelineToMedia(item);
  return qxOK;
}

LONG bxCObjectPropertiesPanel::bxMediaWriter::WriteOle(qxObject*) {
  // Only the verb goes back, and only to a record that ReadRecords found and could read.
  if (m_pPanel->m_pOleRecord == nullptr || m_pPanel->m_ole.verbState != qxStateValid) return qxOK;
  qxOleProps written{};
  written.verbState = qxStateValid;
  written.showVerb = m_pPanel->m_ole.showVerb;
  return qxSetObjectProperties(m_pPanel->m_pOleRecord, &written);
}

bxCObjectPropertiesPanel::bxCObjectPropertiesPanel(qxObject* item, LONG readSwitch, BOOL live)
    : m_nReadSwitch(readSwitch), m_bLive(live) {
  SetObject(item);
}

bxCObjectPropertiesPanel::~bxCObjectPropertiesPanel() { ReleaseUsers(); }

void bxCObjectPropertiesPanel::ReleaseUsers() {
  // The panel owns the user list that the usage query returned. Clearing the pointer lets both a
  // reload and the destructor call this without disposing the list twice.
  if (m_usage.users != nullptr) qxDisposeObject(m_usage.users);
  m_usage.users = nullptr;
}

void bxCObjectPropertiesPanel::SetObject(qxObject* item) {
  // A list without members is no item.
  DWORD typeCode = 0;
  qxObject* first = FirstOf(item, &typeCode);
  m_pItem = first != nullptr ? item : nullptr;
  m_nTypeCode = m_pItem != nullptr ? typeCode : 0;
  // A fresh edit drops every record and choice of the former item. It keeps a pointer to m_writer,
  // which therefore has to live as long as m_edit.
  m_edit = bxObjectPropertiesEdit(m_pItem, &m_writer);
  // Reading comes before LoadValues because the edit's Load derives the aspect switch from the
  // geometry and lock records filled here.
  ReadRecords(first);
  LoadValues();
}

void bxCObjectPropertiesPanel::ReadRecords(qxObject* first) {
  const WORD asked = m_pItem != nullptr ? qxStateValid : qxStateNotApplicable;
  BOOL failed = m_pItem == nullptr;
  // The failure is remembered: once the name, style or geometry query fails, the later queries are
  // skipped and their states become not applicable. Later code can therefore go by the states
  // alone.
  const auto outcome = [&](LONG status) {
    failed = failed || status != qxOK;
    return !failed;
  };

  qxNameAttrs name{};
  name.all = m_nReadSwitch;
  name.nameState = name.kindState = asked;
  if (!failed && outcome(qxGetObjectName(m_pItem, &name))) {
    m_edit.m_strName = std::move(name.name);
    m_strKindName = std::move(name.kindName);
  }
  m_edit.m_nNameState = failed ? WORD{qxStateNotApplicable} : name.nameState;
  m_nKindState = failed ? WORD{qxStateNotApplicable} : name.kindState;

  bxCStyleAttrs& style = m_edit.m_style;
  const auto styleStates = [&](WORD state) {
    // Steps through the WORD states as one run from fillKindState to shadowOffsetYState. They must
    // stay adjacent in the record; a field of another type between them would be overwritten.
    for (WORD* s = &style.fillKindState; s <= &style.shadowOffsetYState; ++s) *s = state;
    style.display6State = style.display7State = style.transparencyState = style.hasMediaState = state;
    style.display8State = style.pointCountState = style.layerState = state;
  };
  style.all = m_nReadSwitch;
  styleStates(failed ? qxStateNotApplicable : qxStateValid);
  if (!failed && !outcome(qxGetObjectStyle(m_pItem, &style))) styleStates(qxStateNotApplicable);

  qxGeometryAttrs& geometry = m_edit.m_geometry;
  geometry = qxGeometryAttrs{};
  geometry.all = m_nReadSwitch;
  const auto geometryStates = [&](WORD state) {
    for (WORD& s : geometry.frameStates) s = state;
    for (WORD& s : geometry.naturalStates) s = state;
  };
  // The states go in as valid to ask for every entry, and the answer comes back in the same
  // fields.
  geometryStates(failed ? qxStateNotApplicable : qxStateValid);
  if (!failed && !outcome(qxGetObjectGeometry(m_pItem, &geometry))) geometryStates(qxStateNotApplicable);

  m_media = qxMediaProps{};
  const auto mediaStates = [&](WORD state) {
    for (int field : {qxMfFormat, qxMfSource, qxMfLoop, qxMfVolume, qxMfSpeed}) m_media.states[field] = state;
  };
  mediaStates(failed ? qxStateNotApplicable : qxStateValid);
  // Items without media answer with their own failure: only their record is left out.
  if (!failed && qxGetMediaProperties(m_pItem, &m_media) != qxOK) mediaStates(qxStateNotApplicable);
  // Kept as the value WriteMedia compares with to see whether the loop was really changed.
  m_nLoadedLoop = m_media.loop;

  m_ole = qxOleProps{};
  m_pOleRecord = nullptr;
  // For a list the first member alone decides whether there is an OLE record. A record whose
  // properties cannot be read is dropped, so WriteOle later does nothing.
  if (!failed && first != nullptr && TypeCodeOf(first) == kTypeOle &&
      qxGetLinkedObject(first, qxTypeOleRecord, &m_pOleRecord) == qxOK && m_pOleRecord != nullptr) {
    m_ole.objectState = m_ole.valueState = m_ole.verbState = qxStateValid;
    if (qxGetObjectProperties(m_pOleRecord, &m_ole) != qxOK) m_pOleRecord = nullptr;
  }
  if (m_pOleRecord == nullptr) m_ole.objectState = m_ole.valueState = m_ole.verbState = qxStateNotApplicable;

  // Must run before m_usage is cleared on the next line, or the pointer to the old user list would
  // be lost and never disposed.
  ReleaseUsers();
  m_usage = qxUsageAttrs{};
  m_pResource = nullptr;
  m_strInformation.Empty();
  if (m_pItem == nullptr) return;
  // The resource also comes from the first member. If either the usage query or the description
  // fails, the information text is left empty.
  if (!failed && first != nullptr && qxGetLinkedObject(first, qxClassResource, &m_pResource) == qxOK &&
      m_pResource != nullptr) {
    m_usage.inUseState = m_usage.usersState = m_usage.countState = qxStateValid;
    if (qxGetResourceUsage(m_pResource, &m_usage) != qxOK || !DescribeObject(m_pResource, m_strInformation))
      m_strInformation.Empty();
  } else {
    m_pResource = nullptr;
    m_usage.inUseState = m_usage.usersState = m_usage.countState = qxStateNotApplicable;
  }
}

BOOL bxCObjectPropertiesPanel::LoadValues() {
  m_edit.Load();
  // Filling an edit sends the same change notice as typing. Without the guard OnControlEditChange
  // would mark the loaded entries as edited and, in live mode, write them back.
  m_bGuard = TRUE;
  DoDataExchangeAll(FALSE);
  UpdateAll();
  m_bGuard = FALSE;
  return TRUE;
}

BOOL bxCObjectPropertiesPanel::ApplyValues() { return m_edit.Apply(); }

LONG bxCObjectPropertiesPanel::ApplyParts(DWORD mask) { return m_edit.ApplyParts(mask); }

void bxCObjectPropertiesPanel::Read(UINT id) { ExchangeControlData(id, TRUE); }

void bxCObjectPropertiesPanel::Show(UINT id) {
  // The former value is restored instead of FALSE because Show also runs inside LoadValues,
  // through UpdateAll and the corner count; the guard must still be up when it returns there.
  const BOOL guard = m_bGuard;
  m_bGuard = TRUE;
  ExchangeControlData(id, FALSE);
  m_bGuard = guard;
}

void bxCObjectPropertiesPanel::RefreshEnabling() {
  // These are the ids for which Enabled has a rule. One added there has to be added here too, or
  // its enabling will not follow the clicks.
  for (UINT id : {1740u, 1743u, 2211u, 2213u, 2214u, 2216u, 2217u, 2218u, 2221u, 2222u, 2223u, 2224u, 2225u, 2517u})
    UpdateControl(id);
}

void bxCObjectPropertiesPanel::LiveApply(DWORD part) {
  // Writes the named part directly, without the settling of choices that Apply does, and ignores
  // the status. Without live mode the change stays in the records until it is applied.
  if (m_bLive) m_edit.ApplyParts(part);
}

void bxCObjectPropertiesPanel::OnControlClicked(CWnd*, UINT id) {
  bxCStyleAttrs& style = m_edit.m_style;
  // The entry is marked valid before the control is read, so the exchange below no longer sees the
  // mixed or missing state the item was loaded with.
  switch (id) {
    case 1731: style.hasMediaState = qxStateValid; break;
    case 1732: style.display7State = qxStateValid; break;
    case 1733: style.display6State = qxStateValid; break;
    case 1740: style.display8State = qxStateValid; break;
    case 2203: m_media.states[qxMfLoop] = qxStateValid; break;
    // The pages' dialog base toggles the three-state box between on and off.
    case 1734: style.transparencyState = qxStateValid; break;
    // The button holds no value: it fits the timeline at once, even without live mode, and returns
    // before any control is read.
    case 2517:
      if (m_pItem != nullptr) FitTimelineToMedia(m_pItem);
      return;
    default:
      break;
  }
  // A radio is read through the first of its group.
  Read(id == 2211 ? 2210 : id >= 2216 && id <= 2218 ? 2215 : id);
  // Has to follow the read, since it decides by the new check and lock values. A click on 2217 was
  // read through 2215, so m_nSizeChoice is already 2, the button's place in its group.
  m_edit.Clicked(id);
  switch (id) {
    case 1731:
      // The edit has just derived the state of 1740 from 1731, so its box must be shown again as
      // well as enabled or disabled.
      Show(1740);
      UpdateControl(1740);
      break;
    case 1734:
      // Setting the lock puts both choices back to 0, so the two radio groups are shown again
      // before the enabling is recomputed from them.
      for (UINT shown : {2210u, 2215u}) Show(shown);
      RefreshEnabling();
      break;
    case 2210: case 2211: case 2215: case 2216: case 2217: case 2218: case 2225:
      RefreshEnabling();
      break;
    default:
      break;
  }
  if (id == 1731 || id == 1732 || id == 1733 || id == 1734 || id == 1740) LiveApply(bxPartStyle);
}

void bxCObjectPropertiesPanel::OnControlSelChange(CWnd*, UINT id) {
  // A selection replaces a mixed or missing state with a valid one, and the control is then read.
  // Nothing is written live from here.
  if (id == 1742) m_ole.verbState = qxStateValid;
  if (id == 2768) m_edit.m_style.layerState = qxStateValid;
  Read(id);
}

void bxCObjectPropertiesPanel::OnControlScroll(CWnd*, UINT id, UINT, UINT) {
  if (id != 1745) return;
  m_media.states[qxMfVolume] = qxStateValid;
  Read(id);
}

void bxCObjectPropertiesPanel::OnControlEditChange(CWnd*, UINT id) {
  // Changes the panel makes itself end here; only typing by the user goes on to mark an entry.
  if (m_bGuard || IsBusy()) return;
  qxGeometryAttrs& geometry = m_edit.m_geometry;
  switch (id) {
    case 1730: m_edit.m_nNameState = qxStateValid; break;
    case 1741: m_media.states[qxMfSpeed] = qxStateValid; break;
    case 1748: m_edit.m_style.pointCountState = qxStateValid; break;
    case 2213: case 2214: case 2223: case 2224: geometry.frameStates[FrameIndexOf(id)] = qxStateValid; break;
    case 2221: case 2222: break;
    default: return;
  }
  // The edit exchanges receive m_bStrict as FALSE for this one read, because the text may still be
  // half typed. It goes back to TRUE for exchanges made outside typing.
  m_bStrict = FALSE;
  Read(id);
  m_bStrict = TRUE;
  if (id == 2221 || id == 2222) {
    // The value just read is passed on so that the edit can copy it to the other percentage. Show
    // then refreshes only the other edit, leaving the one being typed in alone, and its guard
    // keeps that refresh from coming back here.
    m_edit.PercentTyped(id, id == 2221 ? m_edit.m_dWidthPercent : m_edit.m_dHeightPercent);
    if (m_edit.m_bMaintainAspect) Show(id == 2221 ? 2222 : 2221);
  } else if (id == 2223 || id == 2224) {
    // The edit computes the other dimension from the natural size, and its control is then
    // refreshed in the same guarded way.
    m_edit.SizeTyped(id, geometry.frame[FrameIndexOf(id)]);
    if (m_edit.m_bMaintainAspect) Show(id == 2223 ? 2224 : 2223);
  }
  // The percentages have no case here, so typing one changes only the state and scales nothing
  // until the geometry is applied.
  switch (id) {
    case 1730: LiveApply(bxPartName); break;
    case 1741: LiveApply(bxPartMedia); break;
    case 1748: LiveApply(bxPartStyle); break;
    case 2213: case 2214: case 2223: case 2224: LiveApply(bxPartGeometry); break;
    default: break;
  }
}

// The records lie two-aligned: their values are exchanged through a local.
#define QND_EXCHANGE_VIA_LOCAL(record, field, call) \
  do {                                              \
    LONG value = (record).field;                    \
    call;                                           \
    (record).field = value;                         \
  } while (0)

void bxCObjectPropertiesPanel::OnExchangeControl(CDataExchange* dx, UINT id) {
  bxCStyleAttrs& style = m_edit.m_style;
  qxGeometryAttrs& geometry = m_edit.m_geometry;
  DWORD data = 0;
  switch (id) {
    case 1730: DDX_EditText(dx, id, &m_edit.m_nNameState, &m_edit.m_strName); break;
    case 1731: QND_EXCHANGE_VIA_LOCAL(style, hasMedia, DDX_CheckState(dx, id, &style.hasMediaState, &value)); break;
    case 1732: QND_EXCHANGE_VIA_LOCAL(style, display7, DDX_CheckState(dx, id, &style.display7State, &value)); break;
    case 1733: QND_EXCHANGE_VIA_LOCAL(style, display6, DDX_CheckState(dx, id, &style.display6State, &value)); break;
    case 1740: QND_EXCHANGE_VIA_LOCAL(style, display8, DDX_CheckState(dx, id, &style.display8State, &value)); break;
    case 2203: QND_EXCHANGE_VIA_LOCAL(m_media, loop, DDX_CheckState(dx, id, &m_media.states[qxMfLoop], &value)); break;
    case 1734: {
      // Only the lock bit passes through the box, and the rest of the mask survives. A mask of
      // 0x15 with the box cleared becomes 0x14, so the left and width locks remain.
      LONG locked = style.transparency & bxLockLocked;
      DDX_CheckState(dx, id, &style.transparencyState, &locked);
      if (dx->m_bSaveAndValidate) style.transparency = (style.transparency & ~bxLockLocked) | (locked ? bxLockLocked : 0);
      break;
    }
    case 1741:
      QND_EXCHANGE_VIA_LOCAL(m_media, speed, DDX_EditNumber(dx, id, &m_media.states[qxMfSpeed], &value, m_bStrict));
      break;
    case 1748:
      QND_EXCHANGE_VIA_LOCAL(style, pointCount, DDX_EditNumber(dx, id, &style.pointCountState, &value, m_bStrict));
      break;
    case 1742:
      // The combo exchange works on a DWORD, so the signed record value goes through a local and
      // is cast back.
      data = static_cast<DWORD>(m_ole.showVerb);
      DDX_ComboState(dx, id, &m_ole.verbState, &data);
      m_ole.showVerb = static_cast<LONG>(data);
      break;
    case 2768:
      data = static_cast<DWORD>(style.layer);
      DDX_ComboState(dx, id, &style.layerState, &data);
      style.layer = static_cast<LONG>(data);
      break;
    case 1745:
      QND_EXCHANGE_VIA_LOCAL(m_media, volume, DDX_TrackbarState(dx, id, &m_media.states[qxMfVolume], &value));
      break;
    case 2210: DDX_Radio(dx, static_cast<int>(id), m_edit.m_nPositionChoice); break;
    case 2215: DDX_Radio(dx, static_cast<int>(id), m_edit.m_nSizeChoice); break;
    case 2225: DDX_Check(dx, static_cast<int>(id), m_edit.m_bMaintainAspect); break;
    case 2213: case 2214:
      // Showing always fills the edit, but saving takes its text only while Specific is chosen;
      // otherwise an inactive edit could overwrite the loaded position.
      if (!dx->m_bSaveAndValidate || m_edit.m_nPositionChoice == 1)
        DDX_EditValuePair(dx, id, &geometry.frameStates[FrameIndexOf(id)], &geometry.frame[FrameIndexOf(id)], m_bStrict);
      break;
    case 2223: case 2224:
      // The same rule for the size: the text is read back only with choice 3.
      if (!dx->m_bSaveAndValidate || m_edit.m_nSizeChoice == 3)
        DDX_EditValuePair(dx, id, &geometry.frameStates[FrameIndexOf(id)], &geometry.frame[FrameIndexOf(id)], m_bStrict);
      break;
    case 2221: case 2222:
      if (!dx->m_bSaveAndValidate || m_edit.m_nSizeChoice == 2) {
        // The percentages belong to the edit and not to an engine record, so they have no stored
        // state and are always exchanged as valid.
        WORD state = qxStateValid;
        DDX_EditDouble(dx, id, &state, id == 2221 ? &m_edit.m_dWidthPercent : &m_edit.m_dHeightPercent, m_bStrict);
      }
      break;
    default:
      break;
  }
}

void bxCObjectPropertiesPanel::OnUpdateControl(CWnd* key, UINT id) {
  CWnd* control = key->GetDlgItem(static_cast<int>(id));
  // An id may be absent from the window passed in, so updating every control on any page is
  // harmless.
  if (control == nullptr) return;
  const bxCStyleAttrs& style = m_edit.m_style;
  const qxGeometryAttrs& geometry = m_edit.m_geometry;
  const LONG length = m_pItem != nullptr ? MediaTimelineLength(m_pItem) : 0;
  // Lengths from 1 to 31999 count as shorter; 0, which also stands for no item, and 32000 or more
  // do not.
  const BOOL mediaShorter = length > 0 && length < 32000;
  CString text;
  switch (id) {
    case 1742:
      // Filled only while empty, so repeated updates do not add the entry again.
      if (control->SendMessage(CB_GETCOUNT, 0, 0) == 0) {
        // No OLE server offers verbs here: the list holds "[None]" alone.
        const auto at = control->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(LoadText(QND_IDS_NONE))));
        control->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(-1));
        if (m_ole.verbState != qxStateValid) control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      }
      break;
    case 1748:
      // Without a count of its own the edit offers the default; a new item
      // holds a count under three, which it draws as the default too.
      if (m_pItem == nullptr || style.pointCountState == qxStateNotApplicable ||
          (style.pointCountState == qxStateValid && style.pointCount < 3)) {
        // Written through m_edit because the local style is const. A stored count of 2, for
        // example, is replaced by 5 after a fresh load. The entry is now valid, so the next write
        // of the style part includes it.
        m_edit.m_style.pointCountState = qxStateValid;
        m_edit.m_style.pointCount = m_edit.m_nDefaultCorners;
        Show(id);
      }
      break;
    case 1745: control->SendMessage(TBM_SETRANGE, TRUE, MAKELONG(0, 100)); break;
    case 1747:
      control->SetWindowText(LoadText(m_nTypeCode == kTypeStar ? kCornersText : kSidesText));
      break;
    case 2200:
      text = m_nKindState == qxStateValid ? m_strKindName
             : m_nKindState == qxStateMixed ? LoadText(QND_IDS_MIXED)
                                            : LoadText(QND_IDS_NONE);
      control->SetWindowText(text);
      break;
    case 2201: GetFillDescription(&style, FALSE, text); control->SetWindowText(text); break;
    case 2202: GetBorderDescription(&style, text); control->SetWindowText(text); break;
    case 2204: GetShadowDescription(&style, text); control->SetWindowText(text); break;
    case 2212:
      SetMeasurePairText(key, id, geometry.frameStates[kFrameLeft], &geometry.frame[kFrameLeft], geometry.frameStates[kFrameTop],
                         &geometry.frame[kFrameTop], TRUE);
      break;
    case 2219:
      SetMeasurePairText(key, id, geometry.frameStates[kFrameWidth], &geometry.frame[kFrameWidth], geometry.frameStates[kFrameHeight],
                         &geometry.frame[kFrameHeight], FALSE);
      break;
    case 2220:
      SetMeasurePairText(key, id, geometry.naturalStates[0], &geometry.natural[0], geometry.naturalStates[1],
                         &geometry.natural[1], FALSE);
      break;
    // An item without a description shows "[None]", no item nothing.
    case 2230:
      control->SetWindowText(m_pItem != nullptr && m_strInformation.IsEmpty() ? LoadText(QND_IDS_NONE) : m_strInformation);
      break;
    case 2231:
      text.Format("%ld", static_cast<long>(m_usage.countState == qxStateValid ? m_usage.count : 0));
      // An unknown count shows as empty text, which keeps it apart from a real 0.
      control->SetWindowText(m_usage.countState == qxStateValid ? text : CString());
      break;
    case 2232:
      text = m_media.states[qxMfSource] == qxStateValid ? m_media.source
             : m_media.states[qxMfSource] == qxStateMixed ? LoadText(QND_IDS_MIXED)
                                                           : CString();
      control->SetWindowText(text);
      break;
    case 2630: {
      // The list is rebuilt at every update. Users that lie on no page are skipped, and three
      // items spread over two slides give two lines in the order the slides are first met.
      control->SendMessage(LB_RESETCONTENT, 0, 0);
      bxCIterator walk;
      qxObject* user = nullptr;
      std::vector<qxObject*> listed;
      if (m_usage.users != nullptr)
        for (LONG s = FindFirstMember(m_usage.users, &walk, &user); s == qxOK && user != nullptr;
             s = qxGetNext(&walk, &user)) {
          // The usage list holds the items; each slide is named once.
          qxObject* page = PageHolding(user);
          if (page == nullptr || std::find(listed.begin(), listed.end(), page) != listed.end()) continue;
          listed.push_back(page);
          control->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(ObjectNameOf(page))));
        }
      break;
    }
    case 2517:
      // The button is hidden when it does not apply; the enabling below can still disable it while
      // visible, because of a timing lock.
      control->ShowWindow(mediaShorter ? SW_SHOW : SW_HIDE);
      break;
    default:
      break;
  }
  const int enabled = m_edit.Enabled(id, mediaShorter, HasOleRecord());
  // A result of -1 means the edit has no rule for the control, so its present enabling is left
  // alone.
  if (enabled >= 0) control->EnableWindow(enabled);
}

#undef QND_EXCHANGE_VIA_LOCAL
