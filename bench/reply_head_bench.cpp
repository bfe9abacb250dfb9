// Finding the end of a reply's head as its bytes arrive, through the one reader of the pages
// and the downloads (Entete_HTTP::Lecteur), on heads as servers send them: an item page's
// head of about 2 KB (a dozen cookies) and a head that never ends, read up to its 64 KiB
// bound. Each comes in one read, in TCP segments (1448 bytes) or line by line (a server
// that writes each header line on its own, read as it comes).
//
// Beside it, in the same run and on the same reads, two references: the same reader with the
// search for the empty line restarted from the head's first byte at each read ("depuis_zero",
// the plain way of the same work), and a reader that takes CR LF line ends alone and finds
// CR LF CR LF with one memmem over the new bytes ("memmem_crlf": the fastest search there
// is for a head that never ends in a bare LF, what taking bare LFs costs beside it). The
// reader looks at each byte once: its time grows with the head's length, depuis_zero's with
// the length times the number of reads.
// Processor time of this thread, in microseconds a head; "fois_reference" is depuis_zero's
// time as a multiple of the reader's, "fois_memmem" the reader's as a multiple of memmem_crlf's.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "auction_pages/reply_head.h"

namespace {

qint64 Processeur_Ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The reference: Entete_HTTP::Lecteur's reading with its search started from 0 at each read.
class Lecteur_Depuis_Zero {
public:
    qsizetype Lire(QByteArrayView recu) {
        if (etat_ != Entete_HTTP::Lecteur::En_Cours) return 0;
        const qsizetype deja = octets_.size();
        const qsizetype pris = std::min(recu.size(), Entete_HTTP::Taille_Maximale - deja);
        octets_.append(recu.first(pris));
        const Entete_HTTP::Fin_Entete fin = Entete_HTTP::Chercher_Fin(octets_, 0);
        if (fin.Longueur >= 0) {
            etat_ = Entete_HTTP::Lecteur::Lu;
            entete_ = Entete_HTTP::Lire_Entete(QByteArrayView(octets_).first(fin.Lignes));
            octets_ = QByteArray();
            return fin.Longueur - deja;
        }
        if (octets_.size() >= Entete_HTTP::Taille_Maximale) {
            etat_ = Entete_HTTP::Lecteur::Trop_Long;
            octets_ = QByteArray();
        }
        return pris;
    }
    Entete_HTTP::Lecteur::Etat Etat_Lecture() const { return etat_; }

private:
    QByteArray octets_;
    Entete_HTTP::Lecteur::Etat etat_ = Entete_HTTP::Lecteur::En_Cours;
    Entete_HTTP::Entete entete_;
};

// The reader as it would be for CR LF line ends alone: one memmem over the new bytes and
// the three before them.
class Lecteur_Memmem_CRLF {
public:
    qsizetype Lire(QByteArrayView recu) {
        if (etat_ != Entete_HTTP::Lecteur::En_Cours) return 0;
        const qsizetype deja = octets_.size();
        const qsizetype pris = std::min(recu.size(), Entete_HTTP::Taille_Maximale - deja);
        octets_.append(recu.first(pris));
        const qsizetype depuis = std::max<qsizetype>(0, deja - 3);
        const void* trouve =
            memmem(octets_.constData() + depuis, static_cast<size_t>(octets_.size() - depuis), "\r\n\r\n", 4);
        if (trouve) {
            const qsizetype fin = static_cast<const char*>(trouve) - octets_.constData();
            etat_ = Entete_HTTP::Lecteur::Lu;
            entete_ = Entete_HTTP::Lire_Entete(QByteArrayView(octets_).first(fin));
            octets_ = QByteArray();
            return fin + 4 - deja;
        }
        if (octets_.size() >= Entete_HTTP::Taille_Maximale) {
            etat_ = Entete_HTTP::Lecteur::Trop_Long;
            octets_ = QByteArray();
        }
        return pris;
    }
    Entete_HTTP::Lecteur::Etat Etat_Lecture() const { return etat_; }

private:
    QByteArray octets_;
    Entete_HTTP::Lecteur::Etat etat_ = Entete_HTTP::Lecteur::En_Cours;
    Entete_HTTP::Entete entete_;
};

// Varied letters and digits, the same at each run.
class Hasard {
public:
    char Caractere() {
        etat_ = etat_ * 6364136223846793005ULL + 1442695040888963407ULL;
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        return alphabet[(etat_ >> 33) % (sizeof(alphabet) - 1)];
    }
    QByteArray Texte(int n) {
        QByteArray t;
        for (int i = 0; i < n; ++i) t += Caractere();
        return t;
    }

private:
    quint64 etat_ = 20261213;
};

QByteArray Ligne_Cookie(Hasard& h, int i) {
    return "Set-Cookie: " + h.Texte(4 + i % 5) + "=" + h.Texte(60 + (i * 37) % 140) +
           "; Domain=.ebay.fr; Path=/; Expires=Sun, 13-Dec-2027 10:00:00 GMT; HttpOnly\r\n";
}

// An item page's head, its empty line included.
QByteArray Entete_Page() {
    Hasard h;
    QByteArray e = "HTTP/1.1 200 OK\r\nDate: Sun, 13 Dec 2026 10:00:00 GMT\r\nServer: ebay-proxy-server\r\n"
                   "Content-Type: text/html;charset=utf-8\r\nContent-Length: 307214\r\n"
                   "Cache-Control: private, no-cache, no-store\r\nX-EBAY-C-REQUEST-ID: ri=" +
                   h.Texte(24) + ",rci=" + h.Texte(16) + "\r\nRlogId: t6" + h.Texte(70) + "\r\n";
    for (int i = 0; i < 12; ++i) e += Ligne_Cookie(h, i);
    return e + "Vary: Accept-Encoding\r\nConnection: keep-alive\r\n\r\n";
}

// A head that never ends: cookie lines past the bound, without the empty line.
QByteArray Entete_Sans_Fin() {
    Hasard h;
    QByteArray e = "HTTP/1.1 200 OK\r\nServer: x\r\n";
    for (int i = 0; e.size() < Entete_HTTP::Taille_Maximale + 4096; ++i) e += Ligne_Cookie(h, i);
    return e;
}

enum Decoupe { Une_Lecture, Segments, Lignes };

// The reads the head arrives in.
QList<QByteArrayView> Lectures(const QByteArray& octets, Decoupe decoupe) {
    QList<QByteArrayView> lectures;
    for (qsizetype i = 0; i < octets.size();) {
        qsizetype n = octets.size() - i;
        if (decoupe == Segments) n = std::min<qsizetype>(n, 1448);
        if (decoupe == Lignes) n = octets.indexOf('\n', i) + 1 - i;
        lectures.append(QByteArrayView(octets).sliced(i, n));
        i += n;
    }
    return lectures;
}

template <class L>
qint64 Lire_Tout(const QList<QByteArrayView>& lectures) {
    L lecteur;
    qint64 lus = 0;
    for (const QByteArrayView lecture : lectures) {
        lus += lecteur.Lire(lecture);
        if (lecteur.Etat_Lecture() != Entete_HTTP::Lecteur::En_Cours) break;
    }
    if (lecteur.Etat_Lecture() == Entete_HTTP::Lecteur::En_Cours) std::abort();
    return lus;
}

void BM_Fin_Entete(benchmark::State& state) {
    const bool sans_fin = state.range(0) != 0;
    const auto decoupe = static_cast<Decoupe>(state.range(1));
    const QByteArray octets = sans_fin ? Entete_Sans_Fin() : Entete_Page();
    const QList<QByteArrayView> lectures = Lectures(octets, decoupe);
    qint64 reel = 0, reference = 0, crlf = 0, fois = 0;
    for (auto _ : state) {
        qint64 t = Processeur_Ns();
        benchmark::DoNotOptimize(Lire_Tout<Entete_HTTP::Lecteur>(lectures));
        const qint64 d = Processeur_Ns() - t;
        state.SetIterationTime(static_cast<double>(d) / 1e9);
        reel += d;
        t = Processeur_Ns();
        benchmark::DoNotOptimize(Lire_Tout<Lecteur_Depuis_Zero>(lectures));
        reference += Processeur_Ns() - t;
        t = Processeur_Ns();
        benchmark::DoNotOptimize(Lire_Tout<Lecteur_Memmem_CRLF>(lectures));
        crlf += Processeur_Ns() - t;
        ++fois;
    }
    if (fois == 0) return;
    state.counters["lectures"] = static_cast<double>(lectures.size());
    state.counters["reel_us"] = static_cast<double>(reel) / 1e3 / static_cast<double>(fois);
    state.counters["depuis_zero_us"] = static_cast<double>(reference) / 1e3 / static_cast<double>(fois);
    state.counters["fois_reference"] = reel > 0 ? static_cast<double>(reference) / static_cast<double>(reel) : 0;
    state.counters["memmem_crlf_us"] = static_cast<double>(crlf) / 1e3 / static_cast<double>(fois);
    state.counters["fois_memmem"] = crlf > 0 ? static_cast<double>(reel) / static_cast<double>(crlf) : 0;
    static const char* const noms[] = {"une lecture", "segments", "lignes"};
    state.SetLabel(std::string(sans_fin ? "sans fin, " : "page, ") + noms[decoupe]);
}
BENCHMARK(BM_Fin_Entete)
    ->ArgsProduct({{0, 1}, {Une_Lecture, Segments, Lignes}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
