#include "qndtest/http_server.h"

#include <cstdlib>
#include <fstream>

namespace qndtest {
namespace {

std::filesystem::path LogFolder() {
  char pattern[] = "/tmp/qnd-http-XXXXXX";
  return mkdtemp(pattern) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

HttpServer::HttpServer(const std::filesystem::path& root, const std::string& htmlCharset)
    : folder_(LogFolder()),
      log_(folder_ / "requests.log"),
      process_(QND_HTTP_SERVER_SCRIPT, {root.string(), htmlCharset, log_.string()}) {}

HttpServer::~HttpServer() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string HttpServer::url() const { return "http://127.0.0.1:" + std::to_string(process_.port()) + "/"; }

std::vector<std::string> HttpServer::requests() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace qndtest
