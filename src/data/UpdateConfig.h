#pragma once
// The constants of the configuration update, and the update server's base address.
//
// The address is a setting rather than a constant: builds take it from TALLOWFEN_UPDATE_SERVER
// (empty when the build sets none, which leaves updates off: a request without a server fails at
// once and is ignored like any other failed request), and a run may replace it, e.g. from the
// command line or a test's own loopback server.

#include <functional>
#include <string>

namespace tallowfen {

class UpdateConfig {
 public:
  static constexpr const char* VersionFile = "manifest.json";
  // Base name of the database files: packed "Raroder_config.db", unpacked "Raroder_config.sqlite".
  static constexpr const char* DBFile = "Raroder_config";
  static constexpr const char* PackageName = "com.brackwell.tallowfen.free";
  // Data version shipped with this build; also sent as the client's version code.
  static constexpr int Version = 100;
  // The range a data version may have, in the version file and in a server's reply. Versions
  // only move forward (an update installs only a version above the installed one), so the top
  // of the range is far above any release plan yet far below the int limit: a reply at the
  // limit would otherwise install and then refuse every later update. A version outside the
  // range is refused; a local version file outside it counts as no version at all.
  static constexpr int MinDataVersion = 1;
  static constexpr int MaxDataVersion = 999'999;

  static std::string PackedFileName() { return std::string(DBFile) + ".db"; }
  static std::string DatabaseFileName() { return std::string(DBFile) + ".sqlite"; }

  // The address built into this build (scheme included, no trailing "/request.php").
  static std::string BuiltInServerAddress();
  // The address this run uses: the run's override when one was set, else the stored preference
  // ("updateserver") when there is one, else the built-in one. Empty: no update at all.
  static std::string ServerAddress();
  // Overrides the address for the current run only.
  static void SetServerAddress(std::string address);
  // Stores the address for this and every later start (empty: updates off, whatever the build
  // says). False, and nothing stored, for an address that is not an http:// or https:// URL.
  static bool StoreServerAddress(const std::string& address);
  // Empty, or http:// or https:// followed by a host and nothing that could break out of the URL
  // (spaces, control characters, a query or a fragment).
  static bool IsServerAddress(const std::string& address);

  // The name of the native host in use ("android", "ios", "sim", "none"); the request's channel is
  // derived from it. The native bridge lives beside this layer, so the composition root hands in
  // how to ask it; without a source the host reads as "none".
  static std::string NativeHostName();
  static void SetNativeHostNameSource(std::function<std::string()> source);
};

}  // namespace tallowfen
