#include "cards/frm_print.h"

#include "cards/cards_support.h"
#include "core/program.h"
#include "support/test_program.h"

#include <QApplication>
#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

// This program talks to a CUPS server that does not exist: the client library reads the server
// from the environment at its first use, which comes below.
TEST(NoPrinter, PrintFailsAtOnceAndTheWindowStaysAsItWas)
{
    qputenv("CUPS_SERVER", "/nonexistent/quorvane-test/cups.sock");
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());

    QImage page(780, 563, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_FALSE(PrintOnDefaultPrinter(page));

    TestProgram t;
    frmPrint window(t.program());
    ClearCards(window);
    MakeCards(window);
    window.show();
    t.sounds().clear();
    test::Dialogs dialogs({});
    window.cmdPrint_Click();
    EXPECT_TRUE(window.picCommands->isVisible());
    EXPECT_TRUE(window.cmdPrint->isEnabled());
    EXPECT_TRUE(t.sounds().summary().empty());
    EXPECT_EQ(dialogs.unexpected(), 0) << "no message box";
}

}  // namespace
}  // namespace qv
