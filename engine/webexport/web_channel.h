// The page output channel of the player pages: it owns the current slide's
// page and script files, escapes text, builds tags from its table, writes
// the divisions the player moves, collects page lines into document.write
// calls, copies files into the output directory and lists what it wrote.
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Codes of the channel's tag table.
enum expChannelTag : int {
  expTagHTML, expTagBODY, expTagHEAD, expTagTITLE, expTagBASEFONT, expTagBR, expTagHR, expTagP, expTagB,
  expTagI, expTagU, expTagS, expTagA, expTagIMG, expTagTABLE, expTagTR, expTagTD, expTagTH, expTagCAPTION,
  expTagFONT, expTagCENTER, expTagMAP, expTagAREA, expTagFORM, expTagINPUT, expTagSELECT, expTagOPTION,
  expTagTEXTAREA, expTagTT, expTagADDRESS, expTagPRE, expTagMETA, expTagBGSOUND, expTagAPPLET, expTagPARAM,
  expTagEMBED, expTagNOEMBED, expTagOBJECT, expTagSCRIPT, expTagLAYER, expTagComment, expTagDIV, expTagAGENT,
  expTagSTYLE, expTagSPAN, expTagCHANNEL, expTagChannelTITLE, expTagITEM, expTagLOGO, expTagABSTRACT,
  expTagLOG, expTagUSAGE, expTagSCHEDULE, expTagINTERVALTIME, expTagEARLIESTTIME, expTagLATESTTIME,
  expTagMOVIE, expTagACTOR, expTagMARK, expTagACTION, expTagNOTIFY,
};
inline constexpr int kExpChannelTagCount = 61;

// Script languages of SCRIPT tags.
enum expScriptLanguage : int { expNoLanguage, expJavaScript, expJavaScript11, expJavaScript12, expVBScript };

// Text escaped for a page. HTML mode turns markup characters and those from
// 127 up into entities; raw mode copies them. As a script string, line ends,
// tabs, backslashes, both quotes and "<" are escaped so that the text can
// neither end its string nor its SCRIPT element. Other control characters
// become blanks.
std::string expEscapeText(std::string_view text, bool raw, bool scriptString);

// The kind of an address, by the prefix it starts with (with case):
// 9 "about:", 10 "javascript:", 3 "mailto:", 1 "http://" or "https://",
// 2 "ftp://", 4 "file:///", 5 "news://", 6 "telnet://", 7 "gopher://",
// 8 "wais://", else 0.
int expClassifyAddress(std::string_view text);

// The lines of a text file without their line ends; false when it cannot be
// opened (`opened` false) or read.
bool expReadFileLines(const std::string& path, std::vector<std::string>* lines, bool* opened);

class expWebChannel;
struct qxItem;

// A picture written for an item in a picture state (0 normal, 1 down, 2 over).
struct expWrittenPicture {
  qxItem* item;
  int state;
  std::string name;
};

// A tag under construction.
class expHtmlTag {
 public:
  expHtmlTag(expWebChannel& channel, int code);

  void AddAttribute(std::string_view name, std::string_view value = {}, bool quoted = true);
  void AddColorAttribute(std::string_view name, COLORREF colour);
  void AddIntAttribute(std::string_view name, int number, bool quoted = false);
  bool WriteOpen(bool lineEnd = true);
  bool WriteClose(bool lineEnd = true);

  // "<NAME attributes>" ("/>" for empty XML tags) and "</NAME>" (empty
  // without an end tag).
  std::string OpenText() const;
  std::string CloseText() const;
  int index() const { return index_; }

  // Makers of common tags; -1 leaves a number out, -2 writes "100%".
  static expHtmlTag Img(expWebChannel& channel, std::string_view source, std::string_view alternative, int width,
                        int height, int border);
  static expHtmlTag Body(expWebChannel& channel, COLORREF background, COLORREF text, COLORREF link,
                         COLORREF visited, int leftMargin, int topMargin);
  static expHtmlTag Comment(expWebChannel& channel, std::string_view text);
  static expHtmlTag Script(expWebChannel& channel, int language, std::string_view source);
  static expHtmlTag Anchor(expWebChannel& channel, std::string_view address);
  // Shape 1 circle and 2 polygon (`count` points), else rectangle (two points).
  static expHtmlTag Area(expWebChannel& channel, int shape, const POINT* points, int count,
                         std::string_view address);

 private:
  bool Write(const std::string& text, bool lineEnd);

  expWebChannel* channel_;
  int code_;
  int index_;
  std::string attributes_;
};

// A positioned division of the player.
class expDivObject {
 public:
  expDivObject(expWebChannel& channel, std::string name, int visibility, int x, int y, int width, int height, int a,
               int b, COLORREF colour);
  bool WriteStart();
  bool WriteEnd();
  bool special() const { return special_; }

 private:
  expWebChannel* channel_;
  std::string name_;
  int x_, y_, width_, height_, visibility_;
  bool special_ = false;
  int a_, b_;
  COLORREF colour_;
};

// Names in the order they were first added, each once, with their places.
class expNameList {
 public:
  void Add(std::string_view name) {
    if (places_.try_emplace(std::string(name), names_.size()).second) names_.emplace_back(name);
  }
  const std::vector<std::string>& names() const { return names_; }
  // The name's place in the list, or -1.
  long PlaceOf(const std::string& name) const {
    const auto found = places_.find(name);
    return found != places_.end() ? static_cast<long>(found->second) : -1;
  }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> places_;
};

class expWebChannel {
 public:
  expWebChannel(std::string outputDirectory, std::string picturePrefix, std::string channelName);
  ~expWebChannel();
  expWebChannel(const expWebChannel&) = delete;
  expWebChannel& operator=(const expWebChannel&) = delete;

  // Settings the export sets before writing.
  bool preview = false;
  bool javascriptPlayer = false;
  bool waitForAllPictures = false;
  bool keepTextColours = false;
  bool animationMode = false;
  int animationInterval = 100;

  void BeginSlide(int duration, int transitionTime, std::string pageFileName = {}, std::string baseName = {});
  bool OpenPage(std::string_view name = {});
  bool OpenScript(std::string_view name = {});
  // Page and script text gathers in memory and reaches the file in large
  // writes; closing writes the rest, false (with the error set) when it fails.
  bool ClosePage();
  bool CloseScript();
  // The open page's whole text while none of it has reached the file, to be
  // changed before it is written; null once some has.
  std::string* UnwrittenPage() { return pageOpen() && !pageReached_ ? &pagePending_ : nullptr; }

  bool WriteLine(std::string_view text, bool raw, bool lineEnd, bool quoted);
  bool WriteRaw(std::string_view text);
  bool WriteScriptBlock(int language, std::string_view source, std::string_view text, bool wrap);
  bool WriteTimeline(std::string_view text);
  bool BeginDocumentWrite();
  bool EndDocumentWrite();
  bool WriteHtmlFile(const std::string& path, bool quoted);
  bool AppendScriptFile(const std::string& path, bool javascript);
  bool CopyToOutput(const std::string& source, std::string_view subdirectory, std::string* outName,
                std::string_view oldSuffix = {}, std::string_view newSuffix = {});
  bool CopyDirectory(const std::string& directory, std::string_view subdirectory, bool lowerCase);
  void AddWrittenFile(std::string_view path, bool external);
  // Puts a sound where the pages can play it: its data written as
  // "Snd%d" with the resource's number, its linked file copied, or its
  // address referenced (through a ".rpm" pointer file when streamed).
  // Each sound is exported once; false when it has none of the three.
  bool ExportSound(struct qxSound* sound, std::string* outName, bool streamed);
  void AddPreloadPicture(std::string_view name);
  void AddReferencedName(std::string_view name);
  bool expWriteTitle(std::string_view text);
  bool expWriteComment(std::string_view text, bool lineEnd);

  // Records a failure: the code and the file it concerns replace the last.
  void SetError(LONG code, std::string file);

  bool collecting() const { return collecting_; }
  bool pageOpen() const { return page_ != INVALID_HANDLE_VALUE; }
  LONG errorCode() const { return errorCode_; }
  const std::string& errorFile() const { return errorFile_; }
  const std::string& outputDirectory() const { return directory_; }
  const std::string& channelName() const { return channelName_; }
  const std::string& picturePrefix() const { return picturePrefix_; }
  const std::string& pageFileName() const { return pageFileName_; }
  int slideDuration() const { return duration_; }
  int transitionTime() const { return transition_; }
  const std::vector<std::string>& writtenFiles() const { return written_.names(); }
  const expNameList& writtenFileList() const { return written_; }
  const std::vector<std::string>& externalAddresses() const { return external_.names(); }
  const std::vector<std::string>& referencedNames() const { return referenced_.names(); }
  const std::vector<std::string>& preloadPictures() const { return preload_; }
  const std::vector<std::string>& timeline() const { return timeline_; }
  std::vector<std::string>& pageNames() { return pageNames_; }
  const std::string& baseName() const { return baseName_; }
  // Pictures written in this run, reused for items that look alike.
  std::vector<expWrittenPicture>& writtenPictures() { return pictures_; }
  // The name of a picture written for an item that looks like `item` in
  // the same state; null when there is none.
  const std::string* FindPictureName(qxItem* item, int state) const;
  // The bytes of a picture file the channel wrote, kept until the name is
  // written again, so that the pages and animation files read them without
  // opening the file; null when not known.
  void KeepPictureBytes(const std::string& name, std::string bytes);
  const std::string* PictureBytes(const std::string& name) const;
  std::string collectedJavaScript, collectedVBScript;

 private:
  friend class expHtmlTag;
  bool Flush(bool force);
  bool Put(HANDLE file, std::string& pending, std::string_view bytes, const std::string& name);
  bool Drain(HANDLE file, std::string& pending, const std::string& name);

  static constexpr size_t kPendingLimit = 65536;

  std::string directory_, picturePrefix_, channelName_;
  std::string pageFileName_, baseName_;
  HANDLE page_ = INVALID_HANDLE_VALUE, script_ = INVALID_HANDLE_VALUE;
  std::string scriptFileName_;
  std::string pagePending_, scriptPending_;
  bool pageReached_ = false;
  bool collecting_ = false;
  std::vector<std::string> collection_;
  std::vector<std::string> timeline_, pageNames_, preload_;
  expNameList written_, external_, referenced_;
  std::vector<std::pair<const qxSound*, std::string>> sounds_;
  std::vector<expWrittenPicture> pictures_;
  std::unordered_map<std::string, std::string> pictureBytes_;
  LONG errorCode_ = 0;
  std::string errorFile_;
  int duration_ = 0, transition_ = 0;
};
