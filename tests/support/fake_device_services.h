/*
 * Stores what the game asks of the device in public vectors, in call order, so that a test can
 * read it afterwards. Nothing is opened, copied or sent. FakeDevice holds the three recorders by
 * shared pointer, so the test and the root it builds can use the same objects.
 */
#pragma once
// Recording stand-ins for the device services, given to a test root by its harness.

#include <memory>
#include <string>
#include <vector>

#include "core/net/device_services.h"

namespace pikorin::testing {

class RecordingOpener final : public UrlOpener {
 public:
  bool open(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

class RecordingClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    // The text is recorded before the answer is given, so a refused copy still shows up in texts.
    texts.push_back(text);
    return works;
  }
  std::vector<std::string> texts;
  bool works = true;  // false: the clipboard refuses the text
};

class RecordingAnalytics final : public AnalyticsService {
 public:
  // With false the service reports itself unsupported, but calls that arrive anyway are still
  // recorded.
  explicit RecordingAnalytics(bool supported = true) : supported(supported) {}
  bool isSupported() const override { return supported; }
  void start(const std::string& trackingId) override { startedWith.push_back(trackingId); }
  void sendEvent(const AnalyticsEvent& event) override { events.push_back(event); }
  void sendPage(const std::string& name) override { pages.push_back(name); }
  bool supported;
  std::vector<std::string> startedWith;
  std::vector<AnalyticsEvent> events;
  std::vector<std::string> pages;
};

struct FakeDevice {
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace pikorin::testing
