/*
 * Takes a learner through login, sign-up, password recovery and logout, working on the widgets and
 * the learner record held by ManagerCell. Button handlers check the input and start a task through
 * the cell; the task sends a CourseClient request, waits for it and turns the reply into a
 * message. An accepted login continues in AcceptLogin, which writes the learner to the stored
 * preferences and the record before the progress download starts. Sign-up has two steps:
 * CreateAccount checks the form and opens the consent panel, then AcceptedTerm sends the request.
 * Logout resets the shown progress, the login flags and the stored id.
 */
#include "course/account_panel.h"

#include "course/course_client.h"
#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/credentials.h"
#include "platform/io/prefs.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

// Normal colour of an input field without an error; CreateAccount goes back to it before each
// check.
const glm::vec4 kWhite{1.0f};
const glm::vec4 kLightRed{1.0f, 0.8f, 0.8f, 1.0f};
const glm::vec4 kErrorRed{0.69f, 0.0f, 0.125f, 1.0f};  // readable red on the light panel
const glm::vec4 kSuccessBlue{0.043f, 0.341f, 0.816f, 1.0f};

// A field missing from the scene reads as empty text, so the "all filled in" checks stop on it
// just as on a blank one.
std::string TextOf(const mv::Ref<mv::InputField>& field) { return field ? field->text() : std::string(); }

void Clear(const mv::Ref<mv::InputField>& field) {
    if (auto* f = field.get()) f->SetText("");
}

// Changing normalColor is followed by ApplyTint so that the field takes on the new colour straight
// away.
void SetNormalColour(const mv::Ref<mv::InputField>& field, const glm::vec4& colour) {
    if (auto* f = field.get()) {
        f->colors.normalColor = colour;
        f->ApplyTint();
    }
}

// The message is passed as a pointer to a LearnerTexts member, so the caller names the text and
// the language picks its wording. The text is set before the label is shown, so an older message
// does not flash up.
void ShowMessage(const mv::Ref<mv::Label>& label, const mv::Engine& engine, int language,
                 std::string LearnerTexts::*message) {
    SetTextByLanguage(label, engine, language, message);
    SetShown(label, true);
}

void Paint(const mv::Ref<mv::Label>& label, const glm::vec4& colour) {
    if (auto* l = label.get()) l->color = colour;
}

}  // namespace

// [Panels] -----------------------------------------------------------------------------------

void AccountPanel::OpenLoginPanel() {
    ManagerCell& c = cell_;
    SetShown(c.loginPanel, true);
    SetShown(c.createButton, true);
    SetShown(c.signUpPanel, false);
    // The sign-up form reopens blank, passwords included. The login fields are left as they are.
    for (auto* field : {&c.signUpName, &c.signUpEmail, &c.signUpPassword, &c.signUpPassword2}) Clear(*field);
    if (auto* orbit = c.mouseOrbit.get()) orbit->HideOrganeleButtons();
}

void AccountPanel::CloseLoginPanel() { SetShown(cell_.loginPanel, false); }

void AccountPanel::ShowSignUpPanel() {
    SetShown(cell_.createButton, false);
    SetShown(cell_.signUpPanel, true);
}

// [Login] ------------------------------------------------------------------------------------

void AccountPanel::Login() {
    // Email and password are both required; the class code may stay empty. With either one missing
    // the press has no effect and no message appears.
    if (!TextOf(cell_.loginEmail).empty() && !TextOf(cell_.loginPassword).empty())
        cell_.StartTask(cell_.RequestLogin());
}

// RequestLogin switches these off while it waits, so a second press cannot start another login
// over the first.
void AccountPanel::SetLoginControls(bool on) {
    SetInteractable(cell_.loginEmail, on);
    SetInteractable(cell_.loginPassword, on);
    SetInteractable(cell_.loginRememberMe, on);
    SetInteractable(cell_.loginRequestButton, on);
}

mv::Task AccountPanel::RequestLogin() {
    ManagerCell& c = cell_;
    SetShown(c.connectingToServerTxt, true);
    SetLoginControls(false);
    SetShown(c.loginErrorTxt, false);

    // The fields are copied before the wait. AcceptLogin then stores exactly what was sent, even
    // if a field changes in the meantime, as the class code can: it is not among the controls
    // switched off.
    std::string email = TextOf(c.loginEmail), password = TextOf(c.loginPassword), classCode = TextOf(c.loginClassCode);
    // ProfessorAreaAddress later reads the password from the record.
    if (auto* record = c.manager.get()) record->senha = password;
    auto call = CourseClient(c.engine()).Login(email, password, classCode);
    co_await mv::WaitFor(call);
    auto reply = call.result();

    SetShown(c.signUpErrorTxt, false);
    // The cases run from the most specific to the most general: no answer, then the class refusal,
    // then any other failure. Tested after the general case, a wrong class code would be reported
    // as wrong credentials.
    if (!reply.answered()) {
        ShowMessage(c.loginErrorTxt, c.engine(), c.language, &LearnerTexts::noInternet);
    } else if (reply.refusal() == "class error") {
        ShowMessage(c.loginErrorTxt, c.engine(), c.language, &LearnerTexts::classMissing);
    } else if (!reply) {
        // "0", or a reply too short to name a user (the course server never sends one):
        // both read as a refused login rather than logging in a user without a name.
        if (!reply.refused()) mv::log::Warn(reply.error().detail);
        ShowMessage(c.loginErrorTxt, c.engine(), c.language, &LearnerTexts::wrongCredentials);
    } else {
        AcceptLogin(*reply, email, password, classCode);
    }
    // Reached from every branch above, so the controls come back after a failure as well as after
    // a success.
    SetShown(c.connectingToServerTxt, false);
    SetLoginControls(true);
}

void AccountPanel::AcceptLogin(const LoginReply& user, const std::string& email, const std::string& password,
                               const std::string& classCode) {
    ManagerCell& c = cell_;
    auto& prefs = c.engine().prefs();
    // The preferences are written even when the scene has no learner record; Gate in the activity
    // launcher relies on the stored idUsuario alone.
    prefs.SetString(keys::idUsuario, user.idUsuario);
    prefs.SetString(keys::idType, user.idType);
    prefs.SetString(keys::nomeUsuario, user.nomeUsuario);
    Manager* record = c.manager.get();
    if (record) {
        // Another learner on this device must not inherit the previous one's progress.
        if (record->idUsuario != user.idUsuario) {
            for (auto& module : record->progressoModulos) module.progresso.fill(kNotDone);
            record->progressDownloaded = false;
        }
        // Must come after the comparison above, which needs the previous id. With "12" in the
        // record, a login as "15" resets every module to kNotDone, while a new login as "12" keeps
        // the progress.
        record->idUsuario = user.idUsuario;
        record->idType = user.idType;
        record->nomeUsuario = user.nomeUsuario;
    }
    if (user.hasClass) {
        prefs.SetString(keys::idTurma, user.idTurma);
        prefs.SetString(keys::nomeTurma, user.nomeTurma);
        if (record) {
            record->idTurma = user.idTurma;
            record->nomeTurma = user.nomeTurma;
        }
    } else if (record) {
        // A login without a class must not leave the previous learner's class in the record.
        record->idTurma.clear();
        record->nomeTurma.clear();
    }
    prefs.SetString(keys::codigoturma, classCode);
    // The remembered login is split: the email goes to the preferences, the password to the
    // credentials store. Without the choice, both stores and both fields are emptied, so an
    // earlier remembered login is forgotten too. A missing toggle counts as off.
    if (c.loginRememberMe && c.loginRememberMe->isOn()) {
        prefs.SetInt(keys::rememberMe, 1);
        prefs.SetString(keys::email, email);
        c.engine().credentials().Write(keys::senha, password);
    } else {
        Clear(c.loginEmail);
        Clear(c.loginPassword);
        prefs.SetInt(keys::rememberMe, 0);
        prefs.SetString(keys::email, "");
        c.engine().credentials().Clear(keys::senha);
    }
    if (auto* button = c.professorButton.get()) {
        button->SetActive(true);
        if (auto* parent = button->transform.parent()) parent->transform.localPosition = glm::vec3(0.0f);
    }
    // Started last, when the id, class and credentials are already in place for it.
    c.StartTask(c.LoginUserAndGetProgress());
}

// [Sign-up] ----------------------------------------------------------------------------------

void AccountPanel::CreateAccount() {
    ManagerCell& c = cell_;
    // Both tints are reset first, so a field corrected since the last press loses its red.
    SetNormalColour(c.signUpPassword2, kWhite);
    SetNormalColour(c.signUpEmail, kWhite);
    std::string name = TextOf(c.signUpName), email = TextOf(c.signUpEmail);
    std::string password = TextOf(c.signUpPassword), repeated = TextOf(c.signUpPassword2);
    if (name.empty() || email.empty() || password.empty() || repeated.empty()) return;
    // Checked before the email, and returns at once, so one press marks at most one field.
    if (password != repeated) {
        SetNormalColour(c.signUpPassword2, kLightRed);
        return;
    }
    if (email.find('@') != std::string::npos && email.find('.') != std::string::npos) SetShown(c.panelTerm, true);
    else SetNormalColour(c.signUpEmail, kLightRed);
}

void AccountPanel::AcceptedTerm() {
    SetShown(cell_.txtCantRefuse, false);
    SetShown(cell_.panelTerm, false);
    cell_.StartTask(cell_.RequestAccount());
}

// Refusing leaves the consent panel open and adds a note; CloseTermo is the way out without
// creating an account.
void AccountPanel::RefuseTerm() { SetShown(cell_.txtCantRefuse, true); }

void AccountPanel::CloseTermo() {
    SetShown(cell_.panelTerm, false);
    SetShown(cell_.txtCantRefuse, false);
}

void AccountPanel::SetSignUpControls(bool on) {
    for (auto* field : {&cell_.signUpName, &cell_.signUpEmail, &cell_.signUpPassword, &cell_.signUpPassword2})
        SetInteractable(*field, on);
    SetInteractable(cell_.signUpRequestButton, on);
}

mv::Task AccountPanel::RequestAccount() {
    ManagerCell& c = cell_;
    SetShown(c.connectingToServerTxt, true);
    SetSignUpControls(false);
    SetShown(c.signUpErrorTxt, false);

    // The form is read again here, after the consent, rather than handed over from CreateAccount.
    std::string password = TextOf(c.signUpPassword);
    if (auto* record = c.manager.get()) record->senha = password;
    auto call = CourseClient(c.engine()).SignUp(TextOf(c.signUpName), TextOf(c.signUpEmail), password);
    co_await mv::WaitFor(call);
    auto reply = call.result();

    if (!reply.answered()) {
        // Errors and success share this one label, so each branch paints it before showing its
        // text; otherwise an error could appear in the blue of an earlier success.
        Paint(c.signUpErrorTxt, kErrorRed);
        ShowMessage(c.signUpErrorTxt, c.engine(), c.language, &LearnerTexts::noInternet);
    } else if (reply.refusal() == "0") {
        Paint(c.signUpErrorTxt, kErrorRed);
        ShowMessage(c.signUpErrorTxt, c.engine(), c.language, &LearnerTexts::signUpRefused);
    } else if (reply.refusal() == "email") {
        Paint(c.signUpErrorTxt, kErrorRed);
        ShowMessage(c.signUpErrorTxt, c.engine(), c.language, &LearnerTexts::emailTaken);
    } else {
        SetShown(c.loginErrorTxt, false);
        Paint(c.signUpErrorTxt, kSuccessBlue);
        ShowMessage(c.signUpErrorTxt, c.engine(), c.language, &LearnerTexts::signUpSucceeded);
    }
    SetShown(c.connectingToServerTxt, false);
    SetSignUpControls(true);
}

// [Recovery] ---------------------------------------------------------------------------------

void AccountPanel::RecoverButtonHit() {
    // An empty field sends nothing, and the "sending" sign stays hidden.
    if (TextOf(cell_.recoverInput).empty()) return;
    SetShown(cell_.recoverSending, true);
    cell_.StartTask(cell_.RecoverPassword());
}

mv::Task AccountPanel::RecoverPassword() {
    ManagerCell& c = cell_;
    auto call = CourseClient(c.engine()).RecoverPassword(TextOf(c.recoverInput));
    co_await mv::WaitFor(call);
    // The client ignores the body of this reply, so the message means that the server took the
    // request, not that it knows the address. On a failure only the "sending" sign goes away.
    if (call.result()) SetShown(c.recoverMessage, true);
    SetShown(c.recoverSending, false);
}

// [Logout and professor area] ----------------------------------------------------------------

void AccountPanel::Logout() {
    ManagerCell& c = cell_;
    // The id has to be read before it is blanked further down. With no stored id there is no
    // session to end, and the server is not called.
    if (std::string id = c.engine().prefs().GetString(keys::idUsuario); !id.empty()) c.StartTask(EndSession(id));
    SetShownAt(c.loginPanelObjs, 0, true);
    SetShownAt(c.loginPanelObjs, 1, true);
    SetShownAt(c.logoutPanelObjs, 0, false);
    SetShown(c.professorButton, false);
    // Both ends are included. The percentage labels and the record's modules are bounds-checked
    // separately, since either list may be shorter than the range.
    for (int i = CERTIFICATION; i <= SIGN; ++i) {
        if (i < static_cast<int>(c.modulesPercentage.size())) {
            SetText(c.modulesPercentage[i], "0%");
            SetShown(c.modulesPercentage[i], true);
        }
        SetShownAt(c.modulesCheck, i, false);
        // "Not done" rather than 0: a 0 in the content or challenge entry counts as done,
        // which would credit the next learner with every module's reading.
        if (auto* record = c.manager.get(); record && i < static_cast<int>(record->progressoModulos.size()))
            record->progressoModulos[i].progresso.fill(kNotDone);
    }
    if (auto* bar = c.progressBar.get()) bar->setSize(0.0f);
    SetTextByLanguage(c.progressBarText, c.engine(), c.language, &LearnerTexts::loggedOut);
    // Clearing loggedIn closes the fixing games and the assessment, which check this flag rather
    // than the stored id.
    if (auto* record = c.manager.get()) {
        record->loggedIn = false;
        record->progressDownloaded = false;
    }
    c.engine().prefs().SetString(keys::idUsuario, "");
    // The module detail must not show this learner's grades to the next one.
    c.progress.ShowLoggedOutModule(c.selectedIndex);
}

// The id is taken by value so that the task owns its copy: Logout's string is gone by the time the
// reply arrives.
mv::Task AccountPanel::EndSession(std::string idUsuario) {
    // Nothing to show either way: the app is logged out whatever the server answers.
    auto call = CourseClient(cell_.engine()).EndSession(idUsuario);
    co_await mv::WaitFor(call);
}

// Without a learner record the address is still built, with an empty id and the digest of an empty
// password.
std::string AccountPanel::ProfessorAreaAddress() const {
    const ManagerCell& c = cell_;
    return CourseClient(c.engine())
        .ProfessorAreaAddress(c.manager ? c.manager->idUsuario : std::string(),
                              c.manager ? c.manager->senha : std::string());
}

}  // namespace moravel
