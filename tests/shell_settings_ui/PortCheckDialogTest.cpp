// The port-check dialog against real sockets on the loopback interface: a listening service
// port shows as on, a closed database port as off.
#include "shell/ui/PortCheckDialog.h"
#include "support/ClosedPort.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

using trelvanto::testing::closedPort;

TEST(PortCheckDialog, ShowsTheServicePortOnAndTheDatabasePortOff) {
    QTcpServer service;
    // Port 0 lets the system pick a free loopback port, so the service check finds a real listener
    // without clashing with any other process.
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost, 0));
    TfrmTransfer dialog(
        PortCheckTargets{QStringLiteral("127.0.0.1"), service.serverPort(), closedPort()}, nullptr,
        3000);
    EXPECT_EQ(dialog.windowTitle(), "Port Kontrol");
    // The spy is attached before show(), so a testsFinished emitted while the dialog starts its
    // checks is still recorded; the wait is longer than the 3000 passed to the dialog.
    QSignalSpy done(&dialog, &TfrmTransfer::testsFinished);
    dialog.show();
    ASSERT_TRUE(done.wait(8000));

    EXPECT_EQ(dialog.servicePortOpen(), std::optional<bool>(true));
    EXPECT_EQ(dialog.sqlPortOpen(), std::optional<bool>(false));
    // A label that is missing counts as not visible, so a renamed indicator fails the on/off
    // expectations instead of crashing on a null pointer.
    auto visible = [&](const char* name) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr && label->isVisible();
    };
    EXPECT_TRUE(visible("imgServisOn"));
    EXPECT_FALSE(visible("imgServisOff"));
    EXPECT_FALSE(visible("imgSqlOn"));
    EXPECT_TRUE(visible("imgSqlOff"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblServisPort"))->text(), "Servis Port");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSqlPort"))->text(), "SQL Port");

    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Tamam");
    // A real mouse click on OK must both accept the dialog and hide it.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
