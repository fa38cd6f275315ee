// The assistant: a small floating pane with a short help topic (an icon and
// a rich text) that fits what is done in the slide editor: the kind of
// placeholder the slide's master offers, an empty slide, or the kind of
// items selected. The topics come from the optional extension library
// beside the program; without it the pane does not exist.
#pragma once

#include <platform/afx/wnd.h>

#include "shell/qnd_view.h"

// The extension library's entries: 3 answers a topic's icon (NULL for
// none); 2 stores a block of the utility allocator holding the topic's rich
// text and answers its length (0 or less: no text).
using bxAssistantIconEntry = HICON (*)(LONG topic);
using bxAssistantTextEntry = LONG (*)(LONG topic, void** text);
#define QND_ASSISTANT_TEXT_ENTRY 2
#define QND_ASSISTANT_ICON_ENTRY 3

// The topics.
constexpr LONG kAssistantNoTopic = -1;
constexpr LONG kAssistantChartPlaceholder = 0;
constexpr LONG kAssistantPicturePlaceholder = 1;
constexpr LONG kAssistantMoviePlaceholder = 2;
constexpr LONG kAssistantEmptySlide = 3;
constexpr LONG kAssistantPictures = 4;
constexpr LONG kAssistantCharts = 5;
constexpr LONG kAssistantMovies = 6;
constexpr LONG kAssistantButtons = 7;
constexpr LONG kAssistantTexts = 8;
constexpr LONG kAssistantTextPlaceholder = 10;

// The topic of a master by its name (strings 52030-52046); -1 for none.
LONG bxAssistantTopicOfMaster(LPCSTR name);

// The rich-edit control (id 100) the view shows its topic in; it takes no
// input: the text cannot be selected or edited.
class bxCAssistantPane : public CWnd {
 public:
  static constexpr UINT kId = 100;
  bxCAssistantPane() = default;
  ~bxCAssistantPane() override;

  // Shows the topic: its icon and text from the extension library.
  void TakeTopic(LONG topic);
  LONG GetTopic() const { return m_nTopic; }
  BOOL IsLoaded() const { return m_bLoaded; }
  HICON GetIcon() const { return m_hIcon; }
  LONG GetTextLength() const { return m_nLength; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Forget();
  void StreamIn();
  void PaintIconBox();
  static DWORD CALLBACK ReadText(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read);

  LONG m_nTopic = kAssistantNoTopic;
  BOOL m_bLoaded = FALSE;
  void* m_pText = nullptr;
  LONG m_nLength = 0;
  LONG m_nRead = 0;
  HICON m_hIcon = 0;
};

class bxCAssistantView : public bxCQndView {
  DECLARE_DYNCREATE(bxCAssistantView)
 public:
  bxCAssistantView();
  ~bxCAssistantView() override;

  // Shows a topic; clears the page-topic flag.
  void SetTopic(LONG topic);
  LONG GetTopic() const { return m_nTopic; }
  BOOL IsPageTopic() const { return m_bPageTopic; }
  bxCAssistantPane* GetPane() { return m_pane.m_hWnd ? &m_pane : nullptr; }

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  void OnInitialUpdate() override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDraw(CDC* dc) override;

 private:
  BOOL CreatePane();
  void LayOutPane(int cx, int cy);
  void ChoosePageTopic();
  void ChooseSelectionTopic();
  // The tabbed view's shown child when it is the slide editor, else NULL.
  bxCQndView* SlideEditor();
  BOOL IsFrameShown();

  bxCAssistantPane m_pane;
  LONG m_nTopic = kAssistantNoTopic;
  BOOL m_bPageTopic = FALSE;
};

// Puts the assistant in the program's Assistant pane in place of its stand-in.
void bxUseAssistantView();
