/*
 * Starts requests on the engine's HTTP client and hands back a shared Reply that the completion
 * callback fills in later. Caller and callback each hold the reply, so either may let go first.
 */
#include "crosspromo/more_game_request.h"

#include "host/engine.h"

namespace more_game_request {

namespace {

// The reply is done from the start, so a sequence waiting on it takes its ordinary failure path
// instead of waiting forever.
std::shared_ptr<Reply> Failed() {
  auto reply = std::make_shared<Reply>();
  reply->done = true;
  reply->response.error = "no running engine";
  return reply;
}

host::HttpCallback Into(const std::shared_ptr<Reply>& reply) {
  return [reply](const host::HttpResponse& response) {
    // The response goes in before done is set, because waiters read it as soon as done is true.
    reply->response = response;
    reply->done = true;
  };
}

}  // namespace

std::shared_ptr<Reply> Post(const std::string& url, std::string body,
                            const host::HttpHeaders& headers) {
  auto* engine = host::Engine::Instance();
  if (!engine) return Failed();
  auto reply = std::make_shared<Reply>();
  reply->id = engine->http().Post(url, std::move(body), headers, {}, Into(reply));
  return reply;
}

std::shared_ptr<Reply> GetFile(const std::string& url, const std::filesystem::path& path,
                               host::HttpProgress progress) {
  auto* engine = host::Engine::Instance();
  if (!engine) return Failed();
  auto reply = std::make_shared<Reply>();
  reply->id = engine->http().GetToFile(url, path, host::HttpOptions::Download(),
                                       std::move(progress), Into(reply));
  return reply;
}

}  // namespace more_game_request
