// The Slide Properties sheet (template 818) for the current slide or the
// selected pages: the General page (627) edits the name, duration and HTML
// extension and sums up the page's other properties; the Additional HTML
// page (819), for slides only, names the files put at the top and bottom
// of the slide's exported page. The blocks are read once when the sheet is
// made; OK writes the name, the timing and the page properties in turn,
// each applying only the entries the user touched.
#pragma once

#include <qndul50/pagedialog.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <memory>

class bxCSlideGeneralPage;
class bxCSlideHtmlPage;

// A duration typed in seconds as milliseconds, rounded to the nearest one.
LONG bxSecondsToMilliseconds(double seconds);

class bxCSlidePropertiesSheet : public bxCTabDialog {
 public:
  // `object` is a page or a list of pages; `presentation` gives the page setup.
  bxCSlidePropertiesSheet(qxObject* presentation, qxObject* object, CWnd* parent);
  ~bxCSlidePropertiesSheet() override;

  qxObject* m_pObject;
  qxObject* m_pPresentation;
  BOOL m_bSlide = FALSE;
  qxNameAttrs m_name{};
  qxTimingAttrs m_timing{};
  qxPageProps m_props{};
  // The status of the writes after OK: 0, or that of the first that failed.
  LONG m_nWriteStatus = 0;

  bxCSlideGeneralPage* GetGeneralPage() const { return m_pGeneral.get(); }
  bxCSlideHtmlPage* GetHtmlPage() const { return m_pHtml.get(); }

  void OnOK() override;

 private:
  std::unique_ptr<bxCSlideGeneralPage> m_pGeneral;
  std::unique_ptr<bxCSlideHtmlPage> m_pHtml;
};

class bxCSlideGeneralPage : public bxCTabPage {
 public:
  bxCSlideGeneralPage(bxCSlidePropertiesSheet* sheet, CWnd* owner);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowDimensions();
  void ShowMaster(qxObject* page);
  void ShowScheme(qxObject* page);
  void ShowBackground(qxObject* page, BOOL hasMaster);
  void ShowTransition(qxObject* page, qxObject* master);
  void ShowNext(qxObject* page);
  // The first page edited.
  qxObject* FirstPage() const;

  bxCSlidePropertiesSheet* m_pSheet;
  double m_dSeconds = 0;
  // Edits count as the user's once the page has loaded its controls.
  BOOL m_bReady = FALSE;
};

class bxCSlideHtmlPage : public bxCTabPage {
 public:
  bxCSlideHtmlPage(qxPageProps* props, CWnd* owner);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The open dialog for an HTML file: TRUE with the chosen path.
  virtual BOOL ChooseFile(CString& path);

 private:
  qxPageProps* m_pProps;
  BOOL m_bReady = FALSE;
};
