// The cell texts of the mount points and the placement of an item's
// pictures, without a scene: the images are plain objects.
#include "makeover/mount_points.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using mount_points::OnError;

// The cases fix both edges: an empty text gives no parts, while separators at the start or end
// give empty ones, so ",a," has three parts.
TEST(MountPoints, SplitKeepsEmptyMiddlePartsAndGivesNothingForNothing) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}},
  };
  for (const auto& [text, parts] : cases) EXPECT_EQ(mount_points::Split(text, ','), parts) << text;
}

TEST(MountPoints, APlaceIsThreeNumbers) {
  EXPECT_EQ(mount_points::ParsePosition("1,-2.5,3"), host::Vec3(1, -2.5f, 3));
  // The bad texts cover an empty one, too few and too many numbers, a part that is no number and
  // an empty middle part.
  for (const char* bad : {"", "1,2", "1,2,3,4", "1,x,3", "1,,3"})
    EXPECT_FALSE(mount_points::ParsePosition(bad)) << bad;
}

// Holds three named images and records what PlaceItem does with them, so a test can compare plain
// strings. The map's image pointers belong to the game objects in the objects list, which must
// live as long as the map is used.
class Placement : public ::testing::Test {
 protected:
  Placement() {
    for (const char* name : {"Hat", "Shoes_l", "Shoes_r"}) {
      objects.push_back(std::make_unique<host::GameObject>(name));
      points[name] = objects.back()->AddComponent<host::ui::Image>();
    }
  }
  // The points placed, in order, and the error lines.
  bool Place(const mount_points::ItemCells& cells, OnError onError) {
    // Both records start afresh, so a test can call Place repeatedly and see just the last call's
    // results.
    placed.clear();
    errors.clear();
    return mount_points::PlaceItem(
        points, cells, onError, [this](const std::string& e) { errors.push_back(e); },
        [this](host::ui::Image* image, const std::string& picture, host::Vec3 place) {
          // A placement reads as "Hat=b@2": image name, picture, then x cut to a whole number. The
          // y and z values are not recorded.
          placed.push_back(image->gameObject()->name() + "=" + picture + "@" +
                           std::to_string(static_cast<int>(place.x)));
        });
  }
  std::vector<std::unique_ptr<host::GameObject>> objects;
  std::map<std::string, host::ui::Image*> points;
  std::vector<std::string> placed;
  std::vector<std::string> errors;
};

TEST_F(Placement, EveryPointGetsItsPictureAndPlaceInStep) {
  EXPECT_TRUE(Place({"Shoes_l,Shoes_r", "l,r", "1,0,0|2,0,0"}, OnError::Stop));
  EXPECT_EQ(placed, (std::vector<std::string>{"Shoes_l=l@1", "Shoes_r=r@2"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Placement, ABadPointIsSkippedOrStopsTheItem) {
  struct Case {
    const char* points;
    const char* places;
    const char* error;
  };
  // In both cases the first point is bad and Hat comes second. Skipping must therefore still give
  // Hat picture "b" and x 2, which shows that the index kept in step, while stopping must place
  // nothing.
  for (Case c : {Case{"Wing,Hat", "1,0,0|2,0,0", "\"Wing\""},
                 Case{"Shoes_l,Hat", "x|2,0,0", "not three numbers"}}) {
    SCOPED_TRACE(c.points);
    EXPECT_FALSE(Place({c.points, "a,b", c.places}, OnError::SkipPoint));
    EXPECT_EQ(placed, (std::vector<std::string>{"Hat=b@2"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_FALSE(Place({c.points, "a,b", c.places}, OnError::Stop));
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(errors.size(), 1u);
  }
}

TEST_F(Placement, RunningOutOfPicturesOrPlacesAlwaysStops) {
  for (OnError onError : {OnError::SkipPoint, OnError::Stop}) {
    // Three points and three places meet only two pictures, so the item fails at index 2 in either
    // mode. The two points before it stay placed, and just one error is logged.
    EXPECT_FALSE(Place({"Hat,Shoes_l,Shoes_r", "a,b", "1,0,0|2,0,0|3,0,0"}, onError));
    EXPECT_EQ(placed, (std::vector<std::string>{"Hat=a@1", "Shoes_l=b@2"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fewer pictures or places"), std::string::npos);
  }
}

}  // namespace
