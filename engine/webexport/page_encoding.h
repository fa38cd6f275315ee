// How the export's pages carry their characters. They are written in the
// ANSI code page, which each page declares: a page that does not say so is
// read in whatever its frame or its server assumes. The addresses of the
// export's own files are written in ASCII (accented bytes as the escaped
// UTF-8 a browser asks for), so they reach the file however the page's
// text was read.
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>

// The name browsers know for a code page: "windows-1252" for 1252,
// "shift_jis", "gbk", "euc-kr" and "big5" for the double-byte pages.
std::string expCharsetName(UINT codePage);

// The attributes of the META tag that declares the ANSI code page, the first
// element of every page's head.
std::string expCharsetMetaAttributes();

// A file of the export named by its name (or a path relative to the page)
// as the page writes it in a SRC or HREF: bytes above 127 become the
// percent-escaped UTF-8 of their character; all else stays as it is.
std::string expFileAddress(std::string_view name);
