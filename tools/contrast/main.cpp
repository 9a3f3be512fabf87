// moravel-contrast: every text colour the UI kit draws on the panel it draws it on, and the
// controls on their tracks, against WCAG 2.1 AA. Prints the table; exits 1 when a pair fails.
#include "contrast.h"
#include "platform/ui/canvas.h"
#include "scenes/ui_kit.h"

#include <cstdio>

int main() {
    using namespace moravel;
    namespace theme = ui::theme;
    using contrast::Pair;
    // Darker shades of the plate (loading cover, legacy information panel) are more opaque
    // than the plate, so the plate's row bounds them.
    // Text from the title size up is large (3:1); body and small text need 4.5:1.
    constexpr double kText = 4.5, kLarge = 3.0, kControl = 3.0;
    std::vector<Pair> pairs{
        {"body and small text on a panel", theme::text, theme::panel, kText},
        {"text on the plate over the 3D view", theme::textOnDark, theme::plate, kText},
        {"typed text in an input field", theme::text, theme::field, kText},
        {"placeholder in an empty input field", theme::placeholder, theme::field, kText},
        {"error message on a panel", theme::error, theme::panel, kText},
        {"confirmation message on a panel", theme::success, theme::panel, kText},
        {"ranking row text on its highlight", theme::text, theme::highlight, kText},
        {"title on a panel", theme::text, theme::panel, kLarge},
        {"toggle mark in its box", theme::primary, theme::field, kControl},
        {"bar fill on its track", theme::fill, theme::track, kControl},
    };
    // Buttons take their caption colour from their fill; these are the fills scenes use.
    const std::pair<const char*, glm::vec4> buttons[] = {{"primary", theme::primary},
                                                         {"success", theme::success},
                                                         {"error", theme::error},
                                                         {"field", theme::field},
                                                         {"panel", theme::panel}};
    for (const auto& [name, fill] : buttons)
        pairs.push_back({std::string("caption on a ") + name + " button", ui::CaptionColourOn(fill), fill, kText});

    // The focus ring is two rings, light outside and dark inside. Two colours at least 9:1
    // apart leave one of them at 3:1 or more against any colour; the rows after that show
    // the ring that stands out on each surface a control sits on or next to.
    const glm::vec4 outer = mv::Canvas::kFocusRingOuter, inner = mv::Canvas::kFocusRingInner;
    pairs.push_back({"focus ring: its two rings", outer, inner, 9.0});
    const std::pair<const char*, glm::vec4> surfaces[] = {
        {"panel", theme::panel},         {"plate", theme::plate},       {"field", theme::field},
        {"primary", theme::primary},     {"success", theme::success},   {"error", theme::error},
        {"highlight", theme::highlight}, {"track", theme::track},       {"bar fill", theme::fill},
        {"black scene", {0, 0, 0, 1}},   {"white scene", {1, 1, 1, 1}}, {"mid grey", {0.46f, 0.46f, 0.46f, 1}}};
    for (const auto& [name, surface] : surfaces) {
        glm::vec4 ring = contrast::Ratio(outer, surface) >= contrast::Ratio(inner, surface) ? outer : inner;
        pairs.push_back({std::string("focus ring on ") + name, ring, surface, kControl});
    }

    int failed = 0;
    std::printf("%-40s %-12s %-12s %7s %5s  %s\n", "pair", "foreground", "background", "ratio", "needs", "result");
    for (const auto& v : contrast::Check(pairs)) {
        std::printf("%-40s %-12s %-12s %6.2f:1 %4.1f  %s\n", v.pair->what.c_str(),
                    contrast::Hex(v.pair->foreground).c_str(), contrast::Hex(v.pair->background).c_str(), v.ratio,
                    v.pair->required, v.passes ? "pass" : "FAIL");
        failed += v.passes ? 0 : 1;
    }
    if (failed) std::printf("%d pair(s) below WCAG 2.1 AA\n", failed);
    return failed ? 1 : 0;
}
