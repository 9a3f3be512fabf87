/*
 * Emit turns the label's state into one text draw item, its markup left in place; an empty text
 * adds nothing.
 */
#include "platform/ui/label.h"

namespace mv {

void Label::Emit(std::vector<DrawUiItem>& out, const UiDrawContext& ctx) const {
    if (text.empty()) return;
    DrawUiItem item;
    item.kind = DrawUiItem::Kind::Text;
    item.rect = ctx.screenRect;
    item.clip = ctx.clip;
    item.color = drawColor(ctx);
    item.text = text;
    // The best-fit limits scale with the font size: 14 at scale 2 and textScale 1.5 becomes 42.
    float textScale = ctx.scale * ctx.textScale;
    item.fontSize = fontSize * textScale;
    item.alignment = alignment;
    item.wrap = wrap;
    item.bestFit = bestFit;
    item.minFontSize = minFontSize * textScale;
    item.maxFontSize = maxFontSize * textScale;
    item.bold = bold;
    out.push_back(std::move(item));
}

}  // namespace mv
