#include "host/outside_json.h"

#include <nlohmann/json.hpp>

#include <string>

#include "host/log.h"

namespace host {
namespace {

using Json = nlohmann::ordered_json;

// Parses with a callback that drops every container opened below the limit
// and notes it; the parser itself keeps its own stack, so the text is read to
// its end without recursion either way.
Json Parse(std::string_view text, int maxDepth, bool allowExceptions, bool& tooDeep) {
  tooDeep = false;
  Json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, Json::parse_event_t event,
                                                       Json&) {
    // depth counts the containers around the one that starts here.
    if (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start)
      return !tooDeep;
    if (depth >= maxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json document = Json::parse(text.begin(), text.end(), limit, allowExceptions);
  if (tooDeep) return Json(Json::value_t::discarded);
  return document;
}

}  // namespace

JsonTooDeep::JsonTooDeep(int maxDepth)
    : std::runtime_error("JSON nested deeper than " + std::to_string(maxDepth) + " levels") {}

Json ParseOutsideJson(std::string_view text, int maxDepth) {
  bool tooDeep = false;
  Json document = Parse(text, maxDepth, true, tooDeep);
  if (tooDeep) throw JsonTooDeep(maxDepth);
  return document;
}

Json ParseOutsideJsonOrDiscarded(std::string_view text, std::string_view what, int maxDepth) {
  bool tooDeep = false;
  Json document = Parse(text, maxDepth, false, tooDeep);
  if (tooDeep) Log::Error(std::string(what) + ": " + JsonTooDeep(maxDepth).what() + ", refused");
  return document;
}

}  // namespace host
