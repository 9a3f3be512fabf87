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
constexpr float kPortraitX = 24.0f;
constexpr float kPortraitSignUpTop = -668.0f;  // under the login column
constexpr float kPortraitSignUpTitle = 56.0f;

// One column of the login panel: rows placed from the top. On a portrait canvas the two
// columns stack, login above sign-up, with tighter gaps so both fit the panel.
struct Slot {
    Place landscape, portrait;
};

struct Column {
    CellUi& ui;
    mv::GameObject& parent;
    float x;
    float y = -84.0f;
    float portraitY = -88.0f;
    Slot last;  // the slot Next gave last

    Slot Next(float width = kColumn, float height = 96.0f) {
        last = {{{0, 1}, {x, y}, {width, height}, {0, 1}}, {{0, 1}, {kPortraitX, portraitY}, {width, height}, {0, 1}}};
        y -= height + (height < 96.0f ? 4.0f : 8.0f);
        portraitY -= height + 4.0f;
        return last;
    }
    // The slot's place, shifted right by dx and `width` wide, in both orientations.
    static Slot Part(const Slot& s, float dx, float width) {
        Slot out = s;
        for (Place* p : {&out.landscape, &out.portrait}) {
            p->position.x += dx;
            p->size.x = width;
        }
        return out;
    }
    mv::Ref<mv::InputField> Field(const std::string& name, const std::string& key, bool password = false,
                                  mv::ContentType type = mv::ContentType::Standard) {
        Slot s = Next();
        auto& field = ui::Input(ui.engine, &parent, name, ui.texts[key], s.landscape, password);
        ui::Portrait(field.gameObject(), s.portrait);
        if (!password) field.contentType = type;
        field.characterLimit = 254;
        return field.ref<mv::InputField>();
    }
    mv::Ref<mv::Label> Message(const std::string& name) {
        Slot s = Next(kColumn, 36.0f);
        auto& label = ui::Text(ui.engine, &parent, name, "", s.landscape, 26, theme::error);
        ui::Portrait(label.gameObject(), s.portrait);
        label.gameObject().SetActive(false);
        return label.ref<mv::Label>();
    }
};

// A button at the field's right end that shows the typed password in clear and hides it
// again, so that a learner can check what they typed.
void AddShowPasswordButton(CellUi& ui, mv::GameObject& panel, mv::InputField& field, const Slot& slot) {
    const float width = kColumn - 136.0f;
    Slot narrowed = Column::Part(slot, 0, width), button_ = Column::Part(slot, width + 8.0f, 128);
    ui::Rect(field.gameObject(), narrowed.landscape);
    ui::Portrait(field.gameObject(), narrowed.portrait);
    mv::Ref<mv::InputField> target = field.ref<mv::InputField>();
    std::string show = ui.texts["showPassword"], hide = ui.texts["hidePassword"];
    auto& button = ui::Button(ui.engine, &panel, "ShowPassword", show, button_.landscape, {}, theme::panel);
    ui::Portrait(button.gameObject(), button_.portrait);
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
    ui::Portrait(cell.loginEmail->gameObject(), Column::Part(col.last, 0, 500).portrait);  // clear of Close
    cell.loginPassword = col.Field("loginPassword", "password", true);
    AddShowPasswordButton(ui, panel, *cell.loginPassword, col.last);
    cell.loginClassCode = col.Field("loginClassCode", "classCode");
    Slot row = col.Next();
    // Off until the learner asks: a lab computer is shared.
    Slot remember = Column::Part(row, 0, 300), send = Column::Part(row, 320, 240);
    auto& rememberMe =
        ui::Toggle(ui.engine, &panel, "loginRememberMe", ui.texts["rememberMe"], remember.landscape, false);
    ui::Portrait(rememberMe.gameObject(), remember.portrait);
    cell.loginRememberMe = rememberMe.ref<mv::Toggle>();
    cell.loginRequestButton = ui::Button(ui.engine, &panel, "Login", ui.texts["send"], send.landscape, [&cell] {
                                  cell.Login();
                              }).ref<mv::Button>();
    ui::Portrait(cell.loginRequestButton->gameObject(), send.portrait);
    ui.engine.scenes().AddAlias("loginRequestButton", cell.loginRequestButton->gameObject());
    cell.loginErrorTxt = col.Message("loginErrorTxt");

    Slot recover = col.Next();
    Slot input = Column::Part(recover, 0, 330), hit = Column::Part(recover, 340, 220);
    cell.recoverInput =
        ui::Input(ui.engine, &panel, "recoverInput", ui.texts["recoverTitle"], input.landscape).ref<mv::InputField>();
    ui::Portrait(cell.recoverInput->gameObject(), input.portrait);
    cell.recoverInput->contentType = mv::ContentType::Email;
    auto& recoverButton = ui::Button(
        ui.engine, &panel, "RecoverButtonHit", ui.texts["recover"], hit.landscape, [&cell] { cell.RecoverButtonHit(); },
        theme::panel);
    ui::Portrait(recoverButton.gameObject(), hit.portrait);
    if (auto* caption = ui::CaptionOf(recoverButton.gameObject())) caption->fontSize = 22;
    Slot notice = col.Next(kColumn, 36.0f);
    auto& sending =
        ui::Text(ui.engine, &panel, "recoverSending", ui.texts["recoverSending"], notice.landscape, 24, theme::text);
    ui::Portrait(sending.gameObject(), notice.portrait);
    sending.gameObject().SetActive(false);
    cell.recoverSending = sending.gameObject().ref();
    auto& message =
        ui::Text(ui.engine, &panel, "recoverMessage", ui.texts["recoverMessage"], notice.landscape, 24, theme::success);
    ui::Portrait(message.gameObject(), notice.portrait);
    message.gameObject().SetActive(false);
    cell.recoverMessage = message.gameObject().ref();
}

void BuildSignUpColumn(CellUi& ui, mv::GameObject& panel) {
    auto& cell = ui.cell;
    auto& create = ui::Button(
        ui.engine, &panel, "createButton", ui.texts["createAccount"], Place{{0, 1}, {616, -120}, {kColumn, 96}, {0, 1}},
        [&cell] { cell.ShowSignUpPanel(); }, theme::panel);
    ui::Portrait(create.gameObject(),
                 Place{{0, 1}, {kPortraitX, kPortraitSignUpTop - kPortraitSignUpTitle - 4}, {kColumn, 96}, {0, 1}});
    cell.createButton = create.gameObject().ref();
    create.focusOrder = kSignUpColumn;

    auto& form = ui::Object(ui.engine, &panel, "signUpPanel");
    ui::Rect(form, Stretch{});
    Column col{ui, form, 616.0f, -120.0f, kPortraitSignUpTop - kPortraitSignUpTitle - 4};  // clear of the close button
    cell.signUpName = col.Field("signUpName", "name");
    cell.signUpEmail = col.Field("signUpEmail", "email", false, mv::ContentType::Email);
    cell.signUpPassword = col.Field("signUpPassword", "password", true);
    cell.signUpPassword2 = col.Field("signUpPassword2", "repeatPassword", true);
    Slot send = col.Next();
    cell.signUpRequestButton =
        ui::Button(ui.engine, &form, "CreateAccount", ui.texts["signUp"], send.landscape, [&cell] {
            cell.CreateAccount();
        }).ref<mv::Button>();
    ui::Portrait(cell.signUpRequestButton->gameObject(), send.portrait);
    ui.engine.scenes().AddAlias("signUpRequestButton", cell.signUpRequestButton->gameObject());
    cell.signUpErrorTxt = col.Message("signUpErrorTxt");
    for (auto& child : form.transform.children())
        if (auto* control = child->GetComponent<mv::Selectable>()) control->focusOrder = kSignUpColumn;
    form.SetActive(false);
    cell.signUpPanel = form.ref();
}

void BuildTerm(CellUi& ui) {
    auto& cell = ui.cell;
    // Portrait: the text above the two rows of buttons, each row's buttons side by side.
    constexpr float w = 688.0f, half = (w - 56) / 2;
    auto& term = ui::Panel(ui.engine, &ui.canvas, "panelTerm", Place{{0.5f, 0.5f}, {0, 0}, {1000, 640}}, kSheet);
    ui::Portrait(term, Place{{0.5f, 0.5f}, {0, 0}, {w, 1000}});
    auto& title = ui::Text(ui.engine, &term, "panelTermTitle", ui.texts["termTitle"],
                           Place{{0, 1}, {24, -12}, {800, 72}, {0, 1}}, theme::titleSize);
    ui::Portrait(title.gameObject(), Place{{0, 1}, {24, -12}, {w - 208, 72}, {0, 1}});
    ui::Button(ui.engine, &term, "CloseTermo", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&cell] { cell.CloseTermo(); })
        .cancelControl = true;
    auto& text = ui::Text(ui.engine, &term, "panelTermText", ui.texts["termText"],
                          Place{{0.5f, 1}, {0, -116}, {940, 256}, {0.5f, 1}}, theme::bodySize, theme::text,
                          mv::TextAnchor::UpperLeft);
    ui::Portrait(text.gameObject(), Place{{0.5f, 1}, {0, -116}, {w - 48, 520}, {0.5f, 1}});
    text.wrap = true;
    auto& document = ui::Button(
        ui.engine, &term, "OpenTCLE", ui.texts["termDocument"], Place{{0, 0}, {24, 140}, {420, 96}, {0, 0}},
        [&cell] { cell.OpenTCLE(); }, theme::panel);
    ui::Portrait(document.gameObject(), Place{{0, 0}, {24, 240}, {w - 48, 96}, {0, 0}});
    auto& cantRefuse = ui::Text(ui.engine, &term, "txtCantRefuse", ui.texts["cantRefuse"],
                                Place{{1, 0}, {-24, 140}, {500, 96}, {1, 0}}, 26, theme::error);
    ui::Portrait(cantRefuse.gameObject(), Place{{0, 0}, {24, 136}, {w - 48, 96}, {0, 0}});
    cantRefuse.gameObject().SetActive(false);
    cell.txtCantRefuse = cantRefuse.gameObject().ref();
    auto& refuse = ui::Button(
        ui.engine, &term, "RefuseTerm", ui.texts["refuse"], Place{{0, 0}, {24, 24}, {420, 96}, {0, 0}},
        [&cell] { cell.RefuseTerm(); }, theme::panel);
    ui::Portrait(refuse.gameObject(), Place{{0, 0}, {24, 24}, {half, 96}, {0, 0}});
    auto& accept = ui::Button(ui.engine, &term, "AcceptedTerm", ui.texts["accept"],
                              Place{{1, 0}, {-24, 24}, {420, 96}, {1, 0}}, [&cell] { cell.AcceptedTerm(); });
    ui::Portrait(accept.gameObject(), Place{{1, 0}, {-24, 24}, {half, 96}, {1, 0}});
    term.SetActive(false);
    cell.panelTerm = term.ref();
}

}  // namespace

void BuildAccountPanels(CellUi& ui) {
    auto& cell = ui.cell;
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "loginPanel", Place{{0.5f, 0.5f}, {0, 0}, {1200, 700}}, kSheet);
    ui::Portrait(panel, Stretch{8, 8, 8, 8});
    ui::Text(ui.engine, &panel, "loginPanelTitle", ui.texts["loginTitle"], Place{{0, 1}, {24, -12}, {500, 72}, {0, 1}},
             theme::titleSize);
    auto& signUpTitle = ui::Text(ui.engine, &panel, "signUpTitle", ui.texts["signUpTitle"],
                                 Place{{0, 1}, {616, -12}, {400, 72}, {0, 1}}, theme::titleSize);
    ui::Portrait(signUpTitle.gameObject(),
                 Place{{0, 1}, {kPortraitX, kPortraitSignUpTop}, {kColumn, kPortraitSignUpTitle}, {0, 1}});
    ui::Button(ui.engine, &panel, "CloseLoginPanel", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&cell] { cell.CloseLoginPanel(); })
        .cancelControl = true;
    BuildLoginColumn(ui, panel);
    BuildSignUpColumn(ui, panel);
    panel.SetActive(false);
    cell.loginPanel = panel.ref();

    BuildTerm(ui);

    // As large as its words need at the learner's text size, within a portrait canvas.
    const glm::vec2 notice =
        ui::TextScale(ui.engine) > 1.0f
            ? ui::FittedButtonSize(ui.engine, ui.texts["connecting"], theme::bodySize, {600, 96}, 680, 0)
            : glm::vec2(600, 96);
    auto& connecting = ui::Panel(ui.engine, &ui.canvas, "connectingToServerTxt",
                                 Place{{0.5f, 0.5f}, {0, 0}, notice + glm::vec2(40, 24)}, theme::plate);
    ui::Text(ui.engine, &connecting, "connectingToServerTxtText", ui.texts["connecting"],
             Place{{0.5f, 0.5f}, {0, 0}, notice}, theme::bodySize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    connecting.SetActive(false);
    cell.connectingToServerTxt = connecting.ref();
}

}  // namespace moravel
