#pragma once
// A loaded sound, ready to play on any source of the device that loaded it. Devices subclass it
// to keep their own sample data; the base only knows what the file said. It is not a stream:
// the whole clip is in memory.
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, double seconds) : name_(std::move(name)), seconds_(seconds) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name it was loaded from, without folders ("call_05.wav").
  const std::string& name() const { return name_; }
  double seconds() const { return seconds_; }

 private:
  std::string name_;
  double seconds_;
};

}  // namespace engine
