/*
 * Hides whatever the hotspot draws at start; a completed tap then activates the panel and gives
 * its image this picture.
 */
#include "explorer/open_img.h"

#include "explorer/renderer_switch.h"
#include "platform/ui/image.h"

namespace moravel {

void OpenImg::Start() { SetRenderersShown(gameObject(), false); }

void OpenImg::OnPointerUpAsButton() {
    if (auto* p = panel.get()) p->SetActive(true);
    if (auto* image = imgObj.get()) image->sprite = img;
}

}  // namespace moravel
