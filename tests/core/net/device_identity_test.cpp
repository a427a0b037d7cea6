#include "core/net/device_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/net/install_id.h"
#include "support/fake_device_services.h"
#include "support/root_harness.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

// A desktop of made-up make, so that no test reads this machine's own device texts.
DeviceInfo desktop(std::optional<std::string> model = std::nullopt) {
  DeviceInfo info{"LNX 6.1", "Framework", "Linux 6.1", std::nullopt};
  if (model) info.properties = DeviceProperties{*model, "", {}, {}, {}};
  return info;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(DesktopPlatform, IsNoPhone) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  EXPECT_FALSE(t.root().device.isMobile());
  EXPECT_FALSE(t.root().device.isAndroid());
  EXPECT_FALSE(t.root().device.isIOS());
  EXPECT_EQ(t.root().device.getAppVersion(), PIKORIN_VERSION);
  EXPECT_EQ(t.root().device.getPackageName(), "air.zorvant.pikorin");
  EXPECT_EQ(t.root().device.getDevID(), "FrameworkLinux 6.1");
}

TEST(DesktopPlatform, PlatformTextDecidesThePhoneKind) {
  testing::RootHarness android{{.randoms = {0.5}, .fakeDevice = DeviceInfo{"AND 13", "", "", std::nullopt}}};
  EXPECT_TRUE(android->device.isAndroid());
  EXPECT_TRUE(android->device.isMobile());
  testing::RootHarness ios{{.randoms = {0.5}, .fakeDevice = DeviceInfo{"IOS 17.2", "", "", std::nullopt}}};
  EXPECT_TRUE(ios->device.isIOS());
  EXPECT_FALSE(ios->device.isAndroid());
}

TEST(DesktopDeviceId, MadeOncePerInstallAndKeptInTheDataFolder) {
  testing::RootHarness t{{.fakeDevice = desktop()}};
  const std::string id = t.root().device.getDevRealID();
  EXPECT_TRUE(isInstallId(id)) << id;
  EXPECT_EQ(readFile(t.dir.file("device-id")), id);
  // Kept for the run: the file is not read again, whether it is gone or names another id.
  std::filesystem::remove(t.dir.file("device-id"));
  EXPECT_EQ(t.root().device.getDevRealID(), id);
  const std::string other = "ruvo_0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(isInstallId(other));
  std::ofstream(t.dir.file("device-id")) << other;
  EXPECT_EQ(t.root().device.getDevRealID(), id);

  // The next start of the same install reads it back rather than making a new one.
  t.start();
  EXPECT_EQ(t.root().device.getDevRealID(), other);
}

TEST(DesktopDeviceId, TwoInstallsGetDifferentIds) {
  // The same game random numbers on both: the id comes from the system's entropy, not from them.
  testing::RootHarness a{{.randoms = {0.5}, .fakeDevice = desktop()}};
  testing::RootHarness b{{.randoms = {0.5}, .fakeDevice = desktop()}};
  EXPECT_TRUE(isInstallId(a.root().device.getDevRealID()));
  EXPECT_TRUE(isInstallId(b.root().device.getDevRealID()));
  EXPECT_NE(a.root().device.getDevRealID(), b.root().device.getDevRealID());
}

TEST(DesktopDeviceId, DamagedFileIsReplaced) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  std::ofstream(t.dir.file("device-id")) << "ruvo";
  const std::string id = t.root().device.getDevRealID();
  EXPECT_TRUE(isInstallId(id)) << id;
  EXPECT_EQ(readFile(t.dir.file("device-id")), id);
}

TEST(DesktopDeviceId, UnwritableFolderStillGivesAnIdForTheRun) {
  testing::TempDir dir;
  ManualClock clock;
  LocalSave save("", clock);
  const Settings settings;
  const std::string folder = dir.file("missing/folder"), language = "ja-JP";
  Device device({DeviceServices{desktop(), nullptr, nullptr, nullptr}, settings, folder, language, clock, save});
  EXPECT_TRUE(isInstallId(device.getDevRealID())) << device.getDevRealID();
}

TEST(PhoneDeviceId, AndroidIdFromSerialSubscriberAndMac) {
  struct Case {
    std::optional<std::string> serial, imsi, mac;
    const char* id;
  } cases[] = {
      {"ABC 123", std::nullopt, "m", "ABC123_IMSI"},       {std::nullopt, std::nullopt, "00:11", "_IMSI_MAC00:11"},
      {" \r\n", "", std::nullopt, "\r\n_IMSI_MAC"},  // blank counts as missing; only spaces go
      {"XD00000000", "44", "m", "XD00000000_IMSI44_MACm"}, {"S1", "4401 0", "m", "S1_IMSI44010"},
  };
  for (const auto& c : cases) EXPECT_EQ(androidDeviceId({"", "", c.serial, c.imsi, c.mac}), c.id) << c.id;
}

// A phone's id: the service's id when the device has one, else the player id ("ios" before
// it on iOS), without its line ends.
TEST(PhoneDeviceId, ServiceOrPlayerIdFallback) {
  struct Case {
    DeviceInfo device;
    const char* uid;
    const char* id;
  } cases[] = {
      {{"IOS 17", "Apple", "iPhone OS 17", DeviceProperties{"iPhone15,2", "ABCD-EF", {}, {}, {}}}, "U1\n", "iosABCD-EF"},
      {{"IOS 17", "Apple", "iPhone OS 17", std::nullopt}, "U1\n", "iosU1"},
      {{"AND 13", "Google", "Android 13", std::nullopt}, "U2", "U2"},
  };
  for (const Case& c : cases) {
    testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = c.device}};
    t.root().save.saveLocal("uid", c.uid);
    EXPECT_EQ(t.root().device.getDevRealID(), c.id) << c.device.platform << " " << c.uid;
  }
}

TEST(ModelName, FromTheServiceElseModelNone) {
  struct Case {
    std::optional<std::string> model;  // none: the device has no such service
    const char* name;
  } cases[] = {{"QEMU Standard PC", "QEMU Standard PC"}, {std::nullopt, "MODEL-none"}, {"", "MODEL-none"}};
  for (const Case& c : cases) {
    testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop(c.model)}};
    EXPECT_EQ(t.root().device.getDeviceID(), c.name) << c.model.value_or("(no service)");
  }
}

}  // namespace
}  // namespace pikorin
