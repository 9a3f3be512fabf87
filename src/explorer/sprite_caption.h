// Says in words what an icon shows: the label's text follows the image's current sprite,
// so a state is never told by a picture alone. An optional drawn icon mirrors the sprite when
// the image holding the state is not itself the one drawn.
#pragma once

#include "platform/core/object.h"

#include <string>
#include <utility>
#include <vector>

namespace mv {
class Image;
class Label;
}  // namespace mv

namespace moravel {

class SpriteCaption : public mv::Component {
public:
    mv::Ref<mv::Image> image;
    mv::Ref<mv::Label> label;
    mv::Ref<mv::Image> icon;
    std::vector<std::pair<std::string, std::string>> captions;  // sprite, words

    void LateUpdate() override;
};

}  // namespace moravel
