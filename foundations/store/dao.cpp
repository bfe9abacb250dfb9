#include "foundations/store/dao.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Dao {

namespace {

// The descriptions of the value conversions, in the wording the program's users know.
const QString kNull = QStringLiteral("Utilisation incorrecte de Null");
const QString kDepassement = QStringLiteral("Dépassement de capacité");
const QString kIncompatible = QStringLiteral("Incompatibilité de type");
const QString kAucunEnregistrement = QStringLiteral("Aucun enregistrement en cours.");
const QString kPasDeBase = QStringLiteral("file is not a database");

QString Message_Moteur(sqlite3* db) {
    if (!db) return QStringLiteral("out of memory");
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool Lire_Nombre(const QString& texte, double& resultat) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    resultat = t.toDouble(&ok);  // QString::toDouble reads the C form whatever the locale
    return ok && std::isfinite(resultat);
}

// The shortest locale-free text of a double, at most 15 significant digits.
QString Texte_Double(double v) {
    QString t = QString::number(v, 'g', 15);
    return t;
}

// ---- functions registered on every connection ----------------------------------

bool Date_De_Valeur(sqlite3_value* v, Date& d) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        d = Date::Depuis_Jours(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Lire_Date(QString::fromUtf8(p, sqlite3_value_bytes(v)), d);
    }
    default:
        return false;
    }
}

// Reads the date-time argument of a date function. A Null argument gives a Null result, a
// value that is no date an error; both end the function (false).
bool Argument_Date(sqlite3_context* ctx, sqlite3_value* v, Date& d) {
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!Date_De_Valeur(v, d)) {
        sqlite3_result_error(ctx, kIncompatible.toUtf8().constData(), -1);
        return false;
    }
    return true;
}

void Fonction_CDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Date d;
    if (!Argument_Date(ctx, argv[0], d)) return;
    const QByteArray t = Texte_Date_Stockee(d).toUtf8();
    sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

template <int Partie>
void Fonction_Partie_Date(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Date d;
    if (!Argument_Date(ctx, argv[0], d)) return;
    const Dates::Parties p = Dates::Decomposer(d);
    sqlite3_result_int(ctx, Partie == 0 ? p.Annee : Partie == 1 ? p.Mois : p.Jour);
}

void Enregistrer_Fonctions(sqlite3* db) {
    const int drapeaux = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct F {
        const char* nom;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    const F fonctions[] = {{"CDate", Fonction_CDate},
                           {"year", Fonction_Partie_Date<0>},
                           {"month", Fonction_Partie_Date<1>},
                           {"day", Fonction_Partie_Date<2>}};
    for (const F& f : fonctions) {
        if (sqlite3_create_function_v2(db, f.nom, 1, drapeaux, nullptr, f.f, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Erreur(Message_Moteur(db));
    }
}

QString Texte_Sql_Litteral(const QString& t) {
    QString r = t;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

}  // namespace

// ---- Erreur ------------------------------------------------------------------------

Erreur::Erreur(const QString& description) : std::runtime_error(description.toStdString()), description_(description) {}

// ---- Valeur ------------------------------------------------------------------------

qint64 Valeur::Vers_Entier() const {
    double d = 0;
    if (std::holds_alternative<std::monostate>(contenu_)) throw Erreur(kNull);
    if (const auto* e = std::get_if<qint64>(&contenu_)) return *e;
    if (const auto* v = std::get_if<double>(&contenu_))
        d = *v;
    else if (const auto* t = std::get_if<QString>(&contenu_)) {
        if (!Lire_Nombre(*t, d)) throw Erreur(kIncompatible);
    } else
        d = std::get<Date>(contenu_).Jours();
    d = std::nearbyint(d);  // half to even, the rounding of whole-number conversions
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) throw Erreur(kDepassement);
    return static_cast<qint64>(d);
}

qint32 Valeur::Vers_Long() const {
    const qint64 v = Vers_Entier();
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) throw Erreur(kDepassement);
    return static_cast<qint32>(v);
}

qint16 Valeur::Vers_Integer() const {
    const qint64 v = Vers_Entier();
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) throw Erreur(kDepassement);
    return static_cast<qint16>(v);
}

double Valeur::Vers_Double() const {
    if (std::holds_alternative<std::monostate>(contenu_)) throw Erreur(kNull);
    if (const auto* e = std::get_if<qint64>(&contenu_)) return static_cast<double>(*e);
    if (const auto* v = std::get_if<double>(&contenu_)) return *v;
    if (const auto* t = std::get_if<QString>(&contenu_)) {
        double d = 0;
        if (!Lire_Nombre(*t, d)) throw Erreur(kIncompatible);
        return d;
    }
    return std::get<Date>(contenu_).Jours();
}

QString Valeur::Vers_Texte() const {
    if (std::holds_alternative<std::monostate>(contenu_)) throw Erreur(kNull);
    if (const auto* e = std::get_if<qint64>(&contenu_)) return QString::number(*e);
    if (const auto* v = std::get_if<double>(&contenu_)) return Texte_Double(*v);
    if (const auto* t = std::get_if<QString>(&contenu_)) return *t;
    return Dates::Formater(std::get<Date>(contenu_), QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

Date Valeur::Vers_Date() const {
    if (std::holds_alternative<std::monostate>(contenu_)) throw Erreur(kNull);
    if (const auto* d = std::get_if<Date>(&contenu_)) return *d;
    if (const auto* t = std::get_if<QString>(&contenu_)) {
        Date d;
        if (!Lire_Date(*t, d)) throw Erreur(kIncompatible);
        return d;
    }
    return Date::Depuis_Jours(Vers_Double());
}

// ---- Recordset ---------------------------------------------------------------------

Recordset::Recordset(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        noms_.push_back(QString::fromUtf8(sqlite3_column_name(stmt_, i)));
        const char* type = sqlite3_column_decltype(stmt_, i);
        colonnes_date_.push_back(type &&
                                 QString::fromLatin1(type).contains(QLatin1String("DATE"), Qt::CaseInsensitive));
    }
}

Recordset::~Recordset() { Close(); }

void Recordset::Close() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    eof_ = true;
    ligne_.clear();
}

void Recordset::Avancer() {
    if (!stmt_) throw Erreur(kAucunEnregistrement);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
        Lire_Ligne();
        return;
    }
    eof_ = true;
    ligne_.clear();
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return;
    }
    const QString message = Message_Moteur(db_);
    sqlite3_reset(stmt_);
    throw Erreur(message);
}

void Recordset::MoveNext() {
    if (eof_) throw Erreur(kAucunEnregistrement);
    Avancer();
}

void Recordset::Lire_Ligne() {
    ligne_.clear();
    ligne_.reserve(noms_.size());
    for (int i = 0; i < static_cast<int>(noms_.size()); ++i) {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            ligne_.emplace_back(Valeur::Contenu(static_cast<qint64>(sqlite3_column_int64(stmt_, i))));
            break;
        case SQLITE_FLOAT:
            ligne_.emplace_back(Valeur::Contenu(sqlite3_column_double(stmt_, i)));
            break;
        case SQLITE_NULL:
            ligne_.emplace_back();
            break;
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            const int octets = sqlite3_column_bytes(stmt_, i);
            Date d;
            // The stored form of a date column is read straight from the engine's bytes.
            if (colonnes_date_[i] && Lire_Date_Stockee(p, octets, d)) {
                ligne_.emplace_back(Valeur::Contenu(d));
                break;
            }
            const QString texte = QString::fromUtf8(p, octets);
            if (colonnes_date_[i] && Lire_Date(texte, d))
                ligne_.emplace_back(Valeur::Contenu(d));
            else
                ligne_.emplace_back(Valeur::Contenu(texte));
            break;
        }
        }
    }
}

Valeur Recordset::Fields(const QString& nom) const { return Champ(Position(nom)); }

int Recordset::Position(const QString& nom) const {
    for (size_t i = 0; i < noms_.size(); ++i)
        if (noms_[i].compare(nom, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    throw Erreur(QStringLiteral("Élément non trouvé dans cette collection."));
}

const Valeur& Recordset::Champ(int position) const {
    if (eof_ || position < 0 || static_cast<size_t>(position) >= ligne_.size()) throw Erreur(kAucunEnregistrement);
    return ligne_[static_cast<size_t>(position)];
}

// ---- Database ----------------------------------------------------------------------

Database::~Database() { Close(); }

void Database::Close() {
    if (db_) sqlite3_close_v2(db_);  // a recordset still open keeps the handle until it is finalised
    db_ = nullptr;
    transaction_ = false;
    cause_perte_.clear();
}

std::unique_ptr<Database> Database::Ouvrir(const QString& fichier, const QString& mot_de_passe, bool creer) {
    if (creer && QFileInfo::exists(fichier)) throw Erreur(QStringLiteral("Le fichier existe déjà : ") + fichier);
    sqlite3* db = nullptr;
    // One thread uses a connection: the engine need not lock it around every call.
    const int drapeaux = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (creer ? SQLITE_OPEN_CREATE : 0);
    const QByteArray chemin = QFile::encodeName(fichier);
    if (sqlite3_open_v2(chemin.constData(), &db, drapeaux, nullptr) != SQLITE_OK) {
        const QString message = Message_Moteur(db);
        sqlite3_close(db);
        throw Erreur(message);
    }
    std::unique_ptr<Database> base(new Database(db));
    base->ExecuteScript(QStringLiteral("PRAGMA key = ") + Texte_Sql_Litteral(mot_de_passe));
    if (!creer) {
        // A wrong key or a file that is no database shows only at the first read.
        auto rs = base->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
        // An empty file reads as an empty database; the program's file always holds its tables.
        if (rs->Eof() || rs->Fields(QStringLiteral("n")).Vers_Entier() == 0) throw Erreur(kPasDeBase);
        // A file the user may not write opens read-only without a word: every save would
        // then fail later. Refuse it here, where the start-up can say so.
        if (sqlite3_db_readonly(db, "main") == 1)
            throw Erreur(QStringLiteral("Le fichier de la base de données est en lecture seule : ") + fichier);
    }
    Enregistrer_Fonctions(db);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_update_hook(db, &Database::Sur_Changement, base.get());
    sqlite3_rollback_hook(db, &Database::Sur_Annulation, base.get());
    sqlite3_set_authorizer(db, &Database::Sur_Autorisation, base.get());
    return base;
}

void Database::Suivre_Table(const QString& table) {
    suivi_.actif = true;
    suivi_.complet = true;
    suivi_.table = table.toUtf8();
    suivi_.inserees.clear();
}

void Database::Sur_Changement(void* p, int operation, const char*, const char* table, long long rowid) {
    Suivi& suivi = static_cast<Database*>(p)->suivi_;
    if (!suivi.actif || !suivi.complet || sqlite3_stricmp(table, suivi.table.constData()) != 0) return;
    if (operation == SQLITE_INSERT) {
        suivi.inserees.push_back(rowid);
        return;
    }
    // A row inserted since may be completed (the date triggers rewrite its end).
    const bool inseree = std::find(suivi.inserees.begin(), suivi.inserees.end(), rowid) != suivi.inserees.end();
    if (operation != SQLITE_UPDATE || !inseree) suivi.complet = false;
}

void Database::Sur_Annulation(void* p) { static_cast<Database*>(p)->suivi_.complet = false; }

int Database::Sur_Autorisation(void* p, int action, const char* a, const char*, const char*, const char*) {
    // Called as a statement is prepared. A deletion of every row may skip the per-row
    // notice: the statement itself breaks the follow-up.
    Suivi& suivi = static_cast<Database*>(p)->suivi_;
    if (action == SQLITE_DELETE && suivi.actif && a && sqlite3_stricmp(a, suivi.table.constData()) == 0)
        suivi.complet = false;
    return SQLITE_OK;
}

std::unique_ptr<Database> Database::OpenDatabase(const QString& fichier, const QString& mot_de_passe) {
    return Ouvrir(fichier, mot_de_passe, false);
}

std::unique_ptr<Database> Database::CreateDatabase(const QString& fichier, const QString& mot_de_passe) {
    return Ouvrir(fichier, mot_de_passe, true);
}

namespace {

// Text literals from this size on reach the engine as bound values (see Preparer).
constexpr qsizetype kGrandLitteral = 64 * 1024;

// The single-quoted text literals of at least kGrandLitteral bytes in a statement (UTF-8):
// the position of each opening quote and the one after its closing quote. Comments,
// quoted identifiers and blob literals are skipped as the engine reads them.
std::vector<std::pair<qsizetype, qsizetype>> Grands_Litteraux(const QByteArray& sql) {
    std::vector<std::pair<qsizetype, qsizetype>> r;
    const char* t = sql.constData();
    const qsizetype n = sql.size();
    const auto jusqua = [&](qsizetype i, char fin) {  // the position after the closing character
        while (i < n && t[i] != fin) ++i;
        return std::min(n, i + 1);
    };
    for (qsizetype i = 0; i < n;) {
        const char c = t[i];
        if (c == '-' && i + 1 < n && t[i + 1] == '-') {
            i = jusqua(i + 2, '\n');
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            const qsizetype f = sql.indexOf("*/", i + 2);
            i = f < 0 ? n : f + 2;
        } else if (c == '"' || c == '`' || c == '[') {
            i = jusqua(i + 1, c == '[' ? ']' : c);  // a doubled quote reads as two identifiers' worth: same end
        } else if (c == '\'') {
            qsizetype j = i + 1;
            while (j < n && !(t[j] == '\'' && (j + 1 >= n || t[j + 1] != '\''))) j += (t[j] == '\'') ? 2 : 1;
            const qsizetype fin = std::min(n, j + 1);
            const bool blob = i > 0 && (t[i - 1] == 'x' || t[i - 1] == 'X');
            if (!blob && j < n && fin - i >= kGrandLitteral) r.emplace_back(i, fin);
            i = fin;
        } else {
            ++i;
        }
    }
    return r;
}

}  // namespace

// Compiles one statement. Text after its end (a second statement, or what follows a NUL
// character) is refused, not silently dropped; a closing semicolon and blanks are allowed.
// A text handed over (the only holder of its data) is released once converted, so that a
// statement carrying a whole page is not held twice while the engine runs it. With lies,
// every text literal of kGrandLitteral bytes or more is given to the engine as a bound text
// of the same content in place of the literal (the same value, without the engine's copies
// of the statement text); lies then keeps those texts until the statement is finalised.
// Without noter, Derniere_Instruction is left as it was (the store's own look-ups).
sqlite3_stmt* Database::Preparer(QString sql, std::vector<QByteArray>* lies, bool noter) {
    if (!db_) throw Erreur(QStringLiteral("Base de données fermée"));
    QByteArray texte;
    {
        const QByteArray utf8 = sql.toUtf8();
        if (noter) derniere_instruction_ = utf8;
        const QString traduit = Traduire_SQL(sql);
        texte = traduit.constData() == sql.constData() ? utf8 : traduit.toUtf8();
    }
    sql = QString();
    std::vector<std::pair<qsizetype, qsizetype>> litteraux;
    if (lies && texte.size() >= kGrandLitteral) litteraux = Grands_Litteraux(texte);
    QByteArray reduit;
    if (!litteraux.empty()) {
        qsizetype depuis = 0;
        for (const auto& [debut, fin] : litteraux) {
            reduit.append(texte.constData() + depuis, debut - depuis).append('?');
            depuis = fin;
        }
        reduit.append(texte.constData() + depuis, texte.size() - depuis);
    }
    const QByteArray& compile = litteraux.empty() ? texte : reduit;
    sqlite3_stmt* stmt = nullptr;
    const char* suite = nullptr;
    if (sqlite3_prepare_v2(db_, compile.constData(), static_cast<int>(compile.size()), &stmt, &suite) != SQLITE_OK)
        throw Erreur(Message_Moteur(db_));
    for (const char* p = suite; p && p < compile.constData() + compile.size(); ++p) {
        if (*p == ';' || *p == ' ' || (*p >= '\t' && *p <= '\r')) continue;
        sqlite3_finalize(stmt);
        throw Erreur(QStringLiteral("Caractères trouvés après la fin de l'instruction SQL."));
    }
    int numero = 0;
    for (const auto& [debut, fin] : litteraux) {
        // The content between the quotes; a doubled quote stands for one.
        QByteArray valeur = QByteArray::fromRawData(texte.constData() + debut + 1, fin - debut - 2);
        if (valeur.contains('\''))
            valeur = valeur.replace("''", "'");  // a copy of its own
        else
            lies->push_back(texte);  // the text it points into
        lies->push_back(valeur);
        if (sqlite3_bind_text(stmt, ++numero, lies->back().constData(), int(lies->back().size()), SQLITE_STATIC) !=
            SQLITE_OK) {
            const QString message = Message_Moteur(db_);
            sqlite3_finalize(stmt);
            throw Erreur(message);
        }
    }
    return stmt;
}

QString Database::Derniere_Instruction() const { return QString::fromUtf8(derniere_instruction_); }

bool Database::Transaction_Perdue() const { return transaction_ && db_ && sqlite3_get_autocommit(db_) != 0; }

QString Database::Echec(const QString& message) {
    if (Transaction_Perdue() && cause_perte_.isEmpty()) cause_perte_ = message;
    return message;
}

void Database::Refuser_Si_Perdue() const {
    if (Transaction_Perdue())
        throw Erreur(QStringLiteral("Transaction annulée après une erreur, écriture refusée : ") + cause_perte_);
}

int Database::Execute(QString sql) {
    std::vector<QByteArray> lies;
    sqlite3_stmt* stmt = Preparer(std::move(sql), &lies);
    if (!stmt) return 0;  // blank text
    // Written now, outside the lost transaction, it would be kept without the others.
    if (!sqlite3_stmt_readonly(stmt) && Transaction_Perdue()) {
        sqlite3_finalize(stmt);
        Refuser_Si_Perdue();
    }
    int rc;
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        const QString message = Echec(Message_Moteur(db_));
        sqlite3_finalize(stmt);
        throw Erreur(message);
    }
    sqlite3_finalize(stmt);
    return sqlite3_changes(db_);
}

void Database::ExecuteScript(const QString& sql) {
    if (!db_) throw Erreur(QStringLiteral("Base de données fermée"));
    Refuser_Si_Perdue();
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString texte = Echec(message ? QString::fromUtf8(message) : Message_Moteur(db_));
        sqlite3_free(message);
        throw Erreur(texte);
    }
}

std::unique_ptr<Recordset> Database::OpenRecordset_Interne(const QString& sql) {
    sqlite3_stmt* stmt = Preparer(sql, nullptr, false);
    if (!stmt) throw Erreur(QStringLiteral("Instruction SQL vide"));
    std::unique_ptr<Recordset> rs(new Recordset(db_, stmt));
    rs->Avancer();
    return rs;
}

std::unique_ptr<Recordset> Database::OpenRecordset(QString sql) {
    sqlite3_stmt* stmt = Preparer(std::move(sql));
    if (!stmt) throw Erreur(QStringLiteral("Instruction SQL vide"));
    std::unique_ptr<Recordset> rs(new Recordset(db_, stmt));
    rs->Avancer();
    return rs;
}

void Database::BeginTrans() {
    if (!db_) throw Erreur(QStringLiteral("Base de données fermée"));
    if (En_Transaction()) throw Erreur(QStringLiteral("Une transaction est déjà ouverte."));
    ExecuteScript(QStringLiteral("BEGIN IMMEDIATE"));
    transaction_ = true;
    cause_perte_.clear();
}

void Database::CommitTrans() {
    if (!db_) throw Erreur(QStringLiteral("Base de données fermée"));
    if (Transaction_Perdue()) {
        const QString cause = cause_perte_;
        transaction_ = false;
        cause_perte_.clear();
        throw Erreur(QStringLiteral("Transaction annulée après une erreur : ") + cause);
    }
    ExecuteScript(QStringLiteral("COMMIT"));
    transaction_ = false;
}

void Database::Rollback() {
    if (!En_Transaction()) return;
    transaction_ = false;
    cause_perte_.clear();
    // The engine may already have rolled back by itself (a full disk, for one).
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::En_Transaction() const { return db_ && (transaction_ || sqlite3_get_autocommit(db_) == 0); }

// ---- Transaction -------------------------------------------------------------------

Transaction::Transaction(Database& base) : base_(base), imbriquee_(base.En_Transaction()) {
    if (imbriquee_)
        base_.ExecuteScript(QStringLiteral("SAVEPOINT Transaction_Imbriquee"));
    else
        base_.BeginTrans();
}

Transaction::~Transaction() {
    if (validee_) return;
    if (!imbriquee_) {
        base_.Rollback();
    } else if (base_.En_Transaction()) {
        // The outer transaction goes on without this one's statements.
        sqlite3_exec(base_.Handle(), "ROLLBACK TO Transaction_Imbriquee; RELEASE Transaction_Imbriquee", nullptr,
                     nullptr, nullptr);
    }
}

void Transaction::Valider() {
    if (imbriquee_)
        base_.ExecuteScript(QStringLiteral("RELEASE Transaction_Imbriquee"));
    else
        base_.CommitTrans();
    validee_ = true;
}

// ---- dialect and dates -------------------------------------------------------------

QString Traduire_SQL(const QString& sql) {
    static const QRegularExpression suppression(QStringLiteral(R"(^(\s*delete)\s+\*\s+(from\b))"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A SELECT from one table, with or without a WHERE, ending in ORDER BY and its keys. Joins,
    // compound selects, sub-selects and groups are left as they stand: their rows have no rowid
    // of that table.
    static const QRegularExpression tri(
        QStringLiteral(
            R"re(^(?:\s*select\b(?:(?!\bfrom\b)[\s\S])*\bfrom\s+[A-Za-z_]\w*\s+))re"
            R"re((?:where\b(?:(?!\b(?:select|union|intersect|except|group|having|order|limit)\b)[\s\S])*)?)re"
            R"re(order\s+by\s+)re"
            R"re((?<cles>[A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?(?:\s+(?:asc|desc))?)re"
            R"re((?:\s*,\s*[A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?(?:\s+(?:asc|desc))?)*))re"
            R"re(\s*(?<fin>;?)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cle_rowid(QStringLiteral(R"((^|[\s,.])rowid\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    r.replace(suppression, QStringLiteral("\\1 \\2"));
    const auto m = tri.match(r);
    if (m.hasMatch() && !cle_rowid.match(m.captured(u"cles")).hasMatch())
        r = r.left(m.capturedEnd(u"cles")) + QStringLiteral(", rowid") + m.captured(u"fin");
    return r;
}

QString Texte_Date_Stockee(Date d) { return Dates::Formater(d, QStringLiteral("yyyy-mm-dd hh:nn:ss")); }

namespace {

// The digits of texte[debut, debut + n) as a number; false when one of them is no digit.
bool Chiffres(const char* texte, int debut, int n, int& valeur) {
    valeur = 0;
    for (int i = debut; i < debut + n; ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9') return false;
        valeur = valeur * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool Lire_Date_Stockee(const char* texte, int longueur, Date& resultat) {
    if (!texte || (longueur != 10 && longueur != 19)) return false;
    int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0;
    if (!Chiffres(texte, 0, 4, annee) || texte[4] != '-' || !Chiffres(texte, 5, 2, mois) || texte[7] != '-' ||
        !Chiffres(texte, 8, 2, jour))
        return false;
    if (longueur == 19 &&
        ((texte[10] != ' ' && texte[10] != 'T') || !Chiffres(texte, 11, 2, heure) || texte[13] != ':' ||
         !Chiffres(texte, 14, 2, minute) || texte[16] != ':' || !Chiffres(texte, 17, 2, seconde)))
        return false;
    return Dates::Construire(annee, mois, jour, heure, minute, seconde, resultat);
}

bool Lire_Date(const QString& texte, Date& resultat) {
    // The stored form, the common case, without the pattern.
    if (texte.size() == 10 || texte.size() == 19) {
        char octets[19];
        bool ascii = true;
        for (qsizetype i = 0; i < texte.size() && ascii; ++i) {
            const char16_t c = texte[i].unicode();
            ascii = c < 0x80;
            octets[i] = static_cast<char>(c);
        }
        if (ascii && Lire_Date_Stockee(octets, static_cast<int>(texte.size()), resultat)) return true;
    }
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2}))?\s*$)"));
    const auto m = iso.match(texte);
    if (m.hasMatch())
        return Dates::Construire(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                 m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), resultat);
    return Dates::Depuis_Texte_Jour_Mois(texte, resultat);
}

}  // namespace Dao
