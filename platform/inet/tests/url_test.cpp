#include <gtest/gtest.h>

#include <platform/inet.h>

#include <string>

namespace {

struct CrackCase {
  const char* url;
  const char* scheme;
  INTERNET_SCHEME code;
  const char* user;
  const char* password;
  const char* host;
  INTERNET_PORT port;
  const char* path;
  const char* extra;
};

struct Buffers {
  char scheme[64], user[64], password[64], host[300], path[2100], extra[256];
  URL_COMPONENTSA components{};
  Buffers() {
    components.dwStructSize = sizeof components;
    components.lpszScheme = scheme;
    components.dwSchemeLength = sizeof scheme;
    components.lpszUserName = user;
    components.dwUserNameLength = sizeof user;
    components.lpszPassword = password;
    components.dwPasswordLength = sizeof password;
    components.lpszHostName = host;
    components.dwHostNameLength = sizeof host;
    components.lpszUrlPath = path;
    components.dwUrlPathLength = sizeof path;
    components.lpszExtraInfo = extra;
    components.dwExtraInfoLength = sizeof extra;
  }
};

class CrackUrlTest : public ::testing::TestWithParam<CrackCase> {};

TEST_P(CrackUrlTest, SplitsTheParts) {
  const CrackCase& c = GetParam();
  Buffers b;
  ASSERT_TRUE(InternetCrackUrlA(c.url, 0, 0, &b.components)) << c.url << " error " << GetLastError();
  EXPECT_STREQ(b.scheme, c.scheme);
  EXPECT_EQ(b.components.nScheme, c.code);
  EXPECT_STREQ(b.user, c.user);
  EXPECT_STREQ(b.password, c.password);
  EXPECT_STREQ(b.host, c.host);
  EXPECT_EQ(b.components.nPort, c.port);
  EXPECT_STREQ(b.path, c.path);
  EXPECT_STREQ(b.extra, c.extra);
  EXPECT_EQ(b.components.dwHostNameLength, std::string(c.host).size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrackUrlTest,
    ::testing::Values(
        CrackCase{"http://user:pass@www.example.com:8080/dir/file.html?x=1#top", "http", INTERNET_SCHEME_HTTP, "user",
                  "pass", "www.example.com", 8080, "/dir/file.html", "?x=1#top"},
        CrackCase{"https://example.com", "https", INTERNET_SCHEME_HTTPS, "", "", "example.com", 443, "", ""},
        CrackCase{"ftp://anon@ftp.example.com/pub/", "ftp", INTERNET_SCHEME_FTP, "anon", "", "ftp.example.com", 21, "/pub/", ""},
        CrackCase{"gopher://g.example.com/1", "gopher", INTERNET_SCHEME_GOPHER, "", "", "g.example.com", 70, "/1", ""},
        CrackCase{"mailto:someone@example.com", "mailto", INTERNET_SCHEME_MAILTO, "", "", "", 0, "someone@example.com", ""},
        CrackCase{"news:comp.lang.c", "news", INTERNET_SCHEME_NEWS, "", "", "", 0, "comp.lang.c", ""},
        CrackCase{"file://server/share/x.txt", "file", INTERNET_SCHEME_FILE, "", "", "server", 0, "/share/x.txt", ""},
        CrackCase{"HTTP://Example.COM/", "HTTP", INTERNET_SCHEME_HTTP, "", "", "Example.COM", 80, "/", ""},
        CrackCase{"foo://h:1/p", "foo", INTERNET_SCHEME_UNKNOWN, "", "", "h", 1, "/p", ""},
        CrackCase{"http://[::1]:8080/x", "http", INTERNET_SCHEME_HTTP, "", "", "[::1]", 8080, "/x", ""},
        CrackCase{"http://host#frag", "http", INTERNET_SCHEME_HTTP, "", "", "host", 80, "", "#frag"},
        CrackCase{"http://a@b:c@d/", "http", INTERNET_SCHEME_HTTP, "a@b", "c", "d", 80, "/", ""},
        CrackCase{"http://host:/p", "http", INTERNET_SCHEME_HTTP, "", "", "host", 80, "/p", ""}));

struct BadCase {
  const char* url;
  DWORD error;
};

class CrackBadUrlTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CrackBadUrlTest, FailsWithTheRightError) {
  Buffers b;
  EXPECT_FALSE(InternetCrackUrlA(GetParam().url, 0, 0, &b.components));
  EXPECT_EQ(GetLastError(), GetParam().error) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Table, CrackBadUrlTest,
                         ::testing::Values(BadCase{"www.example.com", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
                                           BadCase{"", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
                                           BadCase{":x", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
                                           BadCase{"1http://x/", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
                                           BadCase{"http://host:99999/", ERROR_INTERNET_INVALID_URL},
                                           BadCase{"http://host:8a/", ERROR_INTERNET_INVALID_URL},
                                           BadCase{"http:///path", ERROR_INTERNET_INVALID_URL},
                                           BadCase{"http:relative", ERROR_INTERNET_INVALID_URL},
                                           BadCase{"http://ho st/", ERROR_INTERNET_INVALID_URL},
                                           BadCase{"http://[::1/", ERROR_INTERNET_INVALID_URL}));

TEST(CrackUrl, ShortBufferGivesTheSizeNeededAndFillsTheRest) {
  char host[15];  // "www.example.com" needs 16
  char path[64];
  URL_COMPONENTSA c{};
  c.dwStructSize = sizeof c;
  c.lpszHostName = host;
  c.dwHostNameLength = sizeof host;
  c.lpszUrlPath = path;
  c.dwUrlPathLength = sizeof path;
  EXPECT_FALSE(InternetCrackUrlA("http://www.example.com/p?q", 0, 0, &c));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(c.dwHostNameLength, 16u);
  EXPECT_STREQ(path, "/p?q") << "without an extra-info request the path keeps it";

  char exact[16];
  c.lpszHostName = exact;
  c.dwHostNameLength = sizeof exact;
  c.dwUrlPathLength = sizeof path;
  EXPECT_TRUE(InternetCrackUrlA("http://www.example.com/p?q", 0, 0, &c));
  EXPECT_STREQ(exact, "www.example.com");
  EXPECT_EQ(c.dwHostNameLength, 15u);
}

TEST(CrackUrl, PointsIntoTheAddressWithoutBuffers) {
  const char* url = "http://host:81/path?x";
  URL_COMPONENTSA c{};
  c.dwStructSize = sizeof c;
  c.dwHostNameLength = 1;
  c.dwUrlPathLength = 1;
  c.dwExtraInfoLength = 1;
  ASSERT_TRUE(InternetCrackUrlA(url, 0, 0, &c));
  EXPECT_EQ(c.lpszHostName, url + 7);
  EXPECT_EQ(c.dwHostNameLength, 4u);
  EXPECT_EQ(std::string(c.lpszUrlPath, c.dwUrlPathLength), "/path");
  EXPECT_EQ(std::string(c.lpszExtraInfo, c.dwExtraInfoLength), "?x");
  EXPECT_EQ(c.lpszUserName, nullptr) << "not asked for";
  EXPECT_EQ(c.nPort, 81);
}

TEST(CrackUrl, DecodesAndHonoursTheGivenLength) {
  Buffers b;
  ASSERT_TRUE(InternetCrackUrlA("http://u%40x:p%3A@h/a%20b?c%3D%00%4", 0, ICU_DECODE, &b.components));
  EXPECT_STREQ(b.user, "u@x");
  EXPECT_STREQ(b.password, "p:");
  EXPECT_STREQ(b.path, "/a b");
  EXPECT_STREQ(b.extra, "?c=%00%4") << "%00 and broken escapes stay as they are";
  Buffers cut;
  ASSERT_TRUE(InternetCrackUrlA("http://h/abc/ignored", 12, 0, &cut.components));
  EXPECT_STREQ(cut.path, "/abc");
}

TEST(CrackUrl, RefusesABadRecord) {
  URL_COMPONENTSA c{};
  c.dwStructSize = sizeof c - 1;
  EXPECT_FALSE(InternetCrackUrlA("http://h/", 0, 0, &c));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(InternetCrackUrlA(nullptr, 0, 0, &c));
}

struct CanonicalCase {
  const char* url;
  DWORD flags;
  const char* expected;
};

class CanonicalizeUrlTest : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalizeUrlTest, GivesTheCanonicalForm) {
  char buffer[INTERNET_MAX_URL_LENGTH];
  DWORD length = sizeof buffer;
  ASSERT_TRUE(InternetCanonicalizeUrlA(GetParam().url, buffer, &length, GetParam().flags)) << GetLastError();
  EXPECT_STREQ(buffer, GetParam().expected);
  EXPECT_EQ(length, std::string(GetParam().expected).size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanonicalizeUrlTest,
    ::testing::Values(CanonicalCase{"http://h/a b", 0, "http://h/a%20b"}, CanonicalCase{"http://h", 0, "http://h/"},
                      CanonicalCase{"http://h/a/./b/../c", 0, "http://h/a/c"},
                      CanonicalCase{"http://h/../../x", 0, "http://h/x"},
                      CanonicalCase{"http://h/a/./b", ICU_NO_META, "http://h/a/./b"},
                      CanonicalCase{"http://h/a%20b", ICU_DECODE | ICU_NO_ENCODE, "http://h/a b"},
                      CanonicalCase{"http://h/a b<c>", ICU_ENCODE_SPACES_ONLY, "http://h/a%20b<c>"},
                      CanonicalCase{"http://h/100%", ICU_ENCODE_PERCENT, "http://h/100%25"},
                      CanonicalCase{"http://h/p?a b\"", 0, "http://h/p?a%20b%22"},
                      CanonicalCase{"http://h/p?a b  ", ICU_BROWSER_MODE, "http://h/p?a b"},
                      CanonicalCase{"mailto:a b@x", 0, "mailto:a%20b@x"}));

TEST(CanonicalizeUrl, ShortBufferGivesTheSizeNeeded) {
  char buffer[8];
  DWORD length = sizeof buffer;
  EXPECT_FALSE(InternetCanonicalizeUrlA("http://host/x", buffer, &length, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(length, 14u);
  length = 0;
  EXPECT_FALSE(InternetCanonicalizeUrlA("not an address", buffer, &length, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
}

struct CombineCase {
  const char* relative;
  const char* expected;
};

class CombineUrlTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineUrlTest, ResolvesAgainstTheBase) {
  char buffer[INTERNET_MAX_URL_LENGTH];
  DWORD length = sizeof buffer;
  ASSERT_TRUE(InternetCombineUrlA("http://h/a/b/c.html?q#f", GetParam().relative, buffer, &length, 0));
  EXPECT_STREQ(buffer, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CombineUrlTest,
                         ::testing::Values(CombineCase{"d.html", "http://h/a/b/d.html"}, CombineCase{"../d", "http://h/a/d"},
                                           CombineCase{"/x", "http://h/x"}, CombineCase{"?y", "http://h/a/b/c.html?y"},
                                           CombineCase{"#g", "http://h/a/b/c.html?q#g"},
                                           CombineCase{"", "http://h/a/b/c.html?q"},
                                           CombineCase{"//other/p", "http://other/p"},
                                           CombineCase{"https://e/", "https://e/"}, CombineCase{"e f", "http://h/a/b/e%20f"}));

}  // namespace
