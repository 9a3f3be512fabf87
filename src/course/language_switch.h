// The cell scene's language controls: the toggle that cycles the languages, the buttons that
// pick one, and their pictures. Changing the language loads the cell scene of that language.
#pragma once

namespace moravel {

class ManagerCell;

class LanguageSwitch {
public:
    explicit LanguageSwitch(ManagerCell& cell) : cell_(cell) {}

    // The selected picture on the button of `selected`, the normal one on the others.
    void ShowButtons(int selected);
    void Cycle();
    void Select(int id);

private:
    ManagerCell& cell_;
};

}  // namespace moravel
