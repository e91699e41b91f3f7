// The phone implementation of the platform facade against a real JVM.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/platform/jni_bridge.h"
#include "framework/platform/nubo_application_imp.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "jvm_test_support.h"

namespace {

using ::testing::ElementsAre;

class AndroidImpTest : public ::testing::Test {
 protected:
  AndroidImpTest() {
    jvm_testing::Reset();
    JniBridge::UseJavaVM(jvm_testing::VM());
  }
  ~AndroidImpTest() override { NuboApplicationAndroidImp::SetNativeBridgeFactory(nullptr); }

  NuboApplicationImp* Start() {
    auto facade = std::make_unique<NuboApplicationImp>();
    facade->settings.configServiceUrl = "http://127.0.0.1:9";
    app_ = static_cast<NuboApplicationImp*>(
        host::GameObject::Create("app")->AddComponent(std::move(facade)));
    return app_;
  }

  host::testing::TempAssets assets_;
  host::Engine engine_;
  NuboApplicationImp* app_ = nullptr;
};

TEST_F(AndroidImpTest, StartUpBindsTheBridgeAndSendsProductsAndSystemInfo) {
  assets_.Write("Iap/default.json", R"({"gold1": {"price": "$0.99"}, "gold2": {}})");
  jvm_testing::Answer("GetTag", "en_gp");
  Start();
  EXPECT_TRUE(app_->nativeBridgeBound());
  auto calls = jvm_testing::TakeCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "GetAppActivity()");
  EXPECT_THAT(calls, ::testing::Contains("SyncNetIapProducts(\"gold1#%#gold2#%#\")"));
  EXPECT_THAT(calls.back(),
              ::testing::StartsWith("AnalyticsCustom(\"tolvan_system_info\", \"content#%#{"));
}

}  // namespace
