#include "data/UserData.h"

#include <cstdint>
#include <optional>
#include <system_error>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/DataStoreProcessor.h"
#include "data/GameData.h"
#include "data/PrefKeys.h"
#include "data/Saturating.h"
#include "data/UserDataVersionError.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

namespace tallowfen {
namespace {

constexpr int kLevelNum = 30;  // levels per chapter

engine::Preferences& Prefs() { return engine::Runtime::Current().Prefs(); }

}  // namespace

UserData& UserData::GetInstance() { return engine::Runtime::Current().Global<UserData>(); }

bool UserData::IsInited() {
  auto* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return false;
  const UserData* found = runtime->FindGlobal<UserData>();
  return found && found->inited;
}

UserData::UserData()
    : LOADING_DATA_CONFIG_URL(engine::Runtime::Current().GetFiles().PersistentDir() / "userdata.data") {
  LoadData();
}

void UserData::LoadData() {
  const int local = Prefs().GetInt(PrefKeys::Version, 0);
  const int client = GameData::GetClientVersion();
  if (local > client) throw UserDataVersionError(local, client);

  engine::Log::Debug("################################# {} client: {}", local, client);
  // A folder or a FIFO under the save's name: the data folder is unusable (the player must clear
  // it up); starting over beside it would fail at every save.
  engine::Files::CheckFileOrAbsent(LOADING_DATA_CONFIG_URL);
  // Preferences found damaged and set aside at this start lost their version with them, and an
  // empty file (a start stopped before it wrote them) never had one; the save beside them is the
  // player's progress all the same.
  const bool prefsSetAside = Prefs().SetAsideAtOpen().has_value() || Prefs().EmptyAtOpen();
  if (local != 0 || prefsSetAside) {
    std::optional<DataDefine> loaded;
    if (engine::Files::FileSize(LOADING_DATA_CONFIG_URL) == std::uintmax_t{0}) {
      SetCorruptFileAside("the file is empty");
    } else {
      try {
        loaded = DataStoreProcessor::SharedInstance().Load<DataDefine>(LOADING_DATA_CONFIG_URL);
      } catch (const DataStoreError& e) {
        SetCorruptFileAside(e.what());
      }
    }
    if (loaded) {
      userData = std::move(*loaded);
      CheckUserChapterData();
      InitSignData();
      if (local != client) Prefs().SetInt(PrefKeys::Version, client);
      inited = true;
      return;
    }
  } else {
    // A new player starts with fresh flags; the update server is the install's setting, not the
    // player's, and stays.
    std::optional<std::string> server;
    if (Prefs().HasKey(PrefKeys::UpdateServer)) server = Prefs().GetString(PrefKeys::UpdateServer);
    Prefs().DeleteAll();
    if (server) Prefs().SetString(PrefKeys::UpdateServer, *server);
    // A save file without its preferences (on the desktop they live in another folder) would be
    // replaced by the new player's first save; it is kept beside, under its own name.
    if (engine::Files::FileSize(LOADING_DATA_CONFIG_URL)) {
      const auto aside = MoveProgressAside(".discarded");
      engine::Log::Warn("saved progress found without its preferences; a new progress is started and the old one "
                        "kept as \"{}\"",
                        aside.string());
    }
  }
  CreateNewProgress();
  inited = true;
}

void UserData::CreateNewProgress() {
  userData = DataDefine{};
  userData.Coin = GameData::test ? 1000000 : 400;
  UnlockChapter(1);
  UnlockBow(1);
  EquipBow(1);
  SetJiandaiNum(0);
  UnlockArrow(1);
  EquipArrow(1);
  UnlockHero(1);
  EquipHero(1);
  userData.EquipEffect = 0;
  userData.Miaozhun = false;
  InitSignData();
  Prefs().SetInt(PrefKeys::Version, GameData::GetClientVersion());
}

std::filesystem::path UserData::MoveProgressAside(const std::string& suffix) {
  // Starting over while the old file is still in place would overwrite it at the first save, so
  // a file that cannot be moved stops the load (FileError).
  return engine::Files::SetAside(LOADING_DATA_CONFIG_URL, suffix);
}

void UserData::SetCorruptFileAside(const std::string& reason) {
  const std::filesystem::path aside = MoveProgressAside(".corrupt");
  engine::Log::Error("the saved progress could not be read ({}); it was moved to \"{}\" and a new progress is started",
                     reason, aside.string());
}

void UserData::SaveData() {
  if (GameData::test || savePending_) return;
  savePending_ = true;
  // Written when the frame ends: a crash within the frame loses the frame's changes together
  // (never a purse charged for an item not yet saved), and the next start finds the progress as
  // the frame before left it.
  engine::Runtime::Current().AtFrameEnd(alive_, [this] {
    savePending_ = false;
    WriteSave();
  });
}

void UserData::WriteSave() {
  try {
    DataStoreProcessor::SharedInstance().Save(userData, LOADING_DATA_CONFIG_URL);
  } catch (const engine::FileError& e) {
    // The previous file is still whole; the progress in memory is written again by the next save.
    engine::Log::Error("cannot save the progress: {}", e.what());
  } catch (const DataStoreError& e) {
    engine::Log::Error("cannot save the progress: {}", e.what());
  }
}

// ---- purse and equipment -------------------------------------------------------------------

void UserData::AddCoin(int c) {
  userData.Coin = SaturatingAdd(userData.Coin, c);
  SaveData();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_CoinUpdate);
}

void UserData::UnlockBow(int id) {
  if (HaveOwnBow(id)) return;
  userData.OwnGong[id] = GameData::GetInstance().bowData[id];
  SaveData();
}

void UserData::EquipBow(int id) {
  userData.EquipBow = id;
  SaveData();
}

void UserData::UnlockArrow(int id) {
  if (HaveOwnArrow(id)) return;
  for (int special = 2; special <= 6; ++special) userData.OwnArrow.erase(special);
  userData.OwnArrow[id] = GameData::GetInstance().arrowData[id];
  SaveData();
}

void UserData::LockArrow(int id) {
  if (id == 1 || !HaveOwnArrow(id)) return;
  userData.OwnArrow.erase(id);
  EquipArrow(1);
}

void UserData::EquipArrow(int id) {
  userData.EquipArrow = id;
  SaveData();
}

void UserData::UnlockEffect(int id) {
  userData.OwnCom[id] = GameData::GetInstance().comData[id];
  SaveData();
}

void UserData::EquipEffect(int id) {
  userData.EquipEffect = id;
  SaveData();
}

void UserData::UnlockHero(int id) {
  if (HavaOwnHero(id)) return;
  if (const HeroConfig* hero = GameData::GetInstance().HeroData.Find(id)) userData.HeroData[id] = *hero;
}

void UserData::EquipHero(int id) {
  engine::Log::Debug("EquipHero --- {}", id);
  if (!HavaOwnHero(id)) return;
  userData.EquipHero = id;
  SaveData();
}

void UserData::AddMiaozhun() {
  userData.Miaozhun = true;
  SaveData();
}

void UserData::UseMiaozhun() {
  userData.Miaozhun = false;
  SaveData();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
}

void UserData::UpgradeJiandai() {
  userData.JianDaiNum = SaturatingAdd(userData.JianDaiNum, 1);
  SaveData();
}

// ---- chapters and levels -------------------------------------------------------------------

void UserData::UnlockChapter(int c) {
  const ChapterConfig* chapter = GameData::GetInstance().chapterData.Find(c);
  if (!chapter || IsChapterUnlock(c)) return;
  userData.Chapters[c] = ChapterData(c, chapter->Name);
  UnlockLevel(c, (c - 1) * kLevelNum + 1);
}

void UserData::UnlockLevel(int c, int id) {
  if (GameData::test) return;
  ChapterData& chapter = userData.Chapters.at(c);
  if (chapter.Levels.contains(id)) return;
  chapter.Levels[id] = LevelData(id, id / kLevelNum + id % kLevelNum, 0, 0, false);
  SaveData();
}

bool UserData::IsLevelUnlock(int c, int id) const {
  auto chapter = userData.Chapters.find(c);
  return chapter != userData.Chapters.end() && chapter->second.Levels.contains(id);
}

bool UserData::IsLevelMetal(int c, int id) const { return IsLevelUnlock(c, id) && GetLevelInfo(c, id).Metal; }

LevelData UserData::GetLevelInfo(int c, int id) const {
  if (IsLevelUnlock(c, id)) return userData.Chapters.at(c).Levels.at(id);
  LevelData none(-1, 0, 0, 0, false);
  none.lastTime.reset();
  return none;
}

void UserData::ChangeLevelInfo(int c, int id, int score, int star, bool metal) {
  if (GameData::test) return;
  LevelData& level = userData.Chapters.at(c).Levels.at(id);
  LevelData changed = level;
  changed.Star = star;
  changed.Score = score;
  changed.Metal = metal;
  changed.lastTime = ConvertDateTimeString(Now());
  level = changed;
  SaveData();
}

int UserData::GetChapterStar(int c) const {
  auto chapter = userData.Chapters.find(c);
  if (chapter == userData.Chapters.end()) return 0;
  std::int64_t stars = 0;  // a file may hold any Star; 120 of them cannot overflow 64 bits
  for (const auto& [id, level] : chapter->second.Levels) stars += level.Star;
  return SaturatingInt(stars);
}

int UserData::GetChapterMetal(int c) const {
  auto chapter = userData.Chapters.find(c);
  if (chapter == userData.Chapters.end()) return 0;
  int medals = 0;
  for (const auto& [id, level] : chapter->second.Levels) medals += level.Metal ? 1 : 0;
  return medals;
}

int UserData::GetUnlockLevelNum(int c) const {
  auto chapter = userData.Chapters.find(c);
  return chapter == userData.Chapters.end() ? 0 : static_cast<int>(chapter->second.Levels.size());
}

void UserData::CheckUserChapterData() {
  // Old progress opened chapter 2 at level 26 instead of 31.
  auto chapter = userData.Chapters.find(2);
  if (chapter == userData.Chapters.end()) return;
  auto& levels = chapter->second.Levels;
  if (!levels.empty()) {
    if (!levels.contains(26)) return;
    levels.erase(26);
  }
  UnlockLevel(2, 31);
}

}  // namespace tallowfen
