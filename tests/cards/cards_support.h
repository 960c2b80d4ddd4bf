#pragma once

#include "cards/frm_print.h"
#include "core/widgets.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace qv::test {

using Dialogs = Modals;

inline frmPrint* PrintWindow(QWidget* dialog)
{
    auto* window = qobject_cast<frmPrint*>(dialog);
    EXPECT_NE(window, nullptr) << "expected the print window, got " << dialog->objectName().toStdString();
    return window;
}

// A printer that keeps every page it is given and answers `works`.
struct FakePrinter {
    bool works = true;
    std::vector<QImage> pages;
    std::vector<bool> stripShown;  // whether the command strip was visible at each print

    void attach(frmPrint& window)
    {
        window.printPage = [this, &window](const QImage& page) {
            pages.push_back(page);
            stripShown.push_back(window.picCommands->isVisible());
            return works;
        };
    }
};

// The print window after one Print of a fresh sheet on the printer it has by default.
struct AfterPrint {
    bool stripShown = false;
    bool printEnabled = false;
    std::vector<QString> sounds;
    int messageBoxes = 0;
};

inline AfterPrint PrintFreshSheet(TestProgram& t)
{
    frmPrint window(t.program());
    ClearCards(window);
    MakeCards(window);
    window.show();
    t.sounds().clear();
    Dialogs dialogs({});
    window.cmdPrint_Click();
    return {window.picCommands->isVisible(), window.cmdPrint->isEnabled(), t.sounds().summary(), dialogs.unexpected()};
}

// A print that failed leaves the window as it was and says nothing.
inline void ExpectFailedPrint(const AfterPrint& after)
{
    EXPECT_TRUE(after.stripShown);
    EXPECT_TRUE(after.printEnabled);
    EXPECT_TRUE(after.sounds.empty());
    EXPECT_EQ(after.messageBoxes, 0) << "no message box";
}

}  // namespace qv::test
