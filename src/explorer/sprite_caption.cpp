/*
 * Copies the image's sprite to the optional icon each late update, then looks up its caption; a
 * sprite without one leaves the label unchanged.
 */
#include "explorer/sprite_caption.h"

#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace moravel {

void SpriteCaption::LateUpdate() {
    auto* i = image.get();
    auto* l = label.get();
    if (!i) return;
    if (auto* drawn = icon.get()) drawn->sprite = i->sprite;
    if (!l) return;
    for (const auto& [sprite, words] : captions)
        if (sprite == i->sprite) l->text = words;
}

}  // namespace moravel
