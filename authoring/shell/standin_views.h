// The views that the program runs on until their own subsystems land: the
// five fixed views of the tabbed view and the views of the eight floating
// panes. Each answers what the frame, the tabbed view and its pane ask of
// it (page kind, control bars, position key, availability) and shows
// nothing.
#pragma once

#include "shell/qnd_view.h"
#include "shell/sorter_switch.h"

// Fixed views: the slide editor and its master-slide and print-master
// variants use the Slide, Tools, Text, Component and Standard bars.
class bxCSlideEditStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCSlideEditStandIn)
 public:
  int GetPageKind() override { return 0; }
  int GetControlBarMask() override { return 103; }
};

class bxCMasterEditStandIn : public bxCSlideEditStandIn {
  DECLARE_DYNCREATE(bxCMasterEditStandIn)
 public:
  int GetPageKind() override { return 2; }
};

class bxCPrintMasterEditStandIn : public bxCSlideEditStandIn {
  DECLARE_DYNCREATE(bxCPrintMasterEditStandIn)
 public:
  int GetPageKind() override { return 1; }
};

// The outline: Slide, Outline and Standard bars.
class bxCOutlineStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCOutlineStandIn)
 public:
  int GetControlBarMask() override { return 73; }
  // The rulers measure pages: they go while this view shows.
  void OnActivated() override;
};

// The slide sorter: Slide, Slide Sorter and Standard bars; on the Template
// layer it shows the master slides.
class bxCSorterStandIn : public bxCQndView, public bxCSorterSwitch {
  DECLARE_DYNCREATE(bxCSorterStandIn)
 public:
  int GetPageKind() override { return m_bShowMasters ? 2 : 0; }
  int GetControlBarMask() override { return 81; }
  void SetShowMasters(BOOL show) override { m_bShowMasters = show ? TRUE : FALSE; }
  BOOL GetShowMasters() const { return m_bShowMasters; }
  // The rulers measure pages: they go while this view shows.
  void OnActivated() override;

 private:
  BOOL m_bShowMasters = FALSE;
};

// Pane views: the position key of their pane and the modes and layers in
// which the pane may show.
class bxCResourcesStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCResourcesStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

class bxCTimelineStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCTimelineStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

class bxCTunepadStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCTunepadStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

class bxCAssistantStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCAssistantStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
};

class bxCPreviewStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCPreviewStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

class bxCSlideLinksStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCSlideLinksStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

class bxCSetsStandIn : public bxCQndView {
  DECLARE_DYNCREATE(bxCSetsStandIn)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
};

// The fixed views' classes, by tabbed-view index 0-4 (slide editor,
// outline, sorter, master-slide editor, print-master editor): the class
// set for the index, else its stand-in.
const CRuntimeClass* bxGetFixedViewClass(int index);
// The subsystems that bring a fixed view set its class here; null brings
// the stand-in back.
void bxSetFixedViewClass(int index, const CRuntimeClass* viewClass);
// The panes' view classes, by floating-window index 0-6 (Resources,
// Timeline, Tunepad, Speaker Notes, Assistant, Slide Preview, Slide Links),
// 7 for the Sets pane: the class set for the index, else its stand-in;
// null for any other index.
const CRuntimeClass* bxGetPaneViewClass(int index);
// The subsystems that bring a pane's view set its class here; null brings
// the stand-in back.
void bxSetPaneViewClass(int index, const CRuntimeClass* viewClass);
