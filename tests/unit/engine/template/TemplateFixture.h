#pragma once
// A run whose assets folder is a fresh temporary one that tests write templates into.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TempDir.h"

namespace test {

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() : runtime(Options(assets)), backend(runtime) {}

  static engine::RuntimeOptions Options(const TempDir& dir) {
    engine::RuntimeOptions o;
    o.assetsDir = dir.Path();
    return o;
  }

  // Writes assets/<relative> (folders made as needed).
  void WriteAsset(const std::string& relative, const std::string& text) {
    const auto path = assets.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  TempDir assets;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

}  // namespace test
