#pragma once
// A small DAO-shaped layer over SQLCipher (encrypted SQLite). Every failure of the engine
// throws Dao::Erreur carrying the engine's own description; the store procedures catch it
// in their handler, so nothing crosses a store procedure's boundary.
//
// The store's statements are written in the desktop-database dialect the program has always
// used; the few forms SQLite does not read are rewritten in one place (Traduire_SQL) and the
// functions they call are registered on every connection:
//   - "delete * from T" becomes "delete from T";
//   - CDate(text) reads a day-first date ("dd/mm/yyyy hh:mm:ss") and gives the stored form;
//   - year(), month(), day() of a date column;
//   - a SELECT from one table ending in "ORDER BY <keys>" gets ", rowid" so equal keys keep
//     insertion order.
// Date columns (declared DATETIME) hold one sortable text form, "yyyy-mm-dd hh:mm:ss": the
// schema's triggers pass every value written into them through CDate, so a bare quoted
// day-first date becomes a date-time and a value that is no date makes the statement fail.
#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "foundations/date_time.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Dao {

class Erreur : public std::runtime_error {
public:
    explicit Erreur(const QString& description);
    QString Description() const { return description_; }

private:
    QString description_;
};

// One field value: Null, a whole number, a double, a text or a date-time.
// The conversions throw Erreur on Null or on a value that does not convert.
class Valeur {
public:
    using Contenu = std::variant<std::monostate, qint64, double, QString, Date>;
    Valeur() = default;
    explicit Valeur(Contenu c) : contenu_(std::move(c)) {}

    bool Est_Null() const { return std::holds_alternative<std::monostate>(contenu_); }
    qint64 Vers_Entier() const;   // doubles round half to even; text must read as a number
    qint32 Vers_Long() const;     // throws when out of the 32-bit range
    qint16 Vers_Integer() const;  // throws when out of the 16-bit range
    double Vers_Double() const;
    QString Vers_Texte() const;  // numbers give their locale-free text
    Date Vers_Date() const;      // a date-time column; text must be a day-first date
    // A flag read as yes only when the value equals 1; Null is an error (as for any number).
    bool Egale_Un() const { return Vers_Double() == 1.0; }
    // The same, but Null reads as no.
    bool Vers_Booleen_Oui() const { return !Est_Null() && Egale_Un(); }
    const Contenu& Brut() const { return contenu_; }

private:
    Contenu contenu_;
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    bool Eof() const { return eof_; }
    void MoveNext();                          // throws at EOF or on an engine error
    Valeur Fields(const QString& nom) const;  // column by name, any letter case; throws on an unknown name or at EOF
    // The position of a column by name, any letter case, for reading many rows with
    // Champ; throws on an unknown name, as Fields does.
    int Position(const QString& nom) const;
    // The value at a column position of the current row; throws at EOF (or for a position
    // the statement does not have).
    const Valeur& Champ(int position) const;
    void Close();

private:
    friend class Database;
    Recordset(sqlite3* db, sqlite3_stmt* stmt);
    void Avancer();
    void Lire_Ligne();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool eof_ = true;
    std::vector<QString> noms_;
    std::vector<bool> colonnes_date_;
    std::vector<Valeur> ligne_;
};

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Opens an existing file (never creates one), applies the key and reads once;
    // throws Erreur when the file is missing, the key is wrong or it is no database.
    static std::unique_ptr<Database> OpenDatabase(const QString& fichier, const QString& mot_de_passe);
    // Creates a new encrypted file (the build tool only; fails when the file exists).
    static std::unique_ptr<Database> CreateDatabase(const QString& fichier, const QString& mot_de_passe);
    // Runs one statement; throws Erreur on failure. Returns the number of rows changed.
    // A statement passed as a temporary is released before the engine runs it.
    int Execute(QString sql);
    // Runs a script of several statements as they stand (schema files); throws Erreur on failure.
    void ExecuteScript(const QString& sql);
    std::unique_ptr<Recordset> OpenRecordset(QString sql);
    // The same for the store's own look-ups, which leave Derniere_Instruction alone.
    std::unique_ptr<Recordset> OpenRecordset_Interne(const QString& sql);
    // Transactions: the statements run between BeginTrans and CommitTrans take effect
    // together or not at all (a process that dies before the commit leaves none of them).
    // BeginTrans takes the write lock at once; it throws Erreur when a transaction is already
    // open. CommitTrans throws Erreur when the engine cannot commit; the transaction then
    // stays open for Rollback. Rollback undoes everything since BeginTrans and never throws.
    //
    // A transaction begun here stays all or nothing when the engine undoes it by itself
    // after a failing statement (a full disk): it is then lost, and until its end every
    // write is refused instead of being kept on its own; CommitTrans then throws, telling
    // why it was lost. Reads go on, and see the store without the lost writes.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // True from BeginTrans to its end, lost or not (and inside a transaction begun by a
    // statement of Execute).
    bool En_Transaction() const;
    // The transaction begun by BeginTrans was undone by the engine: its writes are gone.
    bool Transaction_Perdue() const;
    void Close();
    bool Est_Ouverte() const { return db_ != nullptr; }
    // The text of the last statement handed to Execute or OpenRecordset, as given.
    QString Derniere_Instruction() const;
    sqlite3* Handle() const { return db_; }

    // Follows the writes into one table from now on (one table at a time; calling again
    // starts afresh): the row ids inserted into it, and whether anything else may have
    // happened to it (a row deleted, or changed other than a row inserted since, a statement
    // that deletes from it, a rollback), after which Suivi_Complet() answers false.
    void Suivre_Table(const QString& table);
    bool Suivi_Complet() const { return suivi_.actif && suivi_.complet; }
    const std::vector<qint64>& Lignes_Inserees() const { return suivi_.inserees; }

private:
    explicit Database(sqlite3* db) : db_(db) {}
    static std::unique_ptr<Database> Ouvrir(const QString& fichier, const QString& mot_de_passe, bool creer);
    sqlite3_stmt* Preparer(QString sql, std::vector<QByteArray>* lies = nullptr, bool noter = true);
    // A failing statement: the engine's message, and, when it undid the transaction of
    // BeginTrans by itself, that message as the cause of the loss.
    QString Echec(const QString& message);
    void Refuser_Si_Perdue() const;
    sqlite3* db_ = nullptr;
    bool transaction_ = false;         // begun by BeginTrans, not ended yet
    QString cause_perte_;              // why the engine undid it, when it did
    QByteArray derniere_instruction_;  // UTF-8
    struct Suivi {
        bool actif = false;
        bool complet = false;
        QByteArray table;
        std::vector<qint64> inserees;
    };
    Suivi suivi_;
    static void Sur_Changement(void* base, int operation, const char* schema, const char* table, long long rowid);
    static void Sur_Annulation(void* base);
    static int Sur_Autorisation(void* base, int action, const char* a, const char* b, const char* c, const char* d);
};

// A transaction for the life of a scope: begun by the constructor, rolled back by the
// destructor unless Valider has committed it. Inside a transaction already open (a lot of
// writes, say) it is a savepoint of that one: Valider keeps its statements for the outer
// commit, and without Valider they alone are undone.
class Transaction {
public:
    explicit Transaction(Database& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Valider();

private:
    Database& base_;
    bool imbriquee_ = false;
    bool validee_ = false;
};

// The one rewriting step from the program's dialect to SQLite's (see the head of this file).
QString Traduire_SQL(const QString& sql);

// The stored form of a date-time, "yyyy-mm-dd hh:mm:ss".
QString Texte_Date_Stockee(Date d);
// Reads the stored form or a day-first date ("d/m/yyyy[ h:n[:s]]"); false when it is neither.
bool Lire_Date(const QString& texte, Date& resultat);
// Reads exactly the stored form, "yyyy-mm-dd hh:mm:ss" or "yyyy-mm-dd" (a "T" may stand for
// the blank), from UTF-8 bytes; false for any other text (Lire_Date reads the others).
bool Lire_Date_Stockee(const char* texte, int longueur, Date& resultat);

}  // namespace Dao
