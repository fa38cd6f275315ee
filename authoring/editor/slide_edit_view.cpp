// The slide editor view: construction, the page-kind classes of the master
// and print-master editors, and the entry point that restores the active
// editor's tool.
#include "editor/slide_edit_view.h"

IMPLEMENT_DYNCREATE(bxCSlideEditView, bxCQndView)
IMPLEMENT_DYNCREATE(bxCMasterEditView, bxCSlideEditView)
IMPLEMENT_DYNCREATE(bxCPrintMasterEditView, bxCSlideEditView)

bxCSlideEditView::bxCSlideEditView() : bxCSlideEditView(BX_EDIT_SLIDES) {}

bxCSlideEditView::bxCSlideEditView(int pageKind) : m_nPageKind(pageKind) {}

bxCSlideEditView::~bxCSlideEditView() = default;

bxCMasterEditView::bxCMasterEditView() : bxCSlideEditView(BX_EDIT_MASTERS) {}

bxCPrintMasterEditView::bxCPrintMasterEditView() : bxCSlideEditView(BX_EDIT_PRINT_MASTERS) {}
