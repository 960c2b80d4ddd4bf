#pragma once

#include "cards/frm_print.h"
#include "core/widgets.h"
#include "support/modals.h"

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

}  // namespace qv::test
