// Cell scene controller, account: login panel, login with class code and remember-me,
// sign-up with the consent term, password recovery, logout and the professor area.
#include "course/manager_cell.h"

#include "course/course_client.h"
#include "course/scene_refs.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/credentials.h"
#include "platform/io/md5.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

// One value fills all four channels, so this is opaque white, the tint CreateAccount puts back
// before it checks the fields again.
const glm::vec4 kWhite{1.0f};
const glm::vec4 kLightRed{1.0f, 0.8f, 0.8f, 1.0f};
const glm::vec4 kErrorRed{0.69f, 0.0f, 0.125f, 1.0f};    // readable red on the light panel
const glm::vec4 kSuccessBlue{0.043f, 0.341f, 0.816f, 1.0f};

// A field left empty in the scene reads as blank text, so Login, CreateAccount and
// RecoverButtonHit stop before sending anything.
std::string TextOf(const mv::Ref<mv::InputField>& field) { return field ? field->text() : std::string(); }

void Clear(const mv::Ref<mv::InputField>& field) {
    if (auto* f = field.get()) f->SetText("");
}

// Changes the normal-state colour alone; the field's other state colours stay as the scene set
// them.
void SetNormalColour(const mv::Ref<mv::InputField>& field, const glm::vec4& colour) {
    if (auto* f = field.get()) {
        f->colors.normalColor = colour;
        f->ApplyTint();
    }
}

// The text is set before the label is shown, so a label reused for another outcome does not come
// up with its previous message.
void ShowMessage(const mv::Ref<mv::Label>& label, int language, const std::string& en, const std::string& pt,
                 const std::string& es) {
    SetTextByLanguage(label, language, en, pt, es);
    SetShown(label, true);
}

}  // namespace

// [Panels] -----------------------------------------------------------------------------------

void ManagerCell::OpenLoginPanel() {
    // The panel opens on its login side: the sign-up form is hidden and its four fields, passwords
    // included, are emptied, so nothing typed in an abandoned sign-up is left.
    SetShown(loginPanel, true);
    SetShown(createButton, true);
    SetShown(signUpPanel, false);
    for (auto* field : {&signUpName, &signUpEmail, &signUpPassword, &signUpPassword2}) Clear(*field);
    if (auto* orbit = mouseOrbit.get()) orbit->HideOrganeleButtons();
}

void ManagerCell::CloseLoginPanel() { SetShown(loginPanel, false); }

// Swaps the create button for the sign-up form and leaves loginPanel as it is; OpenLoginPanel
// makes the opposite swap.
void ManagerCell::ShowSignUpPanel() {
    SetShown(createButton, false);
    SetShown(signUpPanel, true);
}

// [Login] ------------------------------------------------------------------------------------

void ManagerCell::Login() {
    // E-mail and password are both required. The class code is optional and goes to the server as
    // typed, even when blank.
    if (!TextOf(loginEmail).empty() && !TextOf(loginPassword).empty()) StartTask(RequestLogin());
}

// Sends the login and waits for the answer without blocking the frame. A success fills the prefs
// and the learner's record, then hands over to LoginUserAndGetProgress; each failure ends in a
// message on loginErrorTxt. All branches fall through to the last two lines, which give the
// controls back.
mv::Task ManagerCell::RequestLogin() {
    auto setControls = [this](bool on) {
        SetInteractable(loginEmail, on);
        SetInteractable(loginPassword, on);
        SetInteractable(loginRememberMe, on);
        SetInteractable(loginRequestButton, on);
    };
    SetShown(connectingToServerTxt, true);
    // The controls stay off until the reply is handled, so a second press cannot start another
    // request alongside this one.
    setControls(false);
    SetShown(loginErrorTxt, false);

    // Copied before the wait: the same strings that were sent are the ones stored after a success,
    // whatever the fields hold by then.
    std::string email = TextOf(loginEmail), password = TextOf(loginPassword), classCode = TextOf(loginClassCode);
    if (auto* record = manager.get()) record->senha = password;
    auto& prefs = engine().prefs();
    // The call is kept in a local because its result is read from it after the wait.
    auto call = CourseClient(engine()).Login(email, password, classCode);
    co_await mv::WaitFor(call);
    auto reply = call.result();

    // Removes a sign-up message, such as the request to log in after a new account, so it does not
    // stand beside the result of this login.
    SetShown(signUpErrorTxt, false);
    // The order of the tests matters. Without an answer there is no refusal to look at, and the
    // class error has to come before the general failure, which would blame the e-mail or
    // password.
    if (!reply.answered()) {
        ShowMessage(loginErrorTxt, language, "no internet connection", "sem conexão com internet",
                    "sin conexión a internet");
    } else if (reply.refusal() == "class error") {
        ShowMessage(loginErrorTxt, language, "this class doesn't exist", "essa turma não existe",
                    "esta clase no existe");
    } else if (!reply) {
        // "0", or a reply too short to name a user (the course server never sends one):
        // both read as a refused login rather than logging in a user without a name.
        if (!reply.refused()) mv::log::Warn(reply.error().detail);
        ShowMessage(loginErrorTxt, language, "incorrect e-mail or password", "e-mail ou senha incorretos",
                    "correo o contraseña incorrectos");
    } else {
        const LoginReply& user = *reply;
        prefs.SetString(keys::idUsuario, user.idUsuario);
        prefs.SetString(keys::idType, user.idType);
        prefs.SetString(keys::nomeUsuario, user.nomeUsuario);
        Manager* record = manager.get();
        // The ids are compared before idUsuario is overwritten below; after that they would match
        // and the old progress would stay. The same learner logging in again keeps the entries
        // already in the record.
        if (record) {
            // Another learner on this device must not inherit the previous one's progress.
            if (record->idUsuario != user.idUsuario)
                for (auto& module : record->progressoModulos) module.progresso.fill(kNotDone);
            record->idUsuario = user.idUsuario;
            record->idType = user.idType;
            record->nomeUsuario = user.nomeUsuario;
        }
        // A learner without a class gets an empty idTurma in the record, which is what
        // ShowLoggedInView tests before it adds the class name.
        if (user.hasClass) {
            prefs.SetString(keys::idTurma, user.idTurma);
            prefs.SetString(keys::nomeTurma, user.nomeTurma);
            if (record) {
                record->idTurma = user.idTurma;
                record->nomeTurma = user.nomeTurma;
            }
        } else if (record) {
            record->idTurma.clear();
            record->nomeTurma.clear();
        }
        prefs.SetString(keys::codigoturma, classCode);
        // The e-mail goes to the prefs and the password to the credentials store; with the toggle
        // off both are erased and the two fields emptied. A toggle missing from the scene counts
        // as off.
        if (loginRememberMe && loginRememberMe->isOn()) {
            prefs.SetInt(keys::rememberMe, 1);
            prefs.SetString(keys::email, email);
            engine().credentials().Write(keys::senha, password);
        } else {
            Clear(loginEmail);
            Clear(loginPassword);
            prefs.SetInt(keys::rememberMe, 0);
            prefs.SetString(keys::email, "");
            engine().credentials().Clear(keys::senha);
        }
        if (auto* button = professorButton.get()) {
            button->SetActive(true);
            if (auto* parent = button->transform.parent()) parent->transform.localPosition = glm::vec3(0.0f);
        }
        // Comes after the prefs and the record are filled, because the download takes the
        // learner's id and name from them. It runs as a task of its own, so the login controls do
        // not wait for it.
        StartTask(LoginUserAndGetProgress());
    }
    SetShown(connectingToServerTxt, false);
    setControls(true);
}

// [Sign-up] ----------------------------------------------------------------------------------

void ManagerCell::CreateAccount() {
    // Marks from an earlier attempt are removed first, so a field that has since been corrected
    // does not stay red.
    SetNormalColour(signUpPassword2, kWhite);
    SetNormalColour(signUpEmail, kWhite);
    std::string name = TextOf(signUpName), email = TextOf(signUpEmail);
    std::string password = TextOf(signUpPassword), repeated = TextOf(signUpPassword2);
    if (name.empty() || email.empty() || password.empty() || repeated.empty()) return;
    // A mismatch returns before the e-mail is looked at, so at most one field is marked for each
    // press.
    if (password != repeated) {
        SetNormalColour(signUpPassword2, kLightRed);
        return;
    }
    if (email.find('@') != std::string::npos && email.find('.') != std::string::npos)
        SetShown(panelTerm, true);
    else
        SetNormalColour(signUpEmail, kLightRed);
}

// RequestAccount reads the sign-up fields again, so it relies on them still holding what
// CreateAccount checked.
void ManagerCell::AcceptedTerm() {
    SetShown(txtCantRefuse, false);
    SetShown(panelTerm, false);
    StartTask(RequestAccount());
}

// Refusing only shows the note and keeps the term open; the learner leaves through AcceptedTerm or
// CloseTermo.
void ManagerCell::RefuseTerm() { SetShown(txtCantRefuse, true); }

// Leaves the term without requesting an account. The note is hidden too, so the term opens without
// it next time.
void ManagerCell::CloseTermo() {
    SetShown(panelTerm, false);
    SetShown(txtCantRefuse, false);
}

// Follows the same course as RequestLogin, but a success does not log the learner in: it only asks
// them to do so.
mv::Task ManagerCell::RequestAccount() {
    auto setControls = [this](bool on) {
        for (auto* field : {&signUpName, &signUpEmail, &signUpPassword, &signUpPassword2})
            SetInteractable(*field, on);
        SetInteractable(signUpRequestButton, on);
    };
    SetShown(connectingToServerTxt, true);
    setControls(false);
    SetShown(signUpErrorTxt, false);

    std::string password = TextOf(signUpPassword);
    if (auto* record = manager.get()) record->senha = password;
    auto call = CourseClient(engine()).SignUp(TextOf(signUpName), TextOf(signUpEmail), password);
    co_await mv::WaitFor(call);
    auto reply = call.result();

    // One label shows both errors and success, so each branch sets the colour before the text;
    // otherwise the colour of the previous attempt would remain.
    auto paint = [this](const glm::vec4& colour) {
        if (auto* l = signUpErrorTxt.get()) l->color = colour;
    };
    if (!reply.answered()) {
        paint(kErrorRed);
        ShowMessage(signUpErrorTxt, language, "no internet connection", "sem conexão com internet",
                    "sin conexión a internet");
    } else if (reply.refusal() == "0") {
        paint(kErrorRed);
        ShowMessage(signUpErrorTxt, language, "error: please try again later.", "erro: por favor tente mais tarde",
                    "error: por favor intente de nuevo más tarde.");
    } else if (reply.refusal() == "email") {
        paint(kErrorRed);
        ShowMessage(signUpErrorTxt, language, "e-mail already registered", "e-mail já registrado",
                    "Email ya registrado");
    } else {
        // An old login error would contradict the invitation to log in.
        SetShown(loginErrorTxt, false);
        paint(kSuccessBlue);
        ShowMessage(signUpErrorTxt, language, "Success! Please, login", "Sucesso! por favor faça o login",
                    "Éxito! por favor inicie sesión");
    }
    SetShown(connectingToServerTxt, false);
    setControls(true);
}

// [Recovery] ---------------------------------------------------------------------------------

void ManagerCell::RecoverButtonHit() {
    if (TextOf(recoverInput).empty()) return;
    SetShown(recoverSending, true);
    StartTask(RecoverPassword());
}

// The sending notice is hidden whatever the outcome; the confirmation appears only for a
// successful reply.
mv::Task ManagerCell::RecoverPassword() {
    auto call = CourseClient(engine()).RecoverPassword(TextOf(recoverInput));
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (reply) SetShown(recoverMessage, true);
    SetShown(recoverSending, false);
}

// [Logout and professor area] ----------------------------------------------------------------

void ManagerCell::Logout() {
    // Undoes what ShowLoggedInView and RequestLogin showed, then empties the progress on screen
    // and in the record.
    SetShownAt(loginPanelObjs, 0, true);
    SetShownAt(loginPanelObjs, 1, true);
    SetShownAt(logoutPanelObjs, 0, false);
    SetShown(professorButton, false);
    // Both ends are included. Each list is checked against its own size, as the scene may fill
    // fewer entries than there are modules.
    for (int i = CERTIFICATION; i <= SIGN; ++i) {
        if (i < static_cast<int>(modulesPercentage.size())) {
            SetText(modulesPercentage[i], "0%");
            SetShown(modulesPercentage[i], true);
        }
        SetShownAt(modulesCheck, i, false);
        // "Not done" rather than 0: a 0 in the content or challenge entry counts as done,
        // which would credit the next learner with every module's reading.
        if (auto* record = manager.get(); record && i < static_cast<int>(record->progressoModulos.size()))
            record->progressoModulos[i].progresso.fill(kNotDone);
    }
    if (auto* bar = progressBar.get()) bar->setSize(0.0f);
    SetTextByLanguage(progressBarText, language, "Login to save your progress",
                      "Faça o login para salvar seu progresso", "Inicia sesión para guardar su progreso");
    if (auto* record = manager.get()) record->loggedIn = false;
    // UpdateAllProgress builds its per-user keys from this id. The mission and peer review values
    // themselves are not erased, so they are found again when the same id logs in.
    engine().prefs().SetString(keys::idUsuario, "");
}

std::string ManagerCell::Md5Sum(const std::string& strToEncrypt) { return mv::Md5Hex(strToEncrypt); }

std::string ManagerCell::ProfessorAreaAddress() const {
    // Without a record both arguments are empty strings. RequestLogin is what puts the id and
    // senha there.
    return CourseClient(engine()).ProfessorAreaAddress(manager ? manager->idUsuario : std::string(),
                                                       manager ? manager->senha : std::string());
}

void ManagerCell::OpenProfessorPanel() { engine().urls().Open(ProfessorAreaAddress()); }

}  // namespace moravel
