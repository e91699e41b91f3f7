#pragma once
// The requests of the cross-promotion client on the engine's HTTP client.
// Each answers through a shared reply that a step sequence waits on:
//   auto reply = more_game_request::Post(url, body, headers);
//   host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
//   co_await done;
#include <filesystem>
#include <memory>
#include <string>

#include "host/net/http_client.h"

namespace more_game_request {

struct Reply {
  bool done = false;
  host::HttpResponse response;
  host::HttpRequestId id = 0;
};

// POST of a JSON text with the client's headers, reply kept in memory. Without
// a running engine the reply is done and failed at once.
std::shared_ptr<Reply> Post(const std::string& url, std::string body,
                            const host::HttpHeaders& headers);
// GET of a file straight into path (a partial file never stays there); it
// fails when the transfer stalls, however long it takes while it moves.
std::shared_ptr<Reply> GetFile(const std::string& url, const std::filesystem::path& path,
                               host::HttpProgress progress = nullptr);

}  // namespace more_game_request
