#include "framework/utils/run_handle.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/component.h"
#include "host/game_object.h"
#include "host/log.h"

namespace {

struct Panel : host::Component {
  HOST_COMPONENT(Panel)
};
struct Other : host::Component {
  HOST_COMPONENT(Other)
};

TEST(RunHandle, ReadsAsNoneOnceTheObjectOrTheEngineIsGone) {
  utils_host::RunHandle<Panel> instance;
  utils_host::RunHandle<Other> other;
  EXPECT_FALSE(instance);  // no engine runs
  instance = nullptr;      // and setting it then changes nothing
  auto run = std::make_unique<host::Engine>();
  auto* object = host::GameObject::Create("Panel");
  auto* panel = object->AddComponent<Panel>();
  instance = panel;
  EXPECT_EQ(instance.get(), panel);
  EXPECT_TRUE(instance == panel);
  EXPECT_FALSE(other);  // a handle of another class is apart
  host::Handle<Panel> copy = instance;
  EXPECT_EQ(copy.get(), panel);
  instance.reset();
  EXPECT_FALSE(instance);
  instance = panel;
  host::GameObject::Destroy(object);
  run->Step();
  EXPECT_EQ(instance.get(), nullptr);  // the object went

  auto* kept = host::GameObject::Create("Kept")->AddComponent<Panel>();
  instance = kept;
  {
    host::LogCapture capture;  // a second engine replaces the running one
    host::Engine next;
    EXPECT_FALSE(instance) << "a new run starts without one, though the old object lives";
  }
  run.reset();
  EXPECT_FALSE(instance);
}

}  // namespace
