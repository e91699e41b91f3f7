// The placeholder art (tools/gen_art.py): every sprite and texture the data
// and the screens name is there, and the tiles of a set differ by shape and
// by colour, not by colour alone.
#include <cmath>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "core/config/turn_table_template.h"
#include "host/engine.h"
#include "host/ui/register.h"
#include "host/ui/sprite.h"

namespace {

namespace fs = std::filesystem;
using host::ui::SpriteAtlas;

// Empty pieces are dropped, so "a,,b," gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // After the last piece start is one past the size, which ends the loop: for "ab,c" (size 4) it
  // goes 0, 3, 5.
  while (start <= text.size()) {
    auto end = text.find(sep, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Each test gets a fixture, and so an engine, of its own. The engine is a member, so it already
// exists when the constructor body registers the components.
class PlaceholderArt : public ::testing::Test {
 protected:
  PlaceholderArt() { host::ui::RegisterUiComponents(); }
  std::shared_ptr<SpriteAtlas> Atlas(const std::string& name) {
    auto atlas = host::ui::LoadAtlas("UI/" + name);
    EXPECT_TRUE(atlas) << name;
    return atlas;
  }
  // An atlas that does not load has been reported by Atlas already, so the names are skipped.
  // Otherwise each absent sprite is a failure of its own and the check goes on, listing all the
  // gaps in one run.
  void ExpectSprites(const std::string& atlasName, const std::set<std::string>& names) {
    auto atlas = Atlas(atlasName);
    if (!atlas) return;
    for (const auto& n : names) EXPECT_TRUE(atlas->GetSprite(n)) << atlasName << " lacks " << n;
  }
  // The path is relative to the assets folder and has no extension, as the tables write it.
  static bool TextureExists(const std::string& path) {
    return fs::exists(fs::path(GAME_ASSETS_DIR) / (path + ".png"));
  }
  host::Engine engine_;
};

TEST_F(PlaceholderArt, TheTileFacesAndBoardsAreThere) {
  std::set<std::string> names{
      "S01",           "S01_unactive",          "baseboard", "baseboard_grey", "questionboard",
      "tile_question", "tile_question_unactive"};
  // 4 sets of 12 kinds, each with a greyed "_unactive" twin, add 96 names to the 7 above.
  for (int set = 1; set <= 4; ++set) {
    for (int kind = 1; kind <= 12; ++kind) {
      std::string face = "tile_season0" + std::to_string(set) + "_" + std::to_string(kind);
      names.insert(face);
      names.insert(face + "_unactive");
    }
  }
  ExpectSprites("Tiles", names);
  std::set<std::string> editor;
  for (int k = 1; k <= 24; ++k) editor.insert("BaseIcon_" + std::to_string(k));
  ExpectSprites("Editor", editor);
}

// Reduces each face to an outline mask and an average colour, then compares each of the 66 pairs
// within a set. The two measures are checked apart, so a pair that differs strongly in one still
// fails on the other. Faces of different sets are not compared.
TEST_F(PlaceholderArt, TheKindsOfASetDifferInShapeAndInColour) {
  auto atlas = Atlas("Tiles");
  ASSERT_TRUE(atlas);
  struct Face {
    std::vector<bool> mask;
    double r = 0, g = 0, b = 0;
  };
  for (int set = 1; set <= 4; ++set) {
    std::vector<Face> faces;
    for (int kind = 1; kind <= 12; ++kind) {
      auto sprite =
          atlas->GetSprite("tile_season0" + std::to_string(set) + "_" + std::to_string(kind));
      ASSERT_TRUE(sprite);
      Face f;
      int n = 0;
      auto rect = sprite->rect;
      for (int y = 0; y < static_cast<int>(rect.height); ++y) {
        for (int x = 0; x < static_cast<int>(rect.width); ++x) {
          // The sprite is a rectangle within its texture, so the loop's coordinates are shifted by
          // the rectangle's origin.
          auto c =
              sprite->texture->GetPixel(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
          // Pixels at most half opaque count as outside the outline and stay out of the colour
          // average too.
          bool in = c.a > 0.5f;
          f.mask.push_back(in);
          if (in) {
            f.r += c.r;
            f.g += c.g;
            f.b += c.b;
            ++n;
          }
        }
      }
      // This must stay ahead of the divisions: it leaves the test on a nearly empty face, so n is
      // never zero below.
      ASSERT_GT(n, 500) << "face " << set << "/" << kind << " is almost empty";
      f.r /= n;
      f.g /= n;
      f.b /= n;
      faces.push_back(std::move(f));
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
      for (std::size_t j = i + 1; j < faces.size(); ++j) {
        // The masks are compared index by index, which needs equal sizes; a mismatch ends the test
        // before the loop could read past the shorter one.
        ASSERT_EQ(faces[i].mask.size(), faces[j].mask.size());
        int differ = 0;
        for (std::size_t p = 0; p < faces[i].mask.size(); ++p)
          differ += faces[i].mask[p] != faces[j].mask[p];
        // Counts the pixels that exactly one of the two faces covers.
        EXPECT_GT(differ, 300) << "set " << set << ": kinds " << i + 1 << " and " << j + 1
                               << " have nearly the same outline";
        // Straight-line distance between the average colours: a gap of 0.1 in red alone fails the
        // limit below, while 0.1 in both red and green gives about 0.141 and passes.
        double colour =
            std::sqrt(std::pow(faces[i].r - faces[j].r, 2) + std::pow(faces[i].g - faces[j].g, 2) +
                      std::pow(faces[i].b - faces[j].b, 2));
        EXPECT_GT(colour, 0.12) << "set " << set << ": kinds " << i + 1 << " and " << j + 1
                                << " have nearly the same colour";
      }
    }
  }
}

TEST_F(PlaceholderArt, EveryImageTheTablesNameIsThere) {
  std::set<std::string> dressUp, dressIcons, ui, half, textures;
  // Names pile up over all the app tags before anything is checked, so the art has to cover every
  // tag's tables, and a name used by several is looked up once.
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    ConfigDataSet::Load(tag);
    for (const auto& [key, item] : DressUpTemplate::Dic()) {
      for (const auto& n : Split(item->DressUpName, ',')) dressUp.insert(n);
      dressIcons.insert(item->Icon);
    }
    for (const auto& [key, item] : DecorateTemplate::Dic()) {
      for (const auto& n : Split(item->DecorateName, ',')) textures.insert(n);
      if (!item->Icon.empty()) dressIcons.insert(item->Icon);
    }
    for (const auto& [key, task] : TaskTemplate::Dic()) {
      if (!task->Icon.empty()) ui.insert(task->Icon);
      if (!task->ChangeIcon.empty()) ui.insert(task->ChangeIcon);
    }
    for (const auto& [key, slot] : TurnTableTemplate::Dic()) ui.insert(slot->IconName);
    for (const auto& [key, step] : TalkActionTemplate::Dic()) {
      // The talk type decides the atlas: pictures of type 301 are looked for in "UI", those of
      // other types in "Half".
      if (!step->NPCPicPath.empty()) (step->TalkType == 301 ? ui : half).insert(step->NPCPicPath);
      if (!step->TalkFramePath.empty()) ui.insert(step->TalkFramePath);
      // Backgrounds with another prefix are not checked here.
      if (step->BGPath.starts_with("Textures/")) textures.insert(step->BGPath);
    }
  }
  // Without this, tables that loaded empty would let the dress-up loops pass with nothing to
  // check.
  EXPECT_FALSE(dressUp.empty());
  ExpectSprites("DressUp", dressUp);
  ExpectSprites("DressUpIcon", dressIcons);
  ExpectSprites("Half", half);
  // Besides the tables' names: the tool icons, the dress-up tabs and the start-up logos.
  for (const char* n : {"icon_tips", "icon_return", "icon_refresh", "but_cloth", "but_cloth_s",
                        "but_makeup", "but_makeup_s", "logo_splash", "logo_velmora", "logo_quillon",
                        "logo_taptap", "logo_agelimit", "health_notice", "button_green",
                        "button_close", "frame_popup", "icon_gold", "icon_crystal", "icon_heart"})
    ui.insert(n);
  ExpectSprites("UI", ui);
  for (const auto& t : textures) EXPECT_TRUE(TextureExists(t)) << t;
  // The eyes' blink and half-closed variants.
  for (const auto& n : dressUp) {
    // A name such as "eye1" also needs "eye1_s" and "eye1_m" in the same atlas.
    if (!n.starts_with("eye")) continue;
    ExpectSprites("DressUp", {n + "_s", n + "_m"});
  }
}

TEST_F(PlaceholderArt, TheArtStaysSmall) {
  std::uintmax_t total = 0;
  for (const char* folder : {"UI", "Textures"}) {
    for (auto& e : fs::recursive_directory_iterator(fs::path(GAME_ASSETS_DIR) / folder))
      if (e.is_regular_file()) total += e.file_size();
  }
  // The limit, 5,242,880 bytes, is for both folders together, with their subfolders and files of
  // every type.
  EXPECT_LT(total, 5u * 1024 * 1024);
}

}  // namespace
