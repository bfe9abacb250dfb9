#pragma once
// The auction database (module Gestion_BDD): the one connection, the settings row `Config`,
// the number form of SQL text; and the two text-escaping functions of SQL text
// (module Gestion_Application).
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foundations/date_time.h"
#include "foundations/store/dao.h"

namespace Gestion_BDD {

// The one open connection, from start-up to quit (empty before and after).
extern std::unique_ptr<Dao::Database> Base_Encheres;

inline const QString Mot_De_Passe_Base = QStringLiteral("457kt208wf613");
// The program's folder, then "Pivex.pvx".
QString Fichier_Base_De_Donnees();

bool Ouvrir_Base_De_Donnees();                                     // Debug100.err
void Fermer_Base_De_Donnees();                                     // never fails
bool Charger_Configuration();                                      // Debug42.err
bool Enregistrer_Heure_Ebay(Date heure_ebay, Date heure_systeme);  // Debug12.err
bool Enregistrer_Configuration();                                  // Debug17.err
bool Desactiver_Declenchements_Encheres();                         // Debug21.err
void Desactiver_Confirmation_Reduire();                            // Debug45.err

// The number form of SQL text: a blank before a zero or positive value, a minus sign before a
// negative one, "." as decimal mark, no leading zero before the point (" .5"), no point for a
// whole value (" 12"), at most 15 significant digits, whatever the locale.
QString Nombre_SQL(double valeur);
// The flag form: 1 for yes, -1 for no, in the number form (" 1" or "-1").
QString Drapeau_SQL(bool valeur);
// eBay item numbers are all digits; nothing else reaches SQL text or a file name.
bool Numero_Objet_Valide(const QString& numero_objet);

// The connection of the store procedures; throws Dao::Erreur when there is none. Outside
// the writes of a task that writes in lots (Lots_Ecritures::Ecriture), the task's open lot
// is committed first: what the caller writes is its own.
Dao::Database& Base();
// Throws Dao::Erreur when the item number is not all digits.
void Verifier_Numero_Objet(const QString& numero_objet);
// The handler of every store procedure: runs the body; on a failure appends its description
// to Texte_Erreurs, writes the procedure's diagnostic file and returns false.
bool Avec_Gestionnaire(const QString& fichier_diagnostic, const std::function<void()>& corps);

// The writes made while a lot lives reach the disk together, in one durable commit when it
// ends, instead of one commit each: a refresh of many auctions waits for the disk once.
// Nothing of the lot is kept when the store is closed before its end (the program quits in
// the middle): the rows are then as they were before it. A lot started inside another
// transaction, or without an open store, does nothing.
//
// A lot is all or nothing: every write it reported done is stored, or none is. When the
// engine undoes the lot by itself after a failing write (a full disk), the later writes of
// the lot are refused rather than kept one by one, and the end tells it. A commit that
// fails, or a lot lost that way, is reported in the given diagnostic file.
class Lot_Ecritures {
public:
    explicit Lot_Ecritures(const QString& fichier_diagnostic);
    // Ends the lot as Terminer does, unless it has ended.
    ~Lot_Ecritures();
    Lot_Ecritures(const Lot_Ecritures&) = delete;
    Lot_Ecritures& operator=(const Lot_Ecritures&) = delete;
    // Commits the lot's writes. False when they are not stored: the lot was lost, its commit
    // failed, or the store was closed before. True for a lot that did nothing, and after
    // the first call.
    bool Terminer();

private:
    QString fichier_diagnostic_;
    const Dao::Database* base_ = nullptr;  // the connection of the lot, while it is open
};

// The writes of a long task that pumps events (the refresh of all auctions) in lots of about
// a second: each lot reaches the disk in one durable commit, so that many writes wait for
// the disk once, and a process that dies in the middle loses at most the writes of the
// last lot, never a part of one write. The task's own writes are made inside an Ecriture,
// which opens a lot when none is open; Continuer, called as the task goes on, commits the
// open lot once it has been open for the interval (or when the store undid it).
//
// The lot holds the store's one transaction while the task waits for its next page. Any
// other use of the store meanwhile (a save of the settings window, the clock tick moving
// an ended auction) goes through Base(), which first commits the task's lot so far: that
// write then stands, or is refused and told, on its own, never inside the task's lot.
// The task's next write opens a new lot.
class Lots_Ecritures {
public:
    explicit Lots_Ecritures(const QString& fichier_diagnostic, int intervalle_ms = 1000);
    // Ends as Terminer does.
    ~Lots_Ecritures();
    Lots_Ecritures(const Lots_Ecritures&) = delete;
    Lots_Ecritures& operator=(const Lots_Ecritures&) = delete;
    // Commits the open lot when it has been open for the interval or is lost. False when
    // the lot it ended was not stored (lost, or its commit failed).
    bool Continuer();
    // Commits the open lot now; the task's next write opens another. False as above.
    bool Valider();
    // Commits the open lot and opens no other. False when any lot of the task was not
    // stored (the store closed before its commit included).
    bool Terminer();
    // The open lot of the task that runs, if any, committed now.
    static void Valider_Lot_En_Cours();

    // While one lives, the store's writes are those of the task that runs: they go into its
    // open lot, opened now when there is none (the last one was committed by a tick or by a
    // save from elsewhere). Without a task running, the writes commit one by one as usual.
    class Ecriture {
    public:
        Ecriture();
        ~Ecriture();
        Ecriture(const Ecriture&) = delete;
        Ecriture& operator=(const Ecriture&) = delete;
    };

private:
    void Ouvrir();

    QString fichier_diagnostic_;
    int intervalle_ms_;
    std::optional<Lot_Ecritures> lot_;
    QElapsedTimer ouvert_depuis_;
    bool perdu_ = false;  // a lot of the task was not stored
    bool termine_ = false;
    Lots_Ecritures* precedent_ = nullptr;  // the one that ran before this one started
};

}  // namespace Gestion_BDD

namespace Gestion_Application {

// "'" -> "#$1$#", then "&gt;" -> ">", then "&amp;" -> "&" (exact case, one pass each).
QString Preparer_Texte_Pour_BDD(QString texte);
// "#$1$#" -> "'" only.
QString Restaurer_Texte_De_BDD(QString texte);

}  // namespace Gestion_Application
