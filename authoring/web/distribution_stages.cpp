// The Distribution Wizard's stages: what each format and destination adds
// to the wizard (at most one page) and says in the summary; and the job's
// standing pages.
#include "web/distribution_job.h"

#include <platform/afx/message_box.h>

#include "app/qndapp.h"
#include "web/distribution_ids.h"
#include "web/distribution_pages.h"

namespace {

// A stage with at most one page, made with the stage; the wizard holds the
// page while it is listed, the stage deletes it otherwise.
template <class Base>
class OnePageStage : public Base {
 public:
  // Takes over the page, which may be null for a stage that has none.
  OnePageStage(qndCPublishWizard* wizard, qndCDistributionJob* job, bxCWizardPage* page)
      : Base(wizard), m_pJob(job), m_pPage(page) {}
  // A listed page belongs to the wizard, so deleting it here as well would free it twice.
  ~OnePageStage() override {
    if (!m_bAdded) delete m_pPage;
  }
  // Wanted is asked at this moment, not when the stage is made, so it sees the options as they are
  // now. Null tells the caller that nothing was added.
  bxCWizardPage* AddPages() override {
    if (m_pPage == nullptr || !Wanted()) return nullptr;
    this->m_pWizard->AddPage(m_pPage);
    m_bAdded = true;
    return m_pPage;
  }
  // May be called without a listed page. After removal the stage owns the page again and can list
  // it once more or delete it.
  void RemovePages() override {
    if (!m_bAdded) return;
    this->m_pWizard->RemovePage(m_pPage);
    m_bAdded = false;
  }
  // Gives the page whether or not it is listed at present.
  bxCWizardPage* GetPage() override { return m_pPage; }

 protected:
  virtual bool Wanted() { return true; }
  // A reference to the job's live options, not a copy: Describe reports what the user chose last.
  const qndDistributionOptions& Options() const { return *m_pJob->GetOptions(); }
  // Appends one paragraph, so several stages can write into the same summary. The two texts
  // replace %1 and %2 of the string resource; those left out become empty.
  static void Say(CString& text, UINT id, LPCSTR first = "", LPCSTR second = "") {
    CString paragraph;
    AfxFormatString2(paragraph, id, first, second);
    text += paragraph;
  }

  // Not owned; the job has to outlive its stages.
  qndCDistributionJob* m_pJob;

 private:
  bxCWizardPage* m_pPage;
  bool m_bAdded = false;
};

class qndDistPresentationStage : public OnePageStage<qndCSourceStage> {
 public:
  qndDistPresentationStage(qndCPublishWizard* w, qndCDistributionJob* job)
      : OnePageStage(w, job, new qndCDistPlayerPage) {}
  void Describe(CString& text) override {
    const LONG player = Options().player;
    // Any player other than 0 and 2 is described as the 32-bit one.
    Say(text, player == 0 ? IDS_DIST_NO_PLAYER : player == 2 ? IDS_DIST_PLAYER16 : IDS_DIST_PLAYER32);
  }
};

class qndDistCdRomStage : public OnePageStage<qndCSourceStage> {
 public:
  qndDistCdRomStage(qndCPublishWizard* w, qndCDistributionJob* job) : OnePageStage(w, job, new qndCDistPlayerPage) {}
  void Describe(CString& text) override { Say(text, IDS_DIST_CD_ROM); }
};

class qndDistPellicorStage : public OnePageStage<qndCSourceStage> {
 public:
  qndDistPellicorStage(qndCPublishWizard* w, qndCDistributionJob* job)
      : OnePageStage(w, job, new qndCDistPellicorPage) {}
  void Describe(CString& text) override { Say(text, IDS_DIST_PELLICOR); }
};

class qndDistHtmlStage : public OnePageStage<qndCSourceStage> {
 public:
  qndDistHtmlStage(qndCPublishWizard* w, qndCDistributionJob* job) : OnePageStage(w, job, new qndCDistHtmlPage) {}
  // With neither kind chosen nothing is added; the format page does not let the user past it in
  // that state.
  void Describe(CString& text) override {
    const bool dynamic = Options().dynamicHtml != 0, fixed = Options().staticHtml != 0;
    if (dynamic && fixed) Say(text, IDS_DIST_BOTH_HTML);
    else if (dynamic) Say(text, IDS_DIST_DYNAMIC_HTML);
    else if (fixed) Say(text, IDS_DIST_STATIC_HTML);
  }
};

class qndDistLocalStage : public OnePageStage<qndCTargetStage> {
 public:
  qndDistLocalStage(qndCPublishWizard* w, qndCDistributionJob* job) : OnePageStage(w, job, new qndCDistFloppyPage) {}
  void Describe(CString& text) override {
    if (Options().useFloppy) {
      // AfxFormatString2 needs a string, so the drive's low byte becomes a text of one character:
      // 97 gives "a".
      const char letter[2] = {static_cast<char>(Options().floppyDrive & 0xFF), '\0'};
      Say(text, IDS_DIST_FLOPPY, letter);
    } else {
      Say(text, IDS_DIST_LOCAL, Options().outputPath);
    }
  }

 protected:
  // Floppies and split files apply to the presentation format alone. HTML to a local folder
  // therefore has this stage and its summary, but no additional page.
  bool Wanted() override { return Options().format == qnd_dist::kPresentation; }
};

class qndDistFtpStage : public OnePageStage<qndCTargetStage> {
 public:
  qndDistFtpStage(qndCPublishWizard* w, qndCDistributionJob* job) : OnePageStage(w, job, new qndCDistFtpPage) {}
  void Describe(CString& text) override {
    // Shows the server and the directory; user name and password stay out of the summary.
    const qndFtpSettings& ftp = *m_pJob->GetFtpSettings();
    Say(text, IDS_DIST_FTP, ftp.server, ftp.directory);
  }
};

class qndDistMailStage : public OnePageStage<qndCTargetStage> {
 public:
  // Mail has nothing to ask. With a null page AddPages lists nothing and the destructor has
  // nothing to free.
  qndDistMailStage(qndCPublishWizard* w, qndCDistributionJob* job) : OnePageStage(w, job, nullptr) {}
  void Describe(CString& text) override { Say(text, IDS_DIST_MAIL); }
};

}  // namespace

qndCDistributionJob::qndCDistributionJob(qxObject* presentation, CWnd* parent) : qndCPublishJob(presentation, parent) {
  m_pWizard->m_strCaption = "Quendar Distribution Wizard";
  m_pWelcomePage = new qndCDistWelcomePage;
  m_pSourceChoicePage = new qndCDistFormatPage;
  m_pTargetChoicePage = new qndCDistDestinationPage;
  // The order of this list is the order in which the pages are added: welcome, format,
  // destination. The members remain as plain pointers to pages the wizard holds.
  for (bxCWizardPage* page : {m_pWelcomePage, m_pSourceChoicePage, m_pTargetChoicePage}) m_pWizard->AddPage(page);
}

// Makes a new stage, with a new page, for the format chosen now; the caller owns it. A format
// outside the four gives null, so callers must be ready for that.
std::unique_ptr<qndCSourceStage> qndCDistributionJob::CreateSourceStage() {
  qndCPublishWizard* wizard = m_pWizard.get();
  switch (m_options.format) {
    case qnd_dist::kPresentation: return std::make_unique<qndDistPresentationStage>(wizard, this);
    case qnd_dist::kCdRom: return std::make_unique<qndDistCdRomStage>(wizard, this);
    case qnd_dist::kPellicor: return std::make_unique<qndDistPellicorStage>(wizard, this);
    case qnd_dist::kHtml: return std::make_unique<qndDistHtmlStage>(wizard, this);
    default: return nullptr;
  }
}

// The same for the destination. The local stage is made for every format; whether its page appears
// is left to Wanted.
std::unique_ptr<qndCTargetStage> qndCDistributionJob::CreateTargetStage() {
  qndCPublishWizard* wizard = m_pWizard.get();
  switch (m_options.destination) {
    case qnd_dist::kLocalDisk: return std::make_unique<qndDistLocalStage>(wizard, this);
    case qnd_dist::kFtp: return std::make_unique<qndDistFtpStage>(wizard, this);
    case qnd_dist::kMail: return std::make_unique<qndDistMailStage>(wizard, this);
    default: return nullptr;
  }
}
