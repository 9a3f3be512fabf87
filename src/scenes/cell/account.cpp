// The account panels of the cell scene: login (left column, with password recovery under
// it), sign-up (right column), the consent term and the connecting notice.
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kColumn = 560.0f;
// Tab goes down the login column before the sign-up column beside it.
constexpr int kSignUpColumn = 1;

// One column of the login panel: rows placed from the top.
struct Column {
    CellUi& ui;
    mv::GameObject& parent;
    float x;
    float y = -84.0f;

    Place Next(float width = kColumn, float height = 96.0f) {
        Place p{{0, 1}, {x, y}, {width, height}, {0, 1}};
        y -= height + (height < 96.0f ? 4.0f : 8.0f);
        return p;
    }
    mv::Ref<mv::InputField> Field(const std::string& name, const std::string& key, bool password = false,
                                  mv::ContentType type = mv::ContentType::Standard) {
        auto& field = ui::Input(ui.engine, &parent, name, ui.texts[key], Next(), password);
        if (!password) field.contentType = type;
        field.characterLimit = 254;
        return field.ref<mv::InputField>();
    }
    mv::Ref<mv::Label> Message(const std::string& name) {
        auto& label = ui::Text(ui.engine, &parent, name, "", Next(kColumn, 36.0f), 26, theme::error);
        label.gameObject().SetActive(false);
        return label.ref<mv::Label>();
    }
};

// A button at the field's right end that shows the typed password in clear and hides it
// again, so that a learner can check what they typed.
void AddShowPasswordButton(CellUi& ui, mv::GameObject& panel, mv::InputField& field) {
    auto* rect = field.gameObject().GetComponent<mv::RectTransform>();
    rect->sizeDelta.x -= 136.0f;
    glm::vec2 at = rect->anchoredPosition() + glm::vec2(rect->sizeDelta.x + 8.0f, 0.0f);
    mv::Ref<mv::InputField> target = field.ref<mv::InputField>();
    std::string show = ui.texts["showPassword"], hide = ui.texts["hidePassword"];
    auto& button =
        ui::Button(ui.engine, &panel, "ShowPassword", show, Place{{0, 1}, at, {128, 96}, {0, 1}}, {}, theme::panel);
    mv::Ref<mv::Label> caption = ui::CaptionOf(button.gameObject())->ref<mv::Label>();
    caption->fontSize = 24;
    button.onClick.AddListener([target, caption, show, hide] {
        auto* f = target.get();
        if (!f) return;
        bool clear = f->contentType == mv::ContentType::Password;
        f->contentType = clear ? mv::ContentType::Standard : mv::ContentType::Password;
        f->SetTextWithoutNotify(f->text());  // redraws the field
        if (auto* c = caption.get()) c->text = clear ? hide : show;
    });
}

void BuildLoginColumn(CellUi& ui, mv::GameObject& panel) {
    auto& cell = ui.cell;
    Column col{ui, panel, 24.0f};
    cell.loginEmail = col.Field("loginEmail", "email", false, mv::ContentType::Email);
    cell.loginPassword = col.Field("loginPassword", "password", true);
    AddShowPasswordButton(ui, panel, *cell.loginPassword);
    cell.loginClassCode = col.Field("loginClassCode", "classCode");
    Place row = col.Next();
    // Off until the learner asks: a lab computer is shared.
    cell.loginRememberMe = ui::Toggle(ui.engine, &panel, "loginRememberMe", ui.texts["rememberMe"],
                                      Place{row.anchor, row.position, {300, 96}, row.pivot}, false)
                               .ref<mv::Toggle>();
    cell.loginRequestButton =
        ui::Button(ui.engine, &panel, "Login", ui.texts["send"],
                   Place{row.anchor, row.position + glm::vec2(320, 0), {240, 96}, row.pivot}, [&cell] { cell.Login(); })
            .ref<mv::Button>();
    ui.engine.scenes().AddAlias("loginRequestButton", cell.loginRequestButton->gameObject());
    cell.loginErrorTxt = col.Message("loginErrorTxt");

    Place recover = col.Next();
    cell.recoverInput = ui::Input(ui.engine, &panel, "recoverInput", ui.texts["recoverTitle"],
                                  Place{recover.anchor, recover.position, {330, 96}, recover.pivot})
                            .ref<mv::InputField>();
    cell.recoverInput->contentType = mv::ContentType::Email;
    ui::Button(
        ui.engine, &panel, "RecoverButtonHit", ui.texts["recover"],
        Place{recover.anchor, recover.position + glm::vec2(340, 0), {220, 96}, recover.pivot},
        [&cell] { cell.RecoverButtonHit(); }, theme::panel);
    if (auto* caption = ui::CaptionOf(*ui.engine.scenes().FindIncludingInactive("RecoverButtonHit")))
        caption->fontSize = 22;
    Place notice = col.Next(kColumn, 36.0f);
    auto& sending = ui::Text(ui.engine, &panel, "recoverSending", ui.texts["recoverSending"], notice, 24, theme::text);
    sending.gameObject().SetActive(false);
    cell.recoverSending = sending.gameObject().ref();
    auto& message =
        ui::Text(ui.engine, &panel, "recoverMessage", ui.texts["recoverMessage"], notice, 24, theme::success);
    message.gameObject().SetActive(false);
    cell.recoverMessage = message.gameObject().ref();
}

void BuildSignUpColumn(CellUi& ui, mv::GameObject& panel) {
    auto& cell = ui.cell;
    auto& create = ui::Button(
        ui.engine, &panel, "createButton", ui.texts["createAccount"], Place{{0, 1}, {616, -120}, {kColumn, 96}, {0, 1}},
        [&cell] { cell.ShowSignUpPanel(); }, theme::panel);
    cell.createButton = create.gameObject().ref();
    create.focusOrder = kSignUpColumn;

    auto& form = ui::Object(ui.engine, &panel, "signUpPanel");
    ui::Rect(form, Stretch{});
    Column col{ui, form, 616.0f, -120.0f};  // clear of the close button
    cell.signUpName = col.Field("signUpName", "name");
    cell.signUpEmail = col.Field("signUpEmail", "email", false, mv::ContentType::Email);
    cell.signUpPassword = col.Field("signUpPassword", "password", true);
    cell.signUpPassword2 = col.Field("signUpPassword2", "repeatPassword", true);
    cell.signUpRequestButton = ui::Button(ui.engine, &form, "CreateAccount", ui.texts["signUp"], col.Next(), [&cell] {
                                   cell.CreateAccount();
                               }).ref<mv::Button>();
    ui.engine.scenes().AddAlias("signUpRequestButton", cell.signUpRequestButton->gameObject());
    cell.signUpErrorTxt = col.Message("signUpErrorTxt");
    for (auto& child : form.transform.children())
        if (auto* control = child->GetComponent<mv::Selectable>()) control->focusOrder = kSignUpColumn;
    form.SetActive(false);
    cell.signUpPanel = form.ref();
}

void BuildTerm(CellUi& ui) {
    auto& cell = ui.cell;
    auto& term = ui::Panel(ui.engine, &ui.canvas, "panelTerm", Place{{0.5f, 0.5f}, {0, 0}, {1000, 640}}, kSheet);
    ui::Text(ui.engine, &term, "panelTermTitle", ui.texts["termTitle"], Place{{0, 1}, {24, -12}, {800, 72}, {0, 1}},
             theme::titleSize);
    ui::Button(ui.engine, &term, "CloseTermo", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&cell] { cell.CloseTermo(); })
        .cancelControl = true;
    auto& text = ui::Text(ui.engine, &term, "panelTermText", ui.texts["termText"],
                          Place{{0.5f, 1}, {0, -100}, {940, 260}, {0.5f, 1}}, theme::bodySize, theme::text,
                          mv::TextAnchor::UpperLeft);
    text.wrap = true;
    ui::Button(
        ui.engine, &term, "OpenTCLE", ui.texts["termDocument"], Place{{0, 0}, {24, 140}, {420, 96}, {0, 0}},
        [&cell] { cell.OpenTCLE(); }, theme::panel);
    auto& cantRefuse = ui::Text(ui.engine, &term, "txtCantRefuse", ui.texts["cantRefuse"],
                                Place{{1, 0}, {-24, 140}, {500, 96}, {1, 0}}, 26, theme::error);
    cantRefuse.gameObject().SetActive(false);
    cell.txtCantRefuse = cantRefuse.gameObject().ref();
    ui::Button(
        ui.engine, &term, "RefuseTerm", ui.texts["refuse"], Place{{0, 0}, {24, 24}, {420, 96}, {0, 0}},
        [&cell] { cell.RefuseTerm(); }, theme::panel);
    ui::Button(ui.engine, &term, "AcceptedTerm", ui.texts["accept"], Place{{1, 0}, {-24, 24}, {420, 96}, {1, 0}},
               [&cell] { cell.AcceptedTerm(); });
    term.SetActive(false);
    cell.panelTerm = term.ref();
}

}  // namespace

void BuildAccountPanels(CellUi& ui) {
    auto& cell = ui.cell;
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "loginPanel", Place{{0.5f, 0.5f}, {0, 0}, {1200, 700}}, kSheet);
    ui::Text(ui.engine, &panel, "loginPanelTitle", ui.texts["loginTitle"], Place{{0, 1}, {24, -12}, {500, 72}, {0, 1}},
             theme::titleSize);
    ui::Text(ui.engine, &panel, "signUpTitle", ui.texts["signUpTitle"], Place{{0, 1}, {616, -12}, {400, 72}, {0, 1}},
             theme::titleSize);
    ui::Button(ui.engine, &panel, "CloseLoginPanel", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&cell] { cell.CloseLoginPanel(); })
        .cancelControl = true;
    BuildLoginColumn(ui, panel);
    BuildSignUpColumn(ui, panel);
    panel.SetActive(false);
    cell.loginPanel = panel.ref();

    BuildTerm(ui);

    auto& connecting = ui::Panel(ui.engine, &ui.canvas, "connectingToServerTxt",
                                 Place{{0.5f, 0.5f}, {0, 0}, {640, 120}}, theme::plate);
    ui::Text(ui.engine, &connecting, "connectingToServerTxtText", ui.texts["connecting"],
             Place{{0.5f, 0.5f}, {0, 0}, {600, 96}}, theme::bodySize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    connecting.SetActive(false);
    cell.connectingToServerTxt = connecting.ref();
}

}  // namespace moravel
