#pragma once
// The hand-stepped root of RootFixture, for tests that use the root as a plain object.

#include "support/root_fixture.h"

namespace pikorin::testing {

struct ScriptedRoot : RootFixture {
  using RootFixture::RootFixture;
  GameRoot& root = *RootFixture::root;
};

}  // namespace pikorin::testing
