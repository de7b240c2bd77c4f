/*
 * Keeps one number, the content's horizontal offset, and derives the layout from it. Drag moves
 * the offset directly, EndDrag picks a page, and ScrollToPage jumps or starts a glide that Update
 * advances. Dragging and gliding exclude each other; with neither going on, Update holds the
 * current page at rest. Layout follows each change of the offset.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// How far past the first or last page a drag may pull, in pages.
constexpr float kOverscroll = 0.3f;
// A drag longer than this share of a page turns the page even when the nearest is the old one.
constexpr float kTurnShare = 0.2f;

std::vector<Node*> Pages(Node* content) {
  std::vector<Node*> pages;
  if (!content) return pages;
  // Inactive children take no slot, so hiding a page lowers the index of those after it.
  for (Node* child : content->Children())
    if (child->ActiveSelf() && !child->IsDestroyed()) pages.push_back(child);
  return pages;
}

}  // namespace

void PageView::Awake() {
  EnsureRectTransform(GetNode());
  if (!GetComponent<RectMask>()) GetNode()->AddComponent<RectMask>();
  Layout();
}

Node* PageView::ContentNode() const {
  if (Node* c = content.Get()) return c;
  return GetNode() ? GetNode()->Find(kContentName) : nullptr;
}

int PageView::PageCount() const { return static_cast<int>(Pages(ContentNode()).size()); }

float PageView::PageWidth() const {
  const auto* rt = GetComponent<RectTransform>();
  return rt ? rt->Size().x : 0.0f;
}

// With a view 1000 units wide and three pages, the content is 3000 wide and the page centres sit
// at 500, 1500 and 2500 from its left edge. Running on each Update, it also picks up resizes and
// added or hidden pages.
void PageView::Layout() {
  Node* c = ContentNode();
  if (!c) return;
  const auto* own = GetComponent<RectTransform>();
  const glm::vec2 view = own ? own->Size() : glm::vec2(0.0f);
  const auto pages = Pages(c);
  RectTransform* crt = EnsureRectTransform(c);
  crt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  crt->SetPivot({0.0f, 0.5f});
  crt->SetSizeDelta({view.x * static_cast<float>(pages.size()), 0.0f});
  crt->SetAnchoredPosition({offset_, 0.0f});
  for (std::size_t i = 0; i < pages.size(); ++i) {
    RectTransform* prt = EnsureRectTransform(pages[i]);
    prt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    prt->SetPivot({0.5f, 0.5f});
    prt->SetSizeDelta(view);
    prt->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * view.x, 0.0f});
  }
}

void PageView::SetPage(int page) {
  if (page == page_) return;
  // Stored before the event fires, so a listener that reads CurrentPage() sees the new page.
  page_ = page;
  onPageChanged.Invoke(page);
}

void PageView::ScrollToPage(int page, bool animated) {
  const int count = PageCount();
  // std::clamp needs low ≤ high, so the case of no pages is kept out of it.
  page = count > 0 ? std::clamp(page, 0, count - 1) : 0;
  // Ends a drag in progress: later Drag and EndDrag calls return at once until the next BeginDrag.
  dragging_ = false;
  const float target = -static_cast<float>(page) * PageWidth();
  if (animated && scrollDuration > 0.0f && std::fabs(target - offset_) > 1e-3f) {
    glideFrom_ = offset_;
    glideTo_ = target;
    glideTime_ = 0.0f;
    gliding_ = true;
  } else {
    gliding_ = false;
    offset_ = target;
  }
  Layout();
  SetPage(page);  // last: a listener may scroll again
}

void PageView::Update() {
  if (gliding_) {
    glideTime_ += Runtime::Current().GetTime().UnscaledDeltaTime();
    const float t = std::min(1.0f, glideTime_ / scrollDuration);
    glideTo_ = -static_cast<float>(page_) * PageWidth();  // the view may have been resized meanwhile
    offset_ = glideFrom_ + (glideTo_ - glideFrom_) * Evaluate(Ease::OutSine, t);
    if (t >= 1.0f) gliding_ = false;
  } else if (!dragging_) {
    // Recomputed at rest too: if the width shrinks from 1000 to 800 on page 2, the offset goes
    // from -2000 to -1600.
    offset_ = -static_cast<float>(page_) * PageWidth();
  }
  Layout();
}

void PageView::BeginDrag() {
  dragging_ = true;
  // Stops a glide where it is, so the content does not jump when caught midway.
  gliding_ = false;
  dragStart_ = offset_;
}

void PageView::Drag(float screenDeltaX) {
  if (!dragging_) return;
  const auto* rt = GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float width = PageWidth();
  const float last = -static_cast<float>(std::max(0, PageCount() - 1)) * width;
  // Screen pixels become canvas units here: 50 pixels at a scale of 0.5 move the content by 100.
  // With three pages 1000 wide the offset stays within -2300 … 300.
  offset_ = std::clamp(offset_ + screenDeltaX / scale, last - kOverscroll * width, kOverscroll * width);
  Layout();
}

void PageView::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  const float width = PageWidth();
  if (width <= 0.0f) return;
  const float moved = offset_ - dragStart_;
  int target = static_cast<int>(std::lround(-offset_ / width));
  // From page 1 at -1000, a drag to -1250 still rounds to page 1, but 250 is over a fifth of 1000,
  // so page 2 is chosen. A target beyond either end is clamped by ScrollToPage.
  if (target == page_ && std::fabs(moved) > kTurnShare * width) target = page_ + (moved < 0.0f ? 1 : -1);
  ScrollToPage(target, true);
}

}  // namespace engine
