// The slide editor's chart commands: Chart Properties and Chart Gallery
// edit a working copy of the selected chart on a holder page of its own and
// put it back in the chart's place only when confirmed; Chart New makes a
// chart over a datasheet the same way. A cancel or a failure deletes the
// holder page, so no extra slide is left in the presentation. Edit Chart's
// Datasheet edits the selected item's sheet in place. Create Pictograph
// makes a pictograph of the selected items, kept only when its dialog is
// confirmed; Edit Pictograph edits the presentation's pictographs.
#include <platform/afx/cmd_ui.h>
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <cstdlib>
#include <iterator>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/attribute_bundle.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

namespace {

constexpr LONG kUndoClear = 1;
constexpr LONG kUndoInsert = 5;
constexpr LONG kUndoChartReplaced = 46;
constexpr LONG kSelectOnly = 0;
constexpr DWORD kChartItem = qxItemType(qxKindChart);
// Every chart text element.
constexpr DWORD kAllChartTexts = 0x7FFF;
// Where a new chart's entry ends on its slide's time scale.
constexpr SHORT kNewChartEntryEnd = 10666;
// The template item's blocks a new chart takes: interaction, both
// transitions, name and timing.
constexpr LONG kTemplateAttributes =
    bxAttrInteraction | bxAttrEntryTransition | bxAttrExitTransition | bxAttrName | bxAttrTiming;

// Items a pictograph cannot be drawn from: older charts, movies, the
// Macintosh objects, tables, charts, OLE objects, sounds, the printed
// slide, handout rules, MCI and speaker-notes items, and item kind 127.
constexpr DWORD kNoPictographTypes[] = {263, 270, 274, 275, 288, 290, 317, 320, 321, 322, 323, 324, 383};

qndChartEditingServices* ChartServices() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->m_neighbours.chartEditing.get() : nullptr;
}

// The only selected item when it is a chart; null otherwise.
qxObject* SelectedChart(qxObject* selection) {
  if (HasNoMembers(selection) || HasSeveralMembers(selection)) return nullptr;
  bxCIterator walk;
  qxObject* item = nullptr;
  if (FindFirstMember(selection, &walk, &item) != qxOK || item == nullptr) return nullptr;
  return TypeCodeOf(item) == kChartItem ? item : nullptr;
}

// The chart's texts in the page's scheme text colour (scheme slot 1).
void TakeSchemeTextColor(qxObject* chart, qxObject* page) {
  qxSchemeAttrs scheme{};
  scheme.all = 1;
  if (qxGetColorScheme(page, &scheme) == qxOK && (scheme.colorsState & 0xFF) == qxStateValid &&
      scheme.colors != nullptr) {
    qxChartTextAttrs text{};
    text.mask = kAllChartTexts;
    text.states[5] = qxStateValid;
    text.color = (scheme.colors[0] & 0x00FFFFFFu) | 0x01000000u;
    qxSetChartTextAttrs(chart, &text);
  }
  std::free(scheme.colors);
}

}  // namespace

LONG bxCSlideEditView::PlaceChartCopy(qxObject* presentation, qxObject* page, qxObject** holder, qxObject* copy,
                                      qxObject* edited, BOOL toHolder) {
  if (toHolder) {
    *holder = nullptr;
    if (LONG status = AddNewObjectPlacement(presentation, qxTypeSlide, qxPlaceLast, holder)) return status;
    LONG status = qxRemoveObject(page, copy);
    if (status == qxOK) {
      status = InsertObjectAt(*holder, copy, qxPlaceLast, nullptr);
      // The copy goes back where it was, for the caller to delete.
      if (status != qxOK) InsertObjectAt(page, copy, qxPlaceLast, nullptr);
    }
    if (status != qxOK) {
      qxDeleteObject(presentation, *holder);
      *holder = nullptr;
    }
    return status;
  }
  LONG status = qxRemoveObject(*holder, copy);
  if (status == qxOK)
    status = edited != nullptr ? InsertObjectAt(page, copy, qxPlaceAfterAnchor, edited)
                               : InsertObjectAt(page, copy, qxPlaceLast, nullptr);
  qxDeleteObject(presentation, *holder);
  *holder = nullptr;
  return status;
}

void bxCSlideEditView::OnUpdateChartEdit(CCmdUI* cmdUI) {
  cmdUI->Enable(m_nPageKind == BX_EDIT_SLIDES && SelectedChart(m_pItemSelection) != nullptr);
}

void bxCSlideEditView::OnUpdateChartNew(CCmdUI* cmdUI) { cmdUI->Enable(m_nPageKind == BX_EDIT_SLIDES); }

void bxCSlideEditView::OnChartProperties() { EditChart(FALSE); }
void bxCSlideEditView::OnChartGallery() { EditChart(TRUE); }
void bxCSlideEditView::OnChartNew() { NewChart(0, nullptr, nullptr); }

void bxCSlideEditView::OnUpdateCreatePictograph(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  cmdUI->Enable(doc != nullptr && doc->GetPresentation() != nullptr &&
                !CountKindMatches(m_pItemSelection, kNoPictographTypes, nullptr,
                                  static_cast<int>(std::size(kNoPictographTypes)), 1));
}

void bxCSlideEditView::OnCreatePictograph() {
  bxCQndDoc* doc = GetQndDoc();
  qndChartEditingServices* charts = ChartServices();
  if (doc == nullptr || doc->GetPresentation() == nullptr || charts == nullptr) return;
  qxObject* presentation = doc->GetPresentation();
  qxObject* pictograph = nullptr;
  if (CreatePictograph(presentation, &pictograph, m_pItemSelection) != qxOK || pictograph == nullptr) return;
  if (charts->RunDefinePictographDialog(this, presentation, pictograph) != IDOK)
    qxDeleteObject(presentation, pictograph);
}

void bxCSlideEditView::OnUpdateEditPictograph(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  bool any = false;
  // The walk gives the pictographs of one orientation at a time.
  for (LONG horizontal : {0, 1}) {
    bxCIterator walk;
    walk.pictographFilter = horizontal;
    qxObject* first = nullptr;
    any = any || (doc != nullptr && doc->GetPresentation() != nullptr &&
                  FindFirstObject(doc->GetPresentation(), qxWalkPictographs, &walk, &first) == qxOK && first != nullptr);
  }
  cmdUI->Enable(any);
}

void bxCSlideEditView::OnEditPictograph() {
  bxCQndDoc* doc = GetQndDoc();
  qndChartEditingServices* charts = ChartServices();
  if (doc == nullptr || doc->GetPresentation() == nullptr || charts == nullptr) return;
  charts->RunDefinePictographDialog(this, doc->GetPresentation(), nullptr);
}

void bxCSlideEditView::OnChartDatasheet() {
  bxCQndDoc* doc = GetQndDoc();
  qndChartEditingServices* charts = ChartServices();
  if (doc == nullptr || charts == nullptr) return;
  qxRecordUndo(doc->GetPresentation(), nullptr, kUndoClear, nullptr);
  bxCIterator walk;
  qxObject* item = nullptr;
  if (HasNoMembers(m_pItemSelection) || HasSeveralMembers(m_pItemSelection) ||
      FindFirstMember(m_pItemSelection, &walk, &item) != qxOK || item == nullptr)
    return;
  charts->EditChartDatasheet(doc->GetPresentation(), item, this);
  qxRefreshObject(item);
  qxNotifyObjectChanged(m_pViewPort, item);
}

void bxCSlideEditView::EditChart(BOOL gallery) {
  bxCQndDoc* doc = GetQndDoc();
  qndChartEditingServices* charts = ChartServices();
  qxObject* page = GetCurrentPage();
  if (m_nPageKind != BX_EDIT_SLIDES || doc == nullptr || charts == nullptr || page == nullptr) return;
  qxObject* presentation = doc->GetPresentation();
  qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);
  qxObject* chart = SelectedChart(m_pItemSelection);
  if (chart == nullptr || qxConvertMacChart(chart, 0) != qxOK) return;
  qxObject* copy = nullptr;
  if (qxDuplicateObject(page, chart, &copy, nullptr) != qxOK || copy == nullptr) return;
  qxRefreshObject(copy);
  qxObject* holder = nullptr;
  if (PlaceChartCopy(presentation, page, &holder, copy, nullptr, TRUE) != qxOK) {
    qxDeleteObject(page, copy);
    return;
  }
  BOOL confirmed = FALSE;
  if (gallery) {
    CString formatFile;
    confirmed = charts->RunChartGallery(this, copy, formatFile) == IDOK;
    if (confirmed) charts->ApplyChartFormatFromFile(copy, formatFile, presentation);
  } else {
    confirmed = charts->RunChartPropertiesSheet(this, copy) == IDOK;
  }
  if (!confirmed) {
    qxDeleteObject(presentation, holder);
    return;
  }
  if (PlaceChartCopy(presentation, page, &holder, copy, chart, FALSE) != qxOK) return;
  // The drawing built on the holder page is built again on its own page.
  qxRefreshObject(copy);
  qxAssignResource(chart, copy);
  // The undo record's second word names the item the copy replaces.
  qxObject* replaced[2] = {copy, chart};
  qxRecordUndo(presentation, copy, kUndoChartReplaced, replaced);
  if (gallery) qxSelect(m_pViewPort, page, copy, kSelectOnly);
  qxRemoveObject(page, chart);
  qxNotifyObjectChanged(m_pViewPort, copy);
}

LONG bxCSlideEditView::NewChart(DWORD sheet, CWnd* parent, qxObject* templateItem) {
  bxCQndDoc* doc = GetQndDoc();
  qndChartEditingServices* charts = ChartServices();
  qxObject* page = GetCurrentPage();
  if (doc == nullptr || doc->GetPresentation() == nullptr || charts == nullptr || page == nullptr) return 0;
  qxObject* presentation = doc->GetPresentation();
  qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);
  if (sheet == 0 && (charts->RunSelectDatasheetDialog(this, presentation, &sheet) != IDOK || sheet == 0)) return 0;

  qxCreateOptions options;
  options.left = {qxUnitInches, 0x8000};
  options.top = {qxUnitInches, 0x8000};
  options.width = {qxUnitInches, 0x30000};
  options.height = {qxUnitInches, 0x30000};
  qxObject* chart = nullptr;
  if (CreateNewObject(page, kChartItem, 0, nullptr, &chart, &options, 0, 0, -1) != qxOK || chart == nullptr) return 0;
  qxObject* holder = nullptr;
  if (PlaceChartCopy(presentation, page, &holder, chart, nullptr, TRUE) != qxOK) {
    qxDeleteObject(page, chart);
    return 0;
  }
  qxSetChartDatasheet(chart, sheet);
  LONG changed = 0;
  CWnd* owner = parent != nullptr ? parent : AfxGetMainWnd();
  if (charts->EditNewChartDatasheet(presentation, chart, sheet, owner, &changed) != qxOK || changed == 0) {
    qxDeleteObject(presentation, holder);
    return 0;
  }
  TakeSchemeTextColor(chart, page);
  if (templateItem != nullptr) {
    bxCObjectAttributes bundle;
    if (ReadObjectAttributes(templateItem, bundle, kTemplateAttributes) == qxOK)
      WriteObjectAttributes(chart, bundle, m_pViewPort);
  }
  qxRefreshObject(chart);
  CString formatFile;
  if (charts->RunChartGallery(this, chart, formatFile) != IDOK) {
    qxDeleteObject(presentation, holder);
    return 0;
  }
  charts->ApplyChartFormatFromFile(chart, formatFile, presentation);
  qxTimingAttrs timing{};
  timing.entryEndState = qxStateValid;
  timing.entryEnd = kNewChartEntryEnd;
  qxSetObjectTiming(chart, &timing);
  qxRefreshObject(chart);
  if (PlaceChartCopy(presentation, page, &holder, chart, nullptr, FALSE) != qxOK) {
    qxObject* container = nullptr;
    if (qxGetParent(chart, &container) == qxOK) qxDeleteObject(container, chart);
    else qxDisposeObject(chart);
    return 0;
  }
  qxRefreshObject(chart);
  qxNotifyObjectChanged(m_pViewPort, chart);
  qxRecordUndo(presentation, chart, kUndoInsert, nullptr);
  qxSelect(m_pViewPort, page, chart, kSelectOnly);
  return 1;
}
