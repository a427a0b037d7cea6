/*
 * Checks what the device passes on to the analytics service and to the log. Most tests start a
 * game root on fake device services, call the device as the game would, and then read the events
 * and pages the fake has recorded. The log test catches the lines through a sink of its own. The
 * desktop() info carries no device properties, which is why the model part of the analytics user
 * id reads "MODEL-none".
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "platform/desktop_device.h"
#include "support/fake_device_services.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

DeviceInfo desktop() { return {"LNX 6.1", "Linux", "Linux 6.1", std::nullopt}; }

TEST(Analytics, LabelAndValueGoOnlyWhenGiven) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  auto& fake = t.fake;
  t.root().device.analiticsEvent("Boot", "uid_1");
  t.root().device.analiticsEvent("Setting", "bgm", "on");
  // An empty Value holds the label's place, so that a value can be given without a label; the
  // label must then stay unset, not become an empty text.
  t.root().device.analiticsEvent("Banner", "show", Value(), 3);
  t.root().device.analiticsEvent("Ranking", "send", 120, 1.5);
  t.root().device.analiticsPage("game.home");
  const auto& e = fake.analytics->events;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].category, "Boot");
  EXPECT_EQ(e[0].action, "uid_1");
  EXPECT_FALSE(e[0].label.has_value());
  EXPECT_FALSE(e[0].value.has_value());
  EXPECT_EQ(e[1].label, "on");
  EXPECT_FALSE(e[1].value.has_value());
  EXPECT_FALSE(e[2].label.has_value());
  EXPECT_EQ(e[2].value, 3);
  EXPECT_EQ(e[3].label, "120");  // a number label is sent as its text
  EXPECT_EQ(e[3].value, 1.5);
  EXPECT_EQ(fake.analytics->pages, std::vector<std::string>{"game.home"});
}

TEST(Analytics, NothingGoesOutWhereTheServiceIsUnsupported) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  auto& fake = t.fake;
  fake.analytics->supported = false;
  t.root().device.analiticsEvent("Boot", "x");
  t.root().device.analiticsPage("p");
  EXPECT_TRUE(fake.analytics->events.empty());
  EXPECT_TRUE(fake.analytics->pages.empty());
}

TEST(Analytics, TheDesktopServiceIsUnsupported) {
  EXPECT_FALSE(desktopDeviceServices().analytics->isSupported());
}

TEST(Analytics, UserIdIsReadAfreshAtEachCall) {
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  t.root().save.saveLocal("uid", "U");
  t.root().save.saveLocal("userName", "N");
  EXPECT_EQ(t.root().device.getAnalitcsUID(), "U_N_MODEL-none");
  // Only the name changes between the two calls, so an id kept from the first call would still
  // read "U_N_MODEL-none".
  t.root().save.saveLocal("userName", "M");
  EXPECT_EQ(t.root().device.getAnalitcsUID(), "U_M_MODEL-none");
}

TEST(Log, OneTraceLinePerValueWithTheRunningTimer) {
  testing::RootHarness t{{.randoms = {0.5}}};
  std::vector<std::string> lines;
  // The sink writes to the local vector by reference, so the previous one must be put back before
  // the test returns.
  const LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  t.clock.advance(1234.7);
  // Two values make two lines with the same time, 1234.7 ms cut to 1234; the empty list below
  // still makes one line, "undefined".
  t.root().device.log({"video ready", 42});
  t.root().device.log({});
  setLogSink(previous);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"LOG : video ready  1234ms", "LOG : 42  1234ms", "LOG : undefined  1234ms"}));
}

}  // namespace
}  // namespace pikorin
