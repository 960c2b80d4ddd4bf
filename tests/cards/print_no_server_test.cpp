#include "cards/frm_print.h"

#include "cards/cards_support.h"
#include "core/program.h"
#include "support/test_program.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

// This program talks to a CUPS server that does not exist: the client library reads the server
// from the environment at its first use, which comes below.
TEST(NoPrinter, PrintFailsAtOnceAndTheWindowStaysAsItWas)
{
    qputenv("CUPS_SERVER", "/nonexistent/quorvane-test/cups.sock");
    QImage page(780, 563, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_FALSE(PrintOnDefaultPrinter(page));

    TestProgram t;
    ASSERT_TRUE(t.start());
    test::ExpectFailedPrint(test::PrintFreshSheet(t));
}

}  // namespace
}  // namespace qv
