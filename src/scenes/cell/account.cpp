// The account panels of the cell scene: login (left column, with password recovery under
// it), sign-up (right column), the consent term and the connecting notice.
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/toggle.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

#include <algorithm>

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
// columns stack, login above sign-up, with tighter gaps so both fit the panel. At a larger
// text size the rows take the height their texts need and the columns sit in a list that
// scrolls (see BuildAccountPanels), kColumn wide in both orientations.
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

    bool Grown() const { return ui::TextScale(ui.engine) > 1.0f; }
    // A row's height for `text` at `fontSize` in a box `width` wide with `insetX` of room beside
    // the text: `authored` at the authored size.
    float Fit(const std::string& text, int fontSize, float authored, float width = kColumn, float insetX = 28) const {
        if (!Grown()) return authored;
        return ui::FittedButtonSize(ui.engine, text, fontSize, {0, authored}, width, insetX).y;
    }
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
                                  mv::ContentType type = mv::ContentType::Standard, float width = kColumn) {
        Slot s = Next(kColumn, Fit(ui.texts[key], theme::bodySize, 96.0f, width));
        auto& field = ui::Input(ui.engine, &parent, name, ui.texts[key], s.landscape, password);
        ui::Portrait(field.gameObject(), s.portrait);
        if (!password) field.contentType = type;
        field.characterLimit = 254;
        return field.ref<mv::InputField>();
    }
    // An error line: two lines of room at a larger text size, as its texts come from the server.
    mv::Ref<mv::Label> Message(const std::string& name) {
        Slot s = Next(kColumn, Grown() ? 2 * 1.2f * static_cast<float>(ui::Drawn(ui.engine, 26)) + 8 : 36.0f);
        auto& label = ui::Text(ui.engine, &parent, name, "", s.landscape, 26, theme::error);
        ui::Portrait(label.gameObject(), s.portrait);
        label.gameObject().SetActive(false);
        return label.ref<mv::Label>();
    }
};

// The show-password button's width: its longer caption on one line.
float ShowPasswordWidth(CellUi& ui) {
    float width = 128;
    if (ui::TextScale(ui.engine) > 1.0f)
        for (const char* key : {"showPassword", "hidePassword"})
            width = std::max(width, ui::FittedButtonSize(ui.engine, ui.texts[key], 24, {128, 96}, kColumn).x);
    return width;
}

// A button at the field's right end that shows the typed password in clear and hides it
// again, so that a learner can check what they typed. At a larger text size the button goes
// on the row under the field, which keeps its width.
void AddShowPasswordButton(CellUi& ui, mv::GameObject& panel, mv::InputField& field, Column& col) {
    std::string show = ui.texts["showPassword"], hide = ui.texts["hidePassword"];
    const float buttonWidth = ShowPasswordWidth(ui);
    Slot button_;
    if (col.Grown()) {
        button_ = Column::Part(col.Next(), 0, buttonWidth);
    } else {
        const float width = kColumn - buttonWidth - 8;
        const Slot narrowed = Column::Part(col.last, 0, width);
        button_ = Column::Part(col.last, width + 8.0f, buttonWidth);
        ui::Rect(field.gameObject(), narrowed.landscape);
        ui::Portrait(field.gameObject(), narrowed.portrait);
    }
    mv::Ref<mv::InputField> target = field.ref<mv::InputField>();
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

// Builds the login column from `col`'s place down and returns the column as it ends.
Column BuildLoginColumn(CellUi& ui, mv::GameObject& panel, Column col) {
    auto& cell = ui.cell;
    cell.loginEmail = col.Field("loginEmail", "email", false, mv::ContentType::Email);
    if (!col.Grown())  // in the list at a larger text size, under the close button
        ui::Portrait(cell.loginEmail->gameObject(), Column::Part(col.last, 0, 500).portrait);  // clear of Close
    cell.loginPassword = col.Field("loginPassword", "password", true);
    AddShowPasswordButton(ui, panel, *cell.loginPassword, col);
    cell.loginClassCode = col.Field("loginClassCode", "classCode");
    // Side by side, or at a larger text size one under the other, each as tall as it needs.
    Slot remember, send;
    if (col.Grown()) {
        remember = col.Next(kColumn, col.Fit(ui.texts["rememberMe"], theme::bodySize, 96, kColumn, 92));
        send = Column::Part(col.Next(), 0,
                            ui::FittedButtonSize(ui.engine, ui.texts["send"], theme::bodySize, {240, 96}, kColumn).x);
    } else {
        Slot row = col.Next();
        remember = Column::Part(row, 0, 300);
        send = Column::Part(row, 320, 240);
    }
    // Off until the learner asks: a lab computer is shared.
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

    Slot input, hit;
    if (col.Grown()) {
        input = col.Next(kColumn, col.Fit(ui.texts["recoverTitle"], theme::bodySize, 96));
        hit = col.Next(kColumn, col.Fit(ui.texts["recover"], 22, 96, kColumn, 24));
        hit = Column::Part(hit, 0,
                           ui::FittedButtonSize(ui.engine, ui.texts["recover"], 22, {220, 96}, kColumn).x);
    } else {
        Slot recover = col.Next();
        input = Column::Part(recover, 0, 330);
        hit = Column::Part(recover, 340, 220);
    }
    cell.recoverInput =
        ui::Input(ui.engine, &panel, "recoverInput", ui.texts["recoverTitle"], input.landscape).ref<mv::InputField>();
    ui::Portrait(cell.recoverInput->gameObject(), input.portrait);
    cell.recoverInput->contentType = mv::ContentType::Email;
    auto& recoverButton = ui::Button(
        ui.engine, &panel, "RecoverButtonHit", ui.texts["recover"], hit.landscape, [&cell] { cell.RecoverButtonHit(); },
        theme::panel);
    ui::Portrait(recoverButton.gameObject(), hit.portrait);
    if (auto* caption = ui::CaptionOf(recoverButton.gameObject())) caption->fontSize = 22;
    Slot notice = col.Next(kColumn, std::max(col.Fit(ui.texts["recoverSending"], 24, 36.0f, kColumn, 0),
                                             col.Fit(ui.texts["recoverMessage"], 24, 36.0f, kColumn, 0)));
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
    return col;
}

// The sign-up column: its title at `title` (the rows start under it), then the button that
// opens the form, and the form in its place. Returns the column as it ends.
Column BuildSignUpColumn(CellUi& ui, mv::GameObject& panel, Column title, float titleWidth) {
    auto& cell = ui.cell;
    const Slot heading = title.Next(titleWidth, title.Fit(ui.texts["signUpTitle"], theme::titleSize, 72, titleWidth, 0));
    auto& signUpTitle =
        ui::Text(ui.engine, &panel, "signUpTitle", ui.texts["signUpTitle"], heading.landscape, theme::titleSize);
    ui::Portrait(signUpTitle.gameObject(), heading.portrait);
    if (!title.Grown()) {  // the authored rows: the button and the form under the close button
        ui::Rect(signUpTitle.gameObject(), Place{{0, 1}, {616, -12}, {400, 72}, {0, 1}});
        ui::Portrait(signUpTitle.gameObject(),
                     Place{{0, 1}, {kPortraitX, kPortraitSignUpTop}, {kColumn, kPortraitSignUpTitle}, {0, 1}});
        title.y = -120.0f;
        title.portraitY = kPortraitSignUpTop - kPortraitSignUpTitle - 4;
    }
    Column start = title;
    const Slot opener = start.Next(kColumn, start.Fit(ui.texts["createAccount"], theme::bodySize, 96, kColumn, 24));
    auto& create = ui::Button(
        ui.engine, &panel, "createButton", ui.texts["createAccount"], opener.landscape,
        [&cell] { cell.ShowSignUpPanel(); }, theme::panel);
    ui::Portrait(create.gameObject(), opener.portrait);
    cell.createButton = create.gameObject().ref();
    create.focusOrder = kSignUpColumn;

    auto& form = ui::Object(ui.engine, &panel, "signUpPanel");
    ui::Rect(form, Stretch{});
    Column col{ui, form, title.x, title.y, title.portraitY};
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
    return col;
}

// The consent term at a larger text size: its text scrolls under the title, the document
// button, the refusal notice and the two answers stay at the foot.
void BuildGrownTerm(CellUi& ui, mv::GameObject& term) {
    auto& cell = ui.cell;
    const glm::vec2 widths = SheetWidths();
    auto fit = [&](const char* key, int size, float width, float inset = 24) {
        return ui::FittedButtonSize(ui.engine, ui.texts[key], size, {0, 96}, width, inset).y;
    };
    // At the foot, from the bottom up: the answers side by side and the refusal notice. The
    // document button follows the text in the list.
    struct Foot {
        float width, half, answers, noticeY, notice, height;
    };
    auto foot = [&](float width) {
        Foot f{width, (width - 8) / 2};
        f.answers = std::max(fit("refuse", theme::bodySize, f.half), fit("accept", theme::bodySize, f.half));
        f.notice = fit("cantRefuse", 26, width, 0) - 8;
        f.noticeY = 24 + f.answers + 8;
        f.height = f.noticeY + f.notice + 8;
        return f;
    };
    const Foot l = foot(widths.x), p = foot(widths.y);
    auto& rows = SheetRows(ui, term, {"panelTermTitle", ui.texts["termTitle"], "CloseTermo", [&cell] {
                                          cell.CloseTermo();
                                      }},
                           l.height, p.height);
    auto textHeight = [&](float width) {
        return ui::EstimatedTextSize(ui.texts["termText"], ui::Drawn(ui.engine, theme::bodySize), width).y;
    };
    const float text = textHeight(widths.x), portraitText = textHeight(widths.y);
    auto& body = ui::Text(ui.engine, &rows, "panelTermText", ui.texts["termText"],
                          Place{{0, 1}, {24, -8}, {widths.x, text}, {0, 1}}, theme::bodySize, theme::text,
                          mv::TextAnchor::UpperLeft);
    ui::Portrait(body.gameObject(), Place{{0, 1}, {24, -8}, {widths.y, portraitText}, {0, 1}});
    const float document = fit("termDocument", theme::bodySize, widths.x),
                portraitDocument = fit("termDocument", theme::bodySize, widths.y);
    auto& open = ui::Button(
        ui.engine, &rows, "OpenTCLE", ui.texts["termDocument"],
        Place{{0, 1}, {24, -8 - text - 8}, {widths.x, document}, {0, 1}}, [&cell] { cell.OpenTCLE(); }, theme::panel);
    ui::Portrait(open.gameObject(), Place{{0, 1}, {24, -8 - portraitText - 8}, {widths.y, portraitDocument}, {0, 1}});
    SetSheetRowsHeight(rows, text + document + 24, portraitText + portraitDocument + 24);

    // A control of the foot at `y` from the bottom, `x` from the left, in both orientations.
    auto place = [&](mv::GameObject& object, float Foot::*y, float Foot::*height, bool right, float Foot::*width) {
        auto at = [&](const Foot& f) {
            return Place{{0, 0}, {24 + (right ? f.half + 8 : 0.0f), y ? f.*y : 24.0f}, {f.*width, f.*height}, {0, 0}};
        };
        ui::Rect(object, at(l));
        ui::Portrait(object, at(p));
    };
    auto& cantRefuse = ui::Text(ui.engine, &term, "txtCantRefuse", ui.texts["cantRefuse"], Place{}, 26, theme::error);
    place(cantRefuse.gameObject(), &Foot::noticeY, &Foot::notice, false, &Foot::width);
    cantRefuse.gameObject().SetActive(false);
    cell.txtCantRefuse = cantRefuse.gameObject().ref();
    auto& refuse = ui::Button(
        ui.engine, &term, "RefuseTerm", ui.texts["refuse"], Place{}, [&cell] { cell.RefuseTerm(); }, theme::panel);
    place(refuse.gameObject(), nullptr, &Foot::answers, false, &Foot::half);
    auto& accept =
        ui::Button(ui.engine, &term, "AcceptedTerm", ui.texts["accept"], Place{}, [&cell] { cell.AcceptedTerm(); });
    place(accept.gameObject(), nullptr, &Foot::answers, true, &Foot::half);
}

void BuildTerm(CellUi& ui) {
    auto& cell = ui.cell;
    if (ui::TextScale(ui.engine) > 1.0f) {
        auto& term = ui::Panel(ui.engine, &ui.canvas, "panelTerm", Place{}, kSheet);
        BuildGrownTerm(ui, term);
        term.SetActive(false);
        cell.panelTerm = term.ref();
        return;
    }
    // Portrait: the text above the two rows of buttons, each row's buttons side by side.
    constexpr float w = 688.0f, half = (w - 56) / 2;
    auto& term = ui::Panel(ui.engine, &ui.canvas, "panelTerm", Place{{0.5f, 0.5f}, {0, 0}, {1000, 640}}, kSheet);
    ui::Portrait(term, Place{{0.5f, 0.5f}, {0, 0}, {w, 1000}});
    auto& title = ui::Text(ui.engine, &term, "panelTermTitle", ui.texts["termTitle"],
                           Place{{0, 1}, {24, -12}, {800, 72}, {0, 1}}, theme::titleSize);
    ui::Portrait(title.gameObject(), Place{{0, 1}, {24, -12}, {w - 208, 100}, {0, 1}});  // two lines
    ui::Button(ui.engine, &term, "CloseTermo", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&cell] { cell.CloseTermo(); })
        .cancelControl = true;
    auto& text = ui::Text(ui.engine, &term, "panelTermText", ui.texts["termText"],
                          Place{{0.5f, 1}, {0, -116}, {940, 284}, {0.5f, 1}}, theme::bodySize, theme::text,
                          mv::TextAnchor::UpperLeft);
    ui::Portrait(text.gameObject(), Place{{0.5f, 1}, {0, -120}, {w - 48, 520}, {0.5f, 1}});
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

// The login panel at a larger text size: the title and the close button along the top, the
// two columns (side by side, stacked in portrait) in a list that scrolls under them.
void BuildGrownLoginPanel(CellUi& ui, mv::GameObject& panel) {
    auto& cell = ui.cell;
    const glm::vec2 close = ui::FittedButtonSize(ui.engine, ui.texts["close"], theme::bodySize, {160, 96}, 400);
    const float titleWidth = 720 - 16 - 24 - 12 - close.x - 12;
    const float titleHeight =
        ui::FittedButtonSize(ui.engine, ui.texts["loginTitle"], theme::titleSize, {0, 72}, titleWidth, 0).y;
    ui::Text(ui.engine, &panel, "loginPanelTitle", ui.texts["loginTitle"],
             Place{{0, 1}, {24, -12}, {titleWidth, titleHeight}, {0, 1}}, theme::titleSize);
    ui::Button(ui.engine, &panel, "CloseLoginPanel", ui.texts["close"], Place{{1, 1}, {-12, -12}, close, {1, 1}},
               [&cell] { cell.CloseLoginPanel(); })
        .cancelControl = true;
    const float header = 12 + std::max(close.y, titleHeight) + 8;
    auto& scroll = ui::Object(ui.engine, &panel, "loginScroll");
    ui::Rect(scroll, Stretch{0, 8, 0, header});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // a drag between the rows scrolls too
    auto& rows = ui::Object(ui.engine, &scroll, "loginRows");
    auto& rowsRect = ui::Rect(rows, Stretch{});
    rowsRect.anchorMin.y = 1;
    rowsRect.pivot = {0.5f, 1};
    list->content = rowsRect.ref<mv::RectTransform>();

    const Column login = BuildLoginColumn(ui, rows, Column{ui, rows, 24.0f, -8.0f, -8.0f});
    const Column signUp =
        BuildSignUpColumn(ui, rows, Column{ui, rows, 24.0f + kColumn + 24.0f, -8.0f, login.portraitY - 16}, kColumn);
    rowsRect.sizeDelta.y = -std::min(login.y, signUp.y) + 8;
    rowsRect.SetPortraitPlacement({{0, 1}, {1, 1}, {0.5f, 1}, {0, -signUp.portraitY + 8}, {0, 0}});
}

}  // namespace

void BuildAccountPanels(CellUi& ui) {
    auto& cell = ui.cell;
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "loginPanel", Place{{0.5f, 0.5f}, {0, 0}, {1200, 700}}, kSheet);
    ui::Portrait(panel, Stretch{8, 8, 8, 8});
    if (ui::TextScale(ui.engine) > 1.0f) {
        ui::Rect(panel, Stretch{8, 8, 8, 8});
        BuildGrownLoginPanel(ui, panel);
    } else {
        ui::Text(ui.engine, &panel, "loginPanelTitle", ui.texts["loginTitle"],
                 Place{{0, 1}, {24, -12}, {500, 72}, {0, 1}}, theme::titleSize);
        ui::Button(ui.engine, &panel, "CloseLoginPanel", ui.texts["close"],
                   Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}}, [&cell] { cell.CloseLoginPanel(); })
            .cancelControl = true;
        BuildLoginColumn(ui, panel, Column{ui, panel, 24.0f});
        BuildSignUpColumn(ui, panel, Column{ui, panel, 616.0f}, 400);
    }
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
