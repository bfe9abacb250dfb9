#include "support/free_port.h"

#include <QHostAddress>
#include <QTcpServer>
#include <gtest/gtest.h>

quint16 Port_Sans_Serveur() {
    QTcpServer libre;
    if (!libre.listen(QHostAddress::LocalHost)) {
        ADD_FAILURE() << "no free port on 127.0.0.1";
        return 0;
    }
    const quint16 port = libre.serverPort();
    libre.close();
    return port;
}
