#pragma once

// A detached copy of an element: what a property window edits, a preview draws and an operation
// works out a change on, while the element itself stays as it is until a step changes it.

#include "model/tlcd.h"

class TElementCopy
{
  public:
    // A copy of `of` on a screen of its own with the same size, zoom and grid as `of`'s.
    explicit TElementCopy(const TElement& of);
    // An element of `data` on a scratch copy of `like`'s size, zoom and grid.
    TElementCopy(const TLCD& like, const TElementData& data);
    TElementCopy(const TElementCopy&) = delete;
    TElementCopy& operator=(const TElementCopy&) = delete;

    TElement& operator*() const { return *element_; }
    TElement* operator->() const { return element_; }
    TElementData Data() const { return element_->Data(); }
    TLCD& Screen() { return screen_; }

  private:
    TLCD screen_;
    TElement* element_;
};
