// Content panels, trilingual texts and the supplement's 3D stage in the real cell scene.
#include "explorer/explorer_fixture.h"

#include "course/manager_cell.h"
#include "explorer/content_panel.h"
#include "explorer/conteudo.h"
#include "explorer/menu_links.h"
#include "explorer/mouse_orbit.h"
#include "explorer/muda_texto.h"
#include "explorer/open_menu.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_mesh.h"
#include "shell/pref_keys.h"

namespace moravel::testing {
namespace {

class Content : public ExplorerTest {
protected:
    std::string Text(const std::string& name) { return Object(name).GetComponent<mv::Label>()->text; }
};

TEST_F(Content, EveryStudyModuleHasAPanelOfAtLeastThreeParagraphsInEachLanguage) {
    for (int language : {0, 1, 2}) {
        Start(language);
        for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m) {
            ContentPanel* panel = cell().contentPanels[m].get();
            ASSERT_NE(panel, nullptr) << "module " << m;
            int paragraphs = 0;
            for (auto& t : panel->texts) {
                // Paragraphs are recognised by their object names. Other texts on the panel, such
                // as the title, don't count towards the three but still need wording in each
                // language.
                if (t->gameObject().name.find("Paragraph[") != std::string::npos) ++paragraphs;
                const std::string& shown = language == 0 ? t->strEN : language == 1 ? t->strPT : t->strES;
                EXPECT_FALSE(shown.empty()) << t->gameObject().name << " in language " << language;
            }
            EXPECT_GE(paragraphs, 3) << "module " << m;
        }
        // The app is torn down before the next language starts a new one. The panel pointers above
        // belong to the old scene and mustn't be used beyond this point.
        app_.reset();
    }
}

TEST_F(Content, OpeningTheMitochondrionContentShowsItsPanel) {
    Start(1);
    TapObject("MITOCONDRIA");
    Seconds(1.1);
    cell().OpenContent();
    Frames(1);
    EXPECT_TRUE(Object("contentMainPanel").activeSelf());
    EXPECT_TRUE(Object("contentPanels[11]").activeSelf());
    // Panel 5 stands in for the rest: opening one module's content must not leave another's
    // showing.
    EXPECT_FALSE(Object("contentPanels[5]").activeSelf());
    // This relies on the title being the first entry in the panel's text list.
    EXPECT_EQ(Text("contentPanels[11]Title"), cell().contentPanels[11]->texts[0]->strPT);
    cell().CloseContent();
    // No frame runs after the close, so the panel has to be inactive by the time the call returns.
    EXPECT_FALSE(Object("contentPanels[11]").activeSelf());
}

TEST_F(Content, ADiagramCarriesItsNamesAsLiveTextInTheLearnersLanguage) {
    Start(1);
    const std::string picture = "contentPanels[11]Picture[0]";
    EXPECT_EQ(Text(picture + "Label[0]Number"), "1");
    // Label indices start at 0 and the printed numbers at 1, so index 1 shows 2, the number that
    // the legend pairs with the intermembrane space.
    EXPECT_EQ(Text(picture + "Label[1]Number"), "2");
    EXPECT_NE(Text(picture + "Legend").find("<b>2</b>\u00a0Espaço intermembranas"), std::string::npos);
    auto* legend = Object(picture + "Legend").GetComponent<MudaTexto>();
    // Storing the language is followed by an explicit update, which makes the legend read the
    // preference again at once.
    engine().prefs().SetInt(keys::language, 2);
    legend->UpdateText();
    EXPECT_NE(Text(picture + "Legend").find("<b>2</b>\u00a0Espacio intermembrana"), std::string::npos);
    // The badges sit on the picture: the outer membrane's above its middle, the crista's to the left.
    auto* outer = Object(picture + "Label[0]").GetComponent<mv::RectTransform>();
    auto* crista = Object(picture + "Label[2]").GetComponent<mv::RectTransform>();
    // Anchors are fractions of the parent rectangle, with y growing upwards: x = 0.5 is the
    // middle, and y above 0.8 lies in the top fifth.
    EXPECT_FLOAT_EQ(outer->anchorMin.x, 0.5f);
    EXPECT_GT(outer->anchorMin.y, 0.8f);
    EXPECT_LT(crista->anchorMin.x, 0.5f);
}

TEST_F(Content, TheOrganellePlateShowsNumberAbundanceAndPartsAndScrollsToThem) {
    Start(1);
    TapObject("MITOCONDRIA");
    Frames(2);
    const std::string text = Text("infoText");
    EXPECT_NE(text.find("<b>Número:</b> "), std::string::npos) << text;
    EXPECT_NE(text.find("<b>Partes:</b> "), std::string::npos) << text;
    auto* list = Object("infoScroll").GetComponent<mv::ScrollList>();
    // The normalised position is 1 at the top of the text and 0 at the bottom. The scroll by 1000
    // is meant to overshoot, and the list must stop at exactly 0.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    list->ScrollBy(1000.0f);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);  // there is more than the plate shows
    TapObject("NUCLEO");  // another organelle starts at the top of its text
    Frames(2);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
}

TEST_F(Content, ATrilingualTextFollowsTheStoredLanguage) {
    Start(0);
    auto& title = Object("contentPanels[2]Title");
    auto* muda = title.GetComponent<MudaTexto>();
    EXPECT_EQ(Text("contentPanels[2]Title"), muda->strEN);
    engine().prefs().SetInt(keys::language, 2);
    muda->UpdateText();
    EXPECT_EQ(Text("contentPanels[2]Title"), muda->strES);
    engine().prefs().SetInt(keys::language, 7);  // outside 0..2: left as it is
    muda->UpdateText();
    EXPECT_EQ(Text("contentPanels[2]Title"), muda->strES);
}

TEST_F(Content, AFreshTrilingualTextShowsTheLanguageStoredHalfASecondAfterItStarts) {
    Start(0);
    auto& object = Object("CellCanvas").CreateChild("late");
    auto* label = object.AddComponent<mv::Label>();
    auto* muda = object.AddComponent<MudaTexto>();
    // The strings are filled in before any frame has run, because the label takes its first text
    // during the frame below.
    muda->strEN = "cell";
    muda->strPT = "célula";
    muda->strES = "célula (es)";
    Frames(1);
    EXPECT_EQ(label->text, "cell");
    engine().prefs().SetInt(keys::language, 2);
    // Nobody calls UpdateText here: the component has to pick up the changed preference by itself.
    // Waiting 0.55 s gets just past the half-second mark.
    Seconds(0.55);
    EXPECT_EQ(label->text, "célula (es)");
}

TEST_F(Content, TheSupplementSlidesItsConceptsAndOffersItsLinks) {
    Start();
    orbit().SelectedMenuItem(SUPPLEMENT);
    Frames(2);
    // The stage's camera takes over; the cell's rests.
    EXPECT_TRUE(Object("supplementCamera").activeSelf());
    EXPECT_EQ(mv::Camera::main(engine()), Object("supplementCamera").GetComponent<mv::Camera>());

    auto* conteudo = Object("Supplement3D").GetComponent<Conteudo>();
    // Both of the first two panels are dereferenced next, so the test must stop here if there are
    // fewer.
    ASSERT_GE(conteudo->panels.size(), 2u);
    mv::GameObject& first = *conteudo->panels[0];
    mv::GameObject& second = *conteudo->panels[1];
    TapObject("BtnConceito[0]");
    // The panel slides over time, so its height is compared only once 0.4 s have passed. Checked
    // right after the tap, it could still be on its way.
    Seconds(0.4);
    EXPECT_NEAR(first.transform.position().y, Conteudo::kShownY, 1e-4);
    TapObject("BtnConceito[1]");  // slides in without closing the first
    Seconds(0.4);
    EXPECT_NEAR(second.transform.position().y, Conteudo::kShownY, 1e-4);
    EXPECT_NEAR(first.transform.position().y, Conteudo::kShownY, 1e-4);
    // Only the panel opened last is closed. The first keeps its shown height, though it was never
    // closed itself.
    conteudo->CloseCurrentPanel();
    Seconds(0.4);
    EXPECT_NEAR(second.transform.position().y, Conteudo::kHiddenY, 1e-4);
    EXPECT_NEAR(first.transform.position().y, Conteudo::kShownY, 1e-4);

    // The menu of links slides out; a link opens its page and is marked.
    TapObject("OpenMenuLinks");
    Frames(1);
    EXPECT_FLOAT_EQ(Object("Menu").transform.localPosition.x, OpenMenu::kOpenX);
    EXPECT_EQ(Object("OpenMenuLinks").GetComponent<mv::MeshRenderer>()->material->color, glm::vec4(0, 0.3f, 0, 1));
    TapObject("link[0]Hotspot");
    ASSERT_FALSE(engine().urls().opened().empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; a match further along the address wouldn't count.
    EXPECT_EQ(engine().urls().opened().back().rfind("https://", 0), 0u);
    EXPECT_EQ(Object("link[0]").GetComponent<mv::TextMesh>()->color, glm::vec4(0, 0.5f, 0, 1));
    // The mark moves with the choice: tapping the second link must turn the first one white again.
    TapObject("link[1]Hotspot");
    EXPECT_EQ(Object("link[0]").GetComponent<mv::TextMesh>()->color, glm::vec4(1.0f));
    // The same button closes the menu when it is tapped a second time.
    TapObject("OpenMenuLinks");
    EXPECT_FLOAT_EQ(Object("Menu").transform.localPosition.x, OpenMenu::kClosedX);

    // Closing the content must also hand the main camera back to the one under the orbit object,
    // or the cell would stay out of view.
    cell().CloseContent();
    Frames(2);
    EXPECT_FALSE(Object("supplementCamera").activeSelf());
    EXPECT_EQ(mv::Camera::main(engine()), orbit().gameObject().GetComponentInChildren<mv::Camera>());
}

TEST_F(Content, TheBannerWorksOnlyWhileTheOrganellePlateIsOpen) {
    Start();
    // The count serves as a baseline, so the checks concern only pages opened by the taps below.
    const auto before = engine().urls().opened().size();
    orbit().HideInfo();
    // Activating the panel by hand makes the banner visible without opening the plate. The tap
    // must then do nothing, which shows that visibility alone isn't what enables it.
    Object("infoPanel").SetActive(true);  // shown, but the plate counts as closed
    Frames(1);
    TapObject("GoToURL");
    EXPECT_EQ(engine().urls().opened().size(), before);
    // The panel is hidden again so that the tap on the mitochondrion opens the plate in the
    // ordinary way.
    Object("infoPanel").SetActive(false);
    TapObject("MITOCONDRIA");
    Frames(1);
    TapObject("GoToURL");
    // One tap must open exactly one page. Stopping here on failure also keeps the next line from
    // reading the last entry of an empty list.
    ASSERT_EQ(engine().urls().opened().size(), before + 1);
    EXPECT_NE(engine().urls().opened().back().find("talvex"), std::string::npos);
}

}  // namespace
}  // namespace moravel::testing
