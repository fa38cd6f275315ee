// The inserts of the base view: files, memory blocks and clipboard data are
// told apart by their file kind and go to the engine's load, into the
// document's open, or along the media path that makes an item for a new
// media resource.
#include "shell/qnd_view.h"

#include <platform/afx/exception.h>
#include <platform/gdi/device_context.h>
#include <platform/user/input.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndul50/streams.h>

#include <cstring>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "frame/tab_view.h"
#include "objects/measures.h"
#include "objects/media_timeline.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"

namespace {

constexpr DWORD kOpenForReading = 0x8000000;
constexpr DWORD kMemoryOption = 0x2000000;
// The kind decides what request->source holds: for 1 the address of a name pointer, for 3 and 10
// the block handle itself, for 4 the clipboard format number.
constexpr LONG kSourceFileName = 1;
constexpr LONG kSourceMemory = 3;
constexpr LONG kSourceClipboard = 4;
constexpr LONG kSourceMemoryFlagged = 10;
constexpr LONG kUndoInsert = 5;
constexpr DWORD kAnyResource = 0xFFFF;
// Two inches, and a quarter inch, in 16.16.
constexpr LONG kTwoInches = 0x20000;
constexpr LONG kQuarterInch = 0x4000;
// In 16.16 inches this is 0x200000 / 0x10000 = 32, taken as both width and height of the item made
// for incoming text.
constexpr LONG kNewTextSide = 0x200000;
// The natural sizes a medium keeps, in pixels.
constexpr LONG kSmallestMedium = 3;
constexpr LONG kLargestMedium = 2000;

constexpr DWORD kTextItem = qxItemType(qxKindText);
constexpr DWORD kPictureItem = qxItemType(qxKindPicture);

// The members of a list, or the object itself.
std::vector<qxObject*> ObjectsOf(qxObject* result) {
  // Null gives an empty vector and a single object a vector of one, so callers can loop without
  // telling the cases apart. The walk is finished before they get the members, so they may move
  // them freely.
  std::vector<qxObject*> objects;
  if (result == nullptr) return objects;
  if (TypeCodeOf(result) != qxTypeObjectList) return {result};
  bxCIterator walk;
  qxObject* object = nullptr;
  for (LONG status = qxGetFirst(result, &walk, &object); status == qxOK && object != nullptr;
       status = qxGetNext(&walk, &object))
    objects.push_back(object);
  return objects;
}

// A pasted text or picture keeps the bounds it came with as its frame and bounds.
void SettleGeometry(qxObject* object) {
  // Items of other types keep the geometry the engine gave them.
  const DWORD type = TypeCodeOf(object);
  if (type != kTextItem && type != kPictureItem) return;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(object, &geometry) != qxOK) return;
  // A second, cleared structure is written back, so that just the frame and bounds marked valid
  // below are set and nothing else that was read.
  qxGeometryAttrs update{};
  for (int i = 0; i < 4; ++i) {
    update.frameStates[i] = update.boundsStates[i] = qxStateValid;
    update.frame[i] = update.bounds[i] = geometry.bounds[i];
  }
  qxSetObjectGeometry(object, &update);
}

// The measure in pixels: screen measures directly, inches at the screen's resolution.
LONG MeasureInPixels(const qxMeasure& measure) {
  // A screen measure packs pixels in the low word and the zoom in the high word, as InsertMedia
  // builds it. The cast to SHORT keeps the sign: a low word of 0xFFFF is -1 pixel.
  if (measure.unit == qxUnitScreen) return static_cast<SHORT>(measure.value & 0xFFFF);
  HDC screen = ::GetDC(0);
  const LONG perInch = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(0, screen);
  // 16.16 inches times pixels per inch, shifted back to whole pixels: 0x20000 at 96 per inch gives
  // 192. The product needs 64 bits, since 342 inches at 96 per inch would already overflow 32.
  return static_cast<LONG>((static_cast<long long>(MeasureToFixedInches(measure)) * perInch) >> 16);
}

// The item kind that shows a media resource.
DWORD ItemTypeOfResource(DWORD resourceType) {
  switch (resourceType) {
    case qxTypeMovie: return qxItemType(qxKindMovie);
    case qxTypeActor: return qxItemType(qxKindActor);
    case qxTypeSound: return qxItemType(qxKindSound);
    // Every resource type not named above is shown by a picture item.
    default: return kPictureItem;
  }
}

}  // namespace

// The stream serves just to find out the file kind; it is closed here because the load goes back
// to the request's source. The block is cleared first, so a read that fills in nothing leaves kind
// 0, which InsertObject sends along the media path.
void bxCQndView::ReadProperties(LONG stream, bxFileProperties* properties) {
  std::memset(properties, 0, sizeof *properties);
  properties->size = BXFP_SIZE;
  properties->version = BXFP_VERSION;
  bxGetFileProperties(stream, properties);
  bxClose(stream, nullptr);
}

// Opens the file once for its properties, then describes it by name in a request and lets
// InsertObject choose the path by kind. The request and the pointer it refers to live on this
// stack frame, so they hold only for the length of that call.
LONG bxCQndView::InsertFile(LPCSTR name, BOOL placeAtPoint, const POINT* point, LONG operation) {
  if (name == nullptr || *name == '\0') return qndInsertNoName;
  // A name the stream's buffer cannot hold whole would open another file.
  char path[MAX_PATH] = {};
  // Equality is refused too, because the terminating zero needs a place: with a MAX_PATH of 260
  // the longest name is 259 characters.
  if (std::strlen(name) >= sizeof path) return qndInsertCannotOpen;
  std::strcpy(path, name);
  const LONG stream = bxOpenEx(path, kOpenForReading);
  if (stream == -1) return qndInsertCannotOpen;
  bxFileProperties properties;
  ReadProperties(stream, &properties);
  LPCSTR source = name;
  qxLoadRequest request{};
  request.sourceKind = kSourceFileName;
  // The address of the pointer, not the name itself; InsertObject dereferences it once to get the
  // name back.
  request.source = &source;
  request.operation = operation;
  bxCQndDoc* doc = GetQndDoc();
  request.target = doc != nullptr ? doc->GetPresentation() : nullptr;
  return InsertObject(&request, &properties, placeAtPoint, point);
}

// The block stays the caller's: it is not freed here, and ReceiveDropData frees its pieces after
// this returns. It must therefore stay valid through the whole load.
LONG bxCQndView::InsertMemoryFile(HGLOBAL block, BOOL placeAtPoint, const POINT* point, BOOL memoryFlag) {
  const LONG stream = bxOpenMemFileEx(reinterpret_cast<void*>(block), memoryFlag ? kMemoryOption : 0, 0);
  if (stream == -1) return qndInsertCannotOpen;
  bxFileProperties properties;
  ReadProperties(stream, &properties);
  qxLoadRequest request{};
  // The flag has to steer the probe above and the load alike, so the open option and the source
  // kind change together.
  request.sourceKind = memoryFlag ? kSourceMemoryFlagged : kSourceMemory;
  request.source = reinterpret_cast<void*>(block);
  request.operation = qx_operation::kAny;
  bxCQndDoc* doc = GetQndDoc();
  request.target = doc != nullptr ? doc->GetPresentation() : nullptr;
  return InsertObject(&request, &properties, placeAtPoint, point);
}

LONG bxCQndView::InsertClipboardData(BOOL placeAtPoint, WORD format) {
  const LONG stream = bxOpenClipboardFile(format, 0);
  if (stream == -1) return qndInsertCannotOpen;
  bxFileProperties properties;
  ReadProperties(stream, &properties);
  qxLoadRequest request{};
  request.sourceKind = kSourceClipboard;
  // The format number travels in the pointer itself and must not be dereferenced.
  request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
  request.operation = qx_operation::kAny;
  bxCQndDoc* doc = GetQndDoc();
  request.target = doc != nullptr ? doc->GetPresentation() : nullptr;
  // Without a point, placed media go to the page's corner, and a presentation (kinds 44 to 46) is
  // loaded into this one instead of being opened as a document.
  return InsertObject(&request, &properties, placeAtPoint, nullptr);
}

// Chooses by file kind among three ways: the engine's load with the kind's own operation, the
// application's document open, or InsertMedia. An operation that does not fit the kind is refused
// before anything is loaded or created.
LONG bxCQndView::InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL placeAtPoint,
                              const POINT* point) {
  try {
    const LONG kind = static_cast<LONG>(properties->kind);
    const LONG operation = request->operation;
    qxObject* page = GetCurrentPage();
    // The kind's own operation, or the caller's 0 or 1 that leaves it to the kind.
    auto takes = [operation](LONG own) { return operation <= qx_operation::kAny || operation == own; };
    // A null target leaves the one the caller set, the document's presentation. The selector also
    // decides what LoadIntoPresentation selects and announces afterwards.
    auto load = [&](LONG own, LONG selector, qxObject* target) {
      request->operation = own;
      request->selector = selector;
      if (target != nullptr) request->target = target;
      return LoadIntoPresentation(request, kind, point, nullptr);
    };
    switch (kind) {
      case 10:
        // Without a current page, or with another operation, this kind is not refused but tried as
        // media.
        if ((operation == 0 || operation == 1 || operation == qx_operation::kItems) && page != nullptr)
          return load(qx_operation::kItems, qx_selector::kParent, page);
        return InsertMedia(request, placeAtPoint, point);
      case 27: return takes(qx_operation::kMaster) ? load(qx_operation::kMaster, 0, nullptr) : qndInsertNotApplicable;
      case 28:
      case 29: return qndInsertNotHere;
      case 30: return takes(qx_operation::kSlides) ? load(qx_operation::kSlides, 0, nullptr) : qndInsertNotApplicable;
      case 31:
        return takes(qx_operation::kPrintMaster) ? load(qx_operation::kPrintMaster, 0, nullptr)
                                                 : qndInsertNotApplicable;
      case 32:
        if (!takes(qx_operation::kItems)) return qndInsertNotApplicable;
        if (page == nullptr) return qndInsertNoPage;
        return load(qx_operation::kItems, qx_selector::kParent, page);
      case 33:
      case 34:
      case 35: {
        // Indexed by kind - 33: kind 34 gives entry 1, the color scheme. The order must match the
        // case labels above.
        static constexpr LONG kOwn[] = {qx_operation::kCustomRecord, qx_operation::kColorScheme,
                                        qx_operation::kGraphicStyles};
        const LONG own = kOwn[kind - 33];
        return takes(own) ? load(own, 0, nullptr) : qndInsertNotApplicable;
      }
      case 36:
        return takes(qx_operation::kChartData) ? load(qx_operation::kChartData, 0, nullptr) : qndInsertNotApplicable;
      case 38:
      case 47:
      case 48:
      case 50:
      case 51:
      case 56: return qndInsertNotHere;
      case 44:
      case 45:
      case 46: {
        if (!takes(qx_operation::kPresentation)) return qndInsertNotApplicable;
        // Checked before the name is read below, since only for this source kind does
        // request->source point to a name pointer.
        if (request->sourceKind != kSourceFileName) return qndInsertWrongSource;
        // A point means the file was dropped, and it then opens as a document of its own; without
        // one its contents are loaded into the current presentation.
        if (point != nullptr) {
          bxCQndApp* app = qndGetApp();
          LPCSTR name = *static_cast<LPCSTR*>(request->source);
          return app != nullptr && app->OpenDocumentFile(name) != nullptr ? qndInsertDone : qndInsertOpenFailed;
        }
        request->progress = nullptr;
        return LoadIntoPresentation(request, kind, point, nullptr);
      }
      case 49: {
        // As chart data the text needs no page or item, and the request keeps the target the
        // caller gave it.
        if (operation == qx_operation::kChartData) return LoadIntoPresentation(request, kind, point, nullptr);
        if (operation != qx_operation::kAny && operation != qx_operation::kText) return qndInsertNotApplicable;
        if (!placeAtPoint) return qndInsertNotHere;
        if (page == nullptr) return qndInsertNoPage;
        qxObject* item = nullptr;
        qxObject* created = nullptr;
        // The text goes into the selected item only if it is the sole selection and a text item;
        // otherwise a new item is made for it.
        if (m_pItemSelection != nullptr && CountMembers(m_pItemSelection) == 1) {
          bxCIterator walk;
          FindFirstMember(m_pItemSelection, &walk, &item);
          if (TypeCodeOf(item) != kTextItem) item = nullptr;
        }
        if (item == nullptr) {
          qxCreateOptions options;
          options.width.value = options.height.value = kNewTextSide;
          // Left and top stay 0, so the new item starts at the page's corner. The styles 0, 0 and
          // -1 ask for none.
          if (LONG status = CreateNewObject(page, kTextItem, 0, nullptr, &item, &options, 0, 0, -1)) return status;
          // Stays null when an existing item is filled, so that a failed load deletes only an item
          // made here and leaves the user's own in place.
          created = item;
        }
        request->operation = qx_operation::kText;
        request->selector = qx_selector::kGrandparent;
        request->target = item;
        return LoadIntoPresentation(request, kind, point, created);
      }
      default: return InsertMedia(request, placeAtPoint, point);
    }
  } catch (const CException&) {
    return qndInsertNothing;
  }
}

// Makes a media resource from the source, then an item of the matching type on the current page,
// and links the two. The pickers subsystem makes the resource, so without it nothing is inserted.
LONG bxCQndView::InsertMedia(qxLoadRequest* request, BOOL placeAtPoint, const POINT* point) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || !app->m_neighbours.pickers) return qndInsertNothing;
  qxObject* resource = nullptr;
  if (LONG status = app->m_neighbours.pickers->MakeMediaResource(request, kAnyResource, &resource)) return status;
  // Success without a resource means the source gave no medium to show.
  if (resource == nullptr) return qndInsertNotApplicable;
  const DWORD itemType = ItemTypeOfResource(TypeCodeOf(resource));
  qxObject* page = GetCurrentPage();
  qxCreateOptions options;
  qxObject* target = nullptr;
  if (page != nullptr && placeAtPoint) {
    GetDefaultMediaSize(resource, &options.width, &options.height);
    if (point != nullptr) {
      // Starts as zeros, so if GetPageRect leaves it untouched the point counts from the corner of
      // the client area.
      RECT pageRect{};
      GetPageRect(&pageRect);
      // The zoom rides in the high word of each screen measure. With the page's left edge at 100
      // and a drop at 300, the low word is 200.
      const WORD zoom = GetZoom();
      options.left = {qxUnitInches,
                      MeasureToFixedInches({qxUnitScreen, MAKELONG(point->x - pageRect.left, zoom)})};
      options.top = {qxUnitInches, MeasureToFixedInches({qxUnitScreen, MAKELONG(point->y - pageRect.top, zoom)})};
      // GetKeyState is negative while the key is down: holding the minus key of the numeric keypad
      // skips the search for a target, and the medium becomes an item of its own at the point.
      if (::GetKeyState(VK_SUBTRACT) >= 0) {
        qxObject* hit = nullptr;
        // An item lying directly on the page is no target; its parent must be something other than
        // the page, such as a master or a group.
        qxObject* container = nullptr;
        // Masters' items and group members count: those are the targets a new item may fill.
        if (HitTestItems(page, m_pViewPort, pageRect, point->x, point->y, 1, 0, &hit, 1) == qxOK && hit != nullptr &&
            qxGetParent(hit, &container) == qxOK && container != page)
          target = hit;
      }
    }
  } else {
    // Also reached without a page; CreateNewObject then answers for the null container and the
    // insert ends with qndInsertNothing.
    options.left.value = options.top.value = kQuarterInch;
  }
  const BOOL sound = itemType == qxItemType(qxKindSound);
  qxObject* item = nullptr;
  // A sound passes no options and so keeps the geometry the engine gives a new item.
  if (CreateNewObject(page, itemType, 0, nullptr, &item, sound ? nullptr : &options, 0, 0, -1) != qxOK)
    return qndInsertNothing;
  bxCQndDoc* doc = GetQndDoc();
  qxRecordUndo(doc != nullptr ? doc->GetPresentation() : nullptr, item, kUndoInsert, nullptr);
  // The target is filled only by its own type: a movie dropped on a picture placeholder stays a
  // separate item.
  if (target != nullptr && TypeCodeOf(target) == itemType) LinkAndFitObject(item, target, m_pViewPort, TRUE, nullptr);
  qxSelect(m_pViewPort, page, item, 0);
  qxSetLinkedObject(item, resource, m_pViewPort);
  if (itemType == qxItemType(qxKindActor)) {
    // The actor item loops at its resource's own speed, opaque.
    qxMediaProps media{};
    // Just the fields marked valid are meant to change. The transparent field is marked but not
    // assigned, so its initial zero is what makes the actor opaque.
    media.states[qxMfLoop] = media.states[qxMfSpeed] = media.states[qxMfTransparent] = qxStateValid;
    media.loop = 1;
    media.speed = -1;
    qxSetMediaProperties(item, &media);
  } else if (sound) {
    // The sound's own settings are copied from the resource to the item; if they cannot be read,
    // the item keeps its defaults.
    qxMediaProps media{};
    media.all = 1;
    if (qxGetMediaProperties(resource, &media) == qxOK) qxSetMediaProperties(item, &media);
  }
  // Only sounds and movies reach the timeline. The slide's duration is extended first, where the
  // editing tools are present, then the item's timeline is fitted; by now the item is linked to
  // its resource.
  if (sound || itemType == qxItemType(qxKindMovie)) {
    if (app->m_neighbours.editingTools) app->m_neighbours.editingTools->ExtendSlideDuration(this, item, resource);
    FitTimelineToMedia(item);
  }
  return qndInsertDone;
}

// The one step of the insert a derived view can replace; any result but 0 counts as failure in
// LoadIntoPresentation.
LONG bxCQndView::LoadPresentation(qxLoadRequest* request) { return qxLoadPresentation(request); }

// Runs the load, then sends notifications and moves the selection to what arrived. The request is
// read again afterwards, for its result, result kind and selector.
LONG bxCQndView::LoadIntoPresentation(qxLoadRequest* request, LONG fileKind, const POINT* point,
                                      qxObject* createdText) {
  if (LONG status = LoadPresentation(request)) {
    if (createdText != nullptr) {
      // Takes back the text item InsertObject made for this load, so no empty one stays on the
      // page. The load's status is returned, whatever the deletion gives.
      qxObject* container = nullptr;
      if (qxGetParent(createdText, &container) == qxOK) qxDeleteObject(container, createdText);
    }
    return status;
  }
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  bxCQndApp* app = qndGetApp();
  // After a whole presentation has come in, the active view selects the first master; views in
  // other tabs keep their selection.
  if (request->resultKind == qx_operation::kLoadedPresentation && IsActiveTab()) {
    qxIterator walk{};
    walk.kind = qxWalkMasters;
    qxObject* master = nullptr;
    if (qxGetFirst(presentation, &walk, &master) == qxOK && master != nullptr)
      qxSelect(m_pViewPort, presentation, master, 0);
  }
  if (app != nullptr) {
    if (fileKind == 49) app->m_notifier.Notify(this, bxNotifyTextChanged, 0, 0);
    app->m_notifier.SendQueued();
  }
  switch (request->selector) {
    // The target is the page and the result its new items, so the geometry is settled first and
    // the result then selected on that page.
    case qx_selector::kParent: {
      for (qxObject* object : ObjectsOf(request->result)) SettleGeometry(object);
      qxSelect(m_pViewPort, request->target, request->result, 0);
      qxNotifyObjectChanged(m_pViewPort, request->result);
      break;
    }
    case qx_selector::kGrandparent: {
      for (qxObject* object : ObjectsOf(request->result)) SettleGeometry(object);
      qxObject* page = nullptr;
      // Here the target is the text item that was filled, so the page is its parent, and the item
      // is selected, not the loaded result.
      if (qxGetParent(request->target, &page) == qxOK) qxSelect(m_pViewPort, page, request->target, 0);
      qxNotifyObjectChanged(m_pViewPort, request->target);
      break;
    }
    case qx_selector::kTarget: {
      // Masters, slides and print masters follow the current page of the fixed view of their kind.
      const int viewIndex = fileKind == 27 ? 3 : fileKind == 30 ? 0 : fileKind == 31 ? 4 : -1;
      if (viewIndex >= 0) {
        qxObject* anchor = nullptr;
        if (auto* tabs = FindTabView(); tabs != nullptr && viewIndex < static_cast<int>(tabs->GetViews().size()))
          if (auto* view = dynamic_cast<bxCQndView*>(tabs->GetViews()[viewIndex])) anchor = view->GetCurrentPage();
        // Without a current page in that view the pages stay where the engine put them.
        if (anchor != nullptr) {
          for (qxObject* page : ObjectsOf(request->result)) {
            qxPlacement placement{qxPlaceAtAnchor, anchor, 0, 0, nullptr};
            // The anchor moves along with each placed page to keep their order: A, B and C after
            // page P give P, A, B, C, while a fixed anchor would give P, C, B, A. A page that
            // fails to move leaves the anchor as it was.
            if (qxMoveObject(page, &placement) == qxOK) anchor = page;
          }
        }
      }
      // The earlier sending came before the moves, so whatever they queued goes out now, ahead of
      // the slide bar's refresh.
      if (app != nullptr) app->m_notifier.SendQueued();
      if (auto* main = qndGetMainWnd()) main->RefreshSlideBar();
      const std::vector<qxObject*> pages = ObjectsOf(request->result);
      // With a point only the first new page is selected and the view repainted; without one the
      // whole result is selected and announced.
      if (point != nullptr && !pages.empty()) {
        qxSelect(m_pViewPort, presentation, pages.front(), 0);
        Invalidate();
      } else if (request->result != nullptr) {
        qxSelect(m_pViewPort, presentation, request->result, 0);
        qxNotifyObjectChanged(m_pViewPort, request->result);
      }
      break;
    }
    default: break;
  }
  return qndInsertDone;
}

bxCTabView* bxCQndView::FindTabView() {
  // A view inside the tabbed view finds it as its parent; a floating one falls through to the
  // document's views, where the first tabbed view is taken.
  if (auto* tabs = dynamic_cast<bxCTabView*>(GetParent())) return tabs;
  CDocument* doc = GetDocument();
  if (doc == nullptr) return nullptr;
  for (CView* view : doc->GetViews())
    if (auto* tabs = dynamic_cast<bxCTabView*>(view)) return tabs;
  return nullptr;
}

// Adds the object, then applies the asked style, the geometry and the document's style in that
// order, each step only if the one before succeeded. The object is handed out only after all of
// them.
LONG bxCQndView::CreateNewObject(qxObject* container, DWORD type, LONG placement, qxObject* reference,
                                 qxObject** out, const qxCreateOptions* options, LONG style1, LONG style2,
                                 LONG style3) {
  if (container == nullptr) return qndInsertNothing;
  qxObject* object = nullptr;
  LONG status = AddNewObjectAt(container, type, placement, reference, &object);
  // A missing object never comes back as 0, so callers may rely on the object whenever the status
  // is 0.
  if (status != qxOK || object == nullptr) return status != qxOK ? status : qndInsertNothing;
  if (style1 != 0 || style2 != 0 || style3 != -1 || style2 != style1) {
    qxStyleAttrs style{};
    style.lineKindState = style.lineModeState = style.lineColor1State = qxStateValid;
    style.lineKind = style1;
    style.lineMode = style2;
    style.lineColor1 = static_cast<DWORD>(style3);
    status = qxSetObjectStyle(object, &style);
  }
  if (status == qxOK && options != nullptr) {
    qxGeometryAttrs geometry{};
    // Names this view's port as the one the geometry change is announced for.
    geometry.announce = m_pViewPort;
    const qxMeasure values[4] = {options->left, options->top, options->width, options->height};
    for (int i = 0; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = values[i];
    }
    status = qxSetObjectGeometry(object, &geometry);
  }
  if (status == qxOK) {
    if (bxCQndDoc* doc = GetQndDoc(); doc != nullptr && doc->GetPresentation() != nullptr) {
      // Applied last, so where it sets the same attributes as style1 to style3, the document's
      // current style wins.
      qxStyleAttrs style = doc->GetCurrentStyle();
      status = qxSetObjectStyle(object, &style);
    }
  }
  // On failure *out is left untouched, so callers start it at null.
  if (status == qxOK) *out = object;
  return status;
}

void bxCQndView::GetDefaultMediaSize(qxObject* object, qxMeasure* width, qxMeasure* height) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(object, &geometry) == qxOK) {
    const LONG w = MeasureInPixels(geometry.natural[0]);
    const LONG h = MeasureInPixels(geometry.natural[1]);
    // Both limits count as valid, and both sides must fit: 640 by 2 pixels fails on its height and
    // gets 2 by 2 inches, not a corrected height.
    if (w >= kSmallestMedium && w <= kLargestMedium && h >= kSmallestMedium && h <= kLargestMedium) {
      *width = geometry.natural[0];
      *height = geometry.natural[1];
      return;
    }
  }
  *width = *height = {qxUnitInches, kTwoInches};
}
