// Copying a local directory tree to an FTP server and removing a server
// tree. Results are FTP result codes: 0, 6 a failure, 7 a directory that
// cannot be entered or left. Each walk leaves the server's current
// directory where it found it when it succeeds.
#pragma once

#include <platform/afx/internet.h>

#include <qndft50/qndftp.h>

// Copies the local directory `localParent`\`localName` into the server
// directory `serverName` (made when missing) below the current one. Names
// beginning with "." are not copied, and links to folders are not followed.
int ftpReplicateTree(CFtpConnection& connection, const CString& localParent, const CString& localName,
                     const CString& serverName);
// Removes a server directory and everything in it, dot-files included.
int ftpRemoveTree(CFtpConnection& connection, const CString& directory);
bool ftpIsLocalDirectory(LPCSTR path);

// The work of qndReplicateDirectoryToFTP.
int ftpReplicate(const qndFtpRequest* request);
