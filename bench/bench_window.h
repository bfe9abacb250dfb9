#pragma once
// The benchmarks that follow the real window: a database holding the running and finished
// auctions asked for, and the main window loaded and shown (offscreen), both lists filled,
// so that every grid change reaches its view and is painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "aux_windows/sound.h"
#include "bench_database.h"
#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "main_window/application_window.h"
#include "main_window/startup.h"

namespace Banc {

// The eBay clock and the computer's clock of every benchmark.
inline const Date kMaintenant = Dates::De(2026, 3, 31, 14, 30, 0);

// Running auctions: ends from `premiere_fin` seconds after kMaintenant, `pas` seconds
// apart, on every site, a few of them failed (red rows), titles and sellers with an
// escaped apostrophe and accents. Item numbers from `premier_numero`.
inline void Ajouter_Encheres_En_Cours(int nombre, qint64 premiere_fin, qint64 pas,
                                      qint64 premier_numero = 110000000000LL) {
    Dao::Database& base = Gestion_BDD::Base();
    base.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < nombre; ++i) {
        const Date fin = Dates::Ajouter_Secondes(kMaintenant, premiere_fin + i * pas);
        base.Execute(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere, "
                                    "Pays_Site_Ebay, Nombre_Encheres, Enchere_En_Cours, Prix_Max, Pseudo_Vendeur, "
                                    "Avertir_Fin_Enchere) VALUES ('%1', 'Objet n#$1$#%1 en tr\u00e8s bon \u00e9tat', "
                                    "CDate('%2'), %3, %4, %5, %6, 0, 'vendeur%1', 1)")
                         .arg(QString::number(premier_numero + i), Dates::Vers_Texte_SQL(fin))
                         .arg(i % 17 == 0 ? 3 : i % 3)
                         .arg(1 + i % 15)
                         .arg(i % 40)
                         .arg(12.5 + i));
    }
    base.Execute(QStringLiteral("COMMIT"));
}

// Finished auctions, one every 3,700 seconds back from kMaintenant, every status.
inline void Ajouter_Encheres_Terminees(int nombre) {
    Dao::Database& base = Gestion_BDD::Base();
    base.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < nombre; ++i) {
        const Date fin = Dates::Ajouter_Secondes(kMaintenant, -static_cast<qint64>(i) * 3700);
        base.Execute(
            QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                           "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Objet termin\u00e9 %1', "
                           "%3, %4)")
                .arg(QString::number(220000000000LL + i), Dates::Vers_Texte_SQL(fin))
                .arg(i % 17)
                .arg(1 + i % 15));
    }
    base.Execute(QStringLiteral("COMMIT"));
}

// Every event waiting, paints included.
inline void Traiter_Evenements() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The clocks stopped at kMaintenant, no sound, the main window loaded and wired as the
// start-up does, with its grids laid out and both lists loaded, shown on the list tab `onglet` (0 running, 1 finished).
inline ui::Application& Fenetre_Chargee(int onglet) {
    Dates::Definir_Maintenant([] { return kMaintenant; });
    Heure_Ebay_Synchro = kMaintenant;
    Heure_Systeme_Synchro = kMaintenant;
    Heure_Ebay_Courante = kMaintenant;
    ui::Lecteur_Son = [](const QString&) {};
    ui::Application& f = ui::Application::Instance();
    ui::Brancher_Fenetre_Principale(f);
    Gestion_Grilles::Initialisation_Grille_1();
    Gestion_Grilles::Initialisation_Grille_2();
    qint16 ligne = 0;
    Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
    Gestion_BDD::Charger_Encheres_Terminees(-1, -1);
    f.Onglets_Appli->Tab(onglet);
    f.show();
    Traiter_Evenements();
    return f;
}

}  // namespace Banc
