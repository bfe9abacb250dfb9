/*
 * Two scoped ways to make writes fail. One lowers this process's file-size limit and restores it,
 * with the earlier SIGXFSZ handling, when it goes. The other mounts a tmpfs of fixed size on a
 * folder; it can be filled through one filler file, emptied, or mounted again read-only, and is
 * detached when the object goes.
 */
#include "support/disk_refusal.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

Limite_Taille_Fichiers::Limite_Taille_Fichiers(rlim_t octets) {
    getrlimit(RLIMIT_FSIZE, &avant_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process; the old handler is kept for the destructor.
    signal_avant_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant_;
    // Only the soft limit changes; the hard limit stays as it was.
    limite.rlim_cur = octets;
    setrlimit(RLIMIT_FSIZE, &limite);
}

Limite_Taille_Fichiers::~Limite_Taille_Fichiers() {
    setrlimit(RLIMIT_FSIZE, &avant_);
    std::signal(SIGXFSZ, signal_avant_);
}

Petit_Disque::Petit_Disque(const QString& dossier, qint64 octets) : dossier_(dossier) {
    QDir().mkpath(dossier);
    // For example, 1048576 bytes gives "size=1048576,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(octets) + ",mode=0700";
    if (::mount("pivex-test", QFile::encodeName(dossier).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        monte_ = true;
    else
        erreur_ = QString::fromLocal8Bit(std::strerror(errno));
}

Petit_Disque::~Petit_Disque() {
    // MNT_DETACH unmounts even while files there are still open.
    if (monte_) ::umount2(QFile::encodeName(dossier_).constData(), MNT_DETACH);
}

void Petit_Disque::Remplir() {
    const QByteArray chemin = QFile::encodeName(QDir(dossier_).filePath(QStringLiteral("remplissage")));
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // No filler is written when the file cannot be opened.
    if (fd < 0) return;
    const QByteArray bloc(4096, 'x');
    // Whole blocks first, then byte by byte into the last partly used block.
    while (::write(fd, bloc.constData(), static_cast<size_t>(bloc.size())) > 0) {}
    while (::write(fd, bloc.constData(), 1) > 0) {}
    ::close(fd);
}

void Petit_Disque::Remplir_Sauf(qint64 octets) {
    struct statvfs etat {};
    if (::statvfs(QFile::encodeName(dossier_).constData(), &etat) != 0) return;
    // Free space is available blocks times fragment size, e.g. 100 blocks of 4096 bytes gives
    // 409600.
    const qint64 libre = static_cast<qint64>(etat.f_bavail) * static_cast<qint64>(etat.f_frsize);
    QFile remplissage(QDir(dossier_).filePath(QStringLiteral("remplissage")));
    if (libre <= octets || !remplissage.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QByteArray bloc(4096, 'x');
    // Writes libre - octets bytes in 4096-byte blocks with a shorter last one, e.g. 10000 bytes go
    // as 4096, 4096 and 1808; a failed write stops the loop.
    for (qint64 reste = libre - octets; reste > 0; reste -= bloc.size())
        if (remplissage.write(bloc.constData(), std::min<qint64>(reste, bloc.size())) <= 0) break;
}

void Petit_Disque::Vider() { QFile::remove(QDir(dossier_).filePath(QStringLiteral("remplissage"))); }

bool Petit_Disque::Lecture_Seule() {
    if (!monte_) return false;
    // The remount keeps nosuid and nodev and adds read-only.
    return ::mount("pivex-test", QFile::encodeName(dossier_).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}
