// The documents and links of the cell scene: the consent term, the sibling apps' store
// pages and plain addresses, all opened in the system browser.
#pragma once

#include <string>

namespace moravel {

class ManagerCell;

class CourseLinks {
public:
    explicit CourseLinks(ManagerCell& cell) : cell_(cell) {}

    void OpenTCLE();
    void GoToURL(const std::string& url);
    void GoToTalvex();
    void GoToFennor();

private:
    ManagerCell& cell_;
};

}  // namespace moravel
