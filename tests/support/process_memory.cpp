/*
 * Measures the memory a piece of work costs from the kernel's own counters in /proc/self/status.
 * Mesurer_Pic runs inside the helper process and prints one line. Mesurer_Auxiliaire, in the test,
 * starts that helper with one added environment variable and parses the line back. The printed
 * format "PIC n RESIDENT m" is the only contract between the two sides.
 */
#include "support/process_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <cstdio>

#include "support/helper_process.h"

namespace Memoire_Processus {

long Ko(const QByteArray& cle) {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(cle)) return ligne.mid(cle.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool Mesurer_Pic(const std::function<void()>& action) {
    // The peak so far is brought down to the memory now where the system allows it.
    if (QFile raz(QStringLiteral("/proc/self/clear_refs")); raz.open(QIODevice::WriteOnly)) raz.write("5");
    const long avant = Ko("VmHWM:");
    if (avant < 0) return false;
    action();
    std::printf("PIC %ld RESIDENT %ld\n", Ko("VmHWM:") - avant, Ko("VmRSS:"));
    std::fflush(stdout);
    return true;
}

Mesure Mesurer_Auxiliaire(const char* nom, const char* variable, const QString& valeur) {
    QProcess aide;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), valeur);
    aide.setProcessEnvironment(env);
    aide.start(QCoreApplication::applicationFilePath(), Programme_Auxiliaire::Arguments(nom));
    Mesure m;
    m.Termine = aide.waitForFinished(120000) && aide.exitStatus() == QProcess::NormalExit;
    m.Code = aide.exitCode();
    m.Sortie = aide.readAllStandardOutput();
    // Parsing starts at "PIC ", which skips anything printed before it. mots[1] is the peak's
    // growth, mots[2] is "RESIDENT" and mots[3] is the resident size. Output without such a line
    // fails the mots[0] check and leaves both at -1.
    const QList<QByteArray> mots = m.Sortie.mid(m.Sortie.indexOf("PIC ")).trimmed().split(' ');
    if (mots.size() >= 4 && mots[0] == "PIC") {
        m.Pic_Ko = mots[1].toLong();
        m.Residente_Ko = mots[3].toLong();
    }
    return m;
}

}  // namespace Memoire_Processus
