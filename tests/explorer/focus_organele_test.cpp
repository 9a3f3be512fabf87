// Organelles in the real cell scene: taps, the focus flight, the module buttons' timing,
// measures, half-cut models, the course menu entries and the overlays.
#include "explorer/explorer_fixture.h"

#include "course/manager_cell.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "explorer/renderer_switch.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"

namespace moravel::testing {
namespace {

class Organelles : public ExplorerTest {
protected:
    // Asks for the whole hierarchy, so buttons under a hidden parent count as hidden too.
    bool ButtonsShown() { return Object("moduleButtons").activeInHierarchy(); }
};

TEST_F(Organelles, TapOnTheMitochondrionSelectsModule11FliesAndShowsTheButtonsASecondLater) {
    Start();
    FocusOrganele& mito = Organelle("MITOCONDRIA");
    TapObject("MITOCONDRIA");
    EXPECT_EQ(cell().selectedIndex, MITOCHONDIA);
    EXPECT_EQ(cell().objFocused.get(), &mito);
    EXPECT_FALSE(orbit().freeLook);
    EXPECT_FALSE(ButtonsShown());
    // 30 frames here and 36 below make 66 after the tap: the first check falls before the
    // one-second mark, the second after it.
    Seconds(0.5);
    EXPECT_FALSE(ButtonsShown());
    // Half-way the camera is gliding: the pivot between start and organelle.
    const float halfway = glm::distance(orbit().target->transform.position(), mito.transform().position());
    EXPECT_GT(halfway, 0.01f);
    Seconds(0.6);
    EXPECT_TRUE(ButtonsShown());
    // The orbit ends at the framing distance: the authored one, or farther where the panels
    // leave less of the view than the organelle needs.
    const float framed = orbit().FramedDistance(mito);
    EXPECT_GE(framed, mito.initialDist);
    EXPECT_NEAR(orbit().distance, framed, 1e-3);
    EXPECT_NEAR(glm::distance(orbit().target->transform.position(), mito.transform().position()), 0.0f, 1e-3);
    // The camera looks along its axis at the organelle from that distance (shifted sideways
    // to frame it clear of the panels).
    const glm::vec3 toOrganelle = mito.transform().position() - orbit().transform().position();
    // The dot product with the forward axis measures depth alone. The straight distance would come
    // out longer by the sideways shift and miss the framed value.
    EXPECT_NEAR(glm::dot(toOrganelle, orbit().transform().forward()), framed, 1e-2);
    EXPECT_EQ(Object("infoTitle").GetComponent<mv::Label>()->text, "Mitochondrion");
    EXPECT_TRUE(orbit().infoOpened);
}

TEST_F(Organelles, TappingTheFocusedOrganelleAgainReselectsWithoutFlying) {
    Start();
    TapObject("MITOCONDRIA");
    Seconds(1.2);
    // Cleared by hand, so the check after the second tap passes only if that tap writes the index
    // again.
    cell().selectedIndex = 0;
    const glm::vec3 pivot = orbit().target->transform.position();
    TapObject("MITOCONDRIA");
    EXPECT_EQ(cell().selectedIndex, MITOCHONDIA);
    EXPECT_FALSE(ButtonsShown());
    Frames(2);
    // Compared two frames after the tap: a flight that had started again would still be well short
    // of the framed distance.
    EXPECT_NEAR(orbit().distance, orbit().FramedDistance(Organelle("MITOCONDRIA")), 1e-4);  // no new flight from 0
    EXPECT_NEAR(glm::distance(orbit().target->transform.position(), pivot), 0.0f, 1e-5);
    Seconds(1.0);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(Organelles, ADragLongerThanTenPixelsDoesNotFocus) {
    Start();
    const glm::vec2 at = ScreenPoint("MITOCONDRIA");
    // A single step puts all 11 pixels into one frame. Press and release are both over the
    // organelle's neighbourhood, so it is the length of the move that decides.
    Drag(at, at + glm::vec2(11, 0), 1);
    EXPECT_FALSE(cell().objFocused);
    EXPECT_TRUE(orbit().freeLook);
    Drag(at, at + glm::vec2(6, 6), 1);  // 8.5 px: still a tap
    EXPECT_TRUE(cell().objFocused);
}

TEST_F(Organelles, APressWhileTheCreditsAreShownOnlyRemovesThem) {
    Start();
    orbit().ShowCredits();
    Frames(1);
    EXPECT_TRUE(Object("creditsPanel").activeSelf());
    EXPECT_TRUE(Object("panelBlock").activeSelf());
    // Aimed at an organelle on purpose: the same tap would focus it if the credits were not up, so
    // the empty focus below shows that the press went no further.
    TapObject("MITOCONDRIA");
    EXPECT_FALSE(orbit().showCredits);
    EXPECT_FALSE(Object("creditsPanel").activeSelf());
    EXPECT_FALSE(Object("panelBlock").activeSelf());
    EXPECT_FALSE(cell().objFocused);
    orbit().ShowHelp();
    orbit().ShowCredits();
    Frames(1);
    Tap({640, 360});  // one press dismisses both
    EXPECT_FALSE(orbit().showHelp);
    EXPECT_FALSE(orbit().showCredits);
}

TEST_F(Organelles, EveryScheduledShowingOfTheButtonsHappens) {
    Start();
    orbit().ShowInfo(ORGANELA::MITOCONDRIA, MITOCHONDIA);
    // The calls come at 0 s and 0.5 s, and the first check at 1.05 s. Only the first call's
    // showing is due by then; if the second call replaced it, the buttons would stay hidden until
    // 1.5 s.
    Seconds(0.5);
    orbit().ShowInfo(ORGANELA::MITOCONDRIA, MITOCHONDIA);
    Seconds(0.55);
    EXPECT_TRUE(ButtonsShown());  // 1.0 s after the first call
    Seconds(1.0);
    EXPECT_TRUE(ButtonsShown());
    // A switch to free-look within the second does not cancel the showing.
    TapObject("MITOCONDRIA");
    // Hides the buttons at once, while the showing that the tap scheduled is still pending.
    orbit().ChangeMovementMode();
    EXPECT_FALSE(ButtonsShown());
    Seconds(1.1);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(Organelles, TheRulerShowsTheRealSizeOfTheFocusedOrganelle) {
    Start();
    // Had this early toggle been remembered, the measures would already show after the tap, and
    // the check for hidden measures below would fail.
    orbit().ToggleMeasures();  // nothing focused: nothing happens
    TapObject("MITOCONDRIA");
    FocusOrganele& mito = Organelle("MITOCONDRIA");
    // Guards the access to the first element further down; an assertion that fails here ends the
    // test.
    ASSERT_FALSE(mito.measureObjects.empty());
    auto& ruler = orbit().rulerBtnIcon->gameObject();
    EXPECT_TRUE(ruler.activeSelf());
    // Sprite 0 stands for measures hidden, sprite 1 for measures shown.
    EXPECT_EQ(orbit().rulerBtnIcon->sprite, orbit().rulerBtnSprite[0]);
    EXPECT_FALSE(mito.MeasuresShown());
    orbit().ToggleMeasures();
    EXPECT_TRUE(mito.MeasuresShown());
    EXPECT_EQ(orbit().rulerBtnIcon->sprite, orbit().rulerBtnSprite[1]);
    auto* label = mito.measureObjects[0]->GetComponentInChildren<mv::TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("µm"), std::string::npos) << label->text;
    orbit().ToggleMeasures();
    EXPECT_FALSE(mito.MeasuresShown());
}

TEST_F(Organelles, TheHalfButtonSwapsModelsAndTheNucleusTogglesItsChromosomes) {
    Start();
    FocusOrganele& whole = Organelle("NUCLEO");
    FocusOrganele& half = Organelle("NUCLEO_half");
    mv::GameObject* chromosomes = whole.chromossomesFromNucleous.get();
    ASSERT_NE(chromosomes, nullptr);
    // The later checks compare with this state instead of a fixed one, so they test the toggling
    // whichever way the scene sets the chromosomes up.
    const bool chromosomesBefore = chromosomes->activeSelf();
    orbit().SelectedMenuItem(NUCLEUS);
    EXPECT_EQ(cell().objFocused.get(), &whole);
    EXPECT_TRUE(orbit().halfBtnIcon->gameObject().activeSelf());
    EXPECT_EQ(orbit().halfBtnIcon->sprite, orbit().halfBtnSprite[0]);
    orbit().ShowOtherModel();
    EXPECT_EQ(cell().objFocused.get(), &half);
    EXPECT_EQ(orbit().halfBtnIcon->sprite, orbit().halfBtnSprite[1]);
    EXPECT_FALSE(RenderersShown(whole.gameObject()));
    EXPECT_TRUE(RenderersShown(half.gameObject()));
    // The collider has to change along with the renderers, or taps would still hit the model that
    // is no longer seen.
    EXPECT_FALSE(whole.gameObject().GetComponent<mv::Collider>()->enabled);
    EXPECT_TRUE(half.gameObject().GetComponent<mv::Collider>()->enabled);
    EXPECT_NE(chromosomes->activeSelf(), chromosomesBefore);
    // Now called with the half model focused, so the same button has to lead back to the whole one
    // and undo the chromosomes' change.
    orbit().ShowOtherModel();
    EXPECT_EQ(cell().objFocused.get(), &whole);
    EXPECT_EQ(chromosomes->activeSelf(), chromosomesBefore);

    // The chromosomes follow the nucleus even without a paired model.
    whole.otherModel = nullptr;
    // Called on the organelle itself. The chromosomes are back in their first state here, so this
    // one call has to flip them.
    whole.ShowOtherModel();
    EXPECT_NE(chromosomes->activeSelf(), chromosomesBefore);
}

TEST_F(Organelles, EveryStudyModuleFliesToAnOrganelle) {
    Start();
    for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m) {
        // Stops at a module with no organelle before the pointer is used below.
        ASSERT_TRUE(orbit().standardOrganeles[m]) << "module " << m;
        orbit().SelectedMenuItem(m);
        EXPECT_EQ(cell().selectedIndex, m);
        EXPECT_EQ(cell().objFocused.get(), orbit().standardOrganeles[m].get());
        // Lets each flight end before the next module is chosen.
        Seconds(1.1);
    }
}

TEST_F(Organelles, TheSupplementAndCertificationEntriesNeverFly) {
    Start();
    const glm::vec3 pivot = orbit().target->transform.position();
    orbit().SelectedMenuItem(CERTIFICATION);
    EXPECT_TRUE(Object("loginPanel").activeSelf());
    orbit().SelectedMenuItem(SUPPLEMENT);
    EXPECT_TRUE(Object("contentPanels[15]").activeSelf());
    orbit().SelectedMenuItem(NONE);
    // As long as a whole flight takes, so one started by any of the three entries would have moved
    // the pivot by now.
    Seconds(1.1);
    EXPECT_TRUE(orbit().freeLook);
    EXPECT_FALSE(cell().objFocused);
    EXPECT_NEAR(glm::distance(orbit().target->transform.position(), pivot), 0.0f, 1e-6);
}

TEST_F(Organelles, OnATouchScreenATwoFingerTouchSelectsNothing) {
    Start(0, true);
    input().BeginTouch(1, ScreenPoint("MITOCONDRIA"));
    // Both fingers go down before the same frame runs, so the app never sees the first one alone,
    // which would be a tap.
    input().BeginTouch(2, {100, 100});
    Frames(1);
    input().EndTouch(1);
    input().EndTouch(2);
    Frames(2);
    EXPECT_FALSE(cell().objFocused);
    // One finger on the same spot does select, so the two-finger touch left nothing behind that
    // blocks later taps.
    input().BeginTouch(3, ScreenPoint("MITOCONDRIA"));
    Frames(1);
    input().EndTouch(3);
    Frames(1);
    EXPECT_EQ(cell().selectedIndex, MITOCHONDIA);
}

}  // namespace
}  // namespace moravel::testing
