#include "document/elementcopy.h"

TElementCopy::TElementCopy(const TElement& of) : TElementCopy(*of.Screen, of.Data()) {}

TElementCopy::TElementCopy(const TLCD& like, const TElementData& data)
{
    // No list: what the copy marks modified stays its own.
    screen_.SetLandscape(like.Landscape);
    screen_.SetZoom(like.Zoom);
    screen_.GridStep = like.GridStep;
    screen_.ShowGrid = like.ShowGrid;
    screen_.ShowOrder = like.ShowOrder;
    element_ = screen_.AddElement(data.Kind, 0, 0);
    element_->SetData(data);
}
