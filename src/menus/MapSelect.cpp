/*
 * Runs the chapter map: a row of pages with a lock, a name and progress figures for the chapter on
 * show. ViewBigMap::MapId holds the current page, counted from 0, while chapters in the data count
 * from 1. Swipes and arrow buttons both move the page view, whose page-change event leads to
 * OnMapChange; that stores the new page, announces it and redraws. A click on the map arrives as a
 * message and opens the stage selection if the chapter is unlocked.
 */
#include "menus/MapSelect.h"

#include <algorithm>
#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "gameplay/GameConfig.h"
#include "menus/ViewBigMap.h"

namespace tallowfen {

// Only copied here; the widgets are looked up in Awake, which then empties the copy.
void MapSelect::Configure(const engine::TemplateSettings& settings) { settings_ = settings; }

void MapSelect::Awake() {
  const engine::TemplateSettings& s = settings_;
  pageView = s.Get<engine::PageView>("pageView");
  StarTxt = s.Get<engine::Text>("StarTxt");
  PrizeText = s.Get<engine::Text>("PrizeText");
  LevelText = s.Get<engine::Text>("LevelText");
  UnlockText = s.Get<engine::Text>("UnlockText");
  MapNameText = s.Get<engine::Text>("MapNameText");
  Lock = s.NodeRef("Lock");
  left = s.Get<engine::Button>("left");
  right = s.Get<engine::Button>("right");
  const std::vector<engine::Image*> pictures = s.GetAll<engine::Image>("imgs");
  // Stops at the shorter list, so missing pictures leave empty handles that Refresh skips.
  for (std::size_t i = 0; i < imgs.size() && i < pictures.size(); ++i) imgs[i] = pictures[i];
  settings_ = engine::TemplateSettings();

  engine::Handle<MapSelect> self(this);
  if (engine::PageView* pages = pageView.Get())
    pages->onPageChanged.AddListener([self](int page) {
      if (MapSelect* m = self.Get()) m->OnMapChange(page);
    });
  if (engine::Button* b = left.Get())
    b->onClick.AddListener([self] {
      if (MapSelect* m = self.Get()) m->OnClickPrevious();
    });
  if (engine::Button* b = right.Get())
    b->onClick.AddListener([self] {
      if (MapSelect* m = self.Get()) m->OnClickNext();
    });
  subscriptions_.Add(MsgDefine::Msg_MapClick, this, &MapSelect::OnMapClick);

  // Announces the starting chapter too, since OnMapChange stays silent for a page that is already
  // current.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeMap, std::any(ViewBigMap::MapId + 1));
  Refresh();
  StartRoutine(ScrollToShownChapter());
}

engine::Routine MapSelect::ScrollToShownChapter() {
  // The pages are laid out on the first frame; scrolling before that would measure nothing.
  co_await engine::NextFrame();
  // Jumps to the remembered page without animation. MapId is read after the wait, so a change made
  // during that frame counts.
  if (engine::PageView* pages = pageView.Get()) pages->ScrollToPage(ViewBigMap::MapId, false);
}

void MapSelect::Refresh() {
  // The clamp protects the picture lookup and the chapter number from a page out of range; MapId
  // itself is left unchanged.
  const int mapId = std::clamp(ViewBigMap::MapId.Get(), 0, ChapterCount - 1);
  const int chapter = mapId + 1;
  const UserData& user = UserData::GetInstance();
  const GameData& config = GameData::GetInstance();
  const ChapterConfig* info = config.chapterData.Find(chapter);
  const bool open = user.IsChapterUnlock(chapter);

  // Only the picture of the chapter on show is tinted; the others get their shade when their page
  // is reached.
  if (engine::Image* picture = imgs[mapId].Get())
    picture->color = open ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                          : engine::Color(LockedShade, LockedShade, LockedShade, 1.0f);
  if (engine::Node* lock = Lock.Get()) lock->SetActive(!open);
  if (!open)
    if (engine::Text* t = UnlockText.Get()) t->text = std::to_string(info ? info->UnlockStarNum : 0) + " stars to unlock";
  if (engine::Text* t = MapNameText.Get()) t->text = info ? info->Name : std::string();

  constexpr int levels = GameConfig::LevelNum;
  if (engine::Text* t = StarTxt.Get()) t->text = std::to_string(user.GetChapterStar(chapter)) + "/" + std::to_string(levels * 3 - 15);
  if (engine::Text* t = PrizeText.Get()) t->text = std::to_string(user.GetChapterMetal(chapter)) + "/" + std::to_string(levels - 5);
  if (engine::Text* t = LevelText.Get()) t->text = std::to_string(user.GetUnlockLevelNum(chapter)) + "/" + std::to_string(levels);

  // The first page has no left arrow and the last no right one.
  SetArrow(left, mapId != 0);
  SetArrow(right, mapId != ChapterCount - 1);
}

void MapSelect::SetArrow(const engine::Handle<engine::Button>& arrow, bool usable) {
  engine::Button* b = arrow.Get();
  if (!b) return;
  b->SetInteractable(usable);
  // A round face, even dimmed or without its chevron, still reads as a button to press: an arrow
  // that leads nowhere is not shown at all.
  b->GetNode()->SetActive(usable);
}

void MapSelect::OnMapChange(int page) {
  // Ends the event early when the page view reports the page already shown, which would otherwise
  // repeat the message and the redraw.
  if (page == ViewBigMap::MapId) return;
  // Stored before the message goes out, so listeners that read MapId see the new page, and Refresh
  // draws from it.
  ViewBigMap::MapId = page;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeMap, std::any(page + 1));
  Refresh();
}

void MapSelect::OnClickNext() {
  // Only scrolls, held at the last page. MapId and the texts change later, through the page-change
  // event.
  if (engine::PageView* pages = pageView.Get())
    pages->ScrollToPage(std::min(pages->CurrentPage() + 1, pages->PageCount() - 1));
}

void MapSelect::OnClickPrevious() {
  if (engine::PageView* pages = pageView.Get()) pages->ScrollToPage(std::max(pages->CurrentPage() - 1, 0));
}

void MapSelect::OnMapClick() {
  // A locked chapter ignores the click unless GameData::test is set.
  if (!UserData::GetInstance().IsChapterUnlock(ViewBigMap::MapId + 1) && !GameData::test) return;
  // This message carries the page counted from 0, whereas Msg_ChangeMap carries the chapter
  // counted from 1: the third page sends 2 here and 3 there.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShowStageSelect, std::any(ViewBigMap::MapId.Get()));
}

}  // namespace tallowfen
