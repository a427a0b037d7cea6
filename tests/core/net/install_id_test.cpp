// The desktop install id is the key a server backup is found by: it must come from real entropy.
#include "core/net/install_id.h"

#include <gtest/gtest.h>

#include <set>

#include "support/test_dir.h"

namespace pikorin {
namespace {

TEST(InstallId, EverySixteenBytesOfEntropyShowAsThirtyTwoHexDigits) {
  const auto counting = [](std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 17);
  };
  EXPECT_EQ(loadOrCreateInstallId("", counting), "ruvo_00112233445566778899aabbccddeeff");
}

// Seeded generators repeat after 2^32 seeds at best; ids from the system source never met.
TEST(InstallId, IdsFromTheSystemSourceDiffer) {
  std::set<std::string> ids;
  for (int i = 0; i < 64; ++i) {
    testing::TempDir dir;
    const std::string id = loadOrCreateInstallId(dir.path());
    ASSERT_TRUE(isInstallId(id)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 64u);
}

}  // namespace
}  // namespace pikorin
