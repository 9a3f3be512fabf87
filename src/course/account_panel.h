// The account side of the cell scene: the login panel, login with a class code and the
// remember-me choice, sign-up with the consent term, password recovery, logout and the
// professor area.
#pragma once

#include "platform/core/task.h"

#include <string>

namespace moravel {

class ManagerCell;
struct LoginReply;

class AccountPanel {
public:
    explicit AccountPanel(ManagerCell& cell) : cell_(cell) {}

    void OpenLoginPanel();
    void CloseLoginPanel();
    void ShowSignUpPanel();
    void Login();
    mv::Task RequestLogin();
    void CreateAccount();
    void AcceptedTerm();
    void RefuseTerm();
    void CloseTermo();
    mv::Task RequestAccount();
    void RecoverButtonHit();
    mv::Task RecoverPassword();
    void Logout();
    std::string ProfessorAreaAddress() const;

private:
    mv::Task EndSession(std::string idUsuario);
    // Stores the accepted login, keeps or forgets the credentials, starts the download.
    void AcceptLogin(const LoginReply& user, const std::string& email, const std::string& password,
                     const std::string& classCode);
    void SetLoginControls(bool on);
    void SetSignUpControls(bool on);

    ManagerCell& cell_;
};

}  // namespace moravel
