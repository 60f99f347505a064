// libFuzzer target: any settings file gives settings or one BuildSettingsError line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/records/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto settings = lottamo::BuildSettings::fromJson(text);
    (void)settings;
  } catch (const lottamo::BuildSettingsError& e) {
    if (std::string_view(e.what()).find('\n') != std::string_view::npos)
      __builtin_trap();
  }
  return 0;
}
