#pragma once
// A small DAO-shaped layer over SQLCipher (encrypted SQLite). Every failure of the engine
// throws Dao::Erreur carrying the engine's own description; the store procedures catch it
// in their handler, so nothing crosses a store procedure's boundary.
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
    qint64 Vers_Entier() const;   // doubles must be whole; text must read as a number
    qint32 Vers_Long() const;     // throws when out of the 32-bit range
    qint16 Vers_Integer() const;  // throws when out of the 16-bit range
    double Vers_Double() const;
    QString Vers_Texte() const;   // numbers give their locale-free text
    Date Vers_Date() const;       // a date-time column; text must be a day-first date
    bool Vers_Booleen_Oui() const { return !Est_Null() && Vers_Entier() == 1; }  // yes only when = 1
    const Contenu& Brut() const { return contenu_; }

private:
    Contenu contenu_;
};

class Recordset {
public:
    ~Recordset();
    bool Eof() const { return eof_; }
    void MoveNext();
    Valeur Fields(const QString& nom) const;  // throws on an unknown column name
    void Close();

private:
    friend class Database;
    Recordset(sqlite3* db, sqlite3_stmt* stmt);
    void Lire_Ligne();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool eof_ = true;
    std::vector<QString> noms_;
    std::vector<Valeur> ligne_;
};

class Database {
public:
    ~Database();
    // Opens an existing file (never creates one), applies the key and reads once;
    // throws Erreur when the file is missing, the key is wrong or it is no database.
    static std::unique_ptr<Database> OpenDatabase(const QString& fichier, const QString& mot_de_passe);
    // Runs one statement; throws Erreur on failure. Returns the number of rows changed.
    int Execute(const QString& sql);
    std::unique_ptr<Recordset> OpenRecordset(const QString& sql);
    void Close();
    sqlite3* Handle() const { return db_; }

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace Dao
