// The UI canvas: lays out every object that has a RectTransform (once a frame, in the
// pointer step), takes the pointer before the 3D scene does, and gathers the widgets into
// the draw list. It visits UI objects only, never the rest of the scene (canvas_walk.h).
//
// Scaling: the reference resolution is 1280 × 720 canvas units on a screen at least as wide
// as tall, 720 × 1280 on a taller one, so that a canvas unit has the same physical size in
// both orientations of a phone. The scale factor is min(screen width / reference width,
// screen height / reference height) ("expand"): the canvas always holds the whole reference
// area, and grows in the other direction on screens of another shape (1280 × 960 at 4:3,
// 720 × 1280 on a 720 × 1280 portrait screen, 960 × 1280 at 3:4). Canvas units are counted
// from the bottom-left corner; screen pixels = canvas units × scale factor.
//
// A RectTransform whose parent has none is laid out against the whole canvas. Before each
// layout pass the canvas tells every rectangle the orientation, so those with a portrait
// placement move to it (rect_transform.h). Draw order is
// hierarchy order (scene roots in order, children after their parent, depth first);
// inactive objects are neither drawn nor hit.
#pragma once

#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/text_measure.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
class Button;
class InputField;
class ScrollList;
namespace canvas_walk {
class Widgets;
}

class Canvas {
public:
    explicit Canvas(Engine& engine);
    ~Canvas();

    static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};
    static constexpr glm::vec2 kPortraitReferenceResolution{720.0f, 1280.0f};

    float scaleFactor() const;  // screen pixels per canvas unit
    glm::vec2 size() const;     // canvas units covering the screen
    bool portrait() const;      // the screen is taller than wide

    // Pointer press, release, hover, drag and wheel on widgets, and the focused input
    // field's typing. Runs once per frame, before the 3D pointer events.
    void DispatchPointer();
    void BuildDrawList(DrawList& list);

    // The pointer (mouse, or the first touch) is over a widget that takes the pointer.
    bool IsPointerOverUI() const;
    bool IsOverUI(glm::vec2 screenPoint) const;
    // The widget that takes the pointer at that point (the control's object, or the
    // graphic's); nullptr where the pointer reaches the 3D scene.
    GameObject* WidgetAt(glm::vec2 screenPoint) const;

    // Rectangle in screen pixels from the bottom-left: x, y, width, height.
    glm::vec4 ScreenRect(const RectTransform& rect) const;

    // Scenario support: press and release on the widget as the pointer would, at the
    // centre of its visible part. False (with the reason in lastClickFailure()) when the
    // widget is inactive, not interactable, off screen, or covered by another widget.
    bool Click(Selectable& widget);
    bool Click(Button& button);
    const std::string& lastClickFailure() const { return lastClickFailure_; }

    InputField* focused() const;
    void Focus(InputField* field);  // nullptr ends editing of the focused field

    // Text size for every label, as the learner's setting (1 = as authored, up to 2).
    float textScale = 1.0f;
    // The room texts take as drawn (the backend's fonts, else an estimate).
    TextMeasure& textMeasure();

    // Keyboard use (canvas_keyboard.cpp): Tab and Shift+Tab move through FocusOrder() (an
    // input field starts editing, a control inside a scroll list is scrolled into view),
    // Return or Space clicks the control, Escape ends editing, else clicks the cancel
    // control of the topmost panel that has one, else leaves the controls. The control
    // reached by the keyboard gets a focus ring until the pointer is pressed.
    //
    // A scroll list with more to show than Tab through its controls brings into view (a page
    // of text, with no control or a link at its foot) is a Tab stop of its own, in reading
    // order among the controls, with the focus ring around its view.
    // While the keyboard is on such a view (reached by Tab, or pressed by the pointer on its
    // text) Up and Down scroll it by a line, Page Up and Page Down (Space, Shift+Space) by a
    // view less a line, Home and End to its ends.
    Selectable* keyboardSelection() const;
    ScrollList* keyboardScroll() const;  // the view the keys scroll; null on a control
    void LeaveControls();  // the keyboard focus goes to the 3D view
    // The controls Tab visits, in order: the topmost open panel first (a panel is a child of
    // the canvas root with a graphic of its own), each in reading order (top to bottom,
    // then left to right, after Selectable::focusOrder), loose controls last. A control is
    // left out when it is not interactable, or when a panel drawn over it takes the pointer
    // where it sits, as a modal panel's backdrop does: the focus stays in that panel.
    std::vector<Selectable*> FocusOrder() const;
    struct Stop {
        Selectable* control = nullptr;  // or a view that scrolls
        ScrollList* scroll = nullptr;
    };
    // The controls and the views read as pages, in Tab order.
    std::vector<Stop> Stops() const;
    // A field is being edited: the 3D views leave every key alone.
    bool TypingInField() const { return focused_.get() != nullptr; }
    // The key was used by the UI this frame (every key while a field was being edited).
    bool KeyTaken(std::string_view name) const;
    // The two colours of the focus ring, outside and inside: one of them stands out against
    // any colour around it.
    static const glm::vec4 kFocusRingOuter;
    static const glm::vec4 kFocusRingInner;

private:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;  // receives the pointer hooks: the control's object, or the graphic's
        Selectable* control = nullptr;
        ScrollList* scroll = nullptr;
    };
    // The last hit test, answered again while the point and everything hit testing reads
    // of the UI objects stay the same: a still pointer over a still canvas asks the same
    // question every frame, and several times in one.
    struct LastHit {
        glm::vec2 point{0.0f};
        std::vector<uint32_t> inputs;
        Hit hit;
        bool valid = false;
    };
    Hit Raycast(glm::vec2 screenPoint) const;
    void Layout();
    void FitFields();  // the multi-line fields the last layout pass met
    void HoverAt(glm::vec2 screenPoint, bool present);
    void PressAt(glm::vec2 screenPoint);
    void Drag(glm::vec2 screenPoint, glm::vec2 delta);
    bool ReleaseAt(glm::vec2 screenPoint);  // true when a control clicked
    void Keyboard();
    void KeepFocusReachable();
    bool MoveKeyboardFocus(bool backwards);  // false: no control to go to
    void ScrollByKeys(ScrollList& list);
    void ScrollIntoView(Selectable& control);
    void EmitFocusRing(std::vector<DrawUiItem>& out) const;

    Engine& engine_;
    std::unique_ptr<canvas_walk::Widgets> widgets_;  // the UI objects, in draw order
    mutable LastHit lastHit_;
    mutable std::vector<uint32_t> hitInputs_;  // reused by every hit test
    Ref<GameObject> pressedObject_;
    Ref<Selectable> pressed_;
    Ref<GameObject> hovered_;
    Ref<Selectable> hoveredControl_;
    Ref<ScrollList> dragCandidate_;
    Ref<ScrollList> dragging_;
    Ref<InputField> focused_;
    glm::vec2 pressPosition_{0.0f};
    bool clickEligible_ = false;
    bool hadTouches_ = false;
    bool pointerGone_ = false;
    Ref<Selectable> selected_;              // reached by the keyboard
    Ref<ScrollList> selectedScroll_;        // the page the keys scroll, when no control has the focus
    bool scrollRing_ = false;               // that view was reached by Tab
    std::vector<Ref<Selectable>> covered_;  // had the keyboard focus when a panel opened over it
    std::vector<std::string_view> keysTaken_;
    bool typingThisFrame_ = false;
    std::string lastClickFailure_;
    EstimatedTextMeasure estimate_;
    std::vector<Ref<InputField>> fitted_;  // multi-line fields of the last layout pass
};

}  // namespace mv
