#pragma once
// A loopback port on which nothing listens: taken from a server that is closed again.
#include <QHostAddress>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace trelvanto::testing {

inline quint16 closedPort() {
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace trelvanto::testing
