#pragma once
// A port of 127.0.0.1 where nothing listens: connections to it are refused.
#include <QtGlobal>

// The port a server of the test held a moment ago and let go; a failure of the test when
// no port could be had.
quint16 Port_Sans_Serveur();
