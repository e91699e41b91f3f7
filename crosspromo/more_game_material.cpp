/*
 * Turns the JSON of an ad's material into typed fields, then tells which of its files still has to
 * be fetched. The constructor does all the parsing, so a throw part way leaves no half-read object
 * behind. GetMissingRes asks the files anew on every call, so a caller can fetch the one it names,
 * ask again and stop at null.
 */
#include "crosspromo/more_game_material.h"

#include <nlohmann/json.hpp>

#include "crosspromo/ad_reader.h"

namespace {

// {"url": text, "hash": text}, both JSON strings.
FileRes StrictFile(const host::Json& file, const std::filesystem::path& folder) {
  using namespace ad_reader;
  if (!file.is_object()) throw AdFormatError("a file is not an object");
  return FileRes(RequiredStrictText(file, "url"), RequiredStrictText(file, "hash"), folder);
}

}  // namespace

MoreGameMaterial::MoreGameMaterial(const host::Json& material,
                                   const std::filesystem::path& cacheFolder) {
  using namespace ad_reader;
  adId = ParseInt64(RequiredTextForm(material, "adId"), "adId");
  title = RequiredTextForm(material, "title");
  description = RequiredTextForm(material, "description");
  // All or nothing: once "buttonText" is present its three texts are required, and without it the
  // three optionals stay unset.
  if (Optional(material, "buttonText")) {
    const host::Json& texts = RequiredObject(material, "buttonText");
    buttonTextInitial = RequiredStrictText(texts, "initial");
    buttonTextDownloading = RequiredStrictText(texts, "downloading");
    buttonTextCompleted = RequiredStrictText(texts, "completed");
  }
  if (Optional(material, "ending")) {
    const host::Json& ending = RequiredObject(material, "ending");
    endingBackground = StrictFile(RequiredObject(ending, "background"), cacheFolder);
    // Without a "star" endingStar keeps its default 0, so a rating of 0 and a missing one look the
    // same to readers.
    if (Optional(ending, "star"))
      endingStar = ParseDouble(TextForm(*Optional(ending, "star"), "star"), "star");
    endingComments = StrictText(ending, "comments");
  }
  if (Optional(material, "icon")) icon = StrictFile(RequiredObject(material, "icon"), cacheFolder);
  // The hash decides whether there is a video: when it is empty, video stays unset and "videoUrl"
  // is not looked at; otherwise the address becomes required.
  const std::string videoHash = TextFormOr(material, "videoHash");
  if (!videoHash.empty())
    video = FileRes(RequiredTextForm(material, "videoUrl"), videoHash, cacheFolder);
  if (const host::Json* list = Optional(material, "images")) {
    if (!list->is_array()) throw AdFormatError("\"images\" is not a list");
    for (const host::Json& image : *list) {
      if (!image.is_object()) throw AdFormatError("an image is not an object");
      images.emplace_back(RequiredTextForm(image, "url"), RequiredTextForm(image, "hash"),
                          cacheFolder);
    }
  }
}

// The pointer leads into this object, so it holds only while the material lives and its images and
// optionals are left unchanged.
const FileRes* MoreGameMaterial::GetMissingRes() const {
  if (video && !video->Exist()) return &*video;
  for (const FileRes& image : images)
    if (!image.Exist()) return &image;
  if (endingBackground && !endingBackground->Exist()) return &*endingBackground;
  if (icon && !icon->Exist()) return &*icon;
  return nullptr;
}
