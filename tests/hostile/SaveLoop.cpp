// The real progress store over a data folder, for the tests of this folder: loads the progress
// (or creates a new player's), then adds one coin N times (N = 0: forever), each a full save
// through UserData, DataStoreProcessor and Files::WriteAtomic with the folder's sync held to its
// end, as in a frame of the game. After each save it prints the purse on its own line, so a test
// knows which saves returned before it killed the process.
// Usage: hostile_save_loop DATA_DIR N
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR N\n", argv[0]);
    return 2;
  }
  try {
    engine::RuntimeOptions options;
    options.assetsDir = TALLOWFEN_ASSETS_DIR;
    options.persistentDir = argv[1];
    engine::Runtime runtime(options);
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData& user = tallowfen::UserData::GetInstance();
    std::printf("loaded %d\n", user.GetCoin());
    std::fflush(stdout);
    const long n = std::strtol(argv[2], nullptr, 10);
    const engine::Files& files = runtime.GetFiles();
    for (long i = 0; n == 0 || i < n; ++i) {
      // As in a frame of the game: the save syncs its bytes, the folder is synced after it.
      files.HoldFolderSyncs();
      user.AddCoin(1);
      files.SyncHeldFolders();
      std::printf("saved %d\n", user.GetCoin());
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hostile_save_loop: %s\n", e.what());
    return 1;
  }
  return 0;
}
