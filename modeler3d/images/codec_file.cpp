#include "images/codec_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "images/host_files.h"

void CodecFile::Open(const char* name, int mode, int) {
  Close();
  failed_ = true;
  const bool read = mode & open_mode::kRead;
  const bool write = mode & open_mode::kWrite;
  if (!read && !write) return;
  const std::string path = HostFileName(name);
  if (path.empty()) return;
  int flags = read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
  if (write && !(mode & open_mode::kMustExist)) flags |= O_CREAT;
  if (write && (mode & open_mode::kTruncate)) flags |= O_TRUNC;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  file_ = ::fdopen(fd, read && write ? "r+b" : (write ? "wb" : "rb"));
  if (!file_) {
    ::close(fd);
    return;
  }
  failed_ = false;
}

void CodecFile::Close() {
  if (file_) {
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
}

size_t CodecFile::Read(void* destination, size_t n) {
  if (!file_) return 0;
  const size_t got = std::fread(destination, 1, n, file_);
  if (got < n) failed_ = true;
  return got;
}

void CodecFile::Write(const void* source, size_t n) {
  if (!file_) return;
  if (std::fwrite(source, 1, n, file_) != n) failed_ = true;
}

void CodecFile::Seek(int64_t offset, int whence) {
  if (!file_) return;
  if (::fseeko(file_, static_cast<off_t>(offset), whence) != 0) failed_ = true;
}

int64_t CodecFile::Tell() { return file_ ? static_cast<int64_t>(::ftello(file_)) : -1; }

int64_t CodecFile::Size() {
  if (!file_) return -1;
  std::fflush(file_);
  struct stat info;
  return ::fstat(::fileno(file_), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}
