// The explorer's selection as the course shell sees it: one storage behind the controller's
// fields, and a change signal for every choice.
#include "explorer/explorer_fixture.h"

#include "course/manager_cell.h"
#include "explorer/focus_organele.h"
#include "explorer/selection.h"

namespace moravel::testing {
namespace {

class SelectionTest : public ExplorerTest {};

TEST_F(SelectionTest, TappingAnOrganelleSelectsItsModuleThroughTheSignal) {
    Start();
    std::vector<Selection::Change> changes;
    cell().selection().onChanged.AddListener([&](const Selection&, Selection::Change c) { changes.push_back(c); });
    FocusOrganele& mito = Organelle("MITOCONDRIA");
    mito.FocusThisOrganele();
    EXPECT_EQ(changes, (std::vector<Selection::Change>{Selection::Change::Focus, Selection::Change::Module}));
    // The controller's fields are the selection itself.
    EXPECT_EQ(&cell().selectedIndex, &cell().selection().module);
    EXPECT_EQ(cell().selectedIndex, MITOCHONDIA);
    EXPECT_EQ(cell().objFocused.get(), &mito);
    EXPECT_FLOAT_EQ(cell().objInitialDist, mito.initialDist);

    cell().selection().Unfocus();
    EXPECT_FALSE(cell().objFocused);
    EXPECT_EQ(cell().lastObjFocused.get(), &mito);
    cell().selection().Refocus();
    EXPECT_EQ(cell().objFocused.get(), &mito);
}

}  // namespace
}  // namespace moravel::testing
