#include "core/net/device_identity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/net/install_id.h"
#include "support/fake_device_services.h"
#include "support/scripted_root.h"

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
  testing::ScriptedRoot t;
  EXPECT_FALSE(t.root.isMobile());
  EXPECT_FALSE(t.root.isAndroid());
  EXPECT_FALSE(t.root.isIOS());
  EXPECT_FALSE(t.root.isOnlyVirticalVideo());
  EXPECT_EQ(t.root.getAppVersion(), PIKORIN_VERSION);
  EXPECT_EQ(t.root.getPackageName(), "air.zorvant.pikorin");
  EXPECT_EQ(t.root.getDevID(), t.root.device.info.manufacturer + t.root.device.info.os);
  EXPECT_FALSE(t.root.getDevID().empty());
}

TEST(DesktopPlatform, PlatformTextDecidesThePhoneKind) {
  testing::ScriptedRoot t;
  t.root.device.info.platform = "AND 13";
  EXPECT_TRUE(t.root.isAndroid());
  EXPECT_TRUE(t.root.isMobile());
  t.root.device.info.platform = "IOS 17.2";
  EXPECT_TRUE(t.root.isIOS());
  EXPECT_FALSE(t.root.isAndroid());
}

TEST(DesktopDeviceId, MadeOncePerInstallAndKeptInTheDataFolder) {
  testing::ScriptedRoot t;
  testing::installFakeDevice(t.root, desktop());
  const std::string id = t.root.getDevRealID();
  EXPECT_TRUE(isInstallId(id)) << id;
  EXPECT_EQ(readFile(t.dir.file("device-id")), id);
  EXPECT_EQ(&t.root.getDevRealID(), &t.root._realID);  // kept for the run

  // The next start of the same install reads it back, whatever the random numbers say.
  ScriptedRandom other({0.9});
  GameRoot again({t.clock, other, Settings{}, t.dir.path(), "ja-JP"});
  EXPECT_EQ(again.getDevRealID(), id);
}

TEST(DesktopDeviceId, TwoInstallsGetDifferentIds) {
  testing::ScriptedRoot a({0.1, 0.7, 0.3});
  testing::ScriptedRoot b({0.2, 0.5, 0.8});
  EXPECT_TRUE(isInstallId(a.root.getDevRealID()));
  EXPECT_TRUE(isInstallId(b.root.getDevRealID()));
  EXPECT_NE(a.root.getDevRealID(), b.root.getDevRealID());
}

TEST(DesktopDeviceId, DamagedFileIsReplaced) {
  testing::ScriptedRoot t({0.5});
  std::ofstream(t.dir.file("device-id")) << "ruvo";
  const std::string id = t.root.getDevRealID();
  EXPECT_TRUE(isInstallId(id)) << id;
  EXPECT_EQ(readFile(t.dir.file("device-id")), id);
}

TEST(DesktopDeviceId, UnwritableFolderStillGivesAnIdForTheRun) {
  testing::ScriptedRoot t({0.25});
  ScriptedRandom random({0.25});
  GameRoot root({t.clock, random, Settings{}, t.dir.file("missing/folder"), "ja-JP"});
  EXPECT_TRUE(isInstallId(root.getDevRealID())) << root.getDevRealID();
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
  testing::ScriptedRoot t;
  t.root.saveLocal("uid", "U1\n");
  DeviceInfo ios{"IOS 17", "Apple", "iPhone OS 17", DeviceProperties{"iPhone15,2", "ABCD-EF", {}, {}, {}}};
  testing::installFakeDevice(t.root, ios);
  EXPECT_EQ(t.root.getDevRealID(), "iosABCD-EF");

  testing::ScriptedRoot u;
  u.root.saveLocal("uid", "U1\n");
  testing::installFakeDevice(u.root, DeviceInfo{"IOS 17", "Apple", "iPhone OS 17", std::nullopt});
  EXPECT_EQ(u.root.getDevRealID(), "iosU1");

  testing::ScriptedRoot v;
  v.root.saveLocal("uid", "U2");
  testing::installFakeDevice(v.root, DeviceInfo{"AND 13", "Google", "Android 13", std::nullopt});
  EXPECT_EQ(v.root.getDevRealID(), "U2");
}

TEST(ModelName, FromTheServiceElseModelNone) {
  testing::ScriptedRoot t;
  testing::installFakeDevice(t.root, desktop("QEMU Standard PC"));
  EXPECT_EQ(t.root.getDeviceID(), "QEMU Standard PC");
  testing::ScriptedRoot u;
  testing::installFakeDevice(u.root, desktop());
  EXPECT_EQ(u.root.getDeviceID(), "MODEL-none");
  testing::ScriptedRoot v;
  testing::installFakeDevice(v.root, desktop(""));
  EXPECT_EQ(v.root.getDeviceID(), "MODEL-none");
}

}  // namespace
}  // namespace pikorin
