#include "support/process_memory.h"

#include <QFile>
#include <QList>

namespace Memoire_Processus {

long Ko(const QByteArray& cle) {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(cle)) return ligne.mid(cle.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

long Pic_Remis_A_Zero() {
    if (QFile raz(QStringLiteral("/proc/self/clear_refs")); raz.open(QIODevice::WriteOnly)) raz.write("5");
    return Ko("VmHWM:");
}

}  // namespace Memoire_Processus
