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

DeviceInfo desktop(std::optional<std::string> model = std::nullopt) {
  DeviceInfo info{"LNX 6.1", "Linux", "Linux 6.1", std::nullopt};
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
  testing::RootHarness t{{.randoms = {0.5}}};
  EXPECT_FALSE(t.root().device.isMobile());
  EXPECT_FALSE(t.root().device.isAndroid());
  EXPECT_FALSE(t.root().device.isIOS());
  EXPECT_EQ(t.root().device.getAppVersion(), PIKORIN_VERSION);
  EXPECT_EQ(t.root().device.getPackageName(), "air.zorvant.pikorin");
  EXPECT_EQ(t.root().device.getDevID(), t.root().device.services.info.manufacturer + t.root().device.services.info.os);
  EXPECT_FALSE(t.root().device.getDevID().empty());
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
  // Kept for the run: the file is not read again.
  std::filesystem::remove(t.dir.file("device-id"));
  EXPECT_EQ(&t.root().device.getDevRealID(), &t.root().device.getDevRealID());
  EXPECT_EQ(t.root().device.getDevRealID(), id);

  // The next start of the same install reads it back rather than making a new one.
  std::ofstream(t.dir.file("device-id")) << id;
  t.start();
  EXPECT_EQ(t.root().device.getDevRealID(), id);
}

TEST(DesktopDeviceId, TwoInstallsGetDifferentIds) {
  // The same game random numbers on both: the id comes from the system's entropy, not from them.
  testing::RootHarness a{{.randoms = {0.5}}};
  testing::RootHarness b{{.randoms = {0.5}}};
  EXPECT_TRUE(isInstallId(a.root().device.getDevRealID()));
  EXPECT_TRUE(isInstallId(b.root().device.getDevRealID()));
  EXPECT_NE(a.root().device.getDevRealID(), b.root().device.getDevRealID());
}

TEST(DesktopDeviceId, DamagedFileIsReplaced) {
  testing::RootHarness t{{.randoms = {0.5}}};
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

TEST(PhoneDeviceId, ServiceOrPlayerIdFallback) {
  DeviceInfo ios{"IOS 17", "Apple", "iPhone OS 17", DeviceProperties{"iPhone15,2", "ABCD-EF", {}, {}, {}}};
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = ios}};
  t.root().save.saveLocal("uid", "U1\n");
  EXPECT_EQ(t.root().device.getDevRealID(), "iosABCD-EF");

  testing::RootHarness u{{.randoms = {0.5}, .fakeDevice = DeviceInfo{"IOS 17", "Apple", "iPhone OS 17", std::nullopt}}};
  u.root().save.saveLocal("uid", "U1\n");
  EXPECT_EQ(u.root().device.getDevRealID(), "iosU1");

  testing::RootHarness v{{.randoms = {0.5}, .fakeDevice = DeviceInfo{"AND 13", "Google", "Android 13", std::nullopt}}};
  v.root().save.saveLocal("uid", "U2");
  EXPECT_EQ(v.root().device.getDevRealID(), "U2");
}

TEST(ModelName, FromTheServiceElseModelNone) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop("QEMU Standard PC")}};
  EXPECT_EQ(t.root().device.getDeviceID(), "QEMU Standard PC");
  testing::RootHarness u{{.randoms = {0.5}, .fakeDevice = desktop()}};
  EXPECT_EQ(u.root().device.getDeviceID(), "MODEL-none");
  testing::RootHarness v{{.randoms = {0.5}, .fakeDevice = desktop("")}};
  EXPECT_EQ(v.root().device.getDeviceID(), "MODEL-none");
}

}  // namespace
}  // namespace pikorin
