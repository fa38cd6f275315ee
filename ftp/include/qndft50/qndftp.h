// The FTP library's five exports and the request record four of them take.
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <cstdint>

// Texts are the caller's zero-terminated strings. The record ends after
// `password` for browse, check and upload (size QND_FTP_REQUEST_SIZE);
// replication reads `swap` and `localDirectory` too and checks the size
// field for QND_FTP_REPLICATE_REQUEST_SIZE.
struct qndFtpRequest {
  int32_t version;       // callers set 1
  int32_t size;          // QND_FTP_REQUEST_SIZE, or QND_FTP_REPLICATE_REQUEST_SIZE for replication
  int32_t reservedFlag;  // 1 for uploads, else 0; not read
  int32_t newerOnly;     // upload: send only files newer than the server's copy
  int32_t filesSent;     // upload: out, how many files went to the server, also when it stopped early
  char* directory;       // browse: in and out (QND_FTP_DIRECTORY_SIZE bytes); else the server directory
  const char* listFile;  // upload: the upload list
  const char* reservedText;
  const char* server;
  const char* userName;
  const char* password;
  int32_t swap;                // replication: build beside the target, then swap it in
  const char* localDirectory;  // replication: the local tree
};

#define QND_FTP_REQUEST_SIZE static_cast<int32_t>(offsetof(qndFtpRequest, swap))
#define QND_FTP_REPLICATE_REQUEST_SIZE static_cast<int32_t>(sizeof(qndFtpRequest))
#define QND_FTP_DIRECTORY_SIZE 256

// FTP result codes.
#define QND_FTP_OK 0
#define QND_FTP_BAD_REQUEST 1
#define QND_FTP_NO_SUCH_SERVER 2
#define QND_FTP_BAD_USER 3
#define QND_FTP_BAD_PASSWORD 4
#define QND_FTP_CANNOT_CONNECT 5
#define QND_FTP_FAILED 6
#define QND_FTP_BAD_DIRECTORY 7

extern "C" {

// Shows the server's directory browser; the chosen directory comes back in the request's buffer. A QND_FTP_
// code; qndGetFTPErrorMsg gives its text.
__attribute__((visibility("default"))) int qndBrowseFTPDirectory(qndFtpRequest* request);
// Connects and logs in with the request's server, user and password to check them; a QND_FTP_ code.
__attribute__((visibility("default"))) int qndValidateFTP(qndFtpRequest* request);
// Uploads the files of the request's upload list with a progress dialog (only newer ones when asked); a
// QND_FTP_ code.
__attribute__((visibility("default"))) int qndPutFilesToFTPDirectory(qndFtpRequest* request);
// Copies the message text of a QND_FTP_ code into the buffer.
__attribute__((visibility("default"))) void qndGetFTPErrorMsg(int code, char* buffer, int bufferSize);
// Copies the local tree to the server directory, building it beside the target and swapping it in when asked; a
// QND_FTP_ code.
__attribute__((visibility("default"))) int qndReplicateDirectoryToFTP(qndFtpRequest* request);

}  // extern "C"
