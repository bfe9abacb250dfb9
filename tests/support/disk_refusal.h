#pragma once
// Disks that refuse writes, for the tests of what the program does when its store cannot
// write. The tests run as the superuser, whom permission bits do not stop, so these act
// below the permissions: a small file system filled to the last byte, and a limit on the
// size of the files this process writes.
#include <QString>
#include <sys/resource.h>

// Files written by this process cannot grow past `octets` while the object lives (the
// signal that would end the process is ignored; the write fails instead).
class Limite_Taille_Fichiers {
public:
    explicit Limite_Taille_Fichiers(rlim_t octets);
    ~Limite_Taille_Fichiers();
    Limite_Taille_Fichiers(const Limite_Taille_Fichiers&) = delete;
    Limite_Taille_Fichiers& operator=(const Limite_Taille_Fichiers&) = delete;

private:
    rlimit avant_{};
    void (*signal_avant_)(int) = nullptr;
};

// A small memory file system mounted on an empty folder for the life of the object.
// Mounting needs the superuser's rights; Monte() says whether the system allowed it.
class Petit_Disque {
public:
    Petit_Disque(const QString& dossier, qint64 octets);
    ~Petit_Disque();
    Petit_Disque(const Petit_Disque&) = delete;
    Petit_Disque& operator=(const Petit_Disque&) = delete;

    bool Monte() const { return monte_; }
    QString Erreur() const { return erreur_; }
    // Fills the free space with a filler file, to the last byte; Vider() removes it.
    void Remplir();
    // Fills it but for about `octets` of free space.
    void Remplir_Sauf(qint64 octets);
    void Vider();
    // Mounts it again read-only: nobody, not even the superuser, writes there any more.
    bool Lecture_Seule();

private:
    QString dossier_;
    bool monte_ = false;
    QString erreur_;
};
