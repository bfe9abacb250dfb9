#pragma once
// The memory of this process, as the system counts it, for tests that bound what showing a
// large picture costs. The figures are the process's own: the machine's load does not
// change them.
#include <QByteArray>

namespace Memoire_Processus {

// A line of /proc/self/status in kB ("VmHWM:" the peak resident memory, "VmRSS:" the
// resident memory now), -1 when it cannot be read. getrusage's peak would not do: a
// process started by another keeps the peak of its parent.
long Ko(const QByteArray& cle);

// Brings the peak down to the memory now where the system allows it, then gives it
// (-1 when it cannot be read).
long Pic_Remis_A_Zero();

}  // namespace Memoire_Processus
