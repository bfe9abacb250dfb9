#pragma once
// The memory of this process, as the system counts it, for tests that bound what showing a
// large picture costs. The figures are the process's own: the machine's load does not
// change them. The measure runs in a helper process (support/helper_process.h), fresh, so
// that what the test did before weighs nothing.
#include <QByteArray>
#include <QString>
#include <functional>

namespace Memoire_Processus {

// A line of /proc/self/status in kB ("VmHWM:" the peak resident memory, "VmRSS:" the
// resident memory now), -1 when it cannot be read. getrusage's peak would not do: a
// process started by another keeps the peak of its parent.
long Ko(const QByteArray& cle);

// In the helper: brings the peak down to the memory now, runs `action`, then prints
// "PIC <growth of the peak, kB> RESIDENT <resident after, kB>". False when the figures
// cannot be read (nothing is run then).
bool Mesurer_Pic(const std::function<void()>& action);

// In the test: runs this program's helper `nom` with `variable` = `valeur` added to its
// environment and reads what Mesurer_Pic printed (-1 where nothing was printed).
struct Mesure {
    bool Termine = false;  // ended within two minutes, of itself
    int Code = -1;         // its exit code
    long Pic_Ko = -1;
    long Residente_Ko = -1;
    QByteArray Sortie;  // everything it printed, for a failure's message
};
Mesure Mesurer_Auxiliaire(const char* nom, const char* variable, const QString& valeur);

}  // namespace Memoire_Processus
