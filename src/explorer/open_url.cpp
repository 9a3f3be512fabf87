/*
 * Hides the hotspot's drawing at start and opens the address on a press, ignoring an empty one.
 */
#include "explorer/open_url.h"

#include "explorer/renderer_switch.h"
#include "platform/engine.h"
#include "platform/io/url_opener.h"

namespace moravel {

void OpenURL::Start() { SetRenderersShown(gameObject(), false); }

void OpenURL::OnPointerDown() {
    if (!url.empty()) engine().urls().Open(url);
}

}  // namespace moravel
