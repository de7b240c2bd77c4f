/*
 * Parses messages from the iOS side and hands the code and text to OnMetaCallback. Both entry
 * points share Handle, which drops a malformed message after ParseCallback has logged it.
 */
#include "platform/MetaNative.h"

#include <charconv>

#include "engine/Log.h"

namespace tallowfen {

std::optional<MetaNative::Callback> MetaNative::ParseCallback(const std::string& msg) {
  const auto comma = msg.find(',');
  if (comma == std::string::npos) {
    engine::Log::Warn("MetaNative: callback \"{}\" ignored: no comma after the code", msg);
    return std::nullopt;
  }
  Callback callback;
  const char* first = msg.data();
  const char* last = msg.data() + comma;
  // The whole field before the comma must be a decimal int: "12a" stops early, and an empty or
  // overflowing number sets the error.
  const auto [end, error] = std::from_chars(first, last, callback.code);
  if (error != std::errc() || end != last) {
    engine::Log::Warn("MetaNative: callback \"{}\" ignored: the code is not a number", msg);
    return std::nullopt;
  }
  // The comma stays in the text: "2097154,true" yields code 2097154 and ",true".
  callback.text = msg.substr(comma);
  return callback;
}

void MetaNative::Handle(const std::string& msg) {
  if (auto callback = ParseCallback(msg)) OnMetaCallback(*callback);
}

std::string MetaNative::invokeCallback(const std::string& msg) {
  Handle(msg);
  return "iOS";
}

void MetaNative::invokeMetaCallback(const std::string& msg) { Handle(msg); }

// True means the method is known, even if its message was then ignored as malformed.
bool MetaNative::ReceiveNativeMessage(const std::string& method, const std::string& argument) {
  if (method == "invokeCallback") {
    invokeCallback(argument);
    return true;
  }
  if (method == "invokeMetaCallback") {
    invokeMetaCallback(argument);
    return true;
  }
  return false;
}

}  // namespace tallowfen
