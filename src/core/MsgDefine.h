/*
 * Gives publishers and subscribers one spelling for each message name, so that a mistyped name
 * fails to compile. A mistyped literal would go unnoticed at run time, since the message centre
 * drops a message nobody is subscribed to and ignores unknown names on removal. A constant
 * converts to the std::string_view that MSGCenter takes as an id, and the centre keys its groups
 * by std::string, so the characters count, upper and lower case told apart. The array All repeats
 * the constants for code that has to walk or test every name.
 */
#pragma once
// Every message name of the game. Each constant's value is its own name, so a name seen in a
// trace or a log reads back to the constant.

#include <array>
#include <string_view>

namespace tallowfen {

// The members are static constexpr and therefore implicitly inline, so many source files can
// include the header without clashing at link time. Each constant is a plain pointer: == between
// two pointers compares addresses, so compare the text through std::string_view, as in
// std::string_view(id) == Msg_GoTo.
struct MsgDefine {
  // A new name needs the constant, its text and an entry in All, whose size of 54 has to grow with
  // it. One entry more than the size fails to compile, but a size larger than the list leaves
  // empty names at the end, and a constant left out of All gives no error. The names stand in
  // ascending byte order, which a new one keeps only at its alphabetical place.
  static constexpr const char* Msg_ArrowBack = "Msg_ArrowBack";
  static constexpr const char* Msg_ArrowNum = "Msg_ArrowNum";
  static constexpr const char* Msg_BullNum = "Msg_BullNum";
  static constexpr const char* Msg_ChangeArrow = "Msg_ChangeArrow";
  static constexpr const char* Msg_ChangeHero = "Msg_ChangeHero";
  static constexpr const char* Msg_ChangeMap = "Msg_ChangeMap";
  static constexpr const char* Msg_ChangeWind = "Msg_ChangeWind";
  static constexpr const char* Msg_ClickStageButton = "Msg_ClickStageButton";
  static constexpr const char* Msg_CoinUpdate = "Msg_CoinUpdate";
  static constexpr const char* Msg_CompleteMission = "Msg_CompleteMission";
  static constexpr const char* Msg_ContinueGame = "Msg_ContinueGame";
  static constexpr const char* Msg_DecreaseArrowNum = "Msg_DecreaseArrowNum";
  static constexpr const char* Msg_DestroyLastArrow = "Msg_DestroyLastArrow";
  static constexpr const char* Msg_DetecGuide = "Msg_DetecGuide";
  static constexpr const char* Msg_EnableBlank = "Msg_EnableBlank";
  static constexpr const char* Msg_EnableBuff = "Msg_EnableBuff";
  static constexpr const char* Msg_EnableCircle = "Msg_EnableCircle";
  static constexpr const char* Msg_EnableJianbaMove = "Msg_EnableJianbaMove";
  static constexpr const char* Msg_EnableTimePvp = "Msg_EnableTimePvp";
  static constexpr const char* Msg_GameUIRefresh = "Msg_GameUIRefresh";
  static constexpr const char* Msg_GetMission = "Msg_GetMission";
  static constexpr const char* Msg_GiftBoxRefresh = "Msg_GiftBoxRefresh";
  static constexpr const char* Msg_GoTo = "Msg_GoTo";
  static constexpr const char* Msg_HeroPos = "Msg_HeroPos";
  static constexpr const char* Msg_HidePvpBack = "Msg_HidePvpBack";
  static constexpr const char* Msg_HitNum = "Msg_HitNum";
  static constexpr const char* Msg_HitPos = "Msg_HitPos";
  static constexpr const char* Msg_HitResult = "Msg_HitResult";
  static constexpr const char* Msg_IncreaseArrowNum = "Msg_IncreaseArrowNum";
  static constexpr const char* Msg_JianbaBlink = "Msg_JianbaBlink";
  static constexpr const char* Msg_JianbaDown = "Msg_JianbaDown";
  static constexpr const char* Msg_JianbaGreate = "Msg_JianbaGreate";
  static constexpr const char* Msg_JianbaPerfect = "Msg_JianbaPerfect";
  static constexpr const char* Msg_KeyBack = "Msg_KeyBack";
  static constexpr const char* Msg_LoadDone = "Msg_LoadDone";
  static constexpr const char* Msg_MapClick = "Msg_MapClick";
  static constexpr const char* Msg_Player1Shoot = "Msg_Player1Shoot";
  static constexpr const char* Msg_Ready = "Msg_Ready";
  static constexpr const char* Msg_RemoveGuide = "Msg_RemoveGuide";
  static constexpr const char* Msg_Retry = "Msg_Retry";
  static constexpr const char* Msg_Shoot = "Msg_Shoot";
  static constexpr const char* Msg_ShopChangeTab = "Msg_ShopChangeTab";
  static constexpr const char* Msg_ShowBoxEff = "Msg_ShowBoxEff";
  static constexpr const char* Msg_ShowLose = "Msg_ShowLose";
  static constexpr const char* Msg_ShowPvpMatch = "Msg_ShowPvpMatch";
  static constexpr const char* Msg_ShowStageSelect = "Msg_ShowStageSelect";
  static constexpr const char* Msg_ShowWin = "Msg_ShowWin";
  static constexpr const char* Msg_StartAnim = "Msg_StartAnim";
  static constexpr const char* Msg_StartGame = "Msg_StartGame";
  static constexpr const char* Msg_TaskComplte = "Msg_TaskComplte";
  static constexpr const char* Msg_Tips = "Msg_Tips";
  static constexpr const char* Msg_VideoSuccess = "Msg_VideoSuccess";
  // The last two names lack the Msg_ prefix, so a test for that prefix does not recognise every
  // message; a search through All does. They still sort last, because 'P' comes after 'M'.
  static constexpr const char* PLAY_BGM = "PLAY_BGM";
  static constexpr const char* PLAY_EFFECT = "PLAY_EFFECT";

  // All names, in the order above.
  static constexpr std::array<std::string_view, 54> All = {
      Msg_ArrowBack, Msg_ArrowNum, Msg_BullNum,
      Msg_ChangeArrow, Msg_ChangeHero, Msg_ChangeMap,
      Msg_ChangeWind, Msg_ClickStageButton, Msg_CoinUpdate,
      Msg_CompleteMission, Msg_ContinueGame, Msg_DecreaseArrowNum,
      Msg_DestroyLastArrow, Msg_DetecGuide, Msg_EnableBlank,
      Msg_EnableBuff, Msg_EnableCircle, Msg_EnableJianbaMove,
      Msg_EnableTimePvp, Msg_GameUIRefresh, Msg_GetMission,
      Msg_GiftBoxRefresh, Msg_GoTo, Msg_HeroPos,
      Msg_HidePvpBack, Msg_HitNum, Msg_HitPos,
      Msg_HitResult, Msg_IncreaseArrowNum, Msg_JianbaBlink,
      Msg_JianbaDown, Msg_JianbaGreate, Msg_JianbaPerfect,
      Msg_KeyBack, Msg_LoadDone, Msg_MapClick,
      Msg_Player1Shoot, Msg_Ready, Msg_RemoveGuide,
      Msg_Retry, Msg_Shoot, Msg_ShopChangeTab,
      Msg_ShowBoxEff, Msg_ShowLose, Msg_ShowPvpMatch,
      Msg_ShowStageSelect, Msg_ShowWin, Msg_StartAnim,
      Msg_StartGame, Msg_TaskComplte, Msg_Tips,
      Msg_VideoSuccess, PLAY_BGM, PLAY_EFFECT
  };
};

}  // namespace tallowfen
