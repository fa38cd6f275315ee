// The library's five exports. Each runs on the caller's thread under the
// library's module state; no framework exception leaves the library.
#include "browse/ftp_browse_dlg.h"
#include "library/ftp_module.h"
#include "library/ftp_verify_dlg.h"
#include "replicate/ftp_replicate.h"
#include "upload/ftp_copy_dlg.h"

#include <qndft50/ftpids.h>
#include <qndft50/qndftp.h>

#include <algorithm>
#include <cstring>

// OK copies the chosen directory into the request's buffer. Any other ending leaves that buffer
// alone, so a cancelled browse answers 0 with the caller's directory unchanged.
extern "C" int qndBrowseFTPDirectory(qndFtpRequest* request) {
  if (!request) return QND_FTP_BAD_REQUEST;
  // Declared outside the try block, so the library's resources stay selected until the dialog is
  // destroyed, also when an exception ends it.
  qndCFtpModuleState state;
  try {
    qndCFtpBrowseDlg dialog(request->server, request->userName, request->password, request->directory);
    if (dialog.DoModal() == IDOK) {
      if (request->directory) {
        const CString& chosen = dialog.Directory();
        // The buffer holds 256 bytes: a path of 300 characters is cut to 255 and the terminator
        // goes to index 255.
        size_t length = std::min<size_t>(static_cast<size_t>(chosen.GetLength()), QND_FTP_DIRECTORY_SIZE - 1);
        std::memcpy(request->directory, static_cast<LPCSTR>(chosen), length);
        request->directory[length] = '\0';
      }
      return QND_FTP_OK;
    }
    // Failure 0 means the user closed a connected browser. Only a wrong user or password keeps its
    // own code here; a time-out, which qndFtpResultFor would turn into 5, answers 6.
    switch (dialog.ConnectFailure()) {
      case 0: return QND_FTP_OK;
      case ERROR_INTERNET_INCORRECT_USER_NAME: return QND_FTP_BAD_USER;
      case ERROR_INTERNET_INCORRECT_PASSWORD: return QND_FTP_BAD_PASSWORD;
      default: return QND_FTP_FAILED;
    }
  } catch (CException&) {
    return QND_FTP_FAILED;
  }
}

extern "C" int qndValidateFTP(qndFtpRequest* request) {
  if (!request) return QND_FTP_BAD_REQUEST;
  qndCFtpModuleState state;
  try {
    qndCFtpVerifyDlg dialog(request->server, request->userName, request->password, request->directory);
    dialog.DoModal();
    return dialog.Result();
  } catch (CException&) {
    return QND_FTP_FAILED;
  }
}

extern "C" int qndPutFilesToFTPDirectory(qndFtpRequest* request) {
  if (!request) return QND_FTP_BAD_REQUEST;
  qndCFtpModuleState state;
  try {
    qndCFtpCopyDlg dialog(request->server, request->userName, request->password, request->directory,
                          request->listFile, request->newerOnly);
    const INT_PTR shown = dialog.DoModal();
    // Stored before the result is looked at, so the caller gets the count also when the upload
    // stopped or the dialog could not be shown.
    request->filesSent = dialog.FilesSent();
    if (shown < 0) return QND_FTP_FAILED;
    return dialog.Result();
  } catch (CException&) {
    return QND_FTP_FAILED;
  }
}

extern "C" void qndGetFTPErrorMsg(int code, char* buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return;
  // Emptied first, so the buffer is a valid string whatever happens afterwards.
  buffer[0] = '\0';
  qndCFtpModuleState state;
  UINT id = FTP_IDS_UNKNOWN_ERROR;
  switch (code) {
    case QND_FTP_OK:
    case QND_FTP_NO_SUCH_SERVER: id = FTP_IDS_NO_SERVER; break;
    case QND_FTP_BAD_USER: id = FTP_IDS_NO_USER; break;
    case QND_FTP_BAD_PASSWORD: id = FTP_IDS_BAD_PASSWORD; break;
    case QND_FTP_CANNOT_CONNECT: id = FTP_IDS_CHECK_ACCOUNT; break;
    case QND_FTP_BAD_DIRECTORY: id = FTP_IDS_NO_DIRECTORY; break;
    default: break;
  }
  CString text = qndFtpString(id);
  // One byte is kept for the terminator: size 5 gives "The " for the password text, and size 1
  // gives an empty string.
  size_t length = std::min<size_t>(static_cast<size_t>(text.GetLength()), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, static_cast<LPCSTR>(text), length);
  buffer[length] = '\0';
}

extern "C" int qndReplicateDirectoryToFTP(qndFtpRequest* request) {
  qndCFtpModuleState state;
  // ftpReplicate tests the request for null and checks its size itself.
  return ftpReplicate(request);
}
