/*
 * Turns an image into one draw item appended to the list: a plain rectangle without a sprite,
 * otherwise a picture.
 */
#include "platform/ui/image.h"

namespace mv {

void Image::Emit(std::vector<DrawUiItem>& out, const UiDrawContext& ctx) const {
    DrawUiItem item;
    item.kind = sprite.empty() ? DrawUiItem::Kind::Rect : DrawUiItem::Kind::Image;
    item.rect = ctx.screenRect;
    item.clip = ctx.clip;
    item.color = drawColor(ctx);
    item.sprite = sprite;
    item.fit = preserveAspect ? ImageFit::Fit : ImageFit::Stretch;
    out.push_back(std::move(item));
}

}  // namespace mv
