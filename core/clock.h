#pragma once
// Every clock the game reads, injected so tests can step time by hand.

#include <cstdint>

namespace pikorin {

class Clock {
 public:
  virtual ~Clock() = default;
  // The device clock: milliseconds since the Unix epoch.
  virtual double deviceMs() const = 0;
  // The runtime's running timer: milliseconds since the app started.
  virtual double sinceStartMs() const = 0;
};

// Reads the real clocks of the machine.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double deviceMs() const override;
  double sinceStartMs() const override;

 private:
  std::int64_t startNs_;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double deviceMs = 1'700'000'000'000.0) : deviceMs_(deviceMs) {}
  double deviceMs() const override { return deviceMs_; }
  double sinceStartMs() const override {
    if (stepPerRead_ != 0) {
      deviceMs_ += stepPerRead_;
      sinceStartMs_ += stepPerRead_;
    }
    return sinceStartMs_;
  }
  // Moves both clocks forward together.
  void advance(double ms) {
    deviceMs_ += ms;
    sinceStartMs_ += ms;
  }
  // Sets the device clock alone, as a player changing the phone's time would.
  void setDeviceMs(double ms) { deviceMs_ = ms; }
  // From now on each read of the running timer first moves both clocks by ms, as a long stretch
  // of work watching that timer sees time pass; 0 stops it.
  void advanceOnEveryRead(double ms) { stepPerRead_ = ms; }

 private:
  mutable double deviceMs_;
  mutable double sinceStartMs_ = 0;
  double stepPerRead_ = 0;
};

}  // namespace pikorin
