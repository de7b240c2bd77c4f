#pragma once
// A paged horizontal scroll view. Its node's rect is the viewport (it clips); the child named
// "Content" (or the node set as `content`) holds the pages, one per active child, each laid out
// to the viewport's size side by side. Dragging sideways scrolls; releasing settles on the
// nearest page, or on the next one in the drag's direction when the drag went past a fifth of a
// page. The page changes at once (and onPageChanged fires) when a scroll towards another page
// begins; the content then glides there in `scrollDuration` seconds of real time.

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PageView : public Component {
 public:
  static constexpr const char* kContentName = "Content";

  Handle<Node> content;
  float scrollDuration = 0.25f;
  UiEvent<int> onPageChanged;

  int CurrentPage() const { return page_; }
  int PageCount() const;
  // Clamped to the pages there are. animated = false jumps.
  void ScrollToPage(int page, bool animated = true);
  bool IsScrolling() const { return gliding_ || dragging_; }

  // Called by the UI event system while a pointer drags over the view.
  void BeginDrag();
  void Drag(float screenDeltaX);
  void EndDrag();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Node* ContentNode() const;
  float PageWidth() const;
  void Layout();
  void SetPage(int page);
  void SetOffset(float x);

  int page_ = 0;
  bool gliding_ = false;
  bool dragging_ = false;
  float offset_ = 0.0f;  // content x in canvas units; page p rests at -p × page width
  float glideFrom_ = 0.0f;
  float glideTo_ = 0.0f;
  float glideTime_ = 0.0f;
  float dragStart_ = 0.0f;
};

}  // namespace engine
