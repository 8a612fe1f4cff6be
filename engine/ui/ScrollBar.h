#pragma once
// A thin bar beside a scroll view that shows there is more to see than the view holds, and where
// the view is: along its track a thumb as long as the share of the content in view, placed as far
// along as the view has scrolled. It draws nothing while the content fits the view. It follows the
// view's movement (vertical unless the view scrolls horizontally). Place it outside the view's
// clipping panel, beside it.
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace tumble {

class ScrollView;

class ScrollBar : public Widget {
 public:
  Ref<ScrollView> view;
  Color trackColor{1, 1, 1, 0.12f};
  Color thumbColor{1, 1, 1, 0.55f};
  /// The shortest the thumb gets, design units.
  float minimumThumb = 24;

  /// The share of the content in view: 1 when it all fits.
  float shownShare() const;
  /// How far the view has scrolled: 0 at the content's start, 1 at its end.
  float position() const;

  void drawWidget(UIDrawContext& ctx) override;

 private:
  bool horizontal() const;
};

}  // namespace tumble
