// The Distribution Wizard's pages: welcome, format, destination, player and
// file name, Pellicor information, HTML options, floppy or split files, FTP
// information. Each edits the job's options (or its FTP account).
#pragma once

#include <qndul50/colorbutton.h>

#include "web/distribution_options.h"
#include "web/publish_wizard.h"

// Made and listed by the job's constructor, as are the format and destination pages; the pages
// further down belong to stages.
class qndCDistWelcomePage : public qndCPublishPage {
 public:
  qndCDistWelcomePage() : qndCPublishPage(3004) {}
  BOOL OnSetActive() override;
};

class qndCDistFormatPage : public qndCPublishPage {
 public:
  qndCDistFormatPage() : qndCPublishPage(3005) {}
  BOOL OnSetActive() override;
  BOOL CanLeave() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // To be called after the format in the options has changed.
  void EnableKinds();
};

class qndCDistDestinationPage : public qndCPublishPage {
 public:
  qndCDistDestinationPage() : qndCPublishPage(3006) {}
  BOOL OnSetActive() override;
  BOOL CanLeave() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Reads destination and floppy use from the options, so it follows an exchange or a correction.
  void EnableControls();
};

// Serves two formats: the presentation stage and the CD-ROM stage each make a page of their own.
class qndCDistPlayerPage : public qndCPublishPage {
 public:
  qndCDistPlayerPage() : qndCPublishPage(370) {}
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowExtension();
};

class qndCDistPellicorPage : public qndCPublishPage {
 public:
  qndCDistPellicorPage() : qndCPublishPage(372) {}
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Both are bound to dialog controls in OnInitDialog and must live as long as the page's window.
  bxCColorButton m_background;
  bxCColorButton m_text;
};

class qndCDistHtmlPage : public qndCPublishPage {
 public:
  qndCDistHtmlPage() : qndCPublishPage(373) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  bxCColorButton m_margin;
};

// Listed when a presentation goes to the local disk; other formats written there do without it.
class qndCDistFloppyPage : public qndCPublishPage {
 public:
  qndCDistFloppyPage() : qndCPublishPage(371) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Must run again whenever floppy use, reserve or split changes in the options.
  void Arrange();
};

// Edits the job's account and password flag in place, not the distribution options.
class qndCDistFtpPage : public qndCPublishPage {
 public:
  qndCDistFtpPage() : qndCPublishPage(3014) {}
  BOOL CanLeave() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
