#include "webexport/export_files.h"

#include "errors/message_box.h"
#include "library/strings.h"

#include <platform/files.h>
#include <platform/user/message_box.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// An open file handle that closes itself.
class File {
 public:
  File(const std::string& path, DWORD access, DWORD disposition)
      : handle_(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, 0)) {}
  ~File() {
    if (ok()) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool write(std::string_view bytes) const {
    DWORD written = 0;
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

std::string Format(const char* format, LONG a, LONG b, LONG c, const std::string& text) {
  std::array<char, 1024> line{};
  std::string_view f = format;
  if (f.find("%s") != std::string_view::npos && f.find("%d") != std::string_view::npos)
    std::snprintf(line.data(), line.size(), format, static_cast<int>(a), text.c_str());
  else if (f.find("%s") != std::string_view::npos)
    std::snprintf(line.data(), line.size(), format, text.c_str());
  else
    std::snprintf(line.data(), line.size(), format, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
  return line.data();
}

}  // namespace

std::string expOutputDirectory(std::string_view directory) {
  std::string out = Trimmed(directory);
  if (out.empty() || (out.back() != '\\' && out.back() != '/')) out += '\\';
  return out;
}

bool expStaysInside(std::string_view relative) {
  if (relative.empty()) return true;
  if (relative.front() == '\\' || relative.front() == '/' || relative.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = relative.size();
    // Windows drops trailing dots and blanks, so any run of dots and blanks
    // with two dots in it can name the parent.
    std::string_view part = relative.substr(start, end - start);
    bool dotsOnly = part.find_first_not_of(". \t") == std::string_view::npos;
    if (dotsOnly && std::count(part.begin(), part.end(), '.') >= 2) return false;
    start = end + 1;
  }
  return true;
}

expOutputFiles::expOutputFiles(expExportSettings& settings, std::string directory)
    : settings_(settings), directory_(expOutputDirectory(directory)) {}

expOutputFiles::~expOutputFiles() { expCloseConverter(); }

void expOutputFiles::openLog(std::string_view firstPage, std::string_view prefix) {
  logPath_ = directory_ + "EXPHTML.LOG";
  log_ = CreateFileA(logPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0);
  expLogMessage(expLogText, 0, 0, 0, "HTML Export Log File\r");
  expLogMessage(expLogText, 0, 0, 0, "Output directory : " + directory_);
  expLogMessage(expLogText, 0, 0, 0, "First Slide Name: " + std::string(firstPage) + "\r");
  expLogMessage(expLogText, 0, 0, 0, "Slide Name Prefix: " + std::string(prefix) + "\r");
}

LONG expOutputFiles::expLogMessage(int kind, LONG a, LONG b, LONG c, std::string_view text) {
  if (log_ == INVALID_HANDLE_VALUE) return 0;
  std::string line;
  std::string value(text);
  switch (kind) {
    case expLogText: line = Format("%s\r", 0, 0, 0, value); break;
    case expLogCannotOpen: line = Format("Couldn't Open File %s\r", 0, 0, 0, value); break;
    case expLogNotFound: line = Format("Could not Find File %s\r", 0, 0, 0, value); break;
    case expLogCropped: line = Format("Item %d was cropped to the edge of the Slide\r", a, 0, 0, value); break;
    case expLogAdjusted: line = Format("Item %d bounds was adusted to fit the grid\r", a, 0, 0, value); break;
    case expLogPictureError:
      line = Format("Error %d encountered converting Quendar Item to Image (file: %s)\r", a, 0, 0, value);
      break;
    case expLogPointSize: line = Format("Item %d text point size %d mapped to %d\r", c, a, b, value); break;
    case expLogNotWave: line = "Embedded sound was not in WAV format\r"; break;
    default: return 0;
  }
  return WriteAll(log_, line) ? 0 : expWriteFailed;
}

void expOutputFiles::expCloseConverter() {
  if (log_ == INVALID_HANDLE_VALUE) return;
  CloseHandle(log_);
  log_ = INVALID_HANDLE_VALUE;
  DeleteFileA(logPath_.c_str());
}

void expOutputFiles::expSetErrorDetail(LONG code, std::string_view text) {
  settings_.errorDetailCode = code;
  size_t length = std::min(text.size(), sizeof settings_.errorDetailText - 1);
  std::copy_n(text.data(), length, settings_.errorDetailText);
  settings_.errorDetailText[length] = 0;
}

void expOutputFiles::expTrackFile(const std::string& path, const std::string& subFolder, LONG size, bool skipDuplicate,
                                  bool keep, bool itemPicture, LONG width, LONG height, const void* item) {
  std::vector<size_t>& same = byPath_[Folded(path)];
  if (skipDuplicate && size != 0 && std::any_of(same.begin(), same.end(), [&](size_t i) {
        return files_[i].size == size && SameIgnoringCase(files_[i].subFolder, subFolder);
      }))
    return;
  same.push_back(files_.size());
  files_.push_back({size, path, subFolder, itemPicture, keep ? 1 : 0, width, height, item});
}

bool expOutputFiles::expCountReference(std::string_view path) {
  const auto found = byPath_.find(Folded(path));
  if (found == byPath_.end() || found->second.empty()) return false;
  ++files_[found->second.front()].references;
  return true;
}

bool expOutputFiles::expCopyToOutput(const std::string& source, const std::string& subFolder, LONG* size, LONG* status,
                                     std::string* name) {
  auto result = [&](LONG code, bool done) {
    if (status) *status = code;
    return done;
  };
  size_t separator = source.find_last_of(":\\/");
  std::string file = separator == std::string::npos ? source : source.substr(separator + 1);
  if (name) *name = file;
  std::string folder = Trimmed(subFolder);
  // Outside input never names a place beyond the output directory.
  if (file.empty() || !expStaysInside(file) || !expStaysInside(folder)) {
    std::string refused = folder.empty() ? source : folder + "\\" + file;
    expSetErrorDetail(expCreateFailed, refused);
    expLogMessage(expLogCannotOpen, 0, 0, 0, refused);
    return result(expCreateFailed, false);
  }
  std::string target = directory_;
  if (!folder.empty()) {
    target += folder;
    DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ? !CreateDirectoryA(target.c_str(), nullptr)
                                              : !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      expSetErrorDetail(expCreateFailed, target);
      return result(expCreateFailed, false);
    }
    target += '\\';
  }
  target += file;

  File in(source, GENERIC_READ, OPEN_EXISTING);
  if (!in.ok()) {
    expSetErrorDetail(expOpenFailed, source);
    expLogMessage(expLogNotFound, 0, 0, 0, source);
    return result(expOpenFailed, false);
  }
  if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES && expCountReference(target))
    return result(0, true);
  File out(target, GENERIC_WRITE, CREATE_ALWAYS);
  if (!out.ok()) {
    expSetErrorDetail(expOpenFailed, target);
    return result(expOpenFailed, false);
  }
  std::array<char, 16384> buffer{};
  LONG total = 0;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) ||
        (read && !out.write({buffer.data(), read}))) {
      expSetErrorDetail(expReadFailed, source);
      return result(expReadFailed, false);
    }
    if (read == 0) break;
    total += static_cast<LONG>(read);
  }
  if (size) *size = total;
  expTrackFile(target, folder, total, true, true);
  return result(0, true);
}

void expOutputFiles::expFinishOutput() {
  std::erase_if(files_, [](const expTrackedFile& f) {
    if (f.references > 0) return false;
    if (f.size >= 0) DeleteFileA(f.path.c_str());
    return true;
  });
  byPath_.clear();
  for (size_t i = 0; i < files_.size(); ++i) byPath_[Folded(files_[i].path)].push_back(i);
}

LONG expOutputFiles::expWriteFileList(bool append) {
  std::string name = settings_.fileListName;
  if (name.empty()) return expCreateFailed;
  File list(name, GENERIC_READ | GENERIC_WRITE, append ? OPEN_EXISTING : CREATE_ALWAYS);
  if (!list.ok()) {
    expSetErrorDetail(expCreateFailed, name);
    return expCreateFailed;
  }
  if (append) SetFilePointer(list.get(), 0, nullptr, FILE_END);
  for (const expTrackedFile& f : files_) {
    if (f.references <= 0 || f.size <= 0) continue;
    std::string line = f.path;
    if (!f.subFolder.empty()) line += ";" + f.subFolder;
    line += "\r\n";
    if (!list.write(line)) {
      expSetErrorDetail(expWriteFailed, name);
      return expWriteFailed;
    }
  }
  return 0;
}

void expReportError(LONG result, const expExportSettings& settings, const std::function<void(const std::string&)>& show) {
  LONG code = settings.errorDetailCode;
  std::string detail = settings.errorDetailText;
  if (result == 0 && code == 0) return;
  if (code == 0) {
    code = result;
    detail.clear();
  }
  UINT id = 2556;
  switch (code) {
    case expReadFailed: id = 2560; break;
    case expWriteFailed: id = 2552; break;
    case expOpenFailed: id = 2553; break;
    case expCreateFailed: id = 2554; break;
    case expBadTag: id = 2561; break;
    case expOutOfMemory: id = 2555; break;
    case expResourceFailed: id = 2562; break;
    case 2306: id = 2559; break;
  }
  std::string text = engLoadString(id);
  if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, detail);
  if (show)
    show(text);
  else
    engMessageBox(0, text.c_str(), nullptr, MB_OK);
}
